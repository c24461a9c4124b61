/*
 * Finds documents by their words and scores them with BM25, summed over the query's words. The
 * constructor builds a posting list per distinct word and a sorted table of each word's
 * prefix-stripped forms. hits cuts the query with the same tokens function, reduces each word to
 * its shortest form, lets termsMatching look that up as the beginning of any stored form, and adds
 * the scores per document. Queries only read what the constructor built.
 */
#include "features/search/semantic/keyword_meaning_index.h"

#include "core/async/future_utils.h"
#include "features/search/domain/arabic_normalizer.h"
#include "features/search/semantic/best_per_verse.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace norvex {

namespace {

// BM25 with k1 = 1.2 and b = 0.75, written as the constants of its formula: k1 + 1 = 2.2 and
// 1 - b = 0.25 (computing them would round differently from the literals).
constexpr double kK1 = 1.2;
constexpr double kK1PlusOne = 2.2;
constexpr double kB = 0.75;
constexpr double kOneMinusB = 0.25;
// Both minimum lengths count UTF-16 units, not letters; a letter outside the basic plane counts as
// two.
constexpr qsizetype kShortestToken = 2;
constexpr qsizetype kShortestStem = 3;

QString foldedText(QStringView text) {
    return normalizeArabic(text.toString().toLower());
}

// Stop words are held in the form tokens take, so "على" and "الى" meet the normalised words.
const QSet<QString>& stopWords() {
    static const QSet<QString> words = [] {
        static constexpr const char16_t* arabic[] = {
            u"في",  u"من",  u"على", u"الى", u"عن",  u"ان",   u"او",   u"ما",   u"لا",    u"لم",  u"لن",
            u"هو",  u"هي",  u"هم",  u"ذلك", u"هذا", u"هذه",  u"التي", u"الذي", u"الذين", u"كان", u"قد",
            u"ثم",  u"كل",  u"به",  u"بها", u"لهم", u"له",   u"منه",  u"منهم", u"اي",    u"يا",  u"ولا",
            u"وما", u"ومن", u"وهو", u"فان", u"انه", u"انهم", u"عليه", u"عليهم"};
        static constexpr const char16_t* english[] = {
            u"the",  u"and",  u"of",  u"to",   u"in",   u"is",    u"are",   u"was",  u"were", u"that",
            u"this", u"it",   u"he",  u"they", u"them", u"his",   u"their", u"for",  u"with", u"be",
            u"not",  u"on",   u"as",  u"by",   u"who",  u"which", u"what",  u"from", u"or",   u"an",
            u"but",  u"have", u"has", u"had",  u"will", u"shall", u"unto",  u"ye",   u"you",  u"your",
            u"we",   u"our",  u"us",  u"him",  u"her",  u"she",   u"at",    u"so",   u"if",   u"do"};
        static_assert(std::size(arabic) == 41 && std::size(english) == 50);
        QSet<QString> set;
        for (const char16_t* word : arabic) set.insert(foldedText(QStringView(word)));
        for (const char16_t* word : english) set.insert(foldedText(QStringView(word)));
        return set;
    }();
    return words;
}

// Conjunctions, prepositions, the article: one prefix of each group at most, in this order.
const std::array<QStringList, 3>& prefixGroups() {
    static const std::array<QStringList, 3> groups = {
        QStringList{QStringLiteral("و"), QStringLiteral("ف")},
        QStringList{QStringLiteral("ب"), QStringLiteral("ل"), QStringLiteral("ك")},
        QStringList{QStringLiteral("ال")},
    };
    return groups;
}

}  // namespace

QStringList KeywordMeaningIndex::tokens(QStringView text) {
    const QString folded = foldedText(text);
    const QSet<QString>& stops = stopWords();
    QStringList kept;
    qsizetype start = -1;
    // Ends the open word, if there is one, and keeps it unless it is too short or a stop word.
    const auto close = [&](qsizetype end) {
        if (start >= 0 && end - start >= kShortestToken) {
            QString piece = folded.mid(start, end - start);
            if (!stops.contains(piece)) kept.append(std::move(piece));
        }
        start = -1;
    };
    for (qsizetype at = 0; at < folded.size();) {
        char32_t c = folded[at].unicode();
        qsizetype width = 1;
        // A surrogate pair is joined so that the letter test sees the whole character; a lone
        // surrogate is no letter and ends the word.
        if (QChar::isHighSurrogate(c) && at + 1 < folded.size() && folded[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(folded[at], folded[at + 1]);
            width = 2;
        }
        // Digits, marks and punctuation all separate words: "ab1c" gives "ab", while "c" is too
        // short to keep.
        if (QChar::isLetter(c)) {
            if (start < 0) start = at;
        } else {
            close(at);
        }
        at += width;
    }
    // The last word has no separator after it when the text ends in a letter.
    close(folded.size());
    return kept;
}

QStringList KeywordMeaningIndex::variants(const QString& word) {
    QStringList forms{word};
    QString current = word;
    // Each group is tried once, on what the previous one left. "والكتاب" loses "و", then meets no
    // prefix of the second group, then loses "ال", giving "والكتاب", "الكتاب", "كتاب". The "ك" now
    // in front stays, because its group has already passed.
    for (const QStringList& group : prefixGroups()) {
        for (const QString& prefix : group) {
            // The length test keeps short words whole: "ولد" would be left with two letters, so
            // its "و" stays.
            if (current.startsWith(prefix) && current.size() - prefix.size() >= kShortestStem) {
                current = current.mid(prefix.size());
                forms.append(current);
                break;
            }
        }
    }
    return forms;
}

KeywordMeaningIndex::KeywordMeaningIndex(const QList<MeaningDocument>& documents) {
    documents_.reserve(std::size_t(documents.size()));
    lengths_.reserve(std::size_t(documents.size()));
    QHash<int, int> counts;
    std::vector<int> order;  // the document's term ids in order of first occurrence
    for (const MeaningDocument& document : documents) {
        const int index = int(documents_.size());
        const QStringList words = tokens(document.text);
        counts.clear();
        order.clear();
        for (const QString& word : words) {
            auto term = terms_.constFind(word);
            if (term == terms_.constEnd()) {
                // A term's id is its index in postings_, so the id must be read from the size
                // before the new list is appended.
                term = terms_.insert(word, int(postings_.size()));
                postings_.emplace_back();
            }
            int& count = counts[*term];
            if (count++ == 0) order.push_back(*term);
        }
        // Postings are written after the whole document is counted, so a term gets one posting per
        // document and the list's size is the number of documents containing it. "light upon
        // light" adds a count of 2 for "light" and 1 for "upon".
        for (const int term : order) postings_[std::size_t(term)].push_back({index, counts.value(term)});
        documents_.push_back({document.sourceId, document.surah, document.ayah});
        // The length counts kept words only, without stop words, but with repeats.
        lengths_.push_back(int(words.size()));
        totalLength_ += words.size();
    }
    for (auto it = terms_.constBegin(); it != terms_.constEnd(); ++it)
        for (QString& form : variants(it.key())) variants_.push_back({std::move(form), it.value()});
    // Sorting by text puts all forms with a common beginning side by side, which the search in
    // termsMatching needs. The term id settles equal texts, so the hash's iteration order leaves
    // no trace.
    std::sort(variants_.begin(), variants_.end(), [](const VariantEntry& a, const VariantEntry& b) {
        return a.text < b.text || (a.text == b.text && a.term < b.term);
    });
}

std::vector<int> KeywordMeaningIndex::termsMatching(const QString& stem) const {
    std::vector<int> matching;
    auto it = std::lower_bound(variants_.begin(), variants_.end(), stem,
                               [](const VariantEntry& entry, const QString& text) { return entry.text < text; });
    // No text that starts with the stem sorts before the stem itself, so the matches form one run
    // from the lower bound.
    for (; it != variants_.end() && it->text.startsWith(stem); ++it) matching.push_back(it->term);
    // A term can match through several of its forms but must be scored once. Rising ids also fix
    // the order in which scores are added, and with it their rounding.
    std::sort(matching.begin(), matching.end());
    matching.erase(std::unique(matching.begin(), matching.end()), matching.end());
    return matching;
}

QList<MeaningHit> KeywordMeaningIndex::hits(QStringView query, int limit) const {
    QStringList queryTerms = tokens(query);
    queryTerms.removeDuplicates();
    if (queryTerms.isEmpty() || documents_.empty()) return {};
    const double n = double(documents_.size());
    // This is zero when no document kept a word, but then no postings exist and the division below
    // is never reached.
    const double averageLength = double(totalLength_) / n;

    std::vector<double> scores(documents_.size(), 0.0);
    std::vector<char> scored(documents_.size(), 0);
    std::vector<int> firstScored;
    for (const QString& term : queryTerms) {
        // The last form is the one with the most prefixes removed.
        const QString stem = variants(term).constLast();
        for (const int match : termsMatching(stem)) {
            const std::vector<Posting>& postings = postings_[std::size_t(match)];
            const double containing = double(postings.size());
            // The added 1 keeps the weight positive even for a word found in every document. With
            // 10 documents, a word in 2 of them weighs ln 4.4, about 1.48, and a word in all 10
            // about 0.05.
            const double idf = std::log((n - containing + 0.5) / (containing + 0.5) + 1.0);
            for (const Posting& posting : postings) {
                const auto d = std::size_t(posting.document);
                const double tf = double(posting.count);
                const double length = double(lengths_[d]);
                // Repeats count for less and less, and long documents are held back. At average
                // length, one occurrence gives idf × 1 and two give idf × 1.375; at twice the
                // average length, one gives about idf × 0.71.
                scores[d] += idf * (tf * kK1PlusOne) / (tf + ((length * kB) / averageLength + kOneMinusB) * kK1);
                if (!scored[d]) {
                    scored[d] = 1;
                    firstScored.push_back(posting.document);
                }
            }
        }
    }
    QList<MeaningHit> candidates;
    candidates.reserve(qsizetype(firstScored.size()));
    // Candidates go to bestPerVerse in the order they were first matched, not by score.
    for (const int d : firstScored) {
        const Place& place = documents_[std::size_t(d)];
        candidates.append({place.surah, place.ayah, place.sourceId, scores[std::size_t(d)]});
    }
    return bestPerVerse(candidates, limit);
}

// The search runs on the calling thread, and the future is complete when it is returned.
QFuture<QList<MeaningHit>> KeywordMeaningIndex::search(const QString& query, int limit) {
    return readyFuture(hits(query, limit));
}

}  // namespace norvex
