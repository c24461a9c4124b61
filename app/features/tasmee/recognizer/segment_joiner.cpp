/*
 * Repairs words cut in two at a segment border. Each add first settles the word held back by the
 * previous call, joined or alone, and then decides whether to hold back its own last word. The
 * caller has to use flush after the last segment, or a held word stays inside. All scoring is done
 * on normalised text, while the words handed out keep their given spelling where possible.
 */
#include "features/tasmee/recognizer/segment_joiner.h"

#include "features/tasmee/domain/tasmee_normalizer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace norvex {

SegmentJoiner::SegmentJoiner(std::function<double(const QString&)> similarity, double threshold)
    : similarity_(std::move(similarity)), threshold_(threshold) {}

QStringList SegmentJoiner::add(const QStringList& words) {
    QStringList kept;
    for (const QString& word : words)
        if (!normalizeForTasmee(word).isEmpty()) kept << word;

    QStringList out;
    // Emptied at once; the old word then either merges into the first new one or goes out alone,
    // so it is not lost.
    const std::optional<QString> prev = std::exchange(pending_, std::nullopt);
    if (prev) {
        const std::optional<QString> joined = kept.isEmpty() ? std::nullopt : join(*prev, kept.first());
        if (joined) {
            // If this is also the segment's last word it may be held back again, so one word can
            // grow over several segments.
            kept.first() = *joined;
        } else {
            out << *prev;
        }
    }
    if (kept.isEmpty()) return out;
    if (similarity_(normalizeForTasmee(kept.last())) >= 1.0) {
        out << kept;
    } else {
        pending_ = kept.takeLast();
        out << kept;
    }
    return out;
}

QStringList SegmentJoiner::flush() {
    QStringList out;
    if (pending_) out << *pending_;
    pending_.reset();
    return out;
}

// Both words are non-empty after normalising, as add filters the others out.
std::optional<QString> SegmentJoiner::join(const QString& prev, const QString& next) const {
    const QString p = normalizeForTasmee(prev);
    const QString n = normalizeForTasmee(next);
    const double prevSimilarity = similarity_(p);
    const double best = std::max(prevSimilarity, similarity_(n));

    struct Candidate {
        QString normalized;
        QString word;
    };
    std::vector<Candidate> candidates;
    const auto offer = [&candidates](QString normalized, QString word) {
        const bool present = std::any_of(candidates.begin(), candidates.end(),
                                         [&normalized](const Candidate& c) { return c.normalized == normalized; });
        if (!present) candidates.push_back({std::move(normalized), std::move(word)});
    };
    // Tries overlaps from the longest down: "abcd" and "cdef" share k = 2 and give "abcdef". If
    // the overlap is one whole word, the other contains it and keeps its own spelling; otherwise
    // only the normalised form exists.
    for (qsizetype k = std::min(p.size(), n.size()); k >= 1; --k) {
        if (!p.endsWith(QStringView(n).left(k))) continue;
        QString candidate = joinNormalized({p + n.mid(k)});
        QString word = k == p.size() ? next : k == n.size() ? prev : candidate;
        offer(std::move(candidate), std::move(word));
    }
    offer(joinNormalized({p, n}), prev + next);

    const Candidate* chosen = nullptr;
    double chosenSimilarity = 0;
    for (const Candidate& candidate : candidates) {
        const double s = similarity_(candidate.normalized);
        // Strictly greater, so a tie goes to the longer overlap, and a score of 0 is not chosen.
        if (s > chosenSimilarity) {
            chosen = &candidate;
            chosenSimilarity = s;
        }
    }
    // With a threshold of 0.7 and parts scoring 0.6 and 0.9, a join of 0.85 is refused because the
    // second word alone does better; 0.9 is accepted.
    if (chosen && chosenSimilarity >= threshold_ && chosenSimilarity >= best && chosenSimilarity > prevSimilarity)
        return chosen->word;
    return std::nullopt;
}

}  // namespace norvex
