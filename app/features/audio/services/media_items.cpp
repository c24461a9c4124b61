#include "features/audio/services/media_items.h"

#include "core/ui/kit/meta_text.h"

namespace norvex {

namespace {

// The program's name as the media session's album of every source.
const QString kAlbum = QStringLiteral("نورفكس");

}  // namespace

MediaItem recitationMediaItem(const ReciterRow& reciter, const SurahRow& surah) {
    return MediaItem{.id = QStringLiteral("%1/%2").arg(reciter.id).arg(surah.id),
                     .title = surah.nameAr,
                     .album = kAlbum,
                     .artist = reciter.nameAr};
}

MediaItem clipMediaItem(const RecitationClip& clip, const SurahRow& surah, const QString& arabicCreditLine) {
    QString title = clip.titleAr + QStringLiteral(" – ") + surah.nameAr;
    if (!clip.wholeSurah) title += u' ' + QString::number(clip.ayah);
    return MediaItem{.id = QStringLiteral("clip/%1/%2/%3").arg(clip.kind).arg(clip.surah).arg(clip.ayah),
                     .title = title,
                     .album = kAlbum,
                     .artist = withDashSeparators(arabicCreditLine)};
}

}  // namespace norvex
