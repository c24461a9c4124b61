/*
 * Tests that an AssetBundle reads files below its root by relative key, keeps texts once loaded
 * and reports failures by exception type. Two tests fill a temporary folder of their own; the
 * other two use keys that must fail, so the system's temporary folder serves as root.
 */
#include "core/assets/asset_bundle.h"

#include "core/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(AssetBundleTest, LoadsBytesAndCachesTexts) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("assets/config")));
    const QString file = dir.filePath(QStringLiteral("assets/config/a.json"));
    {
        // The inner block closes the file, which flushes its bytes before the bundle reads them.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("نص");
    }
    AssetBundle bundle(dir.path());
    EXPECT_TRUE(bundle.exists(QStringLiteral("assets/config/a.json")));
    EXPECT_EQ(bundle.loadString(QStringLiteral("assets/config/a.json")), QStringLiteral("نص"));

    QFile::remove(file);
    // The cached text is served without the file; an uncached load sees it is gone.
    EXPECT_EQ(bundle.loadString(QStringLiteral("assets/config/a.json")), QStringLiteral("نص"));
    EXPECT_THROW(bundle.loadString(QStringLiteral("assets/config/a.json"), false), NorvexError);
}

TEST(AssetBundleTest, MissingAssetNamesTheKey) {
    AssetBundle bundle(QDir::tempPath());
    try {
        bundle.load(QStringLiteral("assets/none/missing.json"));
        FAIL();
    } catch (const NorvexError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to load asset: assets/none/missing.json"));
    }
    // The failure is stored in the future and thrown again by waitForFinished().
    EXPECT_THROW(bundle.loadStringAsync(QStringLiteral("assets/none/missing.json")).waitForFinished(), NorvexError);
}

TEST(AssetBundleTest, TextThatIsNotUtf8Fails) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("assets")));
    QFile f(dir.filePath(QStringLiteral("assets/bad.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes ff and fe occur in no valid UTF-8 text, so loading must fail rather than
    // substitute characters.
    f.write("{\"a\": \"\xff\xfe\"}");
    f.close();
    EXPECT_THROW(AssetBundle(dir.path()).loadString(QStringLiteral("assets/bad.json")), FormatError);
}

TEST(AssetBundleTest, KeysCannotLeaveTheRoot) {
    AssetBundle bundle(QDir::tempPath());
    // The third key starts inside the root and climbs out; the empty one names no file.
    for (const char* key : {"../etc/passwd", "/etc/passwd", "assets/../../x", ""}) {
        SCOPED_TRACE(key);
        EXPECT_THROW(bundle.filePath(QString::fromLatin1(key)), FormatError);
    }
}

}  // namespace
}  // namespace norvex
