/*
 * Checks how the theme registry is loaded from an asset folder and how it finds styles by id. Most
 * tests fill a temporary ThemeAssets folder with an index and style documents, point an
 * AssetBundle at its root and load from there. Expected failures go through
 * failureOfThemeRegistry, which gives the message of the error. The lookup rules are also tried on
 * registries built directly from bare styles, without any files.
 */
#include "core/theme/theme_registry.h"

#include "core/errors/errors.h"
#include "core/theme/style_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace norvex {
namespace {

// A throw-away asset folder holding an index and style documents.
class ThemeAssets {
public:
    // Returns nothing because ASSERT_TRUE may only be used in a void function. On failure it
    // leaves this function alone, and the calling test goes on with the failure recorded.
    void write(const QString& key, const QByteArray& bytes) {
        const QString file = dir_.filePath(key);
        // The folders of the key do not exist in a new temporary folder, and opening a file for
        // writing does not create them.
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    void writeJson(const QString& key, const Json& document) { write(key, dumpJson(document)); }

    // Both arguments are Json and not texts or lists, so that tests can also write an index with
    // members of the wrong type.
    void index(const Json& styles, const Json& defaultId) {
        writeJson(QStringLiteral("assets/themes/index.json"), Json{{"styles", styles}, {"default", defaultId}});
    }
    // A valid style document with this id; `ink` tells the documents apart.
    void style(const QString& id, const char* ink = "#101010") {
        Json document = test::validStyleDocument();
        // The fixture comes with its own id, so it is replaced to agree with the file name.
        document["id"] = id.toStdString();
        document["modes"]["light"]["ink"] = ink;
        writeJson(QStringLiteral("assets/themes/%1.json").arg(id), document);
    }

    QString root() const { return dir_.path(); }

private:
    // Deletes the folder when the object goes, so a ThemeAssets has to outlive the loads made from
    // it.
    QTemporaryDir dir_;
};

// Only the id is set, which is enough for lookups. The other members keep their defaults.
NorvexStyle styleWithId(const char* id) {
    NorvexStyle style;
    style.id = QString::fromLatin1(id);
    return style;
}

// The template argument says how strict the check is. With NorvexError any of the program's errors
// gives its message, while with FormatError another kind is reported as unexpected.
template <typename Error>
QString failureOfThemeRegistry(const ThemeAssets& assets) {
    const AssetBundle bundle(assets.root());
    try {
        loadThemeRegistrySync(bundle);
    } catch (const Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "unexpected failure: " << e.what();
        return {};
    }
    ADD_FAILURE() << "the registry loaded";
    return {};
}

TEST(ThemeRegistryTest, LoadsTheStylesInIndexOrder) {
    ThemeAssets assets;
    assets.style(QStringLiteral("b"));
    assets.style(QStringLiteral("a"));
    // The ids are out of alphabetical order and the default is not the first, so neither a sorted
    // list nor a default taken from the front would pass.
    assets.index(Json::array({"b", "a"}), "a");

    const AssetBundle bundle(assets.root());
    const ThemeRegistry registry = loadThemeRegistrySync(bundle);
    EXPECT_EQ(registry.defaultId(), QStringLiteral("a"));
    EXPECT_EQ(registry.ids(), (QStringList{"b", "a"}));
    EXPECT_TRUE(registry.hasStyle(QStringLiteral("b")));
    EXPECT_FALSE(registry.hasStyle(QStringLiteral("c")));
    EXPECT_EQ(registry.byId(QStringLiteral("b")).id, QStringLiteral("b"));
    // The documents went through the style reader.
    EXPECT_EQ(registry.byId(QStringLiteral("b")).modes[ThemeModeId::light].ink, QColor(0x10, 0x10, 0x10));
}

TEST(ThemeRegistryTest, ByIdFallsBackToTheDefaultStyle) {
    const ThemeRegistry registry(QStringLiteral("a"), {styleWithId("b"), styleWithId("a")});
    // Compares addresses: byId must return a reference to the registry's own style, not to a copy.
    EXPECT_EQ(&registry.byId(QStringLiteral("b")), &registry.styles()[0]);
    // The default stands second in the list, so falling back to the first style would be noticed.
    // A null id is treated like an unknown one.
    EXPECT_EQ(&registry.byId(QStringLiteral("unknown")), &registry.styles()[1]);
    EXPECT_EQ(&registry.byId(QString()), &registry.styles()[1]);
}

TEST(ThemeRegistryTest, ByIdFailsWhenNeitherIdNamesAStyle) {
    struct Case {
        const char* label;
        ThemeRegistry registry;
        const char* id;
    };
    // Two ways for the fallback itself to fail. In the first, neither "unknown" nor the default
    // "gone" is in the list. In the second, the list is empty, so even the default id finds
    // nothing.
    const Case cases[] = {
        {"default not listed", ThemeRegistry(QStringLiteral("gone"), {styleWithId("a")}), "unknown"},
        {"no styles", ThemeRegistry(QStringLiteral("a"), {}), "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            c.registry.byId(QString::fromLatin1(c.id));
            ADD_FAILURE() << "a style was found";
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("No element"));
        }
    }
}

TEST(ThemeRegistryTest, AnIdListedTwiceIsLoadedTwiceAndTheFirstServes) {
    ThemeAssets assets;
    assets.style(QStringLiteral("a"));
    assets.index(Json::array({"a", "a"}), "a");

    const AssetBundle bundle(assets.root());
    const ThemeRegistry registry = loadThemeRegistrySync(bundle);
    // An ASSERT, because the first entry is read below.
    ASSERT_EQ(registry.styles().size(), 2);
    EXPECT_EQ(registry.ids(), (QStringList{"a", "a"}));
    // Both entries have the same id, so only the address tells which of them was found.
    EXPECT_EQ(&registry.byId(QStringLiteral("a")), &registry.styles()[0]);
}

// Loading does not require the default to name a listed style. The error comes only when a style
// is asked for.
TEST(ThemeRegistryTest, EmptyStylesLoadsAnEmptyRegistry) {
    ThemeAssets assets;
    assets.index(Json::array(), "a");

    const AssetBundle bundle(assets.root());
    const ThemeRegistry registry = loadThemeRegistrySync(bundle);
    EXPECT_TRUE(registry.styles().isEmpty());
    EXPECT_THROW(registry.byId(QStringLiteral("a")), StateError);
}

TEST(ThemeRegistryTest, AMissingStyleDocumentFailsNamingIt) {
    ThemeAssets assets;
    assets.style(QStringLiteral("a"));
    assets.index(Json::array({"a", "missing"}), "a");
    EXPECT_TRUE(failureOfThemeRegistry<NorvexError>(assets).contains(QStringLiteral("assets/themes/missing.json")));
}

// Every failure names the file to fix, and nothing is loaded in part.
TEST(ThemeRegistryTest, BadDocumentsFailNamingTheFile) {
    const QString index = QStringLiteral("assets/themes/index.json");
    const QString bad = QStringLiteral("assets/themes/bad.json");
    struct Case {
        const char* label;
        // Fills the empty folder for one case. It runs inside the loop, on that case's own folder.
        std::function<void(ThemeAssets&)> setUp;
        QString file;
    };
    const auto withBadStyle = [](QByteArray bytes) {
        // The bytes are captured by value because the returned function runs after the parameter
        // is gone. A good style is listed before the bad one, so the failure must name the second
        // file although the first can be read.
        return [bytes](ThemeAssets& a) {
            a.style(QStringLiteral("a"));
            a.index(Json::array({"a", "bad"}), "a");
            a.write(QStringLiteral("assets/themes/bad.json"), bytes);
        };
    };
    Json badColour = test::validStyleDocument();
    // The id agrees with the file name, so the short colour below is the only change that makes
    // the document bad.
    badColour["id"] = "bad";
    badColour["modes"]["night"]["paper"] = "#fff";
    Json missingMode = test::validStyleDocument();
    missingMode["id"] = "bad";
    missingMode["modes"].erase("black");

    // The rows go from the index to the style documents. Faults in the index, an entry of the
    // wrong type included, must name the index, and faults inside a style must name that style's
    // file.
    const std::vector<Case> cases{
        {"index missing", [](ThemeAssets&) {}, index},
        {"index not JSON", [](ThemeAssets& a) { a.write(QStringLiteral("assets/themes/index.json"), "{styles"); },
         index},
        {"index not an object",
         [](ThemeAssets& a) { a.writeJson(QStringLiteral("assets/themes/index.json"), Json::array({"a"})); }, index},
        {"styles missing",
         [](ThemeAssets& a) {
             a.writeJson(QStringLiteral("assets/themes/index.json"), Json{{"default", "a"}});
         },
         index},
        {"styles not an array", [](ThemeAssets& a) { a.index("a", "a"); }, index},
        {"an id that is not a text",
         [](ThemeAssets& a) {
             a.style(QStringLiteral("a"));
             a.index(Json::array({"a", 2}), "a");
         },
         index},
        {"default missing",
         [](ThemeAssets& a) {
             a.style(QStringLiteral("a"));
             a.writeJson(QStringLiteral("assets/themes/index.json"), Json{{"styles", Json::array({"a"})}});
         },
         index},
        {"default not a text",
         [](ThemeAssets& a) {
             a.style(QStringLiteral("a"));
             a.index(Json::array({"a"}), 1);
         },
         index},
        {"style not JSON", withBadStyle("{\"id\": "), bad},
        {"style not an object", withBadStyle("[1, 2]"), bad},
        {"style with a bad colour", withBadStyle(dumpJson(badColour)), bad},
        {"style without the black mode", withBadStyle(dumpJson(missingMode)), bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, so files from one case cannot hide a missing file in the
        // next.
        ThemeAssets assets;
        c.setUp(assets);
        const QString message = failureOfThemeRegistry<NorvexError>(assets);
        // Only the file's key is looked for, since the rest of the message differs from case to
        // case.
        EXPECT_TRUE(message.contains(c.file)) << message.toStdString();
    }
}

TEST(ThemeRegistryTest, ColourFailureKeepsItsKindAndMessage) {
    ThemeAssets assets;
    Json document = test::validStyleDocument();
    document["id"] = "a";
    document["modes"]["white"]["muted"] = "#fff";
    assets.writeJson(QStringLiteral("assets/themes/a.json"), document);
    assets.index(Json::array({"a"}), "a");
    // The style reader alone reports "Invalid colour: #fff". Loading puts the file's key in front
    // and keeps the error a FormatError, which the template argument checks.
    EXPECT_EQ(failureOfThemeRegistry<FormatError>(assets),
              QStringLiteral("assets/themes/a.json: Invalid colour: #fff"));
}

TEST(ThemeRegistryTest, AsynchronousLoadGivesTheRegistryOrTheFailure) {
    ThemeAssets assets;
    assets.style(QStringLiteral("a"));
    assets.index(Json::array({"a"}), "a");
    const AssetBundle bundle(assets.root());
    QFuture<ThemeRegistry> loaded = loadThemeRegistry(bundle);
    // The bundle and its folder are locals of this test, so the load is waited for while both
    // still exist.
    loaded.waitForFinished();
    EXPECT_EQ(loaded.result().ids(), QStringList{"a"});

    ThemeAssets empty;
    const AssetBundle emptyBundle(empty.root());
    QFuture<ThemeRegistry> failed = loadThemeRegistry(emptyBundle);
    // An error raised during the load is kept in the future and thrown again on waiting, so the
    // caller meets it here and not at the call that started the load. The empty folder fails
    // because it has no index.
    EXPECT_THROW(failed.waitForFinished(), NorvexError);
}

}  // namespace
}  // namespace norvex
