#pragma once

// The unigram subword tokenizer of the meaning-search pack: every word of a query is cut into
// the vocabulary pieces whose summed scores are highest (Viterbi over code points).

#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norvex {

class SentencePiece {
public:
    // Ids that open and close every sequence; written directly, never looked up.
    static constexpr int kBeginId = 0;
    static constexpr int kEndId = 2;
    // Longest sequence, the opening and closing ids included.
    static constexpr int kMaxIds = 64;
    // The most code points of a query that are segmented; the rest is ignored. Far more than
    // the 62 pieces the encoder reads ever cover in a real query, and small enough that a
    // pasted page never keeps the search waiting.
    static constexpr int kMaxQueryCodePoints = 2048;

    // Reads "vocab.tsv": line 1 the unknown id, then one "score<TAB>piece" per non-empty line,
    // ids given by position. Fails with SemanticFormatError on a bad id, score or line.
    static SentencePiece parse(const QString& text);

    // The ids of a query: 0, the pieces of its words (at most 62 of them), 2.
    std::vector<int> encode(const QString& text) const;
    // The best cut of one word (its first code point is U+2581 except at the very start);
    // runs of unknown ids are collapsed into one. Costs at most the word's length times the
    // longest piece steps: the pieces starting at one position are found by one walk down the
    // trie of pieces.
    std::vector<int> segment(std::u32string_view word) const;

    int unknownId() const { return unknownId_; }
    double unknownScore() const { return unknownScore_; }
    int longestPiece() const { return longestPiece_; }
    int size() const { return int(scores_.size()); }

private:
    // The trie of pieces: node 0 is the root; an edge is (node, code point) -> node, and
    // pieceAt_ holds the id of the piece that ends at a node, or -1.
    int child(int node, char32_t c) const;
    void insert(const std::u32string& piece, int id);

    std::unordered_map<quint64, int> edges_;
    std::vector<int> pieceAt_{-1};
    std::vector<double> scores_;
    int unknownId_ = 0;
    double unknownScore_ = 0;
    int longestPiece_ = 1;
};

}  // namespace norvex
