/*
 * Checks that lines in the page frames follow the interface language even when the page around
 * them runs right to left. The first test draws the same line in pages of both directions and
 * demands identical pixels. The second builds a whole illuminated frame and compares where the juz
 * and the surah name stand in its header.
 */
#include "core/ui/fonts/font_families.h"
#include "features/mushaf/presentation/control_parts.h"
#include "features/mushaf/presentation/widgets/frames/banner_parts.h"
#include "features/mushaf/presentation/widgets/frames/first_page_parts.h"
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"
#include "features/mushaf/presentation/widgets/frames/frames_test_support.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"

#include <gtest/gtest.h>

#include <functional>

namespace norvex {
namespace {

using namespace test;

// The reading screen's pager runs right to left in both languages; the frames' lines must still
// read in the interface language's direction inside it.
QImage drawnIn(Qt::LayoutDirection pageDirection, bool arabic, const std::function<QWidget*(QWidget*)>& make) {
    QWidget page;
    // The language is set first and the page direction after it, so the direction under test has
    // the last word on the page.
    dress(&page, frameStyle(FrameStyle::ornate), false, arabic);
    page.setLayoutDirection(pageDirection);
    page.resize(420, 80);
    // The line becomes a child of the page and goes with it on return, which is why the result is
    // handed back as an image.
    QWidget* line = make(&page);
    line->setGeometry(0, 0, 420, 80);
    page.show();
    return line->grab().toImage();
}

TEST(FrameLineDirection, LinesReadInTheLanguagesDirectionInsideARightToLeftPage) {
    // The make function has to create its widget as a child of the page it is given. The sample
    // texts mix Arabic and Latin or digits, where a wrong base direction would reorder the pieces.
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    };
    const Case cases[] = {
        {"banner texts",
         [](QWidget* page) {
             return new BannerTexts(QStringLiteral("(50) Surah ق · Meccan"),
                                    QStringLiteral("45 verses · revealed 34th · after المرسلات"),
                                    QString(fontfamily::velunarNaskh), 10, Qt::black, page);
         }},
        {"cartouche lines",
         [](QWidget* page) {
             return new CartoucheLines(
                 {{QStringLiteral("Surah الفاتحة"), 18, true, {}}, {QStringLiteral("After المدثر"), 15, true, {}}}, {},
                 {}, page);
         }},
        {"the focus bar's quarter",
         [](QWidget* page) {
             auto* text = new TapText(page);
             text->set(QStringLiteral("\u00BE Hizb 5"), QString(), nullptr);
             // This text widget is switched to the language's direction explicitly, while the
             // other two widgets are tested as constructed.
             text->setReadsInLanguage(true);
             return text;
         }},
    };
    for (const Case& c : cases) {
        for (const bool arabic : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (arabic ? " in Arabic" : " in English"));
            // The language alone decides: the page's direction changes no pixel.
            EXPECT_TRUE(drawnIn(Qt::RightToLeft, arabic, c.make) == drawnIn(Qt::LeftToRight, arabic, c.make));
        }
    }
}

TEST(FrameLineDirection, TheHeaderRowStartsWithTheJuzOnTheLanguagesStartSide) {
    ProviderContainer container;
    FrameInfo info;
    info.page = 50;
    info.juz = 3;
    info.hizb = 5;
    info.surahName = QStringLiteral("آل عمران");
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        QWidget page;
        dress(&page, frameStyle(FrameStyle::ornate), false, arabic);
        // Right to left in both passes, so in English the page direction and the expected reading
        // direction disagree.
        page.setLayoutDirection(Qt::RightToLeft);
        page.resize(700, 1000);
        IlluminatedFrame frame(container, new QWidget, info, {}, {}, &page);
        frame.resize(700, 1000);
        // Shown before positions are read, so that the header has been laid out.
        page.show();
        ASSERT_TRUE(frame.headerCartouche());
        const QList<FrameTap*> taps = frame.headerCartouche()->findChildren<FrameTap*>();
        ASSERT_EQ(taps.size(), 3);
        // Finds a label by its text and returns its centre, or -1 when there is none.
        const auto xOf = [&](const QString& text) {
            for (const FrameTap* tap : taps)
                if (tap->text() == text) return tap->geometry().center().x();
            return -1;
        };
        const int juz = xOf(arabic ? QStringLiteral("الجزء ٣") : QStringLiteral("Juz 3"));
        const int surah = xOf(info.surahName);
        // A missing juz would give -1, which counts as left of the surah and would pass the
        // English check.
        ASSERT_GE(juz, 0);
        // The juz is left of the surah in English and right of it in Arabic.
        EXPECT_EQ(juz < surah, !arabic);
    }
}

}  // namespace
}  // namespace norvex
