#pragma once

// Follows a reciter through the expected words of a range while the recogniser delivers what it
// heard, a few words at a time. Recogniser output is noisy (a word split in two, two joined, a
// word misheard, missing or repeated, a passage re-read to correct a mistake), so the engine
// aligns the whole buffer of pending heard words against a window of expected words with a
// weighted edit-distance alignment and commits only the leading steps that later words confirm.
// Everything it decides comes back as events; the word states stay readable here.
//
// Plain, single-threaded, synchronous; one engine per session, never reset.

#include "core/util/enum_names.h"
#include "features/tasmee/domain/expected_words.h"
#include "features/tasmee/domain/tasmee_report.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

namespace norvex {

enum class MatchStrictness { strict, medium, lenient };
constexpr auto enumNames(MatchStrictness) {
    return std::to_array<EnumName<MatchStrictness>>({{MatchStrictness::strict, "strict"},
                                                     {MatchStrictness::medium, "medium"},
                                                     {MatchStrictness::lenient, "lenient"}});
}
// The similarity a heard word needs to match: 1.0, 0.8, 0.65.
double thresholdOf(MatchStrictness strictness);

enum class WordStatus { hidden, correct, wrong, skipped, correctedAfterError, doubtful };
constexpr auto enumNames(WordStatus) {
    return std::to_array<EnumName<WordStatus>>({{WordStatus::hidden, "hidden"},
                                                {WordStatus::correct, "correct"},
                                                {WordStatus::wrong, "wrong"},
                                                {WordStatus::skipped, "skipped"},
                                                {WordStatus::correctedAfterError, "correctedAfterError"},
                                                {WordStatus::doubtful, "doubtful"}});
}

enum class ErrorBehavior { continueReading, stopToCorrect };
constexpr auto enumNames(ErrorBehavior) {
    return std::to_array<EnumName<ErrorBehavior>>(
        {{ErrorBehavior::continueReading, "continueReading"}, {ErrorBehavior::stopToCorrect, "stopToCorrect"}});
}

enum class IgnoredReason { preamble, repetition, whileStopped };
constexpr auto enumNames(IgnoredReason) {
    return std::to_array<EnumName<IgnoredReason>>({{IgnoredReason::preamble, "preamble"},
                                                   {IgnoredReason::repetition, "repetition"},
                                                   {IgnoredReason::whileStopped, "whileStopped"}});
}

// One step of an alignment.
enum class AlignmentOpKind { match, merge, split, sub, insert, repeat, skip };
constexpr auto enumNames(AlignmentOpKind) {
    return std::to_array<EnumName<AlignmentOpKind>>({{AlignmentOpKind::match, "match"},
                                                     {AlignmentOpKind::merge, "merge"},
                                                     {AlignmentOpKind::split, "split"},
                                                     {AlignmentOpKind::sub, "sub"},
                                                     {AlignmentOpKind::insert, "insert"},
                                                     {AlignmentOpKind::repeat, "repeat"},
                                                     {AlignmentOpKind::skip, "skip"}});
}

// match 1 heard / 1 expected; merge 2..4 / 1; split 1 / 2; sub 1 / 1 (a wrong word); insert 1 / 0
// (an extra word); repeat k / 0 (a re-read from `start`); skip 0 / k.
struct AlignmentOp {
    AlignmentOpKind kind = AlignmentOpKind::match;
    int heardCount = 0;
    int expectedCount = 0;
    qint64 start = -1;  // the first expected index re-read by a repeat, else -1
    // "match(1/1)"
    QString toText() const;
    bool operator==(const AlignmentOp&) const = default;
};

struct TasmeeEngineOptions {
    MatchStrictness strictness = MatchStrictness::medium;
    ErrorBehavior errorBehavior = ErrorBehavior::continueReading;
    int longSkip = 5;               // a skip of more words than this is a long skip
    int maxSkip = 40;               // most expected words one skip may pass over
    int longSkipConfirmations = 3;  // confirmation weight a long skip needs
    int repeatLookback = 20;        // how far back a re-read may start
    int maxPending = 6;             // pending heard words beyond which one step is committed anyway
    // Every session sets both on; every behaviour of the engine is the one with both on.
    bool flag1 = true;
    bool flag2 = true;
    bool operator==(const TasmeeEngineOptions&) const = default;
};

struct VerseScore {
    qint64 verseId = 0;
    qint64 surah = 0;
    qint64 ayah = 0;
    qint64 words = 0;
    qint64 correct = 0;
    qint64 wrong = 0;
    qint64 skipped = 0;
    qint64 corrected = 0;
    qint64 doubtful = 0;
    // "VerseScore(1:2 4/4, wrong 0, skipped 0, corrected 0, doubtful 0)"
    QString toText() const;
    bool operator==(const VerseScore&) const = default;
};

struct WordSettled {
    qint64 index = 0;
    WordStatus status = WordStatus::hidden;
    std::optional<QString> heard;  // the heard text of a wrong word
    bool operator==(const WordSettled&) const = default;
};
struct ExtraWord {
    QString text;
    qint64 before = 0;  // the expected word it came before
    bool operator==(const ExtraWord&) const = default;
};
struct IgnoredWord {
    QString text;
    IgnoredReason reason = IgnoredReason::preamble;
    bool operator==(const IgnoredWord&) const = default;
};
struct VerseCompleted {
    VerseScore score;
    bool operator==(const VerseCompleted&) const = default;
};

using TasmeeEvent = std::variant<WordSettled, ExtraWord, IgnoredWord, VerseCompleted>;
// "WordSettled(3, wrong, كتب)" (a missing heard text reads "null"), "ExtraWord(نعم, before 4)",
// "IgnoredWord(بسم, preamble)", "VerseCompleted(VerseScore(...))".
QString eventText(const TasmeeEvent& event);

class TasmeeEngine {
public:
    TasmeeEngine(QList<ExpectedWord> words, TasmeeEngineOptions options);

    // Each text is split at runs of white space; every part with a non-empty skeleton is one
    // heard word. Returns the events of all of them, in order.
    QList<TasmeeEvent> feed(const QStringList& texts);
    // Commits every pending heard word.
    QList<TasmeeEvent> flush();
    // flush(), then closes the verse: its words still hidden become skipped, an awaited word
    // inside it is given up and the cursor moves past it.
    QList<TasmeeEvent> finishVerse(qint64 verseId);
    // Gives up the awaited word (it keeps its status); nothing when no word is awaited.
    QList<TasmeeEvent> skipAwaited();

    bool isDone() const { return cursor_ == wordCount() && !awaited_; }
    WordStatus statusOf(qint64 index) const { return statuses_.at(index); }
    qint64 cursor() const { return cursor_; }
    std::optional<qint64> awaited() const { return awaited_; }
    const QList<ExpectedWord>& words() const { return words_; }
    const TasmeeEngineOptions& options() const { return options_; }

    TasmeeReport report(const QSet<qint64>& hinted) const;

    // The best similarity of a skeleton to the words around the cursor (three before it up to
    // eight beyond the pending words); 0 when there are none.
    double expectedSimilarity(const QString& normalized) const;
    // The similarity of a heard skeleton to word i (its skeleton or an alternative); outside
    // lenient mode an added or dropped conjunction or article never reaches the threshold.
    double wordSimilarity(const QString& heard, qint64 index) const;
    bool wordMatches(const QString& heard, qint64 index) const;
    // wordMatches for some word from the cursor up to maxSkip words beyond it.
    bool matchesAhead(const QString& heard) const;

private:
    struct Heard {
        QString text;
        QString normalized;
    };
    using Events = QList<TasmeeEvent>;

    qint64 wordCount() const { return words_.size(); }
    double threshold() const { return threshold_; }
    void take(const Heard& heard, Events& events);
    bool isPreamble(const QString& heard, bool atStart);
    void process(Events& events, bool final);
    QList<AlignmentOp> align() const;
    int commitCount(const QList<AlignmentOp>& ops) const;
    double opSimilarity(const AlignmentOp& op, const QList<Heard>& heard, qint64 index) const;
    void apply(const QList<AlignmentOp>& ops, Events& events);
    void settle(qint64 index, WordStatus status, std::optional<QString> heard, Events& events, QList<qint64>& settled);
    bool fatihaOpeningSkip(qint64 c, qint64 k) const;
    void advance(qint64 to);
    void completeVerses(const QList<qint64>& indexes, Events& events) const;
    void awaitCorrection(const Heard& heard, Events& events);

    QList<ExpectedWord> words_;
    TasmeeEngineOptions options_;
    double threshold_;
    QList<WordStatus> statuses_;
    QHash<qint64, QList<qint64>> verseWords_;
    QList<Heard> pending_;
    qint64 cursor_ = 0;
    std::optional<qint64> awaited_;
    std::optional<Heard> awaitedHeard_;
    bool preambleOpen_ = true;
    const QStringList* preamble_ = nullptr;  // the formula being followed
    qsizetype preambleStep_ = 0;
    bool anySettled_ = false;
};

}  // namespace norvex
