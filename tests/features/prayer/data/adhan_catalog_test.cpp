#include "features/prayer/data/adhan_catalog.h"

#include "core/assets/asset_bundle.h"
#include "core/errors/errors.h"
#include "features/prayer/domain/prayer_settings.h"
#include "norvex_test_paths.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

const AdhanCatalog kTwo{.muezzins = {{u"first_one"_s, u"الأول"_s, u"First"_s}, {u"second"_s, u"الثاني"_s, u"Second"_s}},
                        .salawat = AdhanExtra{u"reciter"_s, u"القارئ"_s, u"Reciter"_s},
                        .dua = AdhanExtra{u"scholar"_s, u"العالم"_s, u"Scholar"_s}};

TEST(AdhanDownloadsCatalogTest, AWellFormedDocumentReadsInOrder) {
    const AdhanCatalog read = AdhanCatalog::parse(R"({"muezzins": [
        {"id": "first_one", "ar": "الأول", "en": "First"}, {"id": "second", "ar": "الثاني", "en": "Second"}],
        "salawat": {"key": "reciter", "ar": "القارئ", "en": "Reciter"},
        "dua": {"key": "scholar", "ar": "العالم", "en": "Scholar"}})",
                                                  u"doc"_s);
    EXPECT_EQ(read, kTwo);
    const AdhanCatalog bare = AdhanCatalog::parse(R"({"muezzins": [], "salawat": null, "dua": null})", u"doc"_s);
    EXPECT_EQ(bare, AdhanCatalog{});
}

TEST(AdhanDownloadsCatalogTest, ABadDocumentFailsNamingTheMember) {
    struct Case {
        const char* json;
        const char* named;
    };
    const Case cases[] = {
        {R"({"muezzins": [{"id": "Upper", "ar": "", "en": ""}], "salawat": null, "dua": null})", "muezzins[0]"},
        {R"({"muezzins": [{"id": "../x", "ar": "", "en": ""}], "salawat": null, "dua": null})", "muezzins[0]"},
        {R"({"muezzins": [{"id": "", "ar": "", "en": ""}], "salawat": null, "dua": null})", "muezzins[0]"},
        {R"({"muezzins": [{"id": "a", "ar": "", "en": ""}, {"id": "a", "ar": "", "en": ""}],
             "salawat": null, "dua": null})",
         "muezzins[1]"},
        {R"({"muezzins": [{"id": "extras", "ar": "", "en": ""}], "salawat": null, "dua": null})", "muezzins[0]"},
        {R"({"muezzins": [{"id": "a", "ar": 1, "en": ""}], "salawat": null, "dua": null})", "muezzins[0]"},
        {R"({"muezzins": [], "salawat": {"key": "a b", "ar": "", "en": ""}, "dua": null})", "salawat"},
        {R"({"muezzins": [], "salawat": null})", "dua"},
        {R"({"muezzins": {}, "salawat": null, "dua": null})", "muezzins"},
    };
    for (const Case& c : cases) {
        try {
            (void)AdhanCatalog::parse(c.json, u"adhan_catalog.json"_s);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const NorvexError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.named))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(u"adhan_catalog.json"_s)) << e.message().toStdString();
        }
    }
}

TEST(AdhanDownloadsCatalogTest, TheShippedCatalogueIsEmptyAndNothingFailsOnIt) {
    const AdhanCatalog shipped = AdhanCatalog::load(AssetBundle(QStringLiteral(NORVEX_SOURCE_DIR)));
    EXPECT_TRUE(shipped.muezzins.isEmpty());
    const ScopedAdhanCatalog inForce(shipped);
    EXPECT_EQ(AdhanCatalog::current().muezzinById(u"anyone"_s), std::nullopt);
    EXPECT_EQ(defaultMuezzinId(), QString());
    EXPECT_TRUE(AdhanCatalog::current().packIds().isEmpty());
    EXPECT_TRUE(AdhanCatalog::current().filesOf(u"salawat"_s).isEmpty());
}

TEST(AdhanDownloadsCatalogTest, LookupsFilesAndFoldersFollowTheCatalogueInForce) {
    const ScopedAdhanCatalog inForce(kTwo);
    const AdhanCatalog& c = AdhanCatalog::current();
    EXPECT_EQ(defaultMuezzinId(), u"first_one"_s);
    EXPECT_EQ(c.muezzinById(u"second"_s)->id, u"second"_s);
    EXPECT_EQ(c.muezzinById(u"unknown"_s)->id, u"first_one"_s);
    struct Case {
        QString pack;
        QStringList files;
        QString folder;
    };
    const Case cases[] = {
        {u"second"_s, {u"full.m4a"_s, u"short.m4a"_s, u"photo.jpg"_s}, u"second"_s},
        {u"salawat"_s, {u"salawat_reciter.m4a"_s}, u"extras"_s},
        {u"extras"_s, {u"dua_scholar.m4a"_s}, u"extras"_s},
        {u"../x"_s, {}, {}},
        {u"unknown"_s, {}, {}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.filesOf(k.pack), k.files) << k.pack.toStdString();
        EXPECT_EQ(c.folderOf(k.pack), k.folder) << k.pack.toStdString();
    }
    EXPECT_EQ(c.packIds(), (QStringList{u"first_one"_s, u"second"_s, u"extras"_s, u"salawat"_s}));
}

}  // namespace
}  // namespace norvex
