#pragma once

// Right-to-left commentary text justified with kashida: on every layout each paragraph is
// stretched for the width offered (kashida_text_rules.h) in the font the view draws with, at the
// user's text scale, and drawn through RunText, justified, so the layout's own justification
// spreads what is still free over the spaces. The stored text is never changed: the view is
// unselectable and names itself by the stored text, so no tatweel reaches a copy or a reader.

#include "core/ui/kit/run_text.h"
#include "features/tafsir/presentation/kashida_text_rules.h"

#include <QFont>

namespace norvex {

// The layout services of the rules over QTextLayout, right to left, wrapping as RunText wraps.
class TextLayoutMeasure : public kashida::KashidaMeasure {
public:
    explicit TextLayoutMeasure(QFont font) : font_(std::move(font)) {}
    double naturalWidth(const QString& text) const override;
    std::unique_ptr<Lines> linesAt(const QString& text, double width) const override;

private:
    QFont font_;
};

class KashidaText : public RunText {
    Q_OBJECT
public:
    // `text` with "\n" between paragraphs, in `format`, each line `lineHeight` × the size high.
    KashidaText(const QString& text, const RunFormat& format, double lineHeight, QWidget* parent = nullptr);
};

}  // namespace norvex
