#pragma once

// The text view of commentaries, books and meanings: paragraphs of styled runs, each run a plain
// string with a format of its own (families, size, weight, colour, background), laid out with
// QTextLayout in one direction, aligned to the start, centred or justified, with a line height
// that is a multiple of the size and grows with the user's text scale. Nothing in a run is read as
// markup: a "<b>" in a commentary is drawn as the three characters it is.
//
// The view selects within itself: a mouse drag, a double click (a word), Shift with the arrow
// keys, Home and End, and Ctrl+A; Ctrl+C and the "Copy" item of its context menu put the selected
// plain text on the clipboard. An unselectable view (stretched text whose drawn characters are
// not the stored ones) offers none of that. Assistive technology reads it as static text named by
// its plain text.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextLayout;

namespace norvex {

struct Theme;

// The colours of the theme's tokens a run may take.
enum class RunTone { ink, muted, marker };

struct RunFormat {
    // The faces asked for, first choice first; the theme's fallbacks follow them.
    QStringList families{};
    double size = 14;  // logical pixels, before the user's text scale
    int weight = 400;  // CSS weight, 100..900
    // A fixed colour; none: the colour of `tone` in the theme in force when drawn, so the run
    // follows a change of theme.
    std::optional<QColor> colour{};
    RunTone tone = RunTone::ink;
    std::optional<QColor> background{};
    bool operator==(const RunFormat&) const = default;
};

struct StyledRun {
    QString text{};
    RunFormat format{};
    bool operator==(const StyledRun&) const = default;
};

using RunParagraph = QList<StyledRun>;

enum class RunAlignment { start, centre, justified };

struct RunTextSpec {
    QList<RunParagraph> paragraphs{};
    Qt::LayoutDirection direction = Qt::LeftToRight;
    RunAlignment alignment = RunAlignment::start;
    // Each line's share of the height: this multiple of the largest size of its paragraph.
    double lineHeight = 1.5;
    bool selectable = true;
    bool operator==(const RunTextSpec&) const = default;

    // `text` in one format, a paragraph for each piece between line breaks.
    static RunTextSpec of(const QString& text, const RunFormat& format);
    // The paragraphs' texts joined with "\n": what a copy of everything gives.
    QString plainText() const;
};

// The font of `format` at `scale` with the theme's fallbacks after its own families.
QFont runFont(const RunFormat& format, const Theme& theme, double scale);

class RunText : public QWidget {
    Q_OBJECT
public:
    explicit RunText(RunTextSpec spec, QWidget* parent = nullptr);
    ~RunText() override;

    const RunTextSpec& spec() const { return spec_; }
    void setSpec(RunTextSpec spec);
    const QString& plainText() const { return plain_; }

    // What is drawn at a width where it differs from what is stored (stretched text): the
    // paragraphs to lay out for the spec at that width in the theme in force, asked again on every
    // layout. Such a view is made unselectable, so that no drawn-only character reaches a copy.
    using DrawnParagraphs = std::function<QList<RunParagraph>(const RunTextSpec&, int width, const Theme&)>;
    void setDrawnParagraphs(DrawnParagraphs drawn);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

    // The lines the text takes at `width`, and the height of the first `lines` of them (all of
    // them when there are fewer), measured exactly as they are drawn.
    int lineCount(int width) const;
    double heightOfLines(int width, int lines) const;
    // The range (start, end) of each line at `width` in the drawn text (the plain text unless it
    // is stretched), trailing spaces included.
    QList<std::pair<int, int>> lineRanges(int width) const;

    // The selection as offsets into plainText(), start <= end; empty when start == end.
    std::pair<int, int> selection() const;
    QString selectedText() const;
    void setSelection(int anchor, int cursor);
    void selectAll();
    void clearSelection();
    // Puts the selected text on the clipboard; nothing when nothing is selected.
    void copySelection() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Laid;
    const Laid& laidOut(int width) const;
    int offsetAt(QPointF point) const;
    int movedCursor(int from, int key) const;
    void openMenu(QPoint at);

    RunTextSpec spec_;
    QString plain_;
    int anchor_ = 0;
    int cursor_ = 0;
    bool dragging_ = false;
    DrawnParagraphs drawn_;
    mutable std::unique_ptr<Laid> laid_;
    QWidget* menuAnchor_ = nullptr;
};

}  // namespace norvex
