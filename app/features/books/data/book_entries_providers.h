#pragma once

// The book entries of a verse: occasions of revelation and connections between verses. Until
// the book packs are read every verse has none, so the reader hides their rows.

// First: it must precede the provider container (see verse_key.h).
#include "features/mushaf/domain/verse_key.h"

#include "core/providers/provider_container.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace norvex {

// One entry of a book section about a verse.
struct BookEntry {
    QString title;
    QString text;
    bool operator==(const BookEntry&) const = default;
};

inline const Family<QFuture<QList<BookEntry>>, VerseKey> asbabProvider{
    "asbabProvider", [](Ref&, const VerseKey&) { return QtFuture::makeReadyFuture(QList<BookEntry>()); }};
inline const Family<QFuture<QList<BookEntry>>, VerseKey> munasabatProvider{
    "munasabatProvider", [](Ref&, const VerseKey&) { return QtFuture::makeReadyFuture(QList<BookEntry>()); }};

}  // namespace norvex
