/*
 * Registers the bundled fonts with Qt and checks which face draws which text. The registration
 * runs once for the suite and serves the whole process, so the tests can then ask for families by
 * name. Those names can be aliases for the faces inside the files, and facesOf shows where glyphs
 * really come from by laying text out and reading its glyph runs. List resolving, missing files
 * and line height are covered too.
 */
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_context.h"

#include "core/ui/ui_test_support.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// The fonts travel beside the executable (bin/assets/fonts), put there by the build's asset copy
// and the font fetch script.
class FontRegistryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registration = new FontRegistration(registerBundledFonts(AssetBundle::forApplication()));
    }
    static void TearDownTestSuite() {
        delete registration;
        registration = nullptr;
    }
    // Static because the suite set-up runs without a fixture object; the tests only read it.
    static FontRegistration* registration;

    // The faces the glyphs of `text` are drawn from, in visual order.
    static QStringList facesOf(const QString& text, const QFont& font) {
        // A layout has no glyph runs until a line has been made. No width is set, so the text is
        // not wrapped.
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList faces;
        // One entry per run, so a face can occur twice. Names are lower-cased because
        // resolveFontFamilies may hand out the same face in another spelling.
        for (const QGlyphRun& run : layout.glyphRuns()) faces << run.rawFont().familyName().toLower();
        return faces;
    }
};

FontRegistration* FontRegistryTest::registration = nullptr;

TEST_F(FontRegistryTest, EveryBundledFileIsThereAndLoads) {
    EXPECT_TRUE(registration->missingAssets.isEmpty())
        << "missing (build the norvex_fonts target): " << registration->missingAssets.join(", ").toStdString();
    EXPECT_TRUE(registration->rejectedAssets.isEmpty()) << registration->rejectedAssets.join(", ").toStdString();
}

TEST_F(FontRegistryTest, EveryFamilyNameResolvesToItsFace) {
    for (const BundledFontFamily& entry : bundledFontFamilies()) {
        SCOPED_TRACE(entry.family.toStdString());
        // The family is the name asked for and the face the one expected to answer. QFontInfo
        // reports what Qt really matched, so a name that ends up at some default face is caught.
        EXPECT_EQ(registration->faces.value(entry.family), entry.face);
        QFont font(entry.family);
        EXPECT_EQ(QFontInfo(font).family().toLower(), entry.face.toLower());
        EXPECT_TRUE(QFontDatabase::families().contains(entry.face, Qt::CaseInsensitive));
    }
}

TEST_F(FontRegistryTest, EveryNameViewsUseIsInTheTable) {
    // The check goes one way: the table may hold more names. A new constant in fontfamily has to
    // be added here by hand to be covered.
    const QStringList names{fontfamily::norvexNumerals,    fontfamily::norvexDigits,
                            fontfamily::ibmPlexSansArabic, fontfamily::ibmPlexSans,
                            fontfamily::kfgqpcAn,          fontfamily::changa,
                            fontfamily::vorelRuqaa,        fontfamily::sorvaniRuqaa,
                            fontfamily::uthmanicHafs,      fontfamily::kfgqpcHafsUthmanicScript,
                            fontfamily::qcf4Qbsml,         fontfamily::mushafNaskh,
                            fontfamily::velunarNaskh,      fontfamily::mushafText};
    QStringList table;
    for (const BundledFontFamily& entry : bundledFontFamilies()) table << entry.family;
    for (const QString& name : names) EXPECT_TRUE(table.contains(name)) << name.toStdString();
    for (UiFont font : allValues<UiFont>()) EXPECT_TRUE(table.contains(uiFontFamily(font)));
}

TEST_F(FontRegistryTest, DigitsComeFromTheDigitsFaceAndLettersFromTheInterfaceFace) {
    const Theme theme = appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, test::sampleStyle(), UiFont::plex);
    const QFont font = theme.font(theme.text.bodyLarge);
    const struct {
        QString text;
        QStringList faces;
    } cases[] = {
        {QStringLiteral("123"), {"norvexnumerals"}},
        {QString::fromUtf8("٣٤٥"), {"norvexnumerals"}},
        {QString::fromUtf8("صفحة ١٢"), {"norvexnumerals", "ibm plex sans arabic"}},
        {QStringLiteral("Page 12"), {"ibm plex sans arabic", "norvexnumerals"}},
        // Han letters of the Chinese translation come from the system's Han face.
        {QString::fromUtf8("中文"), {"wenquanyi micro hei"}},
    };
    for (const auto& c : cases) {
        // Runs come in visual order, which differs between right-to-left and left-to-right text,
        // so both sides are sorted. The number of runs still counts: a face split over two runs
        // would fail.
        QStringList faces = facesOf(c.text, font);
        faces.sort();
        QStringList expected = c.faces;
        expected.sort();
        EXPECT_EQ(faces, expected) << c.text.toStdString();
    }
    // With Changa chosen the letters come from Changa.
    const Theme changa =
        appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, test::sampleStyle(), UiFont::changa);
    EXPECT_TRUE(facesOf(QString::fromUtf8("سورة"), changa.font(changa.text.bodyLarge)).contains("changa"));
}

TEST_F(FontRegistryTest, EveryFamilyKeepsItsPlaceInAFallbackList) {
    // Each name between the digits face and the interface face draws its letters in its own face.
    for (const BundledFontFamily& entry : bundledFontFamilies()) {
        // The digits face has no letters, and the skip goes by face so that any alias of it is
        // left out too. The other family holds its glyphs at private code points, not at letters.
        if (entry.face == QLatin1String("NorvexNumerals") || entry.family == fontfamily::qcf4Qbsml) continue;
        SCOPED_TRACE(entry.family.toStdString());
        TextStyle style;
        style.family = QString(fontfamily::norvexNumerals);
        style.fallback = QStringList{entry.family, fontfamily::ibmPlexSansArabic};
        // IBM Plex Sans has no Arabic letters, so an Arabic sample would fall through to the next
        // family.
        const QString sample =
            entry.family == fontfamily::ibmPlexSans ? QStringLiteral("Page") : QString::fromUtf8("صفحة");
        EXPECT_EQ(facesOf(sample, style.toFont()), QStringList{entry.face.toLower()});
    }
}

TEST_F(FontRegistryTest, ResolvingKeepsUnknownNamesAndDropsRepeats) {
    const QStringList resolved =
        resolveFontFamilies({QStringLiteral("KFGQPCAN"), QStringLiteral("MushafNaskh"), QStringLiteral("Serif")});
    // Three names become two: KFGQPCAN and MushafNaskh both lead to Amiri and the repeat is
    // dropped, while the unknown Serif is passed on as it is. The size must hold before the list
    // is indexed.
    ASSERT_EQ(resolved.size(), 2);
    EXPECT_EQ(resolved[0].toLower(), QStringLiteral("amiri"));
    EXPECT_EQ(resolved[1], QStringLiteral("Serif"));
    // Another list behind the same first face gets a spelling of its own, the same list the same.
    const QStringList other = resolveFontFamilies({QStringLiteral("KFGQPCAN"), QStringLiteral("Sans")});
    EXPECT_EQ(other[0].toLower(), QStringLiteral("amiri"));
    // The two spellings differ in letter case alone, as both lower-case to amiri, so resolved
    // names have to be compared without regard to case.
    EXPECT_NE(other[0], resolved[0]);
    EXPECT_EQ(resolveFontFamilies({QStringLiteral("KFGQPCAN"), QStringLiteral("Sans")}), other);
}

TEST_F(FontRegistryTest, SurahNameFaceHoldsEverySurahGlyph) {
    const QRawFont raw = QRawFont::fromFont(QFont(fontfamily::qcf4Qbsml));
    ASSERT_TRUE(raw.isValid());
    // Surah n sits at 0xF100 + n - 1, so 114 ends at 0xF171, and 0xF172 is the first code point
    // that must have no glyph.
    for (uint surah = 1; surah <= 114; ++surah)
        EXPECT_TRUE(raw.supportsCharacter(QChar(char16_t(0xF100 + surah - 1)))) << surah;
    EXPECT_FALSE(raw.supportsCharacter(QChar(char16_t(0xF172))));
}

TEST_F(FontRegistryTest, MissingFilesAreReportedNotThrown) {
    QTemporaryDir empty;
    const FontRegistration r = registerBundledFonts(AssetBundle(empty.path()));
    EXPECT_FALSE(r.complete());
    EXPECT_TRUE(r.missingAssets.contains(QStringLiteral("assets/fonts/norvex/NorvexNumerals-Regular.ttf")));
}

// The interface's first family holds only digits and is far taller than the letters' face: a
// line of words must be spaced by the face that draws it, a line with digits by the taller one.
TEST_F(FontRegistryTest, NaturalLineHeightIsTheTallestFaceThatDrawsTheText) {
    QFont font;
    font.setFamilies({fontfamily::norvexNumerals, fontfamily::changa, fontfamily::ibmPlexSans});
    font.setPixelSize(20);
    const auto heightOf = [&](QLatin1String family) {
        QFont single = font;
        single.setFamilies({family});
        return QFontMetricsF(single).height();
    };
    const double digits = heightOf(fontfamily::norvexNumerals), letters = heightOf(fontfamily::changa);
    // Unless the digits face is clearly taller, the cases below could not tell the two heights
    // apart.
    ASSERT_GT(digits, letters + 2);
    // Empty or blank text draws no visible glyph to go by, so the height of the whole family list
    // is expected. The spaces between words must not bring in the digits face either.
    const struct {
        QString text;
        double expected;
    } cases[] = {
        {QStringLiteral("Recite what you know"), letters},
        {QStringLiteral("\u0627\u0644\u0641\u0627\u062A\u062D\u0629"), letters},
        {QStringLiteral("Page 12"), digits},
        {QStringLiteral("\u0661\u0662"), digits},
        {QString(), QFontMetricsF(font).height()},
        {QStringLiteral("  "), QFontMetricsF(font).height()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_DOUBLE_EQ(naturalLineHeight(c.text, font), c.expected);
    }
}

}  // namespace
}  // namespace norvex
