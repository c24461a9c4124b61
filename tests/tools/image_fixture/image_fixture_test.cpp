// The fixture image packs drawn from the bundled pages load through the program's own loaders,
// and their rows agree with their pictures.

#include "image_fixture.h"

#include "core/db/content/content_database.h"
#include "features/mushaf/data/image_pages/image_page_loaders.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_test_support.h"

#include <QDir>

#include <gtest/gtest.h>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// Sets up the fixture packs and a content database in the temporary root, so that the loaders
// under test read from there.
class ImageFixtureTest : public testing::PackRootFixture {
protected:
    std::vector<ProviderOverride> overrides() override {
        // Has to come first: the override below names content.db in the folder that this call is
        // given to fill.
        summary = buildImageFixture(QStringLiteral(NORVEX_BUILT_CONTENT_DB), root.path());
        auto all = PackRootFixture::overrides();
        all.push_back(
            overrideValue(contentDatabaseProvider,
                          ContentDatabase::forFile(QDir(root.path()).filePath(QStringLiteral("content.db")))));
        return all;
    }
    template <typename T>
    T result(QFuture<T> f) {
        // Wait first, then fetch. QFuture::result() rethrows an exception stored in the future,
        // which is what gives the EXPECT_NO_THROW on page 3 its meaning.
        waitFor(f);
        return f.result();
    }
    // Filled by overrides(), so it says nothing before the provider overrides have been asked for.
    ImageFixtureSummary summary;
};

TEST_F(ImageFixtureTest, BothPacksLoadWithBoxesOnTheirInk) {
    EXPECT_EQ(summary.shamarlyPages, 3);
    chooseEdition(MushafEdition::shamarly);
    ASSERT_EQ(container->read(editionProvider), MushafEdition::shamarly);
    const ImagePageData ornate = result(loadShamarlyPage(*container, 1));
    EXPECT_FALSE(ornate.plain);
    EXPECT_TRUE(ornate.geometry.opening);
    EXPECT_EQ(qAlpha(ornate.picture.pixel(10, 10)), 255);  // opaque paper
    const ImagePageData text = result(loadShamarlyPage(*container, 2));
    EXPECT_TRUE(text.plain);
    EXPECT_EQ(text.picture.size(), QSize(886, 1377));
    EXPECT_EQ(text.geometry.lineCount(), 15);
    // Without entries the marker loop below would pass without having checked anything.
    ASSERT_FALSE(text.boxes.isEmpty());
    ASSERT_FALSE(text.markers.isEmpty());
    // Every marker rectangle holds ink.
    for (const auto& [verse, rect] : text.markers) {
        // Counts pixels more than half opaque. This works because a plain page carries its ink on
        // a transparent ground; on the opaque paper of page 1 each pixel would count.
        int inked = 0;
        for (int y = int(rect.top()); y < int(rect.bottom()); ++y)
            for (int x = int(rect.left()); x < int(rect.right()); ++x) inked += qAlpha(text.picture.pixel(x, y)) > 128;
        // The threshold keeps a rectangle that only brushes the edge of a glyph from passing.
        EXPECT_GT(inked, 20) << verse.surah << ":" << verse.ayah;
    }
    EXPECT_NO_THROW(result(loadShamarlyPage(*container, 3)));

    // The same container goes on with the other edition, whose pages come through a loader of
    // their own.
    chooseEdition(MushafEdition::madina1405);
    const ImagePageData opening = result(loadOldPage(*container, 1));
    EXPECT_TRUE(opening.geometry.opening);
    const ImagePageData old = result(loadOldPage(*container, 3));
    EXPECT_EQ(old.picture.width(), 1024);
    EXPECT_FALSE(old.boxes.isEmpty());
    // Each box needs its line entry, so the two lists must have the same length.
    EXPECT_EQ(old.boxes.size(), old.boxLines.size());
    EXPECT_FALSE(old.geometry.opening);
}

}  // namespace
}  // namespace norvex
