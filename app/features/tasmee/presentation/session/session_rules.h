#pragma once

// The decisions of the recitation session screen as plain functions: the titles, the page
// state read from the controller, the words of a page, the request for reciting the verses
// that need review again, the memorising unit of the touch test, and the words view's colours
// and blank widths.

#include "core/db/content/content_tables.h"
#include "features/hifz/domain/hifz_unit.h"
#include "features/tasmee/domain/tasmee_session_request.h"
#include "features/tasmee/presentation/tasmee_page_state.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace norvex {

class TasmeeSessionController;

namespace tasmee_session {

struct Titles {
    QString title;
    QString subtitle;
    bool operator==(const Titles&) const = default;
};
// From the first and the last request word; `surahs` is none while the list has not loaded
// (the numbers stand for the names). `digits` writes numbers in the interface's digits.
Titles titlesOf(const TasmeeSessionRequest& request, const std::optional<QList<SurahRow>>& surahs, bool arabic,
                const std::function<QString(qint64)>& digits);

// statusOf and hinted of the session; the next word only while listening; the awaited word;
// everything revealed once finished.
TasmeePageState pageStateOf(const TasmeeSessionController& session);

// The request's words on `page`, in request order.
QList<ExpectedWord> wordsOnPage(const QList<ExpectedWord>& words, qint64 page);

// The words of the verses that need review, re-indexed from 0, over a verse range from the
// first to the last of them; none when no word is left.
std::optional<TasmeeSessionRequest> againRequest(const TasmeeSessionRequest& request,
                                                 const QList<VerseReport>& needingReview);

// A surah range gives surah; a hizb part of exactly one quarter gives quarter; any other page.
HifzUnitKind touchTestKind(const RecitationRange& range);

// The colour of a shown word in the words view.
QColor wordsViewColour(const TasmeePageState& state, qint64 index, const TasmeeStateColors& colours, const QColor& ink,
                       const QColor& muted);
// The width of the blank box of a word not shown: 10 per code point, within 28..96.
int blankWidth(const QString& text);

}  // namespace tasmee_session
}  // namespace norvex
