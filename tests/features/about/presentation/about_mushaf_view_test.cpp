/*
 * Checks how AboutInputs become the cards of the about page, without any widgets. The tests fill
 * in inputs, pass them with English or Arabic strings to aboutMushafView or to one of the
 * single-card functions, and compare ids, titles and lines. Inputs left empty add no card, but
 * about-digits is there even with none at all, so the expected id lists end with it. In Arabic,
 * many values are expected inside direction isolates, which the isolated helper adds.
 */
#include "features/about/presentation/about_mushaf_view.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

const AppLocalizations& englishAboutMushafView() {
    return lookupAppLocalizations(u"en");
}
const AppLocalizations& arabicAboutMushafView() {
    return lookupAppLocalizations(u"ar");
}

// Drops the kind of each line. Tests that care whether a line is an address or a notice compare
// card.lines instead.
QStringList texts(const AboutCard& card) {
    QStringList all;
    for (const AboutLine& line : card.lines) all.append(line.text);
    return all;
}

// An Arabic line's value as the view isolates it.
QString isolated(const QString& value) {
    // U+2068 opens an isolate that takes its direction from its own first strong character, and
    // U+2069 closes it. A Latin licence name or a version number therefore cannot disturb the
    // order of the Arabic label around it.
    return QChar(0x2068) + value + QChar(0x2069);
}

// The result points into the view passed in, so it is valid only as long as that view. With a
// temporary view it may be used within the same expression but not stored. An unknown id gives
// nullptr, which the tests also use to check that a card is absent.
const AboutCard* cardOf(const AboutView& view, const QString& id) {
    for (const AboutCard& c : view.cards)
        if (c.id == id) return &c;
    return nullptr;
}

QStringList idsOfAboutMushafView(const AboutView& view) {
    QStringList ids;
    for (const AboutCard& c : view.cards) ids.append(c.id);
    return ids;
}

// The texts name their column, such as Row title, so a comparison shows at once whether a card
// took the row's own value or one from the credits table. Version and notice are parameters
// because their lines disappear when they are absent.
SourceRow sourceRow(const QString& key, std::optional<QString> version, std::optional<QString> notice) {
    SourceRow row;
    row.id = 7;
    row.key = key;
    row.title = QStringLiteral("Row title");
    row.publisher = QStringLiteral("Row publisher");
    row.version = std::move(version);
    row.license = QStringLiteral("Row licence");
    row.url = QStringLiteral("https://example.org/source");
    row.attribution = QStringLiteral("Row attribution <b>bold</b>");
    row.notice = std::move(notice);
    return row;
}

// The counts cover the Arabic plural forms: 1 and 2 are written as words without a digit, 5 takes
// the plural noun, 11 the accusative singular and 100 the plain singular. English needs only 1
// against the rest.
TEST(AboutMushafView, ReviewNoteTakesThePluralFormOfEachLanguageAndIsAbsentWithoutOpenNotes) {
    const struct {
        std::optional<qint64> count;
        const char16_t* arabicStart;  // none: no note
        const char* englishStart;
    } cases[] = {
        {std::nullopt, nullptr, nullptr},  // still loading
        {0, nullptr, nullptr},
        {1, u"موضع واحد يختلف", "1 place where"},
        {2, u"موضعان يختلف", "2 places where"},
        {5, u"5 مواضع يختلف", "5 places where"},
        {11, u"11 موضعًا يختلف", "11 places where"},
        {100, u"100 موضع يختلف", "100 places where"},
    };
    for (const auto& c : cases) {
        // The count that is still loading has no number to print, so it is traced as -1.
        SCOPED_TRACE(c.count.value_or(-1));
        AboutInputs in;
        in.reviewCount = c.count;
        const AboutView ar = aboutMushafView(in, arabicAboutMushafView());
        const AboutView en = aboutMushafView(in, englishAboutMushafView());
        // A null start stands for no note in either language, so this one branch covers both the
        // missing count and 0.
        if (!c.arabicStart) {
            EXPECT_FALSE(ar.review);
            EXPECT_FALSE(en.review);
            continue;
        }
        // Both notes are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(ar.review && en.review);
        EXPECT_TRUE(ar.review->startsWith(QString::fromUtf16(c.arabicStart))) << ar.review->toStdString();
        EXPECT_TRUE(en.review->startsWith(QString::fromLatin1(c.englishStart))) << en.review->toStdString();
    }
}

TEST(AboutMushafView, SourceRowsUseTheTablesOrElseTheirOwnColumns) {
    // A key the credits tables do not know shows the row's own columns, its data as given.
    const AboutCard own = sourceRowCard(
        sourceRow(QStringLiteral("unknown-source"), QStringLiteral("2.0"), QStringLiteral("Changes made: none.")),
        englishAboutMushafView());
    EXPECT_EQ(own.id, QStringLiteral("source-unknown-source"));
    EXPECT_EQ(own.title, QStringLiteral("Row title"));
    EXPECT_EQ(own.subtitle, QStringLiteral("Row publisher"));
    // The comparison includes the kinds and the order: version, licence, address, attribution,
    // notice. The bold tags in the attribution come through untouched, because the view hands data
    // on as it is and leaves plain display to the screen.
    EXPECT_EQ(own.lines, (QList<AboutLine>{{QStringLiteral("Version: 2.0"), AboutLineKind::text},
                                           {QStringLiteral("License: Row licence"), AboutLineKind::text},
                                           {QStringLiteral("https://example.org/source"), AboutLineKind::address},
                                           {QStringLiteral("Row attribution <b>bold</b>"), AboutLineKind::text},
                                           {QStringLiteral("Changes made: none."), AboutLineKind::notice}}));

    // A known key takes the table's title, publisher, licence and credit; no version line
    // without a version, no notice without one.
    const AboutCard known =
        sourceRowCard(sourceRow(QStringLiteral("quran-meta"), std::nullopt, std::nullopt), arabicAboutMushafView());
    // The expected texts come from the same table the card uses, so rewording an entry does not
    // break this test. The entry has to exist, since the lookup is dereferenced without a check.
    const SourceCredit entry = *sourceEntry(u"quran-meta", u"ar");
    EXPECT_EQ(known.title, entry.title);
    EXPECT_EQ(known.subtitle, entry.publisher);
    // Three lines only: there is no version or notice to show, and the table's credit takes the
    // place of the row's attribution.
    EXPECT_EQ(texts(known), (QStringList{QStringLiteral("الرخصة: ") + isolated(entry.license),
                                         QStringLiteral("https://example.org/source"), entry.credit}));

    // The rows come in the order given, before every other card.
    AboutInputs in;
    // The key b stands before a on purpose; a view that sorted by key would turn them round.
    in.sources = QList<SourceRow>{sourceRow(QStringLiteral("b"), std::nullopt, std::nullopt),
                                  sourceRow(QStringLiteral("a"), std::nullopt, std::nullopt)};
    EXPECT_EQ(idsOfAboutMushafView(aboutMushafView(in, englishAboutMushafView())),
              (QStringList{QStringLiteral("source-b"), QStringLiteral("source-a"), QStringLiteral("about-digits")}));
}

// The bundled content's rows as the content builder writes them: their publisher columns name
// the package that carried the text. The cards name the work and who made it instead, in the
// interface language; a translation by the bundled edition's own names.
TEST(AboutMushafView, SourceCardsNameTheWorkNotThePackageThatCarriedIt) {
    // Starts from the common row and replaces what matters here. The id is set as well, because
    // the two translations need numbers of their own that agree with the editions below.
    const auto row = [](qint64 id, const QString& key, const QString& title, const QString& publisher) {
        SourceRow r = sourceRow(key, QStringLiteral("3.1.2"), std::nullopt);
        r.id = id;
        r.title = title;
        r.publisher = publisher;
        r.license = QStringLiteral("CC-BY-SA-4.0");
        return r;
    };
    AboutInputs in;
    in.sources = QList<SourceRow>{
        row(1, QStringLiteral("quran-json"), QStringLiteral("The Quran in Uthmani script (Hafs), with surah names"),
            QStringLiteral("quran-json by Someone; Uthmani text from The Noble Qur'an Encyclopedia (quranenc.com)")),
        row(10, QStringLiteral("quran-json-en"),
            QStringLiteral("The Quran: English translation by Saheeh International"),
            QStringLiteral("quran-json by Someone; translation from tanzil.net")),
        row(11, QStringLiteral("quran-json-bn"), QStringLiteral("The Quran: Bengali translation by Muhiuddin Khan"),
            QStringLiteral("quran-json by Someone; translation from tanzil.net"))};
    // Editions 10 and 11 carry the same numbers as the English and Bengali source rows. The Quran
    // text itself, row 1, has no edition.
    in.editions = QList<CommentaryEditionRow>{
        {10, QStringLiteral("translation"), QStringLiteral("en"), QStringLiteral("ltr"),
         QStringLiteral("صحيح إنترناشيونال (الإنجليزية)"),
         QStringLiteral("Saheeh International (Umm Muhammad) (English)"), 1},
        {11, QStringLiteral("translation"), QStringLiteral("bn"), QStringLiteral("ltr"),
         QStringLiteral("محيي الدين خان (البنغالية)"), QStringLiteral("Muhiuddin Khan (Bengali)"), 2}};
    // What each card should say in each language. The translation titles lose the translator's
    // name, which moves to the subtitle.
    const struct {
        const AppLocalizations& l10n;
        QString bengaliTitle;
        QString bengaliTranslator;
        QString englishTranslator;
        QString quranSource;
    } cases[] = {
        {englishAboutMushafView(), QStringLiteral("The Quran: Bengali translation"), QStringLiteral("Muhiuddin Khan"),
         QStringLiteral("Saheeh International (Umm Muhammad)"),
         QStringLiteral("The Noble Qur'an Encyclopedia (quranenc.com)")},
        {arabicAboutMushafView(), QStringLiteral("ترجمة معاني القرآن إلى البنغالية"), QStringLiteral("محيي الدين خان"),
         QStringLiteral("صحيح إنترناشيونال"), QStringLiteral("موسوعة القرآن الكريم (quranenc.com)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.l10n.localeName().toStdString());
        const AboutView view = aboutMushafView(in, c.l10n);
        for (const QString& id : {QStringLiteral("source-quran-json"), QStringLiteral("source-quran-json-en"),
                                  QStringLiteral("source-quran-json-bn")}) {
            const AboutCard* card = cardOf(view, id);
            ASSERT_TRUE(card) << id.toStdString();
            // Neither title nor subtitle may mention the package, although the publisher column of
            // all three rows begins with it.
            EXPECT_FALSE(card->title.contains(u"quran-json")) << card->title.toStdString();
            EXPECT_FALSE(card->subtitle.contains(u"quran-json")) << card->subtitle.toStdString();
        }
        // The row's English title ends with the translator. The card keeps only the part before
        // that, or the Arabic wording, and so does not name the translator twice.
        EXPECT_EQ(cardOf(view, QStringLiteral("source-quran-json-bn"))->title, c.bengaliTitle);
        EXPECT_EQ(cardOf(view, QStringLiteral("source-quran-json-bn"))->subtitle, c.bengaliTranslator);
        // The edition name ends in two bracketed parts. Only the last one, the language, is cut
        // off; the earlier one belongs to the translator and stays.
        EXPECT_EQ(cardOf(view, QStringLiteral("source-quran-json-en"))->subtitle, c.englishTranslator);
        EXPECT_EQ(cardOf(view, QStringLiteral("source-quran-json"))->subtitle, c.quranSource);
        // The licence is the row's own value in both languages. Only the label changes, and the
        // Arabic line wraps the value in an isolate.
        EXPECT_TRUE(texts(*cardOf(view, QStringLiteral("source-quran-json-bn")))
                        .contains(c.l10n.pick(BilingualText{.ar = u"الرخصة: ", .en = u"License: "}) +
                                  (c.l10n.isArabicLocale() ? isolated(QStringLiteral("CC-BY-SA-4.0"))
                                                           : QStringLiteral("CC-BY-SA-4.0"))));
    }

    // The edition's name in its parts; a name in another form is all translator.
    EXPECT_EQ(editionNameOf(QStringLiteral("Saheeh International (Umm Muhammad) (English)")),
              (EditionName{QStringLiteral("Saheeh International (Umm Muhammad)"), QStringLiteral("English")}));
    EXPECT_EQ(editionNameOf(QStringLiteral("Tafsir without a language")),
              (EditionName{QStringLiteral("Tafsir without a language"), QString()}));
}

TEST(AboutMushafView, VersionsAreCutToSevenCharactersExceptCommentaryVersions) {
    AboutInputs in;
    // Given in the reverse of the order expected on the page, so the id check below fails if the
    // view merely keeps the input order.
    in.installed = {{QStringLiteral("jami_wajiz"), QStringLiteral("https://example.org/wajiz"),
                     QStringLiteral("2026-11-23"), QStringLiteral("CC0")},
                    {QStringLiteral("multilingual-e5-small"), QStringLiteral("https://example.org/e5"),
                     QStringLiteral("614241f0123456789abcdef0123456789abcdef0"), QStringLiteral("MIT")},
                    {QStringLiteral("quran-assets"), QStringLiteral("https://example.org/assets"),
                     QStringLiteral("1.0"), QStringLiteral("MIT")}};
    in.adhkarSources = QList<DhikrSource>{{QStringLiteral("one"), QStringLiteral("https://example.org/one"),
                                           QStringLiteral("39d422fabcdef"), QStringLiteral("GPL-2.0-or-later")},
                                          {QStringLiteral("two"), QStringLiteral("https://example.org/two"),
                                           QStringLiteral("4.1-2"), QStringLiteral("CC0")}};
    const AboutView view = aboutMushafView(in, englishAboutMushafView());
    // Extras in their fixed order, then commentary sources, whatever order they were found in.
    EXPECT_EQ(idsOfAboutMushafView(view),
              (QStringList{QStringLiteral("source-quran-assets"), QStringLiteral("source-multilingual-e5-small"),
                           QStringLiteral("source-jami_wajiz"), QStringLiteral("about-adhkar"),
                           QStringLiteral("about-digits")}));
    // The forty-character version is cut to its first seven, 614241f, in the text only; the
    // address is left alone.
    EXPECT_EQ(texts(*cardOf(view, QStringLiteral("source-multilingual-e5-small"))),
              (QStringList{QStringLiteral("Version: 614241f"), QStringLiteral("License: MIT"),
                           QStringLiteral("https://example.org/e5")}));
    // Three characters are fewer than seven, so nothing is cut or padded.
    EXPECT_EQ(texts(*cardOf(view, QStringLiteral("source-quran-assets"))).first(), QStringLiteral("Version: 1.0"));
    // A commentary version is a date of ten characters; cut to seven it would read 2026-11 and
    // lose the day.
    EXPECT_EQ(texts(*cardOf(view, QStringLiteral("source-jami_wajiz"))).first(), QStringLiteral("Version: 2026-11-23"));

    const AboutCard& adhkar = *cardOf(view, QStringLiteral("about-adhkar"));
    // The licences of the sources are joined in source order with the Arabic comma, even on the
    // English page.
    EXPECT_EQ(adhkar.subtitle, QStringLiteral("GPL-2.0-or-later، CC0"));
    // Each source adds its licence, version and address in turn. 39d422fabcdef is cut to 39d422f,
    // while 4.1-2 has five characters and stays whole. The closing line on the bead click belongs
    // to no source.
    EXPECT_EQ(
        texts(adhkar),
        (QStringList{QStringLiteral("License: GPL-2.0-or-later"), QStringLiteral("Version: 39d422f"),
                     QStringLiteral("https://example.org/one"), QStringLiteral("License: CC0"),
                     QStringLiteral("Version: 4.1-2"), QStringLiteral("https://example.org/two"),
                     QStringLiteral("The bead click is synthesized within the project and released under CC0.")}));
}

// The id and version are the same in each manifest, so the cases differ only in licence, credits
// and attribution.
ModelManifest fixtureManifest(QString license, QList<ModelCredit> credits, std::optional<QString> attribution) {
    ModelManifest m;
    m.id = recitationModelId;
    m.version = QStringLiteral("2026.03.1");
    m.license = std::move(license);
    m.credits = std::move(credits);
    m.attribution = std::move(attribution);
    return m;
}

TEST(AboutMushafView, ModelCardReadsTheInstalledManifest) {
    // None of these texts occurs in the manifests, so a match proves that the value came from the
    // entry.
    const SourceCredit entry{.credit = QStringLiteral("Model credit"),
                             .license = QStringLiteral("Creative Commons Attribution 4.0"),
                             .publisher = QStringLiteral("Model publisher"),
                             .title = QStringLiteral("Model title")};
    // Each name exists in Arabic and in English; the language passed to modelSourceCredit decides
    // which one is listed.
    const QList<ModelCredit> credits{{QStringLiteral("أحمد"), QStringLiteral("Ahmad"), {}, {}},
                                     {QStringLiteral("سارة"), QStringLiteral("Sara"), {}, {}}};
    // The cases vary one thing at a time. Listed credits win over the collective volunteer name,
    // the attribution text is passed through whether or not it was used for a name, and an
    // attribution that does not mention volunteers leaves the credits empty.
    const struct {
        QString license;
        QList<ModelCredit> credits;
        std::optional<QString> attribution;
        std::optional<SourceCredit> entry;
        const char* language;
        ModelSourceCredit expected;
    } cases[] = {
        // "CC-BY-4.0" reads as the entry's licence text; other licences stay as the manifest says.
        {"CC-BY-4.0",
         credits,
         std::nullopt,
         entry,
         "en",
         {"2026.03.1", "Creative Commons Attribution 4.0", {"Ahmad", "Sara"}, std::nullopt}},
        {"Apache-2.0", credits, std::nullopt, entry, "ar", {"2026.03.1", "Apache-2.0", {"أحمد", "سارة"}, std::nullopt}},
        // Without an entry there is nothing to replace it with.
        {"CC-BY-4.0", {}, std::nullopt, std::nullopt, "en", {"2026.03.1", "CC-BY-4.0", {}, std::nullopt}},
        // Without credits, an attribution naming the volunteers credits them.
        {"MIT",
         {},
         QStringLiteral("Fine-tuned by Norvex volunteers."),
         entry,
         "ar",
         {"2026.03.1", "MIT", {"متطوعو نورفكس"}, QStringLiteral("Fine-tuned by Norvex volunteers.")}},
        {"MIT",
         credits,
         QStringLiteral("Fine-tuned by Norvex volunteers."),
         entry,
         "en",
         {"2026.03.1", "MIT", {"Ahmad", "Sara"}, QStringLiteral("Fine-tuned by Norvex volunteers.")}},
        {"MIT",
         {},
         QStringLiteral("Fine-tuned by others."),
         entry,
         "en",
         {"2026.03.1", "MIT", {}, QStringLiteral("Fine-tuned by others.")}},
    };
    for (const auto& c : cases) {
        // Several cases share a licence, so the language is added to the trace to help tell them
        // apart.
        SCOPED_TRACE(c.license.toStdString() + " " + c.language);
        EXPECT_EQ(modelSourceCredit(fixtureManifest(c.license, c.credits, c.attribution), c.entry,
                                    QString::fromLatin1(c.language)),
                  c.expected);
    }

    const AboutCard card =
        modelCard(fixtureManifest(QStringLiteral("CC-BY-4.0"), credits, QStringLiteral("Attribution text")), entry,
                  arabicAboutMushafView());
    EXPECT_EQ(card.id, QStringLiteral("source-recitation-model"));
    EXPECT_EQ(card.title, QStringLiteral("Model title"));
    EXPECT_EQ(card.subtitle, QStringLiteral("Model publisher"));
    // The version has nine characters and is shown in full, unlike the extras, which are cut to
    // seven. The two names are joined first and then isolated as one value, while the credit and
    // the attribution stand on lines of their own without isolates.
    EXPECT_EQ(card.lines,
              (QList<AboutLine>{
                  {QStringLiteral("الإصدار المثبّت: ") + isolated(QStringLiteral("2026.03.1")), AboutLineKind::text},
                  {QStringLiteral("الرخصة: ") + isolated(QStringLiteral("Creative Commons Attribution 4.0")),
                   AboutLineKind::text},
                  {QStringLiteral("Model credit"), AboutLineKind::text},
                  {QStringLiteral("ويُنسب أيضًا إلى: ") + isolated(QStringLiteral("أحمد، سارة")), AboutLineKind::text},
                  {QStringLiteral("Attribution text"), AboutLineKind::notice}}));

    // The card is there only with an installed model, in the speech model's place among the extras.
    AboutInputs in;
    // The view is a temporary here; only the null result matters, and nothing keeps the pointer.
    EXPECT_FALSE(cardOf(aboutMushafView(in, englishAboutMushafView()), QStringLiteral("source-recitation-model")));
    in.model = fixtureManifest(QStringLiteral("CC-BY-4.0"), {}, std::nullopt);
    in.installed = {{QStringLiteral("jami_wajiz"), {}, QStringLiteral("1.0"), {}}};
    // The model takes its place before the commentary source, although it arrives through a
    // separate input.
    EXPECT_EQ(idsOfAboutMushafView(aboutMushafView(in, englishAboutMushafView())),
              (QStringList{QStringLiteral("source-recitation-model"), QStringLiteral("source-jami_wajiz"),
                           QStringLiteral("about-digits")}));
}

TEST(AboutMushafView, PhotoCreditsListOnlyShippedPhotosAndNameOtherReadingsByTheirId) {
    // Four credits for four situations: a full credit, an anonymous author, an author left blank,
    // and a photo that does not ship.
    const QList<ReciterPhotoCredit> credits{
        {.reciterId = 3,
         .license = QStringLiteral("GODL-India"),
         .author = QStringLiteral("A. Photographer"),
         .pageUrl = QStringLiteral("https://example.org/photo-3")},
        {.reciterId = 5, .license = QStringLiteral("Public domain"), .anonymous = true},
        {.reciterId = 7, .license = QStringLiteral("CC BY-SA 4.0")},  // author not known here
        {.reciterId = 9, .license = QStringLiteral("CC BY-SA 3.0")},  // photo not shipped
    };
    // Photos covered by one general line instead of a credit of their own. Reciter 17 is listed
    // here but has no shipped photo, so nothing may appear for it.
    const QList<qint64> creativeCommons{16, 17};
    AboutInputs in;
    EXPECT_FALSE(reciterPhotosCard(in, englishAboutMushafView(), credits, creativeCommons));  // no photo ships
    ReciterRow three;
    three.id = 3;
    three.nameAr = QStringLiteral("القارئ الثالث");
    three.nameEn = QStringLiteral("Third reciter");
    in.reciters = QList<ReciterRow>{three};
    // Only 3 is among the current reading's reciters; 4 has no credit at all.
    in.shippedPhotos = {3, 5, 7, 16, 4};
    const std::optional<AboutCard> en = reciterPhotosCard(in, englishAboutMushafView(), credits, creativeCommons);
    // The card is optional, and the checks below reach into it.
    ASSERT_TRUE(en);
    EXPECT_EQ(en->subtitle, QStringLiteral("From Wikimedia Commons, resized and cropped by Norvex."));
    // Reciter 3 gets a name, an author with licence, and an address. Reciter 5 is marked
    // anonymous, so the author reads as unknown; 7 has a blank author without that mark, so only
    // the licence is shown. 16 gets the general line. 4 ships without a credit and 9 is credited
    // without shipping, so neither appears. Without a page address there is no address line.
    EXPECT_EQ(en->lines, (QList<AboutLine>{{QStringLiteral("Third reciter")},
                                           {QStringLiteral("A. Photographer, GODL-India")},
                                           {QStringLiteral("https://example.org/photo-3"), AboutLineKind::address},
                                           {QStringLiteral("5")},
                                           {QStringLiteral("Unknown author, Public domain")},
                                           {QStringLiteral("7")},
                                           {QStringLiteral("CC BY-SA 4.0")},
                                           {QStringLiteral("16")},
                                           {QStringLiteral("Creative Commons–licensed photos")}}));
    const QStringList ar = texts(*reciterPhotosCard(in, arabicAboutMushafView(), credits, creativeCommons));
    // On the Arabic page an id used as a name is written in Arabic-Indic digits, and author and
    // licence are joined with the Arabic comma.
    EXPECT_EQ(ar.mid(0, 5), (QStringList{QStringLiteral("القارئ الثالث"), QStringLiteral("A. Photographer، GODL-India"),
                                         QStringLiteral("https://example.org/photo-3"), QStringLiteral("٥"),
                                         QStringLiteral("مصوّر غير معروف، Public domain")}));
    EXPECT_EQ(ar.mid(7), (QStringList{QStringLiteral("١٦"), QStringLiteral("صور بترخيص المشاع الإبداعي")}));
    // While the reciters load, every name is its id.
    in.reciters.reset();
    EXPECT_EQ(texts(*reciterPhotosCard(in, englishAboutMushafView(), credits, creativeCommons)).first(),
              QStringLiteral("3"));
    // The program's own list: a shipped photo of reciter 1 names no author.
    in.shippedPhotos = {1};
    // With the last two arguments left out, the function uses its built-in credits. The reciters
    // are still unset, so the id stands in for the name.
    EXPECT_EQ(texts(*reciterPhotosCard(in, englishAboutMushafView())),
              (QStringList{QStringLiteral("1"), QStringLiteral("Unknown author, Public domain")}));
}

TEST(AboutMushafView, AdhanAndCityCardsShowOnlyWithWhatTheyCredit) {
    AboutInputs in;
    // Empty inputs leave a single card, the baseline against which the two cards added below are
    // seen.
    EXPECT_EQ(idsOfAboutMushafView(aboutMushafView(in, englishAboutMushafView())),
              QStringList{QStringLiteral("about-digits")});
    in.muezzins = {{QStringLiteral("m1"), QStringLiteral("المؤذن"), QStringLiteral("The muezzin")}};
    in.cities = CityListSource{QStringLiteral("GeoNames"), QStringLiteral("geonames.org"), QStringLiteral("CC BY 4.0")};
    const AboutView view = aboutMushafView(in, englishAboutMushafView());
    EXPECT_EQ(idsOfAboutMushafView(view), (QStringList{QStringLiteral("about-adhan"), QStringLiteral("about-cities"),
                                                       QStringLiteral("about-digits")}));
    const AboutCard& adhan = *cardOf(view, QStringLiteral("about-adhan"));
    EXPECT_EQ(adhan.subtitle, QStringLiteral("CC BY-NC-SA 4.0"));
    // The size is checked first because the lines are then read by index.
    ASSERT_EQ(adhan.lines.size(), 3);
    // The name and the licence sentence share one line, joined by a middle dot; the subtitle above
    // carries the licence name alone.
    EXPECT_EQ(adhan.lines[1].text, QStringLiteral("The muezzin · Under a Creative Commons licence, CC BY-NC-SA 4.0"));
    EXPECT_EQ(adhan.lines[2].kind, AboutLineKind::address);
    // The list's name, site and licence are all worked into one sentence, so this card has a
    // single line and no separate address.
    EXPECT_EQ(texts(*cardOf(view, QStringLiteral("about-cities"))),
              QStringList{QStringLiteral("City names and places from the GeoNames gazetteer (geonames.org), under a "
                                         "Creative Commons licence, CC BY 4.0.")});
    // The same input now gives the muezzin's Arabic name, and here the licence name is expected
    // without isolate characters. The temporary view lives until the end of the comparison, so
    // reading through the pointer is valid.
    EXPECT_EQ(texts(*cardOf(aboutMushafView(in, arabicAboutMushafView()), QStringLiteral("about-adhan")))[1],
              QStringLiteral("المؤذن · تحت رخصة المشاع الإبداعي CC BY-NC-SA 4.0"));
}

}  // namespace
}  // namespace norvex
