/*
 * Follows a reciter through the expected words and reports the result as events. Heard words are
 * normalised and go to the pending correction, to the filter for opening formulas, or into
 * pending_. The queue is aligned with the words from cursor_ on by a least-cost table; commitCount
 * decides how many leading operations have enough support, and apply turns those into statuses,
 * events and a new cursor_. While awaited_ is set nothing is aligned and cursor_ stays on that
 * word. The calls share this state without a lock here, so they must come one at a time.
 */
#include "features/tasmee/domain/tasmee_engine.h"

#include "features/search/domain/arabic_normalizer.h"
#include "features/tasmee/domain/tasmee_normalizer.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace norvex {

namespace {

// Costs closer than this are a tie: the move found first (or the end cell with fewer expected
// words) keeps its place.
constexpr double kTie = 0.000000001;
// Marks a table cell that no move has reached.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The opening formulas, each as its words' skeletons.
const QList<QStringList>& preambles() {
    // Built once, through the same normaliser as heard words, so that both sides of a comparison
    // have the same form.
    static const QList<QStringList> phrases = [] {
        QList<QStringList> out;
        for (const QString& phrase :
             {QStringLiteral(u"أعوذ بالله من الشيطان الرجيم"), QStringLiteral(u"بسم الله الرحمن الرحيم")}) {
            QStringList words;
            for (const QString& part : splitTasmeeWords(phrase)) {
                const QString n = normalizeForTasmee(part);
                if (!n.isEmpty()) words.append(n);
            }
            out.append(words);
        }
        return out;
    }();
    return phrases;
}

bool isMatchLike(AlignmentOpKind kind) {
    return kind == AlignmentOpKind::match || kind == AlignmentOpKind::merge || kind == AlignmentOpKind::split;
}

// A repeat is in neither group: it is no mistake, and it does not confirm one unless it re-reads a
// word in error.
bool isMistake(AlignmentOpKind kind) {
    return kind == AlignmentOpKind::sub || kind == AlignmentOpKind::insert || kind == AlignmentOpKind::skip;
}

bool isWrongOrSkipped(WordStatus s) {
    return s == WordStatus::wrong || s == WordStatus::skipped;
}

// Splits at runs of ECMAScript white space.
QStringList splitAtSpace(const QString& text) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isEcmaSpace(text.at(i).unicode())) continue;
        if (i > start) parts.append(text.mid(start, i - start));
        start = i + 1;
    }
    return parts;
}

}  // namespace

double thresholdOf(MatchStrictness strictness) {
    switch (strictness) {
        case MatchStrictness::strict:
            return 1.0;
        case MatchStrictness::medium:
            return 0.8;
        case MatchStrictness::lenient:
            return 0.65;
    }
    // Reached only for a value outside the enumerators, which is treated as strict.
    return 1.0;
}

QString AlignmentOp::toText() const {
    return QStringLiteral("%1(%2/%3)").arg(toName(kind)).arg(heardCount).arg(expectedCount);
}

QString VerseScore::toText() const {
    return QStringLiteral("VerseScore(%1:%2 %3/%4, wrong %5, skipped %6, corrected %7, doubtful %8)")
        .arg(surah)
        .arg(ayah)
        .arg(correct)
        .arg(words)
        .arg(wrong)
        .arg(skipped)
        .arg(corrected)
        .arg(doubtful);
}

QString eventText(const TasmeeEvent& event) {
    if (const auto* e = std::get_if<WordSettled>(&event))
        return QStringLiteral("WordSettled(%1, %2, %3)")
            .arg(e->index)
            .arg(toName(e->status), e->heard.value_or(QStringLiteral("null")));
    if (const auto* e = std::get_if<ExtraWord>(&event))
        return QStringLiteral("ExtraWord(%1, before %2)").arg(e->text).arg(e->before);
    if (const auto* e = std::get_if<IgnoredWord>(&event))
        return QStringLiteral("IgnoredWord(%1, %2)").arg(e->text, toName(e->reason));
    // Reached when the event is none of the three kinds above; std::get throws if a further kind
    // is added without its own branch.
    return QStringLiteral("VerseCompleted(%1)").arg(std::get<VerseCompleted>(event).score.toText());
}

TasmeeEngine::TasmeeEngine(QList<ExpectedWord> words, TasmeeEngineOptions options)
    : words_(std::move(words)),
      options_(options),
      threshold_(thresholdOf(options.strictness)),
      statuses_(words_.size(), WordStatus::hidden) {
    // Each verse's positions are appended in rising order; finishVerse relies on the last being
    // the highest. The initialisers above read the size of words_ after the move, so words_ has to
    // be declared before statuses_.
    for (qsizetype i = 0; i < words_.size(); ++i) verseWords_[words_.at(i).verseId].append(i);
}

// ----- similarity ------------------------------------------------------------------------------

double TasmeeEngine::wordSimilarity(const QString& heard, qint64 index) const {
    // Takes the best score over the word's skeleton and its alternatives. The index must be a
    // valid position in words_.
    const ExpectedWord& word = words_.at(index);
    const bool lenient = options_.strictness == MatchStrictness::lenient;
    double best = 0.0;
    auto consider = [&](const QString& form) {
        double d = textSimilarity(heard, form);
        // A difference in the prefix alone is held just below the threshold unless matching is
        // lenient. At medium, a score of 0.9 becomes 0.79: no match, but still a cheap
        // substitution for align().
        if (d < 1.0 && !lenient && differsOnlyByPrefix(heard, form)) d = std::min(d, threshold_ - 0.01);
        best = std::max(best, d);
    };
    consider(word.normalized);
    for (const QString& form : word.alternatives) consider(form);
    return best;
}

bool TasmeeEngine::wordMatches(const QString& heard, qint64 index) const {
    return wordSimilarity(heard, index) >= threshold_;
}

bool TasmeeEngine::matchesAhead(const QString& heard) const {
    // Looks at the current word and up to maxSkip words after it, which is as far as a single skip
    // can lead.
    const qint64 end = std::min(wordCount(), cursor_ + options_.maxSkip + 1);
    for (qint64 i = cursor_; i < end; ++i)
        if (wordMatches(heard, i)) return true;
    return false;
}

// Tells how close a word comes to anything near the position, without taking it. With the cursor
// at 10 and two pending words it looks at positions 7 to 19.
double TasmeeEngine::expectedSimilarity(const QString& normalized) const {
    const qint64 from = std::max<qint64>(0, cursor_ - 3);
    const qint64 to = std::min<qint64>(wordCount(), cursor_ + pending_.size() + 8);
    double best = 0.0;
    for (qint64 i = from; i < to; ++i) best = std::max(best, wordSimilarity(normalized, i));
    return best;
}

// ----- taking heard words ----------------------------------------------------------------------

QList<TasmeeEvent> TasmeeEngine::feed(const QStringList& texts) {
    Events events;
    for (const QString& text : texts) {
        for (const QString& part : splitAtSpace(text)) {
            QString normalized = normalizeForTasmee(part);
            // A part with nothing left after normalising is dropped without an event.
            if (normalized.isEmpty()) continue;
            take(Heard{part, std::move(normalized)}, events);
        }
    }
    return events;
}

void TasmeeEngine::take(const Heard& heard, Events& events) {
    // A stopped recitation takes heard words only as attempts at the awaited word; none is queued.
    if (awaited_) {
        awaitCorrection(heard, events);
        return;
    }
    const bool atStart = cursor_ == 0 && !anySettled_;
    // Past the start, formulas are looked for only with an empty queue, since a word that follows
    // pending ones belongs to their alignment.
    if (preambleOpen_ && (pending_.isEmpty() || atStart)) {
        if (isPreamble(heard.normalized, atStart)) {
            events.append(IgnoredWord{heard.text, IgnoredReason::preamble});
            return;
        }
        // At the very start a word that fits nowhere (noise) leaves the formulas allowed.
        if (!atStart || matchesAhead(heard.normalized)) preambleOpen_ = false;
    }
    pending_.append(heard);
    process(events, false);
}

// Says whether a word is to be ignored as part of an opening formula. It also changes state:
// preamble_ and preambleStep_ remember which formula is being followed and which of its words
// comes next.
bool TasmeeEngine::isPreamble(const QString& h, bool atStart) {
    // This is 0.65 at every strictness, so a loosely heard formula is still recognised under
    // strict matching.
    const double t = std::min(threshold_, thresholdOf(MatchStrictness::lenient));
    if (preamble_ && preambleStep_ < preamble_->size()) {
        if (textSimilarity(h, preamble_->at(preambleStep_)) >= t) {
            ++preambleStep_;
            if (preambleStep_ >= preamble_->size()) {
                // Only the progress is cleared, not preambleOpen_, so the second formula may
                // follow the first.
                preamble_ = nullptr;
                preambleStep_ = 0;
            }
            return true;
        }
        // The formula broke off; the word is judged afresh below.
        preamble_ = nullptr;
        preambleStep_ = 0;
    }
    // The expected word takes precedence over a formula. Surah 1 opens with the very words of the
    // basmala, and they must count as recited there.
    if (cursor_ < wordCount() && wordMatches(h, cursor_)) return false;
    if (atStart && matchesAhead(h)) return false;
    // Past the start the normal threshold applies, so a badly heard verse word is less easily
    // swallowed as a formula.
    const double firstWordNeeds = atStart ? t : threshold_;
    for (const QStringList& phrase : preambles()) {
        if (textSimilarity(h, phrase.first()) >= firstWordNeeds) {
            preamble_ = &phrase;
            preambleStep_ = 1;
            return true;
        }
    }
    // A formula's word heard out of order is ignored too, without following the formula.
    for (const QStringList& phrase : preambles())
        for (const QString& word : phrase)
            if (textSimilarity(h, word) >= threshold_) return true;
    return false;
}

// ----- processing ------------------------------------------------------------------------------

void TasmeeEngine::process(Events& events, bool final) {
    // Each pass aligns the whole queue again, because a new word can change how the earlier ones
    // are explained. Without final it commits one batch at most and leaves the rest for the next
    // heard word.
    while (!pending_.isEmpty() && !awaited_) {
        const QList<AlignmentOp> ops = align();
        qsizetype n = final ? ops.size() : commitCount(ops);
        // When the queue outgrows maxPending, the first operation is applied even without support,
        // so the engine cannot wait forever.
        if (n == 0 && pending_.size() > options_.maxPending) n = 1;
        if (n == 0) break;
        apply(ops.first(n), events);
        if (!final) break;
    }
    if (awaited_) {
        // Words heard after the mistake are reported and dropped; otherwise they would be aligned
        // once the recitation goes on.
        for (const Heard& h : pending_) events.append(IgnoredWord{h.text, IgnoredReason::whileStopped});
        pending_.clear();
    }
}

// Commits the whole alignment without waiting for later words to support it, so the queue is empty
// afterwards.
QList<TasmeeEvent> TasmeeEngine::flush() {
    Events events;
    process(events, true);
    return events;
}

// ----- alignment -------------------------------------------------------------------------------

QList<AlignmentOp> TasmeeEngine::align() const {
    // cell(i, j) holds the lowest cost of explaining the first i pending words with the first j
    // words of the window. Moves lead to a later row or further along the same row, so a cell is
    // final by the time the loops reach it.
    const int P = int(pending_.size());
    // The window reaches past the queue by the longest skip plus two words and is cut at the end
    // of the range. At the very end W is 0, and only inserts and repeats remain possible.
    const int W = int(std::min<qint64>(wordCount() - cursor_, qint64(P) + options_.maxSkip + 2));
    const int columns = W + 1;
    struct Cell {
        double cost = kInfinity;
        AlignmentOp op;
        int fromI = -1;
        int fromJ = -1;
    };
    std::vector<Cell> cells(size_t((P + 1) * columns));
    auto cell = [&](int i, int j) -> Cell& { return cells[size_t(i * columns + j)]; };
    cell(0, 0).cost = 0.0;

    // Memoised for this alignment only: sim(i, j) of heard i and window word j, and heardIs(a, b)
    // of heard a and expected word b (b from the look-back start on).
    std::vector<double> simMemo(size_t(P * std::max(W, 1)), -1.0);
    // A negative entry means not yet computed. j must be below W.
    auto sim = [&](int i, int j) {
        double& v = simMemo[size_t(i * W + j)];
        if (v < 0.0) v = wordSimilarity(pending_.at(i).normalized, cursor_ + j);
        return v;
    };
    const qint64 heardBase = std::max<qint64>(0, cursor_ - options_.repeatLookback);
    // The span runs to the end of the window, not just to the cursor, because a re-read may cover
    // words that this same alignment has just passed.
    const int heardSpan = int(cursor_ + W - heardBase);
    std::vector<signed char> heardMemo(size_t(P * std::max(heardSpan, 1)), -1);
    auto heardIs = [&](int a, qint64 b) {
        signed char& v = heardMemo[size_t(a * heardSpan + int(b - heardBase))];
        if (v < 0) v = wordMatches(pending_.at(a).normalized, b) ? 1 : 0;
        return v == 1;
    };

    // Keeps a move only if it is clearly cheaper than the one stored, so among equal costs the
    // order in which moves are tried below decides.
    auto relax = [&](int i, int j, double cost, AlignmentOp op, int ti, int tj) {
        Cell& target = cell(ti, tj);
        if (cost < target.cost - kTie) {
            target.cost = cost;
            target.op = op;
            target.fromI = i;
            target.fromJ = j;
        }
    };

    const double T = threshold_;
    for (int i = 0; i <= P; ++i) {
        for (int j = 0; j <= W; ++j) {
            const double g = cell(i, j).cost;
            // Nothing leaves the last row, so an alignment never ends in a skip: words not yet
            // recited are not taken as left out.
            if (g == kInfinity || i == P) continue;
            const qint64 e = cursor_ + j;
            if (j < W) {
                // An exact match is free and one at 0.8 costs 0.04. A substitution costs from 1.0
                // down to about 0.5 with growing similarity: 0.5 alike costs 0.75.
                const double s = sim(i, j);
                if (s >= T)
                    relax(i, j, g + (1.0 - s) * 0.2, {AlignmentOpKind::match, 1, 1, -1}, i + 1, j + 1);
                else
                    relax(i, j, g + 1.0 - 0.5 * s, {AlignmentOpKind::sub, 1, 1, -1}, i + 1, j + 1);
                // Two to four heard words may together form one expected word, as when a word is
                // heard in pieces.
                QStringList joined{pending_.at(i).normalized};
                for (int k = 2; k <= 4 && i + k <= P; ++k) {
                    joined.append(pending_.at(i + k - 1).normalized);
                    if (wordSimilarity(joinNormalized(joined), e) >= T)
                        relax(i, j, g + 0.05, {AlignmentOpKind::merge, k, 1, -1}, i + k, j + 1);
                }
                // One heard word may cover two expected ones; this is tried only if it does not
                // already match the first. The comparison uses the plain skeletons, without
                // alternatives or the limit for prefixes.
                if (j + 1 < W && s < T) {
                    const QString two = joinNormalized({words_.at(e).normalized, words_.at(e + 1).normalized});
                    if (textSimilarity(pending_.at(i).normalized, two) >= T)
                        relax(i, j, g + 0.05, {AlignmentOpKind::split, 1, 2, -1}, i + 1, j + 2);
                }
            }
            // Costs a little more than the worst substitution, so an unknown word counts as a
            // wrong word unless its neighbours fit better without it.
            relax(i, j, g + 1.05, {AlignmentOpKind::insert, 1, 0, -1}, i + 1, j);

            // Re-reads of the words just before the position; a re-read that reaches the newest
            // heard word may start anywhere in the look-back.
            const qint64 lo = std::max<qint64>(0, e - options_.repeatLookback);
            for (int k = 1; i + k <= P; ++k) {
                if (e - k < lo) break;
                // With e at 10 and two words followed by more, only a start at 8 is tried, so that
                // the re-read leads straight back to the position.
                const qint64 firstStart = i + k == P ? lo : e - k;
                for (qint64 l = firstStart; l <= e - k; ++l) {
                    bool all = true;
                    for (int m = 0; m < k && all; ++m) all = heardIs(i + m, l + m);
                    if (all) {
                        // The earliest start that fits wins. At 0.3 a word, a re-read is much
                        // cheaper than extra words.
                        relax(i, j, g + 0.3 * k, {AlignmentOpKind::repeat, k, 0, l}, i + k, j);
                        break;
                    }
                }
            }

            for (int k = 1; k <= options_.maxSkip && j + k <= W; ++k) {
                // Up to longSkip, leaving out three words costs 0.9 + 2 × 0.05 = 1.0; a longer
                // skip starts from 1.4 and so needs a better fit afterwards.
                const double cost = g + (k <= options_.longSkip ? 0.9 : 1.4) + (k - 1) * 0.05;
                relax(i, j, cost, {AlignmentOpKind::skip, 0, k, -1}, i, j + k);
            }
        }
    }

    // All pending words must be explained, but the path may end at any expected word. The last row
    // can always be reached, since an insert needs no expected word, so the walk back always finds
    // its way to cell(0, 0).
    int endJ = 0;
    for (int j = 1; j <= W; ++j)
        if (cell(P, j).cost < cell(P, endJ).cost - kTie) endJ = j;
    QList<AlignmentOp> ops;
    for (int i = P, j = endJ; i > 0 || j > 0;) {
        const Cell& c = cell(i, j);
        ops.append(c.op);
        const int pi = c.fromI;
        j = c.fromJ;
        i = pi;
    }
    std::reverse(ops.begin(), ops.end());
    return ops;
}

// Scores a match-like operation again, as the operations do not carry their similarity. index is
// the first expected word it covers, and heard holds exactly its heard words.
double TasmeeEngine::opSimilarity(const AlignmentOp& op, const QList<Heard>& heard, qint64 index) const {
    switch (op.kind) {
        case AlignmentOpKind::match:
            return wordSimilarity(heard.first().normalized, index);
        case AlignmentOpKind::merge: {
            QStringList parts;
            for (const Heard& h : heard) parts.append(h.normalized);
            return wordSimilarity(joinNormalized(parts), index);
        }
        case AlignmentOpKind::split:
            return textSimilarity(heard.first().normalized,
                                  joinNormalized({words_.at(index).normalized, words_.at(index + 1).normalized}));
        default:
            return 0.0;
    }
}

// Returns how many leading operations can be applied now. The first one that lacks support ends
// the count, because everything behind it depends on it. a and h run ahead as cursor_ and the
// front of the queue would, and errors collects words that would become wrong or skipped but are
// not yet marked in statuses_.
int TasmeeEngine::commitCount(const QList<AlignmentOp>& ops) const {
    qint64 a = cursor_;
    qsizetype h = 0;  // the first pending word of the op
    QSet<qint64> errors;
    const int count = int(ops.size());
    for (int n = 0; n < count; ++n) {
        const AlignmentOp& op = ops.at(n);
        const AlignmentOp* next = n + 1 < count ? &ops.at(n + 1) : nullptr;
        const QList<Heard> heard = pending_.mid(h, op.heardCount);
        if (op.kind == AlignmentOpKind::repeat) {
            // The re-read has not come back to the position yet, so more of it may follow.
            if (op.start + op.heardCount < a) return n;
            // A word that also fits at or after the position may be a step forward instead of a
            // re-read; wait for what comes next.
            if ((!next || isMistake(next->kind)) && matchesAhead(heard.first().normalized)) return n;
            bool touchesError = false;
            // Applying this repeat would mark an earlier mistake as corrected, so it has to be
            // followed by a match first.
            for (qint64 x = op.start; x < op.start + op.heardCount; ++x)
                touchesError = touchesError || isWrongOrSkipped(statuses_.at(x)) || errors.contains(x);
            if (touchesError && (!next || !isMatchLike(next->kind))) return n;
        } else if (isMatchLike(op.kind)) {
            // An exact match is committed at once; a weaker one waits until the next operation is
            // a match too.
            if (opSimilarity(op, heard, a) < 1.0 && (!next || !isMatchLike(next->kind))) return n;
            a += op.expectedCount;
        } else {
            // A substitution or an extra word needs a support of 1, a short skip 2, and a longer
            // one longSkipConfirmations.
            const double needed = op.kind != AlignmentOpKind::skip       ? 1.0
                                  : op.expectedCount > options_.longSkip ? double(options_.longSkipConfirmations)
                                                                         : 2.0;
            if (op.kind != AlignmentOpKind::insert)
                for (qint64 x = a; x < a + op.expectedCount; ++x) errors.insert(x);
            a += op.expectedCount;
            qint64 d = a;
            double weight = 0.0;
            // Support is gathered only up to the next mistake, since matches beyond it say nothing
            // certain about this one.
            for (int f = n + 1; f < count && !isMistake(ops.at(f).kind); ++f) {
                const AlignmentOp& following = ops.at(f);
                if (isMatchLike(following.kind)) {
                    const qint64 w = std::min<qint64>(d, wordCount() - 1);
                    // A skeleton of fewer than three characters counts half, so a substitution
                    // needs one longer word or two such short ones after it.
                    weight += words_.at(w).normalized.size() < 3 ? 0.5 : 1.0;
                } else {
                    // Going back over a word in error is also support: the reciter is correcting
                    // it.
                    for (qint64 x = following.start; x < following.start + following.heardCount; ++x)
                        if (errors.contains(x)) weight += 1.0;
                }
                d += following.expectedCount;
            }
            if (weight < needed) return n;
        }
        h += op.heardCount;
    }
    return count;
}

// ----- applying --------------------------------------------------------------------------------

void TasmeeEngine::settle(qint64 index, WordStatus status, std::optional<QString> heard, Events& events,
                          QList<qint64>& settled) {
    // Overwrites any earlier status, which is how a wrong word becomes corrected. It neither moves
    // cursor_ nor completes a verse; callers pass the collected indexes to completeVerses.
    statuses_[index] = status;
    anySettled_ = true;
    events.append(WordSettled{index, status, std::move(heard)});
    settled.append(index);
}

// True when a session that opens with 1:1 starts with a skip that stays inside that verse. Leaving
// out the basmala there is then doubtful and not a mistake. If 1:1 has four words, a skip of four
// qualifies and one of five does not.
bool TasmeeEngine::fatihaOpeningSkip(qint64 c, qint64 k) const {
    if (c != 0 || cursor_ != 0 || anySettled_ || words_.isEmpty()) return false;
    const ExpectedWord& first = words_.first();
    if (first.surah != 1 || first.ayah != 1 || first.wordNumber != 1) return false;
    const qint64 last = c + k - 1;
    return last < wordCount() && words_.at(last).surah == 1 && words_.at(last).ayah == 1;
}

// Each move also drops any half-followed formula and allows formulas again only before a word with
// basmalaBefore. The cursor may equal wordCount(), which means that the range is finished.
void TasmeeEngine::advance(qint64 to) {
    cursor_ = std::min(to, wordCount());
    preambleOpen_ = cursor_ < wordCount() && words_.at(cursor_).basmalaBefore;
    preamble_ = nullptr;
    preambleStep_ = 0;
}

void TasmeeEngine::apply(const QList<AlignmentOp>& ops, Events& events) {
    QList<qint64> settled;
    const bool stopToCorrect = options_.errorBehavior == ErrorBehavior::stopToCorrect;
    for (const AlignmentOp& op : ops) {
        // Once a word is awaited the remaining operations are dropped. Their heard words stay in
        // pending_, where process() reports them as ignored.
        if (awaited_) break;
        const QList<Heard> heard = pending_.first(op.heardCount);
        // Removing the words operation by operation keeps the front of pending_ at the next
        // operation's first word.
        pending_.remove(0, op.heardCount);
        const qint64 c = cursor_;
        switch (op.kind) {
            case AlignmentOpKind::match:
            case AlignmentOpKind::merge:
            case AlignmentOpKind::split: {
                const WordStatus status =
                    opSimilarity(op, heard, c) >= 1.0 ? WordStatus::correct : WordStatus::doubtful;
                for (qint64 x = c; x < c + op.expectedCount; ++x) settle(x, status, std::nullopt, events, settled);
                advance(c + op.expectedCount);
                break;
            }
            case AlignmentOpKind::sub:
                settle(c, WordStatus::wrong, heard.first().text, events, settled);
                // In this mode cursor_ stays on the wrong word; awaitCorrection, skipAwaited or
                // finishVerse moves it on later.
                if (stopToCorrect)
                    awaited_ = c;
                else
                    advance(c + 1);
                break;
            case AlignmentOpKind::skip:
                if (fatihaOpeningSkip(c, op.expectedCount)) {
                    for (qint64 x = c; x < c + op.expectedCount; ++x)
                        settle(x, WordStatus::doubtful, std::nullopt, events, settled);
                    advance(c + op.expectedCount);
                } else if (!stopToCorrect) {
                    for (qint64 x = c; x < c + op.expectedCount; ++x)
                        settle(x, WordStatus::skipped, std::nullopt, events, settled);
                    advance(c + op.expectedCount);
                } else {
                    // Only the first left-out word is marked; the others stay hidden, as the
                    // reciter has to go back and say them.
                    settle(c, WordStatus::skipped, std::nullopt, events, settled);
                    awaited_ = c;
                }
                break;
            case AlignmentOpKind::insert:
                events.append(ExtraWord{heard.first().text, c});
                break;
            // Re-reading a wrong or skipped word corrects it. Any other re-read word keeps its
            // status, so a doubtful one stays doubtful.
            case AlignmentOpKind::repeat:
                for (int m = 0; m < op.heardCount; ++m) {
                    const qint64 x = op.start + m;
                    if (x >= c || !isWrongOrSkipped(statuses_.at(x)))
                        events.append(IgnoredWord{heard.at(m).text, IgnoredReason::repetition});
                    else
                        settle(x, WordStatus::correctedAfterError, std::nullopt, events, settled);
                }
                break;
        }
    }
    // Done once after all operations, so a verse is announced at most once per call, with its
    // final counts.
    completeVerses(settled, events);
}

// Announces each verse touched by the given words if none of its words is hidden any more. A verse
// corrected later is announced again with its new score.
void TasmeeEngine::completeVerses(const QList<qint64>& indexes, Events& events) const {
    QList<qint64> verses;
    for (const qint64 i : indexes) {
        const qint64 v = words_.at(i).verseId;
        if (!verses.contains(v)) verses.append(v);
    }
    for (const qint64 v : verses) {
        const QList<qint64>& members = verseWords_.value(v);
        VerseScore score;
        score.verseId = v;
        score.surah = words_.at(members.first()).surah;
        score.ayah = words_.at(members.first()).ayah;
        score.words = members.size();
        bool complete = true;
        for (const qint64 i : members) {
            switch (statuses_.at(i)) {
                case WordStatus::hidden:
                    complete = false;
                    break;
                case WordStatus::correct:
                    ++score.correct;
                    break;
                case WordStatus::wrong:
                    ++score.wrong;
                    break;
                case WordStatus::skipped:
                    ++score.skipped;
                    break;
                case WordStatus::correctedAfterError:
                    ++score.corrected;
                    break;
                case WordStatus::doubtful:
                    ++score.doubtful;
                    break;
            }
        }
        if (complete) events.append(VerseCompleted{score});
    }
}

// ----- awaiting a correction -------------------------------------------------------------------

void TasmeeEngine::awaitCorrection(const Heard& heard, Events& events) {
    const qint64 a = *awaited_;
    const bool alone = wordMatches(heard.normalized, a);
    // The awaited word may arrive in two pieces, so the previous attempt joined with this one is
    // tried as well.
    const bool inTwoParts =
        awaitedHeard_ && wordSimilarity(joinNormalized({awaitedHeard_->normalized, heard.normalized}), a) >= threshold_;
    if (alone || inTwoParts) {
        awaited_.reset();
        awaitedHeard_.reset();
        QList<qint64> settled;
        settle(a, WordStatus::correctedAfterError, std::nullopt, events, settled);
        advance(a + 1);
        completeVerses(settled, events);
        return;
    }
    awaitedHeard_ = heard;
    IgnoredReason reason = IgnoredReason::whileStopped;
    // This only chooses the reason given in the event; a re-read word keeps its status even if it
    // was wrong.
    for (qint64 x = a - 1; x >= std::max<qint64>(0, a - options_.repeatLookback); --x) {
        if (wordMatches(heard.normalized, x)) {
            reason = IgnoredReason::repetition;
            break;
        }
    }
    events.append(IgnoredWord{heard.text, reason});
}

// Gives up on the awaited word, which keeps the wrong or skipped status it got when the recitation
// stopped.
QList<TasmeeEvent> TasmeeEngine::skipAwaited() {
    Events events;
    if (!awaited_) return events;
    const qint64 a = *awaited_;
    awaited_.reset();
    awaitedHeard_.reset();
    advance(a + 1);
    completeVerses({a}, events);
    return events;
}

QList<TasmeeEvent> TasmeeEngine::finishVerse(qint64 verseId) {
    // Pending words are judged first; otherwise words already recited would be marked as skipped
    // below.
    Events events = flush();
    const auto found = verseWords_.constFind(verseId);
    if (found == verseWords_.cend()) return events;
    const QList<qint64>& members = *found;
    QList<qint64> settled;
    for (const qint64 i : members)
        if (statuses_.at(i) == WordStatus::hidden) settle(i, WordStatus::skipped, std::nullopt, events, settled);
    const qint64 last = members.last();
    // Finishing a verse that lies wholly behind the cursor must not move the position back.
    if (last >= cursor_) {
        // The cursor is about to pass the awaited word, which may also belong to an earlier verse,
        // so the wait ends here.
        if (awaited_ && *awaited_ <= last) {
            awaited_.reset();
            awaitedHeard_.reset();
        }
        advance(last + 1);
    }
    completeVerses(settled, events);
    return events;
}

// ----- report ----------------------------------------------------------------------------------

TasmeeReport TasmeeEngine::report(const QSet<qint64>& hinted) const {
    TasmeeReport out;
    // Keeps the verses in expected order, which the hash does not.
    QList<qint64> order;
    QHash<qint64, VerseReport> byVerse;
    for (qsizetype i = 0; i < words_.size(); ++i) {
        const ExpectedWord& w = words_.at(i);
        auto found = byVerse.find(w.verseId);
        if (found == byVerse.end()) {
            order.append(w.verseId);
            found = byVerse.insert(w.verseId, VerseReport{w.verseId, w.surah, w.ayah});
        }
        VerseReport& v = *found;
        ++v.words;
        const WordStatus status = statuses_.at(i);
        const bool isHinted = hinted.contains(i);
        if (status != WordStatus::hidden || isHinted) ++v.reached;
        // A hinted word counts as reached and hinted only, whatever its status: five words with
        // one hinted and four correct give reached 5, hinted 1 and correct 4.
        if (isHinted) {
            ++v.hinted;
            continue;
        }
        switch (status) {
            case WordStatus::hidden:
                break;
            case WordStatus::correct:
                ++v.correct;
                break;
            case WordStatus::wrong:
                ++v.wrong;
                break;
            case WordStatus::skipped:
                ++v.skipped;
                break;
            case WordStatus::correctedAfterError:
                ++v.corrected;
                break;
            case WordStatus::doubtful:
                ++v.doubtful;
                break;
        }
    }
    for (const qint64 id : order) {
        const VerseReport& v = byVerse.value(id);
        // Verses without a reached word are left out, so the last one listed is the furthest the
        // reciter came.
        if (v.reached > 0) out.verses.append(v);
    }
    return out;
}

}  // namespace norvex
