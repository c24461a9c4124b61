/*
 * Checks the small widgets the mushaf index is built from, one at a time and without the index
 * screen around them. Static helpers such as spokenLabel and pageTextSize are called directly,
 * then compared with what a shown widget reports, so a rule and its rendering cannot drift apart.
 * Widgets are created with a bare new and handed to screenWindow, whose layout takes ownership;
 * the returned window must stay in scope while the widget is used.
 */
#include "features/mushaf/presentation/index/index_rows.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/ui_look.h"
#include "features/mushaf/presentation/index/index_test_support.h"
#include "l10n/app_localizations.h"

#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// The revelation is stored as a lower-case key, not display text: the label tests expect it to
// come out as "Meccan" or its Arabic counterpart.
SurahRow fatiha() {
    SurahRow r = norvex::testing::fixtureSurah(1, 7);
    r.nameAr = u"الفاتحة"_s;
    r.nameEn = u"Al-Fatihah"_s;
    r.revelation = u"meccan"_s;
    r.startPage = 1;
    return r;
}

TEST(IndexRows, VerseCountsInBothLanguages) {
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    // The counts cover the Arabic plural forms: 0, 1 and 2 are written as words without a digit, 7
    // takes the plural noun, and 11 and 286 go back to the singular noun.
    const std::tuple<qint64, QString, QString> cases[] = {
        {0, u"0 verses"_s, u"لا آيات"_s}, {1, u"1 verse"_s, u"آية واحدة"_s}, {2, u"2 verses"_s, u"آيتان"_s},
        {7, u"7 verses"_s, u"٧ آيات"_s},  {11, u"11 verses"_s, u"١١ آية"_s}, {286, u"286 verses"_s, u"٢٨٦ آية"_s},
    };
    // The count goes in twice: the raw number picks the plural form, the formatted one supplies
    // the digits of the language.
    for (const auto& [n, english, arabic] : cases) {
        EXPECT_EQ(en.verseCountText(n, en.numbers()(n)), english);
        EXPECT_EQ(ar.verseCountText(n, ar.numbers()(n)), arabic);
    }
}

TEST(IndexRows, SpokenLabelJoinsItsPartsWithTheArabicComma) {
    // Verse count and page arrive already formatted, while the surah number is formatted by the
    // label itself: surah 1 reads "1" here and "١" in the Arabic case below.
    EXPECT_EQ(SurahRowTile::spokenLabel(fatiha(), false, {.verseCount = u"7 verses"_s, .page = u"1"_s}),
              u"Surah Al-Fatihah، 1، 7 verses، Meccan، p. 1"_s);
    SurahRow madani = fatiha();
    madani.revelation = u"medinan"_s;
    EXPECT_EQ(SurahRowTile::spokenLabel(madani, true, {.verseCount = u"٧ آيات"_s, .page = u"١"_s}),
              u"سورة الفاتحة، ١، ٧ آيات، مدنية، ص ١"_s);
}

TEST(IndexRows, SurahRowByStyleLanguageAndAge) {
    struct Case {
        InterfaceStyle style;
        bool arabic, elderly;
        bool metaLine;  // the count under the name
        double pageSize, nameSize;
    };
    // The look and the language together decide where the verse count goes: makhtuta in Arabic
    // drops the line under the name, yet makhtuta in English and handasi in Arabic keep it. The
    // name size depends on age alone, 23 or 28.
    const Case cases[] = {
        {InterfaceStyle::makhtuta, true, false, false, 17, 23}, {InterfaceStyle::makhtuta, true, true, false, 20, 28},
        {InterfaceStyle::makhtuta, false, false, true, 17, 23}, {InterfaceStyle::handasi, true, false, true, 15, 23},
        {InterfaceStyle::layli, false, true, true, 14, 28},
    };
    for (const Case& c : cases) {
        auto* row = new SurahRowTile(fatiha(), true, {.verseCount = u"7"_s, .page = u"1"_s});
        auto w =
            test::screenWindow(row, {.arabic = c.arabic, .style = c.style, .elderly = c.elderly, .size = {600, 96}});
        const UiLook look = lookOf(row);
        EXPECT_EQ(look.elderly, c.elderly);
        EXPECT_EQ(SurahRowTile::countBesideName(look, c.arabic), !c.metaLine);
        EXPECT_EQ(row->findChildren<MetaText*>().size(), c.metaLine ? 1 : 0) << int(c.style) << c.arabic;
        EXPECT_EQ(SurahRowTile::pageTextSize(look), c.pageSize);
        EXPECT_EQ(SurahRowTile::arabicNameSize(c.elderly), c.nameSize);
        EXPECT_EQ(row->accessibleName(), SurahRowTile::spokenLabel(fatiha(), c.arabic, row->texts()));
        test::keepPicture(*w, QStringLiteral("index-row-%1-%2%3")
                                  .arg(toName(c.style), c.arabic ? "ar" : "en", c.elderly ? "-elderly" : ""));
    }
}

TEST(IndexRows, DividerLabelKeepsItsSizeInTheElderlyLook) {
    for (const InterfaceStyle style : {InterfaceStyle::makhtuta, InterfaceStyle::handasi, InterfaceStyle::layli}) {
        const UiLook plain = UiLook::resolve(style, false);
        const UiLook elderly = UiLook::resolve(style, false, {.elderly = true});
        EXPECT_EQ(JuzDivider::labelSize(plain), JuzDivider::labelSize(elderly));
        EXPECT_EQ(JuzDivider::labelSize(plain), style == InterfaceStyle::makhtuta ? 16 : 13);
        auto* divider = new JuzDivider(u"الجزء ١"_s);
        auto w = test::screenWindow(divider, {.arabic = true, .style = style, .size = {600, 44}});
        EXPECT_EQ(divider->accessibleName(), u"الجزء ١"_s);
        test::keepPicture(*w, QStringLiteral("index-divider-") + toName(style));
    }
}

TEST(IndexRows, TabsTapInReadingOrder) {
    for (const bool arabic : {false, true}) {
        auto* tabs = new IndexTabs({u"A"_s, u"B"_s, u"C"_s}, 0);
        auto w = test::screenWindow(tabs, {.arabic = arabic, .size = {600, 60}});
        QSignalSpy tapped(tabs, &IndexTabs::tapped);
        // The second tab stands right of the first in English and left of it in Arabic.
        EXPECT_EQ(tabs->tabRect(1).center().x() > tabs->tabRect(0).center().x(), !arabic);
        // Index 2 is expected in both directions: mirroring moves the rectangles but not the
        // logical index a tap reports.
        test::mouseClick(tabs, tabs->tabRect(2).center());
        ASSERT_EQ(tapped.size(), 1);
        EXPECT_EQ(tapped.first().first().toInt(), 2);
        EXPECT_EQ(tabs->selected(), 2);
    }
}

TEST(IndexRows, StartRowReadsItsTextsAndSelection) {
    auto* row = new IndexStartRow(
        true,
        {.badge = u"3"_s, .title = u"Juz 3"_s, .subtitle = u"Starts at Al-Baqarah 253"_s, .trailing = u"p. 42"_s});
    auto w = test::screenWindow(row, {.size = {600, 76}});
    EXPECT_TRUE(row->isCurrent());
    // The badge "3" is left out of the spoken name, as the title already says the number.
    EXPECT_EQ(row->accessibleName(), u"Juz 3، Starts at Al-Baqarah 253، p. 42"_s);
    QSignalSpy clicked(row, &QAbstractButton::clicked);
    test::mouseClick(row);
    EXPECT_EQ(clicked.size(), 1);
}

}  // namespace
}  // namespace norvex
