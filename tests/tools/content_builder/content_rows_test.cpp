/*
 * Reads one small content input from the fixtures and compares the verse, surah, translation and
 * source rows built from it with literal values. The reader hands the input over by value, so a
 * test can spoil its own copy without touching another test. Input that disagrees with itself or
 * names something unknown must end in FormatError instead of yielding rows. The last test works on
 * the JSON before it becomes an input, and there a document of the wrong shape ends in TypeError.
 */
#include "content_builder/content_rows.h"
#include "content_builder/content_sources.h"

#include "core/errors/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include "norvex_test_paths.h"

namespace norvex::content_builder {
namespace {

// Surahs 1 and 112 of the pinned packages with their English and Urdu translations, renumbered
// as a mushaf of eleven verses.
ContentInput rowsFixtureInput() {
    // The folder macro has to expand to a string literal, because the compiler joins it with the
    // rest of the path before QStringLiteral sees it.
    return readContentInput(QStringLiteral(NORVEX_FIXTURES_DIR "/content_builder/content-input.json"));
}

TEST(ContentRowsTest, VerseRowsCarryTheTextsDivisionsAndCredits) {
    const ContentInput input = rowsFixtureInput();
    ASSERT_NO_THROW(validateContentInput(input));
    const QList<AyahRow> rows = ayahRows(input);
    // An ASSERT, since the fixed positions 0 and 10 are read below and a shorter list would be
    // read past its end.
    ASSERT_EQ(rows.size(), 11);

    const AyahRow& first = rows[0];
    // The display text is the package's text, one space and the verse number in Arabic-Indic
    // digits; textWithoutMarker() has to undo exactly that.
    EXPECT_EQ(first.displayText, input.verses[0].text + QStringLiteral(u" ١"));
    EXPECT_EQ(first.textWithoutMarker(), first.verseText);
    // Verse 1:1 is the basmala itself, so it counts as no prefix; cutting it off would leave the
    // verse empty.
    EXPECT_EQ(first.basmalaPrefix, 0);
    EXPECT_EQ(first.textSearch, QStringLiteral(u"بسم الله الرحمن الرحيم"));

    const AyahRow& ikhlas4 = rows[10];
    // Ids run on across surahs: the 7 verses of surah 1 and then verse 4 of surah 112 give 11.
    EXPECT_EQ(ikhlas4.id, 11);
    EXPECT_EQ(ikhlas4.surah, 112);
    EXPECT_EQ(ikhlas4.number, 4);
    EXPECT_EQ(ikhlas4.verseMarker(), QStringLiteral(u"٤"));
    EXPECT_EQ(ikhlas4.displayWords(), ikhlas4.verseText.split(QLatin1Char(' ')));
    EXPECT_EQ(ikhlas4.textSearch, QStringLiteral(u"ولم يكن له كفوا احد"));
    EXPECT_EQ(ikhlas4.juz, 30);
    // The last quarter of the mushaf: 60 hizbs of 4 quarters each make 240.
    EXPECT_EQ(ikhlas4.hizbQuarter, 240);
    EXPECT_EQ(ikhlas4.manzil, 7);
    EXPECT_EQ(ikhlas4.page, 604);
    // Only the page above is known from this input. The other editions' pages stay at kNoPage and
    // are not filled with that page's number.
    EXPECT_EQ(ikhlas4.page1405, kNoPage);
    EXPECT_EQ(ikhlas4.pageShamarly, kNoPage);
    EXPECT_EQ(ikhlas4.pageShamarlyEnd, kNoPage);
    EXPECT_EQ(ikhlas4.sajda, std::nullopt);
    EXPECT_EQ(ikhlas4.textSourceId, kQuranTextSourceId);
    EXPECT_EQ(ikhlas4.displaySourceId, kQuranTextSourceId);
    EXPECT_EQ(ikhlas4.pageSourceId, kQuranMetaSourceId);

    // The flag becomes the text "sajda" in the row; a verse without it holds no value at all, as
    // checked just above.
    ContentInput withSajda = input;
    withSajda.verses[10].meta->sajda = true;
    EXPECT_EQ(ayahRows(withSajda)[10].sajda, QStringLiteral("sajda"));
}

TEST(ContentRowsTest, SurahRowsJoinBothPackages) {
    const QList<SurahRow> rows = surahRows(rowsFixtureInput());
    ASSERT_EQ(rows.size(), 2);
    // Comparing the whole row at once also catches two fields of the same type that have changed
    // places, which single checks on a few fields could miss.
    EXPECT_EQ(rows[1],
              (SurahRow{112, QStringLiteral(u"الإخلاص"), QStringLiteral("Al-Ikhlas"), QStringLiteral("The Sincerity"),
                        QStringLiteral("meccan"), 22, 4, 604, kNoPage, kQuranTextSourceId, kNoPage}));
}

TEST(ContentRowsTest, EveryTranslationIsAnEditionWithOneTextPerVerse) {
    const TranslationRows rows = translationRows(rowsFixtureInput());
    ASSERT_EQ(rows.editions.size(), 2);
    EXPECT_EQ(rows.editions[0],
              (CommentaryEditionRow{3, QStringLiteral("translation"), QStringLiteral("en"), QStringLiteral("ltr"),
                                    QStringLiteral(u"صحيح إنترناشيونال (الإنجليزية)"),
                                    QStringLiteral("Saheeh International (Umm Muhammad) (English)"), 1}));
    // The same id that the sources test finds on quran-json-ur, so an edition leads to its credit
    // through it.
    EXPECT_EQ(rows.editions[1].sourceId, 4);
    EXPECT_EQ(rows.editions[1].language, QStringLiteral("ur"));
    EXPECT_EQ(rows.editions[1].direction, QStringLiteral("rtl"));
    EXPECT_EQ(rows.editions[1].sortOrder, 2);
    // Two editions of eleven verses each.
    EXPECT_EQ(rows.texts.size(), 22);
    EXPECT_EQ(rows.emptyTexts, 0);
    // Texts are stored edition after edition, each in verse order. Positions 0 to 6 are surah 1 in
    // the first edition, so position 7 is its 112:1.
    EXPECT_EQ(rows.texts[7],
              (CommentaryRow{3, 112, 1, QStringLiteral("Say, \"He is Allah, [who is] One"), std::nullopt}));

    ContentInput unknown = rowsFixtureInput();
    // An edition's names, language and direction depend on its code, so a code that is not known
    // is refused and gets no row with blanks.
    unknown.translations[1].code = QStringLiteral("xx");
    EXPECT_THROW(translationRows(unknown), FormatError);
}

TEST(ContentRowsTest, SourcesCreditEveryPackageWithItsDigestAndTrueLicence) {
    const ContentInput input = rowsFixtureInput();
    // Verse 2:72 is not among the fixture's verses. The change is handed in ready-made, only to
    // see that its description reaches the notice of the text's source.
    const SpacingChange change{2, 72, 0x2009, 36, QStringLiteral(u"a\u2009b"), QStringLiteral("ab")};
    const QList<SourceRow> rows = sourceRows(input, {change});
    ASSERT_EQ(rows.size(), 4);

    const SourceRow& text = rows[0];
    EXPECT_EQ(text.id, kQuranTextSourceId);
    EXPECT_EQ(text.key, QStringLiteral("quran-json"));
    EXPECT_EQ(text.version, QStringLiteral("3.1.2"));
    EXPECT_EQ(text.url, QStringLiteral("https://registry.npmjs.org/quran-json/-/quran-json-3.1.2.tgz"));
    // The digest belongs to the one file the rows were read from, not to the package as a whole.
    // The Urdu source below comes from the same package and has the digest of its own file.
    EXPECT_EQ(text.sha256, input.package(QStringLiteral("quran-json")).sha256Of(QStringLiteral("dist/quran.json")));
    EXPECT_EQ(text.retrievedAt, QStringLiteral("2026-12-16"));
    // The manifest says CC-BY-4.0; the licence file the package ships grants CC BY-SA 4.0.
    EXPECT_EQ(text.license, QStringLiteral("CC-BY-SA-4.0"));
    // The notice is dereferenced next, so the test has to stop here if there is none.
    ASSERT_TRUE(text.notice.has_value());
    EXPECT_TRUE(text.notice->contains(QStringLiteral("declares CC-BY-4.0")));
    EXPECT_TRUE(text.notice->contains(change.describe()));

    EXPECT_EQ(rows[1].key, QStringLiteral("quran-meta"));
    EXPECT_EQ(rows[1].license, QStringLiteral("MIT"));
    EXPECT_EQ(rows[1].notice, std::nullopt);
    EXPECT_EQ(rows[1].sha256, QStringLiteral("8f8b85a18ebc06becb438a84ed346750ffa9911e229440e7d7cf501521aacf02"));

    EXPECT_EQ(rows[3].id, 4);
    EXPECT_EQ(rows[3].key, QStringLiteral("quran-json-ur"));
    EXPECT_EQ(rows[3].sha256,
              input.package(QStringLiteral("quran-json")).sha256Of(QStringLiteral("dist/quran_ur.json")));
    EXPECT_TRUE(rows[3].attribution.contains(QStringLiteral("Abul A'la Maududi")));

    ContentInput unknownLicence = input;
    // The licence is recognised by the title of the shipped licence file. An unknown title fails,
    // with no falling back on what the manifest declares.
    unknownLicence.packages[0].licenseFileTitle = QStringLiteral("All rights reserved");
    EXPECT_THROW(sourceRows(unknownLicence, {}), FormatError);
}

TEST(ContentRowsTest, ValidationNamesTheFirstDisagreementBetweenThePackages) {
    // One way to break a good input; the text names it in a failure's trace.
    struct Case {
        const char* what;
        std::function<void(ContentInput&)> spoil;
    };
    // Each change breaks one agreement and leaves the rest alone. Position 3 is verse 1:4, which
    // then claims to be number 5; removing position 9 takes out 112:3, so surah 112 has three
    // verses where four are counted; page 605 is one past the last page, 604.
    const QList<Case> cases{
        {"a verse count quran-meta does not share", [](ContentInput& in) { in.surahs[1].metaAyahCount = 5; }},
        {"a verse quran-meta numbers differently", [](ContentInput& in) { in.verses[3].meta->ayah = 5; }},
        {"a missing verse", [](ContentInput& in) { in.verses.removeAt(9); }},
        {"a page beyond the mushaf", [](ContentInput& in) { in.verses[0].meta->page = 605; }},
        {"a hizb quarter of 0", [](ContentInput& in) { in.verses[0].meta->hizbQuarter = 0; }},
        {"a translation out of verse order", [](ContentInput& in) { in.translations[0].verses.swapItemsAt(0, 1); }},
        {"a translation one verse short", [](ContentInput& in) { in.translations[1].verses.removeLast(); }},
        {"surahs out of order", [](ContentInput& in) { in.surahs.swapItemsAt(0, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew in each round, so an exception can come only from this case's own change and
        // not from an earlier one.
        ContentInput input = rowsFixtureInput();
        c.spoil(input);
        EXPECT_THROW(validateContentInput(input), FormatError);
    }
}

TEST(ContentRowsTest, ReadingFailsOnADocumentOfAnotherShape) {
    const QString source = QStringLiteral("input.json");
    EXPECT_THROW(parseContentInput(Json{{"format", "other"}}, source), FormatError);
    // Here the format name is right, so reading goes on to the members and fails on their shape.
    // That is a TypeError, while a foreign format name is a FormatError.
    Json document = parseJson(R"({"format": "norvex-content-input-1", "packages": [], "hafsMeta": {}})", source);
    EXPECT_THROW(parseContentInput(document, source), TypeError);
}

}  // namespace
}  // namespace norvex::content_builder
