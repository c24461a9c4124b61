/*
 * Drives one real download of the warsh pack from a local server through its catalogue row: start,
 * pause halfway, resume, verify and install. The fixture supplies the server, archive, container
 * and window, and each press goes through the row's own button. The server stalls at half the
 * archive, which holds the transfer still long enough to check the paused state. After each step
 * the test first waits for the download's state, then lets the interface settle, then reads the
 * row.
 */
#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/ui/kit/kit_button.h"
#include "features/downloads/presentation/download_catalogue.h"
#include "features/downloads/presentation/download_row.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_archives.h"
#include "features/mushaf/packs/pack_download_notifiers.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/presentation/index/index_test_support.h"
#include "features/mushaf/presentation/page_download/warsh_mirror_fixture.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/recording_notifier.h"

#include <QFile>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::HttpTestServer;
using testing::spinUntil;

const QString& kCatalogueMirrorWarshPath = testing::kWarshPackPath;

// The warsh pack on a loopback mirror, downloaded through its catalogue row.
class DownloadCatalogueMirror : public testing::WarshMirrorFixture {
protected:
    // An overriding SetUp replaces the base one, so the base has to be called by hand, and ahead
    // of startDownloads.
    void SetUp() override {
        WarshMirrorFixture::SetUp();
        startDownloads();
    }
    // Found again at each call because a catalogue rebuild makes its rows anew; a kept pointer
    // could outlive its row.
    DownloadRow* row() { return window->findChild<DownloadRow*>(u"downloads-edition-warsh"_s); }
    // Clicks whatever action the row offers at the moment, so the same helper starts, pauses and
    // resumes. A failed ASSERT here leaves this helper, not the test that called it.
    void press() {
        KitIconButton* button = row()->findChild<KitIconButton*>();
        ASSERT_NE(button, nullptr);
        button->click();
    }
    PackProgress progress() { return container->read(editionDownloadProvider(MushafEdition::warsh))->state(); }
};

TEST_F(DownloadCatalogueMirror, AnEditionDownloadsPausesResumesAndInstallsWhileItsRowFollows) {
    // Without the stall a small archive could finish before the pause is pressed. Stopping at half
    // also ensures there is something left to resume.
    server.setStallAfter(kCatalogueMirrorWarshPath, archive.size() / 2);
    auto* catalogue = new CatalogBuilder(*container, [](QWidget*, const CatalogSections& sections) {
        auto* rows = new QWidget;
        auto* column = new QVBoxLayout(rows);
        for (const CatalogItem& item : sections[DownloadsSection::mushaf]) column->addWidget(item.row());
        return rows;
    });
    window = test::screenWindow(catalogue, {.size = {640, 900}});
    EXPECT_EQ(row()->subtitle(),
              u"Available · "_s + QString::number(pagePackSpecOf(MushafEdition::warsh).size / 1e6, 'f', 1) + u" MB"_s);

    press();  // Start download
    ASSERT_TRUE(spinUntil([&] { return progress().bytes > 0; }));
    test::settleIndex();
    EXPECT_TRUE(row()->barShown());
    EXPECT_EQ(row()->findChild<KitIconButton*>()->accessibleName(), u"Pause"_s);
    EXPECT_TRUE(row()->subtitle().contains(u" of "_s));
    test::keepPicture(*window, u"download-catalogue-mirror-downloading-en"_s);

    press();  // Pause
    // A paused download has no phase of its own: it is idle with bytes kept. The byte count and
    // the "Resume download" label tell it apart from one not yet started.
    ASSERT_TRUE(spinUntil([&] { return progress().phase == PackPhase::idle; }));
    test::settleIndex(50);
    EXPECT_GT(progress().bytes, 0);
    EXPECT_EQ(row()->findChild<KitIconButton*>()->accessibleName(), u"Resume download"_s);
    EXPECT_GT(row()->fraction().value_or(0), 0.0);

    QList<PackPhase> seen;
    std::shared_ptr<EditionDownload> download = container->read(editionDownloadProvider(MushafEdition::warsh));
    // Verifying may pass too quickly for a polling wait to see it, so each change is noted as it
    // is announced, repeats left out. The connection is made before the resume press so that no
    // phase is missed.
    QObject::connect(download.get(), &EditionDownloadState::changed, window.get(), [&] {
        if (seen.isEmpty() || seen.last() != download->state().phase) seen << download->state().phase;
    });
    // The stall rule is removed before held requests are released and before the press, so the
    // resumed transfer is not stopped at the half again.
    server.clearMisbehaviour(kCatalogueMirrorWarshPath);
    server.releaseStalls();
    press();  // Resume download
    ASSERT_TRUE(spinUntil([&] { return progress().phase == PackPhase::installed; }, 20000));
    test::settleIndex();
    EXPECT_TRUE(seen.contains(PackPhase::verifying));
    EXPECT_EQ(row()->findChild<DownloadCheckMark*>()->accessibleName(), u"Download complete"_s);
    EXPECT_FALSE(row()->barShown());
    EXPECT_TRUE(row()->subtitle().startsWith(u"On the device · "_s));
    // A copy: the map's `[]` gives a temporary list.
    const CatalogItem warsh = catalogue->sections().value(DownloadsSection::mushaf).value(3);
    // Position 3 follows madina1441, madina1405 and shamarly. Were the list shorter, value(3)
    // would give a default item and this check would fail instead of reading past the end.
    EXPECT_EQ(warsh.id, u"warsh"_s);
    EXPECT_TRUE(warsh.installed);
    EXPECT_GT(warsh.sizeBytes, 0);
}

}  // namespace
}  // namespace norvex
