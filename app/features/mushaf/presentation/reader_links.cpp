/*
 * Builds the reader's route strings from typed values through `Location`, with one shared builder
 * for the two routes that name a verse.
 */
#include "features/mushaf/presentation/reader_links.h"

#include "core/router/location.h"
#include "core/util/enum_names.h"

namespace norvex {

bool isCoverPage(MushafEdition edition, int page) {
    return page == (edition == MushafEdition::shamarly ? 1 : 0);
}

namespace {
Location verseLocation(const QString& path, const VerseKey& verse) {
    Location location{path};
    location.add(QStringLiteral("s"), QString::number(verse.surah))
        .add(QStringLiteral("a"), QString::number(verse.ayah));
    return location;
}
}  // namespace

QString oneVerseLocation(const VerseKey& verse, EntryPoint entry) {
    Location location = verseLocation(QStringLiteral("/verse"), verse);
    if (entry != EntryPoint::other) location.add(QStringLiteral("entry"), toName(entry));
    return location.toString();
}

QString continuousLocation(const VerseKey& verse) {
    return verseLocation(QStringLiteral("/read"), verse).toString();
}

QString indexLocation(IndexTab tab, int page, std::optional<qint64> firstSurah, const std::optional<FrameInfo>& frame) {
    Location location{QStringLiteral("/mushaf/index")};
    location.add(QStringLiteral("tab"), toName(tab)).add(QStringLiteral("p"), QString::number(page));
    // The optional keys follow in the order s, j, h, and h is added only inside the frame's
    // branch, so a hizb never appears without its juz. Page 50 with first surah 3 and a frame of
    // juz 4 without a hizb gives p=50, s=3 and j=4 after the tab.
    if (firstSurah) location.add(QStringLiteral("s"), QString::number(*firstSurah));
    if (frame) {
        location.add(QStringLiteral("j"), QString::number(frame->juz));
        if (frame->hizb) location.add(QStringLiteral("h"), QString::number(*frame->hizb));
    }
    return location.toString();
}

}  // namespace norvex
