/*
 * Turns the outcome of a voice check into a record for storage. The verse results are copied from
 * the report, while the slips are read afresh from the engine's word states, so both arguments
 * must come from the same session.
 */
#include "features/tasmee/domain/tasmee_record.h"

namespace norvex {

RecitationRecord recitationRecordOf(const QDateTime& endedAt, const TasmeeEngine& engine, const QSet<qint64>& hinted,
                                    const TasmeeReport& report, const QString& strictness, const QDateTime& startedAt,
                                    const QList<ExpectedWord>& requestWords) {
    RecitationRecord record;
    record.kind = RecitationKind::voice;
    record.startedAt = startedAt;
    record.endedAt = endedAt;
    for (const VerseReport& v : report.verses)
        record.verses.append(
            VerseResultRecord{v.verseId, v.accuracy(), v.words, v.wrong, v.skipped, v.corrected, v.doubtful});
    for (const ExpectedWord& w : requestWords) {
        // The index is tested before statusOf() is asked, so an expected word outside the engine's
        // list is passed over.
        if (hinted.contains(w.index) || w.index < 0 || w.index >= engine.words().size()) continue;
        const WordStatus status = engine.statusOf(w.index);
        // The first field tells a skipped word (true) from a wrong one (false).
        if (status == WordStatus::wrong || status == WordStatus::skipped)
            record.slips.append(RecitationSlip{status == WordStatus::skipped, w.verseId, w.wordNumber});
    }
    record.sensitivity = strictness;
    return record;
}

}  // namespace norvex
