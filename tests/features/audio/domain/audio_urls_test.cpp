/*
 * Checks how a reciter's folder address and a surah number turn into the list of URLs to try for
 * the audio. A usable web address gives two, the source itself and its copy on the mirror, and the
 * tests pin both their spelling and their order. The order comes from a flag in the direct calls
 * and from the remembered host in the state-based ones. An address without a web source gives an
 * empty list either way.
 */
#include "features/audio/domain/audio_urls.h"

#include "features/audio/data/audio_hosts.h"
#include "fixtures/mushaf/loopback_mirror.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// The tests vary just the folder address; the id is a fixed filler that appears in none of the
// expected URLs.
ReciterRow reciterAt(const QString& folderUrl) {
    ReciterRow row;
    row.id = 7;
    row.folderUrl = folderUrl;
    return row;
}

struct UrlCase {
    const char* folder;
    qint64 surah;
    const char* source;  // empty: no remote source
    const char* mirror;
};

TEST(AudioUrls, SurahFileNamesArePaddedToThreeDigits) {
    EXPECT_EQ(surahFileName(1), "001.mp3");
    EXPECT_EQ(surahFileName(2), "002.mp3");
    EXPECT_EQ(surahFileName(114), "114.mp3");
}

TEST(AudioUrls, TemplatesAndFoldersGiveTheSourceAndItsMirrorCopy) {
    const QString origin = QStringLiteral("https://server.test");
    // A {surah} placeholder takes the plain number, so surah 2 gives 2.mp3, while a bare folder
    // gets the padded file name, 002.mp3. The mirror copy keeps the source's path under
    // /mirror/sources/recitations.
    const UrlCase cases[] = {
        {"http://127.0.0.1:9/r/{surah}.mp3", 2, "http://127.0.0.1:9/r/2.mp3",
         "https://server.test/mirror/sources/recitations/r/2.mp3"},
        {"http://127.0.0.1:9/r/", 2, "http://127.0.0.1:9/r/002.mp3",
         "https://server.test/mirror/sources/recitations/r/002.mp3"},
        {"http://127.0.0.1:9/r/", 114, "http://127.0.0.1:9/r/114.mp3",
         "https://server.test/mirror/sources/recitations/r/114.mp3"},
        // Every placeholder is replaced; the source's host, query and fragment are not copied.
        {"https://a.test:8443/s{surah}/x{surah}.mp3?k=1#f", 12, "https://a.test:8443/s12/x12.mp3?k=1#f",
         "https://server.test/mirror/sources/recitations/s12/x12.mp3"},
        {"http://127.0.0.1:9/with%20space/", 3, "http://127.0.0.1:9/with%20space/003.mp3",
         "https://server.test/mirror/sources/recitations/with%20space/003.mp3"},
        // No web source: nothing to fetch, and no local path ever reaches a server.
        {"", 1, "", ""},
        {"   ", 1, "", ""},
        {"/home/user/audio/", 1, "", ""},
        {"file:///home/user/audio/", 1, "", ""},
        {"ftp://127.0.0.1/r/", 1, "", ""},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.folder);
        const ReciterRow reciter = reciterAt(QString::fromUtf8(c.folder));
        const QList<QUrl> urls = reciterAudioUrls(reciter, c.surah, false, origin);
        if (QString::fromUtf8(c.source).isEmpty()) {
            EXPECT_TRUE(urls.isEmpty());
            // Asking for the source first must not bring back an address that was rejected.
            EXPECT_TRUE(reciterAudioUrls(reciter, c.surah, true, origin).isEmpty());
            continue;
        }
        // Stops the test here on a wrong count, since the lines below index both entries.
        ASSERT_EQ(urls.size(), 2);
        // FullyEncoded keeps %20 as written; the default form of toString would show a space and
        // miss the expected text.
        EXPECT_EQ(urls[0].toString(QUrl::FullyEncoded), QString::fromUtf8(c.mirror));
        EXPECT_EQ(urls[1].toString(QUrl::FullyEncoded), QString::fromUtf8(c.source));
        const QList<QUrl> sourceFirst = reciterAudioUrls(reciter, c.surah, true, origin);
        EXPECT_EQ(sourceFirst, (QList<QUrl>{urls[1], urls[0]}));
    }
}

TEST(AudioUrls, TheMirrorIsTheProgramServerInForce) {
    ScopedPackMirror scoped(testing::mirrorAtOrigin(QStringLiteral("http://127.0.0.1:5")));
    // Flag and origin are left to their defaults, which put the mirror first and take its origin
    // from the scoped mirror set above.
    const QList<QUrl> urls = reciterAudioUrls(reciterAt("http://127.0.0.1:9/r/"), 1);
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0], QUrl("http://127.0.0.1:5/mirror/sources/recitations/r/001.mp3"));
}

TEST(AudioUrls, HostOrderFollowsTheRememberedWinnerOfTheSourceHost) {
    ScopedPackMirror scoped(testing::mirrorAtOrigin(QStringLiteral("http://127.0.0.1:5")));
    const ReciterRow reciter = reciterAt("http://127.0.0.1:9/r/{surah}.mp3");
    EXPECT_EQ(AudioHosts::sourceHostOf(reciter), "127.0.0.1");
    EXPECT_EQ(AudioHosts::sourceHostOf(reciterAt("")), "");
    // Both URLs have the same host here, so port 5 or 9 and the path tell them apart.
    const QUrl mirrorUrl("http://127.0.0.1:5/mirror/sources/recitations/r/3.mp3");
    const QUrl sourceUrl("http://127.0.0.1:9/r/3.mp3");

    struct OrderCase {
        std::optional<AudioHost> entry;
        QList<QUrl> order;
    };
    // With nothing remembered the order is the same as with a remembered mirror; a remembered
    // source swaps the two.
    const OrderCase cases[] = {
        {std::nullopt, {mirrorUrl, sourceUrl}},
        {AudioHost::mirror, {mirrorUrl, sourceUrl}},
        {AudioHost::source, {sourceUrl, mirrorUrl}},
    };
    for (const OrderCase& c : cases) {
        AudioHostsState state;
        // For nullopt the state stays empty, which is the case of a host not yet tried.
        if (c.entry) state.insert(QStringLiteral("127.0.0.1"), *c.entry);
        EXPECT_EQ(urlsForState(state, reciter, 3), c.order);
    }
    EXPECT_TRUE(urlsForState({}, reciterAt(""), 3).isEmpty());
}

}  // namespace
}  // namespace norvex
