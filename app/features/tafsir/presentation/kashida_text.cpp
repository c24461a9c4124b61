/*
 * Measures right-to-left text with QTextLayout and gives RunText a function that stretches the
 * paragraphs for a given width. TextLayoutMeasure answers the width and line-break questions of
 * justifyParagraph, and KashidaText makes one for each run in that run's font. Stretching starts
 * from the stored paragraphs at each call, so tatweels do not pile up from one width to the next.
 */
#include "features/tafsir/presentation/kashida_text.h"

#include "core/ui/theme.h"

#include <QTextLayout>

namespace norvex {

namespace {

// The wrap mode has to match RunText's, or the tatweels would be counted for other lines than the
// drawn ones.
QTextOption rightToLeftWrapping() {
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

class LayoutLines : public kashida::KashidaMeasure::Lines {
public:
    LayoutLines(const QString& text, const QFont& font, double width) : layout_(text, font) {
        layout_.setTextOption(rightToLeftWrapping());
        // createLine() gives an invalid line once the text is used up, which ends the loop. A
        // width of 300.7 is cut to 300, and one below 1 is raised to 1.
        layout_.beginLayout();
        // RunText gives its lines a whole width; the lines here must break where its lines break.
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine())
            line.setLineWidth(std::max(1, int(width)));
        layout_.endLayout();
    }
    int count() const override { return layout_.lineCount(); }
    std::pair<int, int> lineAt(int offset) const override {
        const QTextLine line = layout_.lineForTextPosition(offset);
        // An offset on no line gets the rest of the text as its range, so a caller stepping from
        // line to line still moves forward.
        if (!line.isValid()) return {offset, int(layout_.text().size())};
        return {line.textStart(), line.textStart() + line.textLength()};
    }

private:
    QTextLayout layout_;
};

}  // namespace

double TextLayoutMeasure::naturalWidth(const QString& text) const {
    QTextLayout layout(text, font_);
    QTextOption option = rightToLeftWrapping();
    // Without wrapping a single line takes the whole text, and its natural width is the text's
    // width.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
}

std::unique_ptr<kashida::KashidaMeasure::Lines> TextLayoutMeasure::linesAt(const QString& text, double width) const {
    return std::make_unique<LayoutLines>(text, font_, width);
}

KashidaText::KashidaText(const QString& text, const RunFormat& format, double lineHeight, QWidget* parent)
    : RunText(RunTextSpec::of(text, format), parent) {
    RunTextSpec spec = RunTextSpec::of(text, format);
    spec.direction = Qt::RightToLeft;
    spec.alignment = RunAlignment::justified;
    spec.lineHeight = lineHeight;
    spec.selectable = false;
    setSpec(spec);
    setDrawnParagraphs([](const RunTextSpec& stored, int width, const Theme& theme) {
        QList<RunParagraph> drawn;
        for (const RunParagraph& paragraph : stored.paragraphs) {
            RunParagraph stretched;
            for (const StyledRun& run : paragraph) {
                // The font and text scale must be those of the drawing, or the lines would be
                // over- or underfilled. Each run is broken into lines as if it began its
                // paragraph, so the stretching fits paragraphs of a single run.
                const TextLayoutMeasure measure(runFont(run.format, theme, theme.textScale));
                stretched.append({kashida::justifyParagraph(run.text, measure, width), run.format});
            }
            drawn.append(stretched);
        }
        return drawn;
    });
}

}  // namespace norvex
