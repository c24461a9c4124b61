#pragma once

// A decorative icon of the kit in the look's accent (or another colour of the theme in force),
// read each time it is painted so it follows a change of look. Hidden from assistive technology (the text beside it
// says what it means) and from the pointer (a press lands on the row or card it decorates).

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

namespace norvex {

struct Theme;

class AccentIcon : public QWidget {
public:
    AccentIcon(QString name, int size, QWidget* parent = nullptr);
    // In `colour` of the theme in force instead of the accent.
    AccentIcon(QString name, int size, std::function<QColor(const Theme&)> colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString name_;
    std::function<QColor(const Theme&)> colour_;
};

}  // namespace norvex
