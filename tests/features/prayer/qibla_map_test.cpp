// The qibla map over a loopback tile service: the requests, the disk cache, failing and stalling
// tiles, the offline drawing and the gestures.

#include "features/prayer/presentation/qibla_map.h"

#include "core/net/qt_http_client.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/prayer/presentation/qibla_map_markers.h"
#include "features/prayer/qibla_tile_server.h"
#include "support/await_future.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::QiblaTileServer;
using testing::spinFor;
using testing::spinUntil;
using testing::TileAnswer;

// Runs the real map widget and HTTP client against a local server whose answer each test chooses,
// or against an address that makes every tile fail. MapHarness shows one map and works out the
// tiles its view needs, which tests compare with the server's requests and with the pictures the
// view holds. The server lives through a whole test, so request counts are taken as differences
// where several maps are opened, and loops use a new cache folder per round to keep one map's
// tiles from serving the next. The last two tests use the cache code without a widget.
const QiblaMapPlace kLondonOnMap{51.5074, -0.1278, QStringLiteral("London")};
const QiblaMapPlace kHonoluluOnMap{21.3069, -157.8583, QStringLiteral("Honolulu")};

// Zoom, column, row: the key {3, 1, 2} becomes /3/1/2.png. The same text is used to compare
// requests and to pick the one tile that gets a special answer.
QString tilePath(const TileKey& key) {
    return QStringLiteral("/%1/%2/%3.png").arg(key.z).arg(key.x).arg(key.y);
}

// Saves a picture for looking at when NORVEX_TEST_PICTURES names a folder.
void savePicture(const QImage& image, const QString& name) {
    // An unset variable reads as an empty text, so a normal run writes no file.
    const QString folder = qEnvironmentVariable("NORVEX_TEST_PICTURES");
    if (!folder.isEmpty()) image.save(QDir(folder).filePath(name));
}

// Each call makes a new client and a new cache object. Two services with the same folder therefore
// share nothing but the files in it.
QiblaTileService serviceAt(const QString& origin, const QString& cacheFolder,
                           qint64 deadlineMs = kQiblaTileDeadlineMs) {
    return {origin, std::make_shared<QtHttpClient>(), std::make_shared<QiblaTileDiskCache>(cacheFolder), deadlineMs};
}

struct MapHarness {
    // The place is set before the window is shown. The constructor then waits until the view has a
    // height, because the visible tiles are worked out from its size.
    MapHarness(QiblaTileService service, bool arabic = false, QiblaMapPlace place = kLondonOnMap,
               QSize size = {1100, 820}) {
        window = test::kitWindow({.arabic = arabic, .size = size});
        auto* column = new QVBoxLayout(window.get());
        map = new QiblaMap(std::move(service), window.get());
        column->addWidget(map);
        // The stretch takes the height left over, so the layout does not pull the map to the full
        // height of the window.
        column->addStretch(1);
        map->setPlace(place);
        window->show();
        spinUntil([this] { return map->view()->isVisible() && map->view()->height() > 0; });
    }
    // The window owns the map and its view; the events handled afterwards clear what their end has
    // left in the queue.
    ~MapHarness() {
        window.reset();
        QCoreApplication::processEvents();
    }
    QiblaMapView* view() const { return map->view(); }
    // Worked out anew from the present camera and size on each call, so after a zoom it names the
    // tiles of the new view.
    QList<PlacedTile> visible() const { return visibleTiles(view()->camera(), view()->size()); }
    bool allTilesDrawn() const {
        // A null picture means that the view does not hold that tile, be it still on its way or
        // dropped after a failure.
        for (const PlacedTile& t : visible())
            if (!view()->tiles()->tile(t.key)) return false;
        return true;
    }
    // One fixed format without alpha lets two pictures be compared pixel by pixel with ==.
    QImage picture() const { return view()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<QWidget> window;
    QiblaMap* map = nullptr;
};

class QiblaMapTest : public ::testing::Test {
protected:
    // Services made within one test share this folder, while the next test gets a new fixture and
    // with it a new folder and server.
    QiblaTileService service(qint64 deadlineMs = kQiblaTileDeadlineMs) {
        return serviceAt(server.origin(), QDir(cache.path()).filePath(QStringLiteral("map-tiles")), deadlineMs);
    }
    QTemporaryDir cache;
    QiblaTileServer server;
};

TEST_F(QiblaMapTest, TilesAreAskedForOnTheirPathWithTheMapsUserAgentAndDrawn) {
    for (const bool arabic : {false, true}) {
        QTemporaryDir folder;
        // The server keeps the requests of the first language too, so the second round looks only
        // at those that came after this count.
        const qsizetype before = server.requests().size();
        MapHarness h(serviceAt(server.origin(), folder.path()), arabic);
        ASSERT_TRUE(spinUntil([&] { return h.allTilesDrawn(); }));
        QSet<QString> expected;
        for (const PlacedTile& t : h.visible()) expected.insert(tilePath(t.key));
        QSet<QString> asked;
        for (const testing::TileRequest& r : server.requests().mid(before)) {
            EXPECT_EQ(r.userAgent, QByteArray("NorvexMap (app.norvex.norvex)"));
            asked.insert(r.path);
        }
        // Sets are compared because order does not matter and a wrapped column may place the same
        // key twice. Equality also rules out requests for tiles the view does not need.
        EXPECT_EQ(asked, expected);
        EXPECT_FALSE(h.map->tilesFailed());
        EXPECT_TRUE(h.view()->findChild<QiblaMapAttribution*>(QStringLiteral("qibla-osm-attribution"))->isVisible());
        // A tile's own picture is under the map where no line or marker covers it.
        // Each tile's own colour shows along the top edge, where neither line nor marker is.
        const QImage picture = h.picture();
        int checked = 0;
        // Probes run along row 8 from 40 pixels inside the left edge, 50 apart.
        for (int x = 40; x < h.view()->width() - 40; x += 50) {
            const QPointF probe(x, 8);
            for (const PlacedTile& t : h.visible()) {
                if (!t.rect.contains(probe)) continue;
                // Turns the distance from the tile's corner into the 256-pixel picture's own
                // scale: on a tile drawn 384 wide, 96 pixels in is 96 × 256 / 384 = 64.
                const QPointF local = (probe - t.rect.topLeft()) * (256.0 / t.rect.width());
                // Clear of the tile's frame and of the numbers in its middle.
                const bool plain = local.x() > 8 && local.x() < 248 && local.y() > 8 && local.y() < 248 &&
                                   !(std::abs(local.x() - 128) < 90 && std::abs(local.y() - 128) < 30);
                if (!plain) continue;
                // Pixel (20, 20) lies in the part of the picture that counts as plain above, so it
                // gives the tile's background colour.
                const QColor want = QiblaTileServer::tileImage(t.key.z, t.key.x, t.key.y).pixelColor(20, 20);
                const QColor got = picture.pixelColor(probe.toPoint());
                // The three channel differences are added, and a sum up to 12 is accepted, as
                // scaling a tile may shift its colours a little.
                EXPECT_LE(std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) +
                              std::abs(want.blue() - got.blue()),
                          12)
                    << x;
                ++checked;
            }
        }
        // If each probe fell on a frame or a number, the loop would have compared nothing and
        // still passed.
        EXPECT_GT(checked, 0);
        savePicture(picture, arabic ? QStringLiteral("qibla-map-ar.png") : QStringLiteral("qibla-map-en.png"));
    }
}

TEST_F(QiblaMapTest, AtMostSixTilesAreAskedForAtOnce) {
    // A stalled request stays open and keeps its place, so the number that reaches the server is
    // the limit itself.
    server.setAnswer(TileAnswer::stall);
    MapHarness h(service());
    // With six tiles or fewer the limit would never be reached and the test would show nothing.
    ASSERT_GT(h.visible().size(), 6);
    ASSERT_TRUE(spinUntil([&] { return server.requestCount() == 6; }));
    // Time for a seventh request to arrive if one were sent.
    spinFor(200);
    EXPECT_EQ(server.requestCount(), 6);
    EXPECT_EQ(h.view()->tiles()->requestsInFlight(), 6);
    // The answer is changed before the release, so the requests that start as places become free
    // are not stalled in turn.
    server.setAnswer(TileAnswer::png);
    server.releaseStalls();
    ASSERT_TRUE(spinUntil([&] { return h.allTilesDrawn(); }));
}

TEST_F(QiblaMapTest, ASecondOpeningIsServedFromDiskUnlessTheAnswerForbadeKeepingIt) {
    struct Case {
        const char* cacheControl;
        bool servedFromDisk;
    };
    const Case cases[] = {{"", true}, {"max-age=86400", true}, {"no-store", false}, {"max-age=0", false}};
    for (const Case& c : cases) {
        // A folder per case, or the tiles kept by one case would serve the next.
        QTemporaryDir folder;
        const QiblaTileService first = serviceAt(server.origin(), folder.path());
        server.setCacheControl(c.cacheControl);
        {
            MapHarness h(first);
            ASSERT_TRUE(spinUntil([&] { return h.allTilesDrawn(); })) << c.cacheControl;
        }
        // Tiles are written to disk in the background. Without this wait the second map could open
        // before the files exist and ask the server again.
        first.cache->waitForIdle();
        const int before = server.requestCount();
        // A new cache object on the same folder, so nothing held in memory by the first one can
        // answer.
        MapHarness again(serviceAt(server.origin(), folder.path()));
        ASSERT_TRUE(spinUntil([&] { return again.allTilesDrawn(); })) << c.cacheControl;
        // Tests both directions: an unchanged count where keeping was allowed, and new requests
        // where it was not.
        EXPECT_EQ(server.requestCount() == before, c.servedFromDisk) << c.cacheControl;
    }
}

TEST_F(QiblaMapTest, TheFirstFailingTileLeavesTheLineOnThePaperWithTheOfflineText) {
    const TileAnswer answers[] = {TileAnswer::notFound, TileAnswer::serverError, TileAnswer::notPng,
                                  TileAnswer::tooLarge};
    for (const bool arabic : {false, true}) {
        for (const TileAnswer answer : answers) {
            QTemporaryDir folder;
            // One tile of those the map needs fails; the others arrive.
            TileKey failing;
            {
                // This map exists only to learn which tiles a view of this size needs. Its own
                // requests fail, so it leaves no tile in the folder for the map under test.
                MapHarness probe(serviceAt(QStringLiteral("http://127.0.0.1:1"), folder.path()), arabic);
                failing = probe.visible().value(2).key;
            }
            // The bad answer is tied to a single path, so one failure among good tiles must be
            // enough to bring the offline state.
            server.setAnswer(answer, tilePath(failing));
            MapHarness h(serviceAt(server.origin(), folder.path()), arabic);
            // The constructor has already run the event loop, so the failure may have been
            // signalled before this spy exists. That is why the count is checked below as at most
            // one.
            QSignalSpy failed(h.view(), &QiblaMapView::tilesFailedChanged);
            ASSERT_TRUE(spinUntil([&] { return h.map->tilesFailed(); })) << int(answer);
            auto* offline = h.map->findChild<KitLabel*>(QStringLiteral("qibla-map-offline"));
            ASSERT_NE(offline, nullptr);
            EXPECT_TRUE(offline->isVisible());
            EXPECT_EQ(offline->text(), arabic ? QStringLiteral("تعذّر تحميل الخريطة، فرُسم الخط بدونها.")
                                              : QStringLiteral("The map could not be loaded, so the line is drawn "
                                                               "without it."));
            EXPECT_FALSE(h.view()->findChild<QWidget*>(QStringLiteral("qibla-osm-attribution"))->isVisible());
            // What is left is the drawing of a map that never had a tile.
            {
                QTemporaryDir none;
                MapHarness offlineMap(serviceAt(QStringLiteral("http://127.0.0.1:1"), none.path()), arabic);
                ASSERT_TRUE(spinUntil([&] { return offlineMap.map->tilesFailed(); }));
                // Equal pixels show that tiles which had already arrived are gone from the drawing
                // as well, not just the one that failed.
                EXPECT_EQ(h.picture(), offlineMap.picture()) << int(answer);
            }
            // No tile is drawn or asked for any more, whatever the map does (the requests
            // already sent have reached the server by now).
            spinFor(150);
            const int asked = server.requestCount();
            // Zooming in by two levels brings tiles into view that were not needed before, which a
            // working map would have to ask for.
            h.view()->setCamera(
                h.view()->camera().zoomedAbout({300, 200}, h.view()->camera().zoom + 2, h.view()->size()));
            spinFor(150);
            EXPECT_EQ(server.requestCount(), asked);
            for (const PlacedTile& t : h.visible()) EXPECT_EQ(h.view()->tiles()->tile(t.key), nullptr);
            // A second signal would mean that the state had changed back after the failure.
            EXPECT_LE(failed.count(), 1);
            // The server is shared by all rounds, so good answers are restored before the next map
            // opens.
            server.setAnswer(TileAnswer::png);
        }
    }
    // Opening the map again brings the tiles back.
    MapHarness reopened(service());
    ASSERT_TRUE(spinUntil([&] { return reopened.allTilesDrawn(); }));
    EXPECT_FALSE(reopened.map->tilesFailed());
}

TEST_F(QiblaMapTest, AStalledTileDoesNotHoldThePageAndIsGivenUpAtItsDeadline) {
    QTemporaryDir folder;
    TileKey stalled;
    {
        MapHarness probe(serviceAt(QStringLiteral("http://127.0.0.1:1"), folder.path()));
        stalled = probe.visible().first().key;
    }
    server.setAnswer(TileAnswer::stall, tilePath(stalled));
    // The deadline is short to keep the test quick, yet it has to leave time for the other tiles
    // to be drawn and for the check that nothing has failed so far.
    MapHarness h(serviceAt(server.origin(), folder.path(), 1500));
    // The other tiles arrive and are drawn while the stalled one waits.
    ASSERT_TRUE(spinUntil([&] {
        int drawn = 0;
        for (const PlacedTile& t : h.visible()) drawn += h.view()->tiles()->tile(t.key) ? 1 : 0;
        // Exactly one visible tile may be missing, the stalled one.
        return drawn == h.visible().size() - 1;
    }));
    EXPECT_FALSE(h.map->tilesFailed());
    ASSERT_TRUE(spinUntil([&] { return h.map->tilesFailed(); }));
    // Released only after the failure, so no late answer can be what ended the wait.
    server.releaseStalls();
}

TEST_F(QiblaMapTest, AHostTheGuardRefusesFailsLikeOneThatIsOffline) {
    // The test relies on the environment limiting the network to this machine. It stops here
    // otherwise, as the first origin below is not a local one.
    ASSERT_EQ(qgetenv("NORVEX_NETWORK"), QByteArray("loopback"));
    QList<QImage> pictures;
    for (const QString& origin : {qiblaBuiltTileOrigin(), QStringLiteral("http://127.0.0.1:1")}) {
        QTemporaryDir folder;
        MapHarness h(serviceAt(origin, folder.path()));
        ASSERT_TRUE(spinUntil([&] { return h.map->tilesFailed(); })) << origin.toStdString();
        EXPECT_TRUE(h.map->findChild<KitLabel*>(QStringLiteral("qibla-map-offline"))->isVisible());
        pictures.append(h.picture());
    }
    // The line is drawn the same whatever the reason for the missing tiles, so the two pictures
    // must match pixel by pixel.
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_TRUE(qiblaBuiltTileOrigin().startsWith(QStringLiteral("https://")));
}

// The longest horizontal run of the line's gold in any band of rows, as a share of the width: a
// run goes on across the gaps between dashes (up to 10 pixels) and ends at a wider gap.
double longestGoldRun(const QImage& image, const QColor& gold) {
    const auto isGold = [&](const QColor& c) {
        // The channel differences are added and must stay under 40, which still takes in pixels
        // whose gold is slightly blended with the paper.
        return std::abs(c.red() - gold.red()) + std::abs(c.green() - gold.green()) + std::abs(c.blue() - gold.blue()) <
               40;
    };
    int longest = 0;
    // Rows are taken eight at a time, and one gold pixel in a column of the band is enough, so a
    // run goes on where the line slopes gently.
    for (int top = 0; top < image.height(); top += 8) {
        // The start value of -100 makes the first gold pixel of a band open a run, even at x = 0.
        int runStart = -1, last = -100;
        for (int x = 0; x < image.width(); ++x) {
            bool found = false;
            for (int y = top; y < std::min(image.height(), top + 8) && !found; ++y)
                found = isGold(image.pixelColor(x, y));
            if (!found) continue;
            // With gold at 10 to 20 and 28 to 40, the step from 20 to 28 is 8 and the run still
            // counts from 10, giving 30. Gold next at 55 is 15 further on and starts a new run.
            if (x - last > 10) runStart = x;
            last = x;
            longest = std::max(longest, x - runStart);
        }
    }
    return double(longest) / image.width();
}

TEST_F(QiblaMapTest, APathAcrossTheDateLineIsDrawnWithoutAStreakAndBothMarkersShow) {
    for (const bool arabic : {false, true}) {
        QTemporaryDir folder;
        MapHarness h(serviceAt(QStringLiteral("http://127.0.0.1:1"), folder.path()), arabic, kHonoluluOnMap);
        ASSERT_TRUE(spinUntil([&] { return h.map->tilesFailed(); }));
        const QImage picture = h.picture();
        savePicture(picture,
                    arabic ? QStringLiteral("qibla-map-honolulu-ar.png") : QStringLiteral("qibla-map-honolulu-en.png"));
        // A segment joined the wrong way round the date line would cross most of the map as one
        // long, nearly level run, far above this share of the width.
        EXPECT_LT(longestGoldRun(picture, lookOf(h.view()).goldText), 0.4);
        const QRect box = h.view()->rect();
        // The whole marker has to lie within the view, not just the point it marks.
        EXPECT_TRUE(box.contains(h.view()->youMarker()->geometry()));
        EXPECT_TRUE(box.contains(h.view()->kaabaMarker()->geometry()));
        // A path spanning the date line must still be fitted closely; ending at the smallest zoom
        // would mean that its extent was taken as too wide.
        EXPECT_GT(h.view()->camera().zoom, kMapMinZoom);
    }
}

TEST_F(QiblaMapTest, TheMapIsOneImageForScreenReaders) {
    for (const bool arabic : {false, true}) {
        QTemporaryDir folder;
        MapHarness h(serviceAt(QStringLiteral("http://127.0.0.1:1"), folder.path()), arabic);
        // Qt keeps and deletes the interface itself, so the test must not delete it.
        QAccessibleInterface* image = QAccessible::queryAccessibleInterface(h.view());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->role(), QAccessible::Graphic);
        // The place's name goes into the sentence as the map was given it, so the Arabic text has
        // the Latin spelling here.
        EXPECT_EQ(image->text(QAccessible::Name), arabic ? QStringLiteral("خريطة: خط من London إلى الكعبة")
                                                         : QStringLiteral("Map: a line from London to the Kaaba"));
        EXPECT_EQ(h.view()->youMarker()->accessibleName(),
                  arabic ? QStringLiteral("موقعك") : QStringLiteral("Your location"));
    }
}

// The events are built by hand and sent directly to the view, so each one has been handled when
// sendEvent returns and the camera can be read at once.
TEST_F(QiblaMapTest, GesturesMoveAndZoomTheMapAboutThePointer) {
    QTemporaryDir folder;
    MapHarness h(serviceAt(QStringLiteral("http://127.0.0.1:1"), folder.path()));
    QiblaMapView* view = h.view();
    const QSizeF size = view->size();
    const MapCamera start = view->camera();
    EXPECT_LE(start.zoom, kQiblaMapFitMaxZoom);

    // A drag carries the point under the pointer with it.
    const QPointF from(400, 200), to(520, 260);
    // The world point under the pointer is remembered before the drag. If it is under the new
    // position afterwards, the map has followed by exactly 120 pixels right and 60 down.
    const QPointF grabbed = view->camera().toWorld(from, size);
    QMouseEvent press(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    // A move event names no button as its cause; the left one is given only among those held down,
    // which marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    spinFor(120);  // a pause before letting go: no fling
    QMouseEvent release(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    EXPECT_NEAR(view->camera().toScreen(grabbed, size).x(), to.x(), 1e-6);
    EXPECT_NEAR(view->camera().toScreen(grabbed, size).y(), to.y(), 1e-6);

    // The wheel and a double click zoom about the pointer.
    const QPointF at(300, 150);
    const QPointF under = view->camera().toWorld(at, size);
    const double zoom = view->camera().zoom;
    // An angle of 120 is one notch of a usual mouse wheel, and one notch is half a zoom level.
    QWheelEvent wheel(at, view->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    EXPECT_NEAR(view->camera().zoom, zoom + 0.5, 1e-9);
    EXPECT_NEAR(view->camera().toScreen(under, size).x(), at.x(), 1e-6);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &twice);
    // Counted from before the wheel: half a level for the notch and a whole one for the double
    // click. The point taken before both must still be under the pointer.
    EXPECT_NEAR(view->camera().zoom, zoom + 1.5, 1e-9);
    EXPECT_NEAR(view->camera().toScreen(under, size).y(), at.y(), 1e-6);

    // Two fingers moving apart zoom in about their middle.
    QPointingDevice* touch = QTest::createTouchDevice();
    const double pinchStart = view->camera().zoom;
    // Each of these statements sends its touch event when its temporary object ends, so the three
    // lines arrive as press, move and release.
    QTest::touchEvent(view, touch).press(0, {400, 250}).press(1, {500, 250});
    QTest::touchEvent(view, touch).move(0, {350, 250}).move(1, {550, 250});
    QTest::touchEvent(view, touch).release(0, {350, 250}).release(1, {550, 250});
    // The fingers go from 100 to 200 pixels apart. Twice the distance is one zoom level, since
    // log2(2) = 1, unless the largest zoom is reached first.
    EXPECT_NEAR(view->camera().zoom, std::min(kMapMaxZoom, pinchStart + 1.0), 1e-6);
}

TEST(QiblaMapCache, FreshnessFollowsTheAnswersHeaders) {
    // A fixed time is passed in as now, so the expected ends can be compared exactly and do not
    // depend on the clock.
    const QDateTime now(QDate(2026, 1, 10), QTime(12, 0), Qt::UTC);
    struct Case {
        const char* what;
        HttpHeaders headers;
        // Empty when the tile must not be served from disk later.
        std::optional<QDateTime> until;
    };
    // Without a header a tile stays fresh for a day. An Expires of 18:00 against noon gives six
    // hours, max-age wins over it, and no-store wins over max-age. One row spells the header name
    // in lower case, which must make no difference.
    const Case cases[] = {
        {"nothing said", {}, now.addSecs(24 * 3600)},
        {"max-age", {{"Cache-Control", "public, max-age=600"}}, now.addSecs(600)},
        {"max-age beats Expires",
         {{"cache-control", "max-age=60"}, {"Expires", "Sat, 10 Jan 2026 18:00:00 GMT"}},
         now.addSecs(60)},
        {"Expires", {{"Expires", "Sat, 10 Jan 2026 18:00:00 GMT"}}, now.addSecs(6 * 3600)},
        {"Expires past", {{"Expires", "Fri, 09 Jan 2026 18:00:00 GMT"}}, std::nullopt},
        {"Expires unreadable", {{"Expires", "0"}}, std::nullopt},
        {"no-store", {{"Cache-Control", "no-store, max-age=600"}}, std::nullopt},
        {"no-cache", {{"Cache-Control", "no-cache"}}, std::nullopt},
        {"max-age=0", {{"Cache-Control", "max-age=0"}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(tileFreshUntil(c.headers, now), c.until) << c.what;
    EXPECT_EQ(tileFileName({12, 2345, 1234}), QStringLiteral("12-2345-1234.tile"));
}

TEST(QiblaMapCache, TheLeastRecentlyUsedTileGoesFirstAndUnreadableFilesAreDropped) {
    QTemporaryDir folder;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QiblaTileServer::tileImage(1, 0, 0).save(&buffer, "PNG");
    }
    // An entry counts as the picture plus 12 bytes, so the limit below holds exactly three of them
    // and a fourth forces one out.
    const qint64 entry = png.size() + 12;
    QiblaTileDiskCache cache(folder.path(), 3 * entry);
    const QDateTime later = QDateTime::currentDateTimeUtc().addDays(1);
    const TileKey a{3, 1, 1}, b{3, 1, 2}, c{3, 1, 3}, d{3, 1, 4};
    for (const TileKey& key : {a, b, c}) {
        testing::awaitFuture(cache.write(key, png, later));
        // The pauses keep the times of use apart, as tiles used at the same moment would have no
        // clear order.
        spinFor(15);
    }
    EXPECT_TRUE(testing::awaitFuture(cache.read(a)).has_value());  // a is used again: b is now the oldest
    spinFor(15);
    // The order of last use is now b, c, a. The fourth tile passes the limit by one entry, so b
    // alone has to go.
    testing::awaitFuture(cache.write(d, png, later));
    EXPECT_TRUE(testing::awaitFuture(cache.read(a)).has_value());
    EXPECT_FALSE(testing::awaitFuture(cache.read(b)).has_value());
    EXPECT_TRUE(testing::awaitFuture(cache.read(d)).has_value());
    // A stale tile and a damaged one are not served and leave the folder.
    testing::awaitFuture(cache.write(b, png, QDateTime::currentDateTimeUtc().addSecs(-5)));
    EXPECT_FALSE(testing::awaitFuture(cache.read(b)).has_value());
    QFile damaged(QDir(folder.path()).filePath(tileFileName(c)));
    // Opening for writing empties the file or creates it, so this step works whether or not c is
    // still in the folder.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("NXT1garbage");
    // Closed before the read, so the cache finds the damaged bytes on disk and not in this
    // object's buffer.
    damaged.close();
    EXPECT_FALSE(testing::awaitFuture(cache.read(c)).has_value());
    EXPECT_FALSE(QFile::exists(damaged.fileName()));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(tileFileName(b))));
}

}  // namespace
}  // namespace norvex
