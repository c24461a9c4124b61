#pragma once

// The result of a finished recitation check: the accuracy ring, the time and word count, the
// four counts, the unsure words left out of the accuracy, the stored-result note, the verses to
// review (each opening its page), "Done" and, when given, "Recite these again".

#include "features/tasmee/domain/expected_words.h"
#include "features/tasmee/domain/tasmee_report.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace norvex {

class KitButton;

struct SummaryInputs {
    QString subtitle;
    std::chrono::milliseconds elapsed{0};
    TasmeeReport report;
    std::optional<QString> resultNote;
    QList<ExpectedWord> words;
    std::function<void(const VerseReport&)> onVerse;
    std::function<void()> onClose;
    std::function<void()> onAgain;  // absent: no "again" button
};

namespace tasmee_summary {
// round(accuracy × 100) of the report, halves away from zero; none without an accuracy.
std::optional<int> percentOf(const TasmeeReport& report);
// The display texts of the first four request words of the verse, joined by spaces.
QString preview(const QList<ExpectedWord>& words, qint64 verseId);
// "2 min 5 s · 7 words" / "المدة ٢ د ٥ ث · ٧ كلمات".
QString metaLine(const QWidget* context, std::chrono::milliseconds elapsed, qint64 words);
// The unsure line for a count above 0, else empty.
QString unsureLine(const QWidget* context, qint64 count);
}  // namespace tasmee_summary

class SummarySheet final : public QWidget {
    Q_OBJECT
public:
    explicit SummarySheet(SummaryInputs inputs, QWidget* parent = nullptr);

    const SummaryInputs& inputs() const { return inputs_; }
    // The ring's texts: the percent (or "–") and its spoken value.
    QString ringText() const;
    QList<QWidget*> reviewRows() const { return rows_; }
    KitButton* againButton() const { return again_; }
    KitButton* doneButton() const { return done_; }

private:
    SummaryInputs inputs_;
    QList<QWidget*> rows_;
    KitButton* again_ = nullptr;
    KitButton* done_ = nullptr;
};

}  // namespace norvex
