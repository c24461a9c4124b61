// The content database the build makes from the real packages, installed the way start-up
// installs it. Skipped when the build has not made it (a build without the content target).

#include "core/db/content/content_database.h"
#include "core/db/content/content_install.h"
#include "core/db/content/content_queries.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(BundledContentTest, StartUpInstallAnswersAPageWithTheRealText) {
    const AssetBundle assets(QCoreApplication::applicationDirPath());
    if (!assets.exists(kContentManifestKey)) GTEST_SKIP() << "the build made no content database";
    QTemporaryDir support;
    const std::shared_ptr<ContentDatabase> db = openContentDatabase(assets, support.path()).result();

    const QList<AyahRow> page50 = content::hafsVersesOnPage(*db, u"madina1441", 50).result();
    ASSERT_EQ(page50.size(), 9);  // Al Imran 1-9 in the 604-page Madina print
    EXPECT_EQ(page50.first().surah, 3);
    EXPECT_EQ(page50.first().number, 1);
    EXPECT_EQ(page50.first().textWithoutMarker(), QStringLiteral("الٓمٓ"));
    EXPECT_EQ(page50.last().number, 9);

    const QList<AyahRow> all = content::allVerses(*db).result();
    EXPECT_EQ(all.size(), 6236);
}

}  // namespace
}  // namespace norvex
