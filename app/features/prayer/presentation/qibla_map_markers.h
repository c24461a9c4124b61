#pragma once

// What the qibla map places over its tiles: the dot at the user's place, the Kaaba's badge and
// the tile service's attribution in the bottom end corner.

#include <QWidget>

namespace norvex {

// The Kaaba in a paper disc ringed with gold: the Meccan revelation mark at 0.72 of the size,
// 0.14 of the size in from the edge.
class KaabaBadge : public QWidget {
    Q_OBJECT
public:
    explicit KaabaBadge(double size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The place: a 20 across dot (teal, lighter in a dark look) with a white ring, in a 36 box.
class QiblaYouMarker : public QWidget {
    Q_OBJECT
public:
    explicit QiblaYouMarker(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// "© OpenStreetMap contributors" on the paper at 85 %, its outer corner following the map's
// rounded corner of `radius`.
class QiblaMapAttribution : public QWidget {
    Q_OBJECT
public:
    QiblaMapAttribution(double radius, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void setText(const QString& text);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont font() const;
    QString text_;
    double radius_;
};

}  // namespace norvex
