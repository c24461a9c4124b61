#pragma once

// A finished voice check in the stored form of memorisation: one verse result per reported
// verse and one slip per wrong or skipped word that was not hinted.

#include "features/hifz/domain/recitation_record.h"
#include "features/tasmee/domain/tasmee_engine.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

namespace norvex {

// `requestWords` are the session's expected words (their statuses are read from the engine);
// `strictness` is the name of the strictness setting ("strict", "medium" or "lenient").
RecitationRecord recitationRecordOf(const QDateTime& endedAt, const TasmeeEngine& engine, const QSet<qint64>& hinted,
                                    const TasmeeReport& report, const QString& strictness, const QDateTime& startedAt,
                                    const QList<ExpectedWord>& requestWords);

}  // namespace norvex
