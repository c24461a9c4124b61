#pragma once

// A one-line text whose Arabic-Indic digits are set in the mushaf face, so verse numbers look
// as they do on the page. The larger digits hang inside a line of the plain text's height: the
// line is as tall as the strut of the base font, with or without digits.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTextLayout>
#include <QWidget>

#include <optional>

namespace norvex {

// A stretch of a text: plain, or a run of Arabic-Indic digits (U+0660..U+0669).
struct DigitRun {
    qsizetype start = 0;
    qsizetype length = 0;
    bool digits = false;
    bool operator==(const DigitRun&) const = default;
};

// The text cut, in order, into plain stretches and digit runs; nothing is reordered.
QList<DigitRun> mushafDigitRuns(QStringView text);

// The style given to the view; what it leaves out comes from the widget (font, palette).
struct DigitsTextStyle {
    std::optional<QFont> font{};        // resolved over the widget's own font
    std::optional<QColor> color{};      // none: the palette's text colour
    std::optional<qreal> lineHeight{};  // a multiple of the font size; none: the font's own line height

    bool operator==(const DigitsTextStyle&) const = default;
};

class MushafDigitsText : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal digitScale = 2.3;
    static constexpr qreal defaultSize = 14;  // when the base font has no size

    explicit MushafDigitsText(QString text, DigitsTextStyle style = {}, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    const DigitsTextStyle& style() const { return style_; }

    // The plain text's font, its size in pixels (S) and the digits' font (2.3 × S, normal
    // weight, in the mushaf face).
    QFont baseFont() const;
    qreal baseSize() const;
    QFont digitFont() const;
    // The height of every line, from the base font at S.
    qreal strutHeight() const;

    // One format range per digit: each digit is shaped on its own, so the mushaf face's
    // required ligatures never join digits into one glyph.
    QList<QTextLayout::FormatRange> digitFormats() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Strut {
        qreal height = 0;
        qreal ascent = 0;
    };
    Strut strut() const;
    // The laid-out line; `width` 0 lays it out at its natural width.
    void layOut(QTextLayout& layout, qreal width) const;

    QString text_;
    DigitsTextStyle style_;
};

}  // namespace norvex
