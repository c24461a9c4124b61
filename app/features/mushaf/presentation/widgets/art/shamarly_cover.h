#pragma once

// The cover of the Shamarly edition, a title page of text drawn in place of a picture: the
// title (scaled down to fit), the calligrapher's line when the edition's sources credit one, a
// vertical rule, the printed edition's usage notice, its issue and date. A column centred
// vertically, 12 in from each side; Arabic in both interface languages.

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace norvex {

class ShamarlyCover : public QWidget {
public:
    ShamarlyCover(QColor ink, QColor secondary, QColor rule, std::optional<QString> calligrapher = std::nullopt,
                  QWidget* parent = nullptr);

    // The texts drawn, top to bottom.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor ink_, secondary_, rule_;
    std::optional<QString> calligrapher_;
};

}  // namespace norvex
