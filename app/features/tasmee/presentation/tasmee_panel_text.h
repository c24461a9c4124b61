#pragma once

// The texts of the recording panel as plain functions of the session's values, so that every
// case can be checked without a widget. Numbers go through NumberFormatter: Arabic-Indic digits
// in an Arabic interface.

#include "features/tasmee/domain/tasmee_report.h"
#include "features/tasmee/domain/tasmee_session_request.h"
#include "features/tasmee/services/tasmee_session_controller.h"
#include "l10n/bilingual_text.h"

#include <QString>

#include <chrono>
#include <optional>

class QWidget;

namespace norvex {

// The number with the digits of the interface language at `context`.
QString formatCount(const QWidget* context, qint64 n);
// The whole percent n: Arabic digits and "٪" in Arabic, plain digits and "%" otherwise.
QString formatPercent(const QWidget* context, qint64 n);

namespace tasmee_panel {

QString count(qint64 n, bool arabic);
QString percent(qint64 n, bool arabic);
// round(accuracy × 100) as a percent, or "–" without an accuracy.
QString percentOr(std::optional<double> accuracy, bool arabic);

// Wrong, skipped and corrected words: a doubtful word is no mistake.
qint64 mistakesOf(const VerseReport& verse);
QString mistakesText(qint64 mistakes, bool arabic);
// "Verse 3 · 90% · no mistakes".
QString verseResultText(const VerseReport& verse, bool arabic);
// The verse result is good (green, with a check) from 0.9; a verse without accuracy counts as 0.
bool goodVerse(const VerseReport& verse);

struct PhaseInput {
    TasmeePhase phase = TasmeePhase::loading;
    TasmeeMode mode = TasmeeMode::continuous;
    qint64 position = 1;  // of the current verse among the request's verses, from 1
    qint64 count = 1;     // the request's verses
    qint64 verse = 1;     // the current verse's number in its surah
};
QString phaseText(const PhaseInput& input, bool arabic);

struct ButtonFace {
    QString icon;
    BilingualText label;
    bool operator==(const ButtonFace&) const = default;
};
ButtonFace mainButton(TasmeePhase phase, TasmeeMode mode);

// Minutes and seconds, each at least two digits: 75 minutes 3 seconds is "75:03".
QString elapsedText(std::chrono::milliseconds elapsed, bool arabic);

// The panel's values of a session.
PhaseInput phaseInputOf(const TasmeeSessionController& session);

}  // namespace tasmee_panel
}  // namespace norvex
