#pragma once

// The number of passages similar to a verse. Until the similar-passages data is read every verse
// has none, so the reader hides its row.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"

#include <QFuture>

namespace norvex {

inline const Family<QFuture<qint64>, VerseKey> similarCountProvider{
    "similarCountProvider", [](Ref&, const VerseKey&) { return QtFuture::makeReadyFuture(qint64(0)); }};

}  // namespace norvex
