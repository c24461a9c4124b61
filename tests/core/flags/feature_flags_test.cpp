/*
 * Checks how the flag document in an asset bundle becomes a FeatureFlags value, and how loading
 * fails when the document can't be used. Most tests put bytes into a temporary asset folder
 * through FlagAssets, open an AssetBundle on its root and load from there; the last one loads the
 * document of the source tree. The temporary folder disappears with its FlagAssets, so that object
 * has to be alive for as long as a load may still read from it.
 */
#include "core/flags/feature_flags.h"

#include "core/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// Relative to the bundle root. The error tests look for this same path in the failure message, so
// writing and checking share one constant.
const QString kFlagsKey = QStringLiteral("assets/config/feature_flags.json");

// An asset folder whose flag document has the given bytes (none: no document at all).
class FlagAssets {
public:
    // No document and an empty document are different cases: nullopt leaves the folder bare, while
    // a value, even one of zero bytes, creates the file.
    explicit FlagAssets(std::optional<QByteArray> document) {
        if (!document) return;
        const QString file = dir_.filePath(kFlagsKey);
        // QFile does not create missing parent folders, so assets/config has to exist before the
        // file is opened.
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The bytes are flushed when `out` is destroyed at the end of the constructor, before a
        // bundle can be opened on the folder.
        out.write(*document);
    }
    QString root() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A fixture that can't be opened records a failure with its name and gives empty bytes, so the
// test goes on and fails visibly.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(NORVEX_FIXTURES_DIR "/flags/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The folder is gone once this returns, so the tests also rely on the flags holding their values
// without going back to the file.
FeatureFlags load(const QByteArray& document) {
    const FlagAssets assets(document);
    const AssetBundle bundle(assets.root());
    return loadFeatureFlagsSync(bundle);
}

TEST(FeatureFlagsTest, DocumentKeys) {
    const std::pair<Feature, const char*> keys[] = {
        {Feature::munasabat, "munasabat"},
        {Feature::wujuhNazair, "wujuh_nazair"},
        {Feature::asbabNuzul, "asbab_nuzul"},
        {Feature::tafsirAudio, "tafsir_audio"},
        {Feature::translationAudio, "translation_audio"},
        {Feature::englishTafsir, "english_tafsir"},
        {Feature::groupKhatma, "group_khatma"},
        {Feature::tasmeeHint, "tasmee_hint"},
    };
    // A Feature added without a row in the table fails here, before the loop could pass while
    // leaving it out.
    ASSERT_EQ(std::size(keys), allValues<Feature>().size());
    for (const auto& [feature, key] : keys) EXPECT_EQ(featureKey(feature), QString::fromLatin1(key));
}

TEST(FeatureFlagsTest, AnEmptyDocumentLeavesEveryFeatureOff) {
    const FeatureFlags flags = load("{}");
    for (Feature feature : allValues<Feature>()) EXPECT_FALSE(flags.isOn(feature)) << featureKey(feature).toStdString();
}

TEST(FeatureFlagsTest, OnlyBooleanMembersCount) {
    const FeatureFlags flags = load(fixture("mixed.json"));
    struct Case {
        Feature feature;
        bool on;
    };
    const Case cases[] = {
        {Feature::munasabat, true},         {Feature::wujuhNazair, false},
        {Feature::asbabNuzul, false},        // "true" written as a string
        {Feature::tafsirAudio, false},       // a number
        {Feature::translationAudio, false},  // null
        {Feature::englishTafsir, false},     // an object
        {Feature::groupKhatma, false},       // an array
        {Feature::tasmeeHint, true},
    };
    // isOn gives false both for a stored false (wujuh_nazair) and for a dropped member
    // (asbab_nuzul). The comparison of values() below is what tells the two apart.
    for (const Case& c : cases) EXPECT_EQ(flags.isOn(c.feature), c.on) << featureKey(c.feature).toStdString();

    // Non-booleans are dropped; keys no feature uses stay.
    EXPECT_EQ(flags.values(), (QHash<QString, bool>{{"munasabat", true},
                                                    {"wujuh_nazair", false},
                                                    {"tasmee_hint", true},
                                                    {"future_feature", true},
                                                    {"retired_feature", false}}));
}

TEST(FeatureFlagsTest, UnreadableDocumentsFailNamingTheFile) {
    struct Case {
        const char* label;
        std::optional<QByteArray> document;
    };
    // The second document breaks off inside a literal; the last three are valid JSON whose top
    // level is not an object.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"not JSON", QByteArray("{\"munasabat\": tru")},
        {"an array", QByteArray("[true]")},
        {"a boolean", QByteArray("true")},
        {"a string", QByteArray("\"munasabat\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const FlagAssets assets(c.document);
        const AssetBundle bundle(assets.root());
        // An exception that is not a NorvexError leaves the test body and fails the test as well.
        try {
            loadFeatureFlagsSync(bundle);
            ADD_FAILURE() << "loaded";
        } catch (const NorvexError& e) {
            EXPECT_TRUE(e.message().contains(kFlagsKey)) << e.what();
        }
    }
}

TEST(FeatureFlagsTest, AsynchronousLoadGivesTheFlagsOrTheFailure) {
    const FlagAssets assets(QByteArray("{\"tasmee_hint\": true}"));
    const AssetBundle bundle(assets.root());
    // The folder and the bundle are locals of the test, so both outlive the wait for the load.
    QFuture<FeatureFlags> loaded = loadFeatureFlags(bundle);
    loaded.waitForFinished();
    EXPECT_TRUE(loaded.result().isOn(Feature::tasmeeHint));

    const FlagAssets none(std::nullopt);
    const AssetBundle empty(none.root());
    QFuture<FeatureFlags> failed = loadFeatureFlags(empty);
    // waitForFinished rethrows the exception stored in the future, so the failure shows without a
    // call to result.
    EXPECT_THROW(failed.waitForFinished(), NorvexError);
}

TEST(FeatureFlagsTest, TheShippedDocumentLoads) {
    const AssetBundle bundle(QStringLiteral(NORVEX_SOURCE_DIR));
    const FeatureFlags flags = loadFeatureFlagsSync(bundle);
    // Every feature is decided in the document rather than left off by omission.
    for (Feature feature : allValues<Feature>())
        EXPECT_TRUE(flags.values().contains(featureKey(feature))) << featureKey(feature).toStdString();
}

}  // namespace
}  // namespace norvex
