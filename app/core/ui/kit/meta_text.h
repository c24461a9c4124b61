#pragma once

// Meta texts: short lines of facts joined by a middle dot ("Meccan · 7 verses"). The kit draws
// a small gold star in place of each separator and speaks it as a comma.

#include <QWidget>

#include <memory>

namespace norvex {

// Any of · • ∙ ⋅ ・ with the blanks around it.
const QRegularExpression& metaSeparatorPattern();

// Each separator replaced by " – ", where no star can be drawn.
QString withDashSeparators(const QString& text);
// The spoken form: each separator replaced by "، " when the text holds an Arabic letter, else ", ".
QString joinMetaSeparator(const QString& text);
// The pieces between the separators (one piece when there is none).
QStringList metaPieces(const QString& text);

// The direction of the interface language at `widget` (Arabic: right to left), read from the
// language its locale names rather than from its layout direction.
Qt::LayoutDirection languageDirection(const QWidget* widget);

// Where a meta text takes the direction its lines run in.
enum class MetaTextDirection {
    widget,    // its own layout direction
    language,  // the interface language's: for lines set inside a view that runs right to left in
               // both languages (a mushaf page), whose English lines must still read left to right
};

// How a meta text is set as a paragraph.
struct MetaTextOptions {
    // Horizontal placement of each line, in reading direction (leading = the start side).
    Qt::Alignment alignment = Qt::AlignLeading;
    // 0: as many lines as the text needs. The last allowed line ends with an ellipsis when the
    // text does not fit.
    int maxLines = 0;
    // What assistive technology reads; empty: the text with its separators spoken as commas.
    QString semanticsLabel{};
    // A fixed scale instead of the user's text scale (0: none).
    double textScale = 0;
    // A weight instead of the body style's own (0: none).
    int fontWeight = 0;
    MetaTextDirection textDirection = MetaTextDirection::widget;
};

class MetaText : public QWidget {
    Q_OBJECT
public:
    // `fontSize` 0: the theme's body-medium size; an invalid colour: the look's muted.
    MetaText(const QString& text, const QColor& colour, double fontSize = 0, QWidget* parent = nullptr);
    MetaText(const QString& text, const QColor& colour, double fontSize, const MetaTextOptions& options,
             QWidget* parent = nullptr);
    ~MetaText() override;
    const QString& text() const { return text_; }
    const MetaTextOptions& options() const { return options_; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The lines the text takes at `width` (after `maxLines`), and whether the last one was cut.
    struct Lines {
        QStringList texts;
        bool elided = false;
    };
    Lines linesFor(double width) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The laid-out lines and stars of the last paint, kept while its font, width and direction
    // stay: laying the paragraph out again on every paint cost more than drawing it.
    struct Painted;
    QFont font() const;
    bool rightToLeft() const;
    std::unique_ptr<Painted> paintedAt(const QFont& f, int width, bool rtl) const;
    QString text_;
    QColor colour_;
    double size_;
    MetaTextOptions options_;
    std::unique_ptr<Painted> painted_;
};

}  // namespace norvex
