#include "features/audio/services/media_items.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Fixture names, not content: only how they are put together matters.
SurahRow surah(qint64 id) {
    SurahRow row;
    row.id = id;
    row.nameAr = QStringLiteral("سورة-%1").arg(id);
    return row;
}

TEST(RecitationMediaItem, RecitationAndClipLabels) {
    ReciterRow reciter;
    reciter.id = 112;
    reciter.nameAr = QStringLiteral("قارئ");
    const RecitationClip verseClip{.kind = QStringLiteral("translation_audio"),
                                   .surah = 2,
                                   .ayah = 255,
                                   .titleAr = QStringLiteral("T"),
                                   .source = QStringLiteral("key")};
    RecitationClip wholeClip = verseClip;
    wholeClip.surah = 36;
    wholeClip.ayah = 1;
    wholeClip.wholeSurah = true;

    struct Case {
        const char* name;
        MediaItem item;
        MediaItem expected;
    };
    const Case cases[] = {
        {"recitation",
         recitationMediaItem(reciter, surah(114)),
         {QStringLiteral("112/114"), QStringLiteral("سورة-114"), QStringLiteral("نورفكس"), QStringLiteral("قارئ")}},
        {"verse clip",
         clipMediaItem(verseClip, surah(2), QStringLiteral("مصدر · رواية • نسخة")),
         {QStringLiteral("clip/translation_audio/2/255"), QStringLiteral("T – سورة-2 255"), QStringLiteral("نورفكس"),
          QStringLiteral("مصدر – رواية – نسخة")}},
        {"whole-surah clip",
         clipMediaItem(wholeClip, surah(36), QStringLiteral("مصدر")),
         {QStringLiteral("clip/translation_audio/36/1"), QStringLiteral("T – سورة-36"), QStringLiteral("نورفكس"),
          QStringLiteral("مصدر")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item, c.expected) << c.name << ": " << c.item.id.toStdString() << " / "
                                      << c.item.title.toStdString() << " / " << c.item.artist.toStdString();
        EXPECT_TRUE(c.item.playable);
    }
}

}  // namespace
}  // namespace norvex
