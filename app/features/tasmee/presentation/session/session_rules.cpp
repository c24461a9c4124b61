/*
 * Turns a recitation request and the running session into plain values the screen can draw:
 * titles, page state, filtered words, colours and widths. The functions keep nothing between calls
 * and leave their arguments as they are, so the screen can ask again at each rebuild or change.
 * One result stays tied to its source: the page state goes on reading the engine it was made from.
 * A repeat request is built the same way, as a new value beside the old one.
 */
#include "features/tasmee/presentation/session/session_rules.h"

#include "features/tasmee/presentation/tasmee_texts.h"
#include "features/tasmee/services/tasmee_session_controller.h"

#include <QSet>

#include <algorithm>

namespace norvex::tasmee_session {

namespace {

// Falls back to the surah's number both while the list is missing and when no row has the id, so
// the title can still point to the surah.
QString surahName(qint64 surah, const std::optional<QList<SurahRow>>& surahs, bool arabic,
                  const std::function<QString(qint64)>& digits) {
    if (surahs)
        for (const SurahRow& row : *surahs)
            if (row.id == surah) return arabic ? row.nameAr : row.nameEn;
    return digits(surah);
}

}  // namespace

Titles titlesOf(const TasmeeSessionRequest& request, const std::optional<QList<SurahRow>>& surahs, bool arabic,
                const std::function<QString(qint64)>& digits) {
    // front() and back() need at least one word, so an empty request ends here with the general
    // title and no subtitle.
    if (request.words.isEmpty()) return {pickText(tasmee_texts::titleAcross, arabic), QString()};
    const ExpectedWord& first = request.words.front();
    const ExpectedWord& last = request.words.back();
    const QString mode = pickText(
        request.mode == TasmeeMode::verseByVerse ? tasmee_texts::modeVerseByVerse : tasmee_texts::modeContinuous,
        arabic);
    const QString dot = pickText(tasmee_texts::separator, arabic);
    // Words from 2:5 to 2:9 put the surah's name in the title and 5–9 in the subtitle. Words from
    // 2:280 to 3:4 take the other branch, where the subtitle holds both surahs, each with its
    // verse.
    if (first.surah == last.surah)
        return {pickText(tasmee_texts::titleOneSurah, arabic) + surahName(first.surah, surahs, arabic, digits),
                pickText(tasmee_texts::subtitleVerses, arabic) + digits(first.ayah) + QStringLiteral("–") +
                    digits(last.ayah) + dot + mode};
    return {pickText(tasmee_texts::titleAcross, arabic),
            surahName(first.surah, surahs, arabic, digits) + QLatin1Char(' ') + digits(first.ayah) +
                QStringLiteral(" – ") + surahName(last.surah, surahs, arabic, digits) + QLatin1Char(' ') +
                digits(last.ayah) + dot + mode};
}

TasmeePageState pageStateOf(const TasmeeSessionController& session) {
    const TasmeeEngine* engine = &session.engine();
    TasmeePageState state;
    // The engine is held by pointer: a status is looked up when it is asked for, not now, so the
    // state must not be used once the session is gone.
    state.statusOf = [engine](qint64 index) { return engine->statusOf(index); };
    state.hinted = session.hinted();
    if (session.phase() == TasmeePhase::listening) state.nextWord = session.hintCandidate();
    if (session.request().onError == ErrorBehavior::stopToCorrect) state.awaitedWord = engine->awaited();
    state.revealAll = session.phase() == TasmeePhase::finished;
    return state;
}

QList<ExpectedWord> wordsOnPage(const QList<ExpectedWord>& words, qint64 page) {
    QList<ExpectedWord> out;
    for (const ExpectedWord& w : words)
        if (w.page == page) out.append(w);
    return out;
}

std::optional<TasmeeSessionRequest> againRequest(const TasmeeSessionRequest& request,
                                                 const QList<VerseReport>& needingReview) {
    QSet<qint64> verses;
    for (const VerseReport& v : needingReview) verses.insert(v.verseId);
    QList<ExpectedWord> words;
    for (const ExpectedWord& w : request.words)
        if (verses.contains(w.verseId)) {
            ExpectedWord copy = w;
            // The size before the append is the next free position, so words that stood at 7, 8
            // and 20 become 0, 1 and 2. WordsView asks for statuses by position and relies on this
            // gapless numbering.
            copy.index = words.size();
            words.append(copy);
        }
    if (words.isEmpty()) return std::nullopt;
    const VerseRange range{words.front().surah, words.front().ayah, words.back().surah, words.back().ayah};
    return TasmeeSessionRequest{range, words, request.mode, request.onError};
}

HifzUnitKind touchTestKind(const RecitationRange& range) {
    if (range.as<SurahRange>()) return HifzUnitKind::surah;
    // Both ends count: quarters 5 to 5 make one and give quarter, while 5 to 6 make two and fall
    // through to page.
    if (const auto* part = range.as<HizbPartRange>(); part && part->toQuarter - part->fromQuarter + 1 == 1)
        return HifzUnitKind::quarter;
    return HifzUnitKind::page;
}

QColor wordsViewColour(const TasmeePageState& state, qint64 index, const TasmeeStateColors& colours, const QColor& ink,
                       const QColor& muted) {
    // A hint outranks the result: a hinted word takes the hint colour whatever its status is.
    if (state.isHinted(index)) return colours.hinted;
    switch (state.status(index)) {
        case WordStatus::hidden:
            return muted;
        case WordStatus::correct:
            return ink;
        case WordStatus::wrong:
            return colours.mistake;
        case WordStatus::skipped:
            return colours.skipped;
        case WordStatus::correctedAfterError:
            return colours.corrected;
        case WordStatus::doubtful:
            return colours.unsure;
    }
    return ink;
}

int blankWidth(const QString& text) {
    // Counts code points rather than UTF-16 units, so combining marks count too. 2 points give 20,
    // raised to 28; 6 give 60; 12 give 120, cut to 96.
    const qsizetype points = text.toUcs4().size();
    return int(std::clamp<qsizetype>(10 * points, 28, 96));
}

}  // namespace norvex::tasmee_session
