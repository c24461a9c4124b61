#pragma once

// The background colour of a page area, for what a page paints in its ground colour (masks,
// word blanks): a container whose one child fills it. Views find the nearest one by walking up
// their parents; without one they use the mode's paper colour.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace norvex {

class PageGround : public QWidget {
    Q_OBJECT
public:
    explicit PageGround(QColor colour, QWidget* parent = nullptr);

    const QColor& colour() const { return colour_; }
    // Repaints the page below only when the colour changes.
    void setColour(const QColor& colour);

    // The one child, laid over the whole ground (it becomes this widget's child).
    void setChild(QWidget* child);
    QWidget* child() const { return child_; }

    // The nearest ground at or above `widget`, or null.
    static const PageGround* of(const QWidget* widget);
    // Its colour, else the mode's paper colour at `widget`.
    static QColor colourAt(const QWidget* widget);

    // Marks `place` (a frame's page slot) as lying over the frame's `paper`, which the frame then
    // leaves out; none (or a see-through paper): nothing is promised there. A page view over all of the place paints
    // that paper itself, opaquely, under its ink.
    static void setPaperUnder(QWidget* place, std::optional<QColor> paper);
    // The paper marked at `view` or at an ancestor that `view` (and each widget between them)
    // covers whole; none otherwise.
    static std::optional<QColor> paperUnder(const QWidget* view);

Q_SIGNALS:
    void colourChanged(const QColor& colour);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QColor colour_;
    QPointer<QWidget> child_;
};

}  // namespace norvex
