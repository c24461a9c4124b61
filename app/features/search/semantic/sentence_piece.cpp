/*
 * Cuts a query into vocabulary ids for the encoder. parse() numbers the pieces by their place in
 * the vocabulary text and stores the ordinary ones in a trie, with edges_ as its links and
 * pieceAt_ giving the id that ends at each node. encode() normalises spaces, splits the text into
 * words and has segment() find the best-scoring cut of each one. The result always starts with
 * kBeginId, ends with kEndId and holds at most kMaxIds ids.
 */
#include "features/search/semantic/sentence_piece.h"

#include "features/search/semantic/semantic_errors.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace norvex {

namespace {

constexpr char32_t kWordStart = U'\u2581';

bool isSpecial(const QString& piece) {
    return piece == QLatin1String("<s>") || piece == QLatin1String("</s>") || piece == QLatin1String("<pad>") ||
           piece == QLatin1String("<unk>") || piece == QLatin1String("<mask>");
}

// Unicode white space (the White_Space property), the set trimmed off both ends of a query.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

QByteArray trimmedAscii(const QString& text) {
    return text.trimmed().toUtf8();
}

// Scores are read independently of the process locale (a decimal point is always ".").
double parseScore(const QString& text) {
    QByteArray bytes = trimmedAscii(text);
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // An infinite or NaN score would leave positions of a word unreachable.
    if (begin == end || ec != std::errc() || ptr != end || !std::isfinite(value))
        throw SemanticFormatError(QStringLiteral("Invalid double"));
    return value;
}

int parseUnknownId(const QString& text) {
    QByteArray bytes = trimmedAscii(text);
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end)
        throw SemanticFormatError(QStringLiteral("Invalid unknown id"));
    return value;
}

// Works in whole code points, not UTF-16 units, so a character outside the basic plane is one trie
// step and counts once towards the query limit.
std::u32string codePoints(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    std::u32string out;
    out.reserve(std::size_t(ucs4.size()));
    for (uint c : ucs4) out.push_back(char32_t(c));
    return out;
}

}  // namespace

SentencePiece SentencePiece::parse(const QString& text) {
    SentencePiece sp;
    const QStringList lines = text.split(QLatin1Char('\n'));
    sp.unknownId_ = parseUnknownId(lines.value(0));
    double minimum = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty()) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) throw SemanticRangeError(QStringLiteral("Line %1 of the vocabulary has no tab").arg(i + 1));
        const double score = parseScore(line.left(tab));
        const QString piece = line.mid(tab + 1);
        // The id is the number of pieces seen so far, so blank lines use none up. The lines "3",
        // "0<tab><s>", "-2.5<tab>a" give "<s>" id 0 and "a" id 1.
        const int id = int(sp.scores_.size());
        if (isSpecial(piece)) {
            // A special piece takes up its id, which keeps later ids aligned, but stays out of the
            // trie. A query that contains "</s>" as text is therefore cut like any other
            // characters and cannot produce the control id.
            sp.scores_.push_back(0);
            continue;
        }
        sp.scores_.push_back(score);
        const std::u32string points = codePoints(piece);
        sp.insert(points, id);  // a later duplicate wins
        minimum = std::min(minimum, score);
        sp.longestPiece_ = std::max(sp.longestPiece_, int(points.size()));
    }
    // An unknown character costs 10 more than the worst ordinary piece: with a lowest score of
    // -12.5 it scores -22.5.
    sp.unknownScore_ = minimum - 10;
    return sp;
}

std::vector<int> SentencePiece::encode(const QString& text) const {
    const std::u32string raw = codePoints(text);
    std::size_t first = 0;
    std::size_t last = raw.size();
    while (first < last && isWhiteSpace(raw[first])) ++first;
    while (last > first && isWhiteSpace(raw[last - 1])) --last;
    // The cap can cut just after a space, which is why the end is trimmed once more below.
    last = std::min(last, first + std::size_t(kMaxQueryCodePoints));
    while (last > first && isWhiteSpace(raw[last - 1])) --last;

    std::vector<int> ids{kBeginId};
    if (first < last) {
        // U+2581 opens the text and replaces every space; runs of spaces count as one.
        std::u32string sequence(1, kWordStart);
        for (std::size_t i = first; i < last; ++i) {
            if (raw[i] == U' ') {
                // Only the first space of a run adds a marker, so "a  b" becomes "▁a▁b". Looking
                // back one character stays inside the text because trimming left a non-space at
                // first.
                if (raw[i - 1] != U' ') sequence.push_back(kWordStart);
            } else {
                sequence.push_back(raw[i]);
            }
        }
        // Words are cut independently, so once the kept ids are known the rest changes nothing.
        const std::u32string_view all(sequence);
        std::size_t start = 0;
        while (start < all.size() && ids.size() < std::size_t(kMaxIds - 1)) {
            // Starts one past the word's own marker, so the marker stays at the front of its word
            // and only the next one ends it.
            std::size_t end = start + 1;
            while (end < all.size() && all[end] != kWordStart) ++end;
            const std::vector<int> word = segment(all.substr(start, end - start));
            ids.insert(ids.end(), word.begin(), word.end());
            start = end;
        }
    }
    // The last word may overshoot. If kMaxIds were 8, 6 ids plus a word of 3 would make 9; they
    // are cut to 7, and the end id brings them to 8.
    if (ids.size() > std::size_t(kMaxIds - 1)) ids.resize(std::size_t(kMaxIds - 1));
    ids.push_back(kEndId);
    return ids;
}

int SentencePiece::child(int node, char32_t c) const {
    // A code point fits in 21 bits, so the node number above it and the character below never
    // overlap and each pair has its own key. insert() must build the key in the same way.
    const auto it = edges_.find((quint64(node) << 21) | quint64(c));
    return it == edges_.end() ? -1 : it->second;
}

void SentencePiece::insert(const std::u32string& piece, int id) {
    int node = 0;
    for (char32_t c : piece) {
        const quint64 edge = (quint64(node) << 21) | quint64(c);
        auto it = edges_.find(edge);
        if (it == edges_.end()) {
            // The new node's number is the size of pieceAt_ before it grows, so the push_back has
            // to follow at once. The -1 marks a node where no piece ends.
            it = edges_.emplace(edge, int(pieceAt_.size())).first;
            pieceAt_.push_back(-1);
        }
        node = it->second;
    }
    pieceAt_[std::size_t(node)] = id;
}

// Finds the cut with the highest sum of scores, where best[j] is the best sum for the first j
// characters. With a = -2, b = -3 and ab = -4, the word "ab" first gets best[2] = -4 from the
// whole piece; a then b gives -5 and loses. On a tie the earlier find stays, because only a
// greater sum replaces it.
std::vector<int> SentencePiece::segment(std::u32string_view word) const {
    const std::size_t n = word.size();
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    std::vector<double> best(n + 1, kNone);
    std::vector<std::ptrdiff_t> back(n + 1, -1);
    std::vector<int> idAt(n + 1, -1);
    best[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (best[i] == kNone) continue;
        bool singleExists = false;
        // Ends in increasing order, as far as the trie has a path; never beyond the longest piece.
        int node = 0;
        for (std::size_t j = i + 1; j <= n; ++j) {
            node = child(node, word[j - 1]);
            if (node < 0) break;
            const int id = pieceAt_[std::size_t(node)];
            if (id < 0) continue;
            if (j == i + 1) singleExists = true;
            const double s = best[i] + scores_[std::size_t(id)];
            if (s > best[j]) {
                best[j] = s;
                back[j] = std::ptrdiff_t(i);
                idAt[j] = id;
            }
        }
        // The unknown step is offered only where no piece covers this single character. It keeps
        // the next position reachable, so a word with unfamiliar characters can still be cut to
        // its end.
        if (!singleExists) {
            const double s = best[i] + unknownScore_;
            if (s > best[i + 1]) {
                best[i + 1] = s;
                back[i + 1] = std::ptrdiff_t(i);
                idAt[i + 1] = unknownId_;
            }
        }
    }

    std::vector<int> reversed;
    // Walks the back links from the end of the word, which yields the last piece first; the loop
    // below restores text order.
    for (std::size_t j = n; j > 0;) {
        // Only sums beyond the range of a double can leave a position unreached.
        if (back[j] < 0) throw SemanticFormatError(QStringLiteral("Invalid double"));
        reversed.push_back(idAt[j]);
        j = std::size_t(back[j]);
    }
    std::vector<int> ids;
    ids.reserve(reversed.size());
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it) {
        // Neighbouring unknown characters in a word collapse into one unknown id, so three in a
        // row give one id. Runs in separate words are not merged, since each call sees one word.
        if (*it == unknownId_ && !ids.empty() && ids.back() == unknownId_) continue;
        ids.push_back(*it);
    }
    return ids;
}

}  // namespace norvex
