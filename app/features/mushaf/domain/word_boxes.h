#pragma once

// The boxes of the words of one page: word key -> the word's rectangles (one per word, or one
// per glyph in the 1405 edition), in the order the keys were first given. Setting a key again
// replaces its rectangles and keeps its place.

#include "core/quran/verse_key.h"

#include <QHash>
#include <QList>
#include <QRectF>

namespace norvex {

class WordBoxes {
public:
    void set(const WordKey& key, QList<QRectF> rects) {
        const auto it = index_.constFind(key);
        if (it != index_.constEnd()) {
            rects_[*it] = std::move(rects);
            return;
        }
        index_.insert(key, keys_.size());
        keys_.append(key);
        rects_.append(std::move(rects));
    }

    const QList<WordKey>& keys() const { return keys_; }
    // The rectangles of the key's entry at `position` in key order.
    const QList<QRectF>& rectsAt(qsizetype position) const { return rects_[position]; }
    // Null when the word has no box.
    const QList<QRectF>* find(const WordKey& key) const {
        const auto it = index_.constFind(key);
        return it == index_.constEnd() ? nullptr : &rects_[*it];
    }
    bool contains(const WordKey& key) const { return index_.contains(key); }
    qsizetype size() const { return keys_.size(); }
    bool isEmpty() const { return keys_.isEmpty(); }

    bool operator==(const WordBoxes& other) const { return keys_ == other.keys_ && rects_ == other.rects_; }

private:
    QList<WordKey> keys_;
    QList<QList<QRectF>> rects_;
    QHash<WordKey, qsizetype> index_;
};

}  // namespace norvex
