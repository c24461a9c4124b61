#pragma once

// The locations the reader's controls lead to: one verse, continuous reading and the index at
// the place the reader touched. Every location is assembled from numbers and enum names with
// `Location` and written with its `toString`, so nothing read from a page or a route can add a
// key or a path segment.

#include "core/quran/verse_key.h"
#include "core/router/route_enums.h"
#include "core/settings/settings_enums.h"
#include "features/mushaf/data/frame_info.h"

#include <QString>

#include <optional>

namespace norvex {

// Whether `page` is the edition's cover: page 0, or page 1 of Shamarly.
bool isCoverPage(MushafEdition edition, int page);

// "/verse?s=S&a=A", with "&entry=" and the entry point's name unless it is `other`.
QString oneVerseLocation(const VerseKey& verse, EntryPoint entry);
// "/read?s=S&a=A".
QString continuousLocation(const VerseKey& verse);
// "/mushaf/index?tab=T&p=P", then "&s=" with the page's first surah when known, "&j=" with the
// juz when the frame information is loaded and "&h=" with its hizb when it has one.
QString indexLocation(IndexTab tab, int page, std::optional<qint64> firstSurah, const std::optional<FrameInfo>& frame);

}  // namespace norvex
