#pragma once

// A decorative icon of the kit in the look's accent, read each time it is painted so it follows
// a change of look. Hidden from assistive technology (the text beside it says what it means) and
// from the pointer (a press lands on the row or card it decorates).

#include <QString>
#include <QWidget>

namespace norvex {

class AccentIcon : public QWidget {
public:
    AccentIcon(QString name, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString name_;
};

}  // namespace norvex
