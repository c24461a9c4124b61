/*
 * Builds the short texts and button faces of the recitation panel, in Arabic or English, from
 * plain values. Numbers go through count() or percent() and wording through pickText(), so one
 * `arabic` flag decides both. phaseInputOf() reduces a live session to the few values phaseText()
 * needs, which lets the wording be worked out without a session.
 */
#include "features/tasmee/presentation/tasmee_panel_text.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/number_formatter.h"
#include "features/tasmee/domain/last_tasmee.h"
#include "features/tasmee/presentation/tasmee_texts.h"

namespace norvex {

QString formatCount(const QWidget* context, qint64 n) {
    return tasmee_panel::count(n, isArabic(context));
}

QString formatPercent(const QWidget* context, qint64 n) {
    return tasmee_panel::percent(n, isArabic(context));
}

namespace tasmee_panel {

QString count(qint64 n, bool arabic) {
    return NumberFormatter(arabic)(n);
}

QString percent(qint64 n, bool arabic) {
    return arabic ? count(n, true) + QChar(0x066A) : QString::number(n) + QLatin1Char('%');
}

// Only a missing accuracy gives the dash; an accuracy of 0.0 is still a percentage.
QString percentOr(std::optional<double> accuracy, bool arabic) {
    return accuracy ? percent(wholePercent(*accuracy), arabic) : QStringLiteral("–");
}

// A word corrected after an error still counts as a mistake; unsure words are not added.
qint64 mistakesOf(const VerseReport& verse) {
    return verse.wrong + verse.skipped + verse.corrected;
}

// Zero and one have texts of their own without a number; from two on, the count is put before the
// suffix.
QString mistakesText(qint64 mistakes, bool arabic) {
    if (mistakes == 0) return pickText(tasmee_texts::noMistakes, arabic);
    if (mistakes == 1) return pickText(tasmee_texts::oneMistake, arabic);
    return count(mistakes, arabic) + pickText(tasmee_texts::mistakesSuffix, arabic);
}

QString verseResultText(const VerseReport& verse, bool arabic) {
    const QString sep = pickText(tasmee_texts::separator, arabic);
    return pickText(tasmee_texts::versePrefix, arabic) + count(verse.ayah, arabic) + sep +
           percentOr(verse.accuracy(), arabic) + sep + mistakesText(mistakesOf(verse), arabic);
}

// Compares the unrounded accuracy, with exactly 0.9 passing. A verse without an accuracy counts as
// 0 and is not good.
bool goodVerse(const VerseReport& verse) {
    return verse.accuracy().value_or(0.0) >= 0.9;
}

QString phaseText(const PhaseInput& in, bool arabic) {
    const auto pick = [arabic](const BilingualText& t) { return pickText(t, arabic); };
    const bool byVerse = in.mode == TasmeeMode::verseByVerse;
    // Used before a verse is recited. It gives the verse's place in the range, whereas the
    // listening text gives its own number in the surah.
    const auto verseOfCount = [&] {
        return pick(tasmee_texts::versePrefix) + count(in.position, arabic) + pick(tasmee_texts::verseOf) +
               count(in.count, arabic) + pick(tasmee_texts::tapAndRecite);
    };
    switch (in.phase) {
        case TasmeePhase::loading:
            return pick(tasmee_texts::loading);
        case TasmeePhase::needsModel:
            return pick(tasmee_texts::needsModel);
        case TasmeePhase::ready:
            return byVerse ? verseOfCount() : pick(tasmee_texts::readyContinuous);
        case TasmeePhase::listening:
            return byVerse ? pick(tasmee_texts::versePrefix) + count(in.verse, arabic) +
                                 pick(tasmee_texts::verseListeningSuffix)
                           : pick(tasmee_texts::listening);
        case TasmeePhase::paused:
            return byVerse ? verseOfCount() : pick(tasmee_texts::paused);
        case TasmeePhase::micDenied:
            return pick(tasmee_texts::micOffTitle);
        case TasmeePhase::finishing:
            return pick(tasmee_texts::finishing);
        case TasmeePhase::finished:
            return pick(tasmee_texts::finished);
    }
    return {};
}

ButtonFace mainButton(TasmeePhase phase, TasmeeMode mode) {
    const bool byVerse = mode == TasmeeMode::verseByVerse;
    switch (phase) {
        case TasmeePhase::needsModel:
            return {QStringLiteral("download"), tasmee_texts::getModel};
        case TasmeePhase::listening:
            return byVerse ? ButtonFace{QStringLiteral("check"), tasmee_texts::verseDone}
                           : ButtonFace{QStringLiteral("pause"), tasmee_texts::pause};
        case TasmeePhase::paused:
            // Verse by verse, a pause lies between two verses, so it leaves the switch and gets
            // the same "recite" face as the ready phase.
            if (!byVerse) return {QStringLiteral("mic"), tasmee_texts::resume};
            break;
        case TasmeePhase::finished:
            return {QStringLiteral("summarize"), tasmee_texts::summary};
        default:
            break;
    }
    return byVerse ? ButtonFace{QStringLiteral("mic"), tasmee_texts::reciteVerse}
                   : ButtonFace{QStringLiteral("mic"), tasmee_texts::start};
}

QString elapsedText(std::chrono::milliseconds elapsed, bool arabic) {
    // Part seconds are dropped and negative times become 0. Minutes do not roll over into hours:
    // 125,900 ms gives 02:05 and 3,725 s gives 62:05.
    const qint64 seconds = std::max<qint64>(0, elapsed.count() / 1000);
    const QString ascii =
        QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return NumberFormatter(arabic).text(ascii);
}

PhaseInput phaseInputOf(const TasmeeSessionController& session) {
    PhaseInput in;
    in.phase = session.phase();
    in.mode = session.request().mode;
    // At least 1, so the text never reads "of 0" for an empty range.
    in.count = std::max<qint64>(1, session.verseIds().size());
    if (const std::optional<ExpectedWord> word = session.currentWord()) {
        // Counted from 1 within the session's verses. Example: for a range of ayahs 5 to 7 with
        // the current word in ayah 6, position is 2, count 3 and verse 6. Without a current word,
        // position and verse keep their defaults.
        in.position = session.verseIds().indexOf(word->verseId) + 1;
        in.verse = word->ayah;
    }
    return in;
}

}  // namespace tasmee_panel
}  // namespace norvex
