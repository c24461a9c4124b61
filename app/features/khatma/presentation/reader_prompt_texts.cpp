/*
 * Joins the prompt texts in the language the `arabic` flag picks. The spaces around the numbers
 * belong to the text constants, and the indicator's label builds on `portionText`, so the spoken
 * and the visible portion agree.
 */
#include "features/khatma/presentation/reader_prompt_texts.h"

#include "core/ui/number_formatter.h"

namespace norvex {

QString askCreditText(const QString& title, bool arabic) {
    return pickText(reader_prompt_texts::askBefore, arabic) + title + pickText(reader_prompt_texts::askAfter, arabic);
}

QString portionText(int read, int total, bool arabic) {
    const NumberFormatter numbers(arabic);
    return pickText(reader_prompt_texts::portion, arabic) + numbers(read) + pickText(reader_prompt_texts::of, arabic) +
           numbers(total);
}

QString wirdIndicatorLabel(int read, int total, bool arabic) {
    return portionText(read, total, arabic) + QStringLiteral(". ") +
           pickText(reader_prompt_texts::continueKhatma, arabic);
}

}  // namespace norvex
