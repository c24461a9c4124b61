/*
 * Checks how a download pack's progress becomes a row on screen, first as plain values and then as
 * real widgets. The value tests feed a PackProgress and a declared size to packRowViewOf and
 * compare fraction, subtitle, control and bar, or call the label and clamping helpers directly.
 * The widget tests build DownloadRow objects in a test window, read their controls back through
 * controlOf and click them. Rows have to be placed, shown and settled before their visibility,
 * widths and positions are measured.
 */
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/meta_text.h"
#include "features/downloads/presentation/download_row.h"
#include "features/downloads/presentation/pack_row.h"
#include "features/mushaf/presentation/index/index_test_support.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Sizes are shown in decimal megabytes, so this reads as 65.6 MB. The byte counts in the tables
// are chosen against it: 16'400'000 is exactly a quarter and 32'800'000 exactly half.
constexpr qint64 kDeclared = 65'600'000;

// One input to packRowViewOf and the view expected from it. `what` goes into the failure trace,
// and `pausable` decides between a pause button and a spinner while downloading.
struct PackCase {
    const char* what;
    PackProgress progress;
    bool pausable;
    bool arabic;
    PackRowView view;
};

TEST(DownloadRowsPack, EveryPhaseInBothLanguages) {
    // Fields left out of an expected view keep PackRowView's defaults and are compared as well, so
    // the verifying and installing cases also pin the default control. A null fraction means the
    // amount is unknown, which differs from 0.0: a failed pack has a known fraction of zero and
    // still shows its bar.
    const PackCase cases[] = {
        {"idle, nothing received",
         PackProgress::idle(),
         true,
         false,
         {.fraction = 0.0, .subtitle = u"Available · 65.6 MB"_s, .control = PackRowControl::start}},
        {"idle, nothing received, Arabic",
         PackProgress::idle(),
         true,
         true,
         {.fraction = 0.0, .subtitle = u"متاح للتحميل · ٦٥٫٦ ميجا"_s, .control = PackRowControl::start}},
        {"paused with bytes, total from the declared size",
         PackProgress::of(PackPhase::idle, 16'400'000, 0),
         true,
         false,
         {.fraction = 0.25, .subtitle = u"16.4 of 65.6 MB"_s, .control = PackRowControl::resume, .barShown = true}},
        {"paused with bytes, Arabic",
         PackProgress::of(PackPhase::idle, 16'400'000, 65'600'000),
         true,
         true,
         {.fraction = 0.25, .subtitle = u"١٦٫٤ من ٦٥٫٦ ميجا"_s, .control = PackRowControl::resume, .barShown = true}},
        {"downloading",
         PackProgress::downloading(32'800'000, 65'600'000),
         true,
         false,
         {.fraction = 0.5, .subtitle = u"32.8 of 65.6 MB"_s, .control = PackRowControl::pause, .barShown = true}},
        {"downloading, Arabic",
         PackProgress::downloading(32'800'000, 65'600'000),
         true,
         true,
         {.fraction = 0.5, .subtitle = u"٣٢٫٨ من ٦٥٫٦ ميجا"_s, .control = PackRowControl::pause, .barShown = true}},
        {"meaning-search pack downloading: a spinner, no pause",
         PackProgress::downloading(67'244'950, 134'489'900),
         false,
         false,
         {.fraction = 0.5, .subtitle = u"67.2 of 134.5 MB"_s, .control = PackRowControl::spinner, .barShown = true}},
        {"verifying",
         PackProgress::verifying(),
         true,
         false,
         {.fraction = std::nullopt, .subtitle = u"Checking the files…"_s, .barShown = true}},
        {"verifying, Arabic",
         PackProgress::verifying(),
         true,
         true,
         {.fraction = std::nullopt, .subtitle = u"جارٍ التحقق من سلامة الملفات…"_s, .barShown = true}},
        {"installing",
         PackProgress::installing(),
         true,
         false,
         {.fraction = std::nullopt, .subtitle = u"Preparing the pages…"_s, .barShown = true}},
        {"installing, Arabic",
         PackProgress::installing(),
         true,
         true,
         {.fraction = std::nullopt, .subtitle = u"جارٍ تجهيز الصفحات…"_s, .barShown = true}},
        {"installed without a total",
         PackProgress::installed(),
         true,
         false,
         {.fraction = 1.0, .subtitle = u"On the device · 65.6 MB"_s, .control = PackRowControl::installed}},
        {"installed, Arabic",
         PackProgress::installed(),
         true,
         true,
         {.fraction = 1.0, .subtitle = u"على الجهاز · ٦٥٫٦ ميجا"_s, .control = PackRowControl::installed}},
        {"failed with a text",
         PackProgress::failed(u"The download is damaged. Please try again."_s),
         true,
         false,
         {.fraction = 0.0,
          .subtitle = u"Download failed: The download is damaged. Please try again."_s,
          .control = PackRowControl::retry,
          .barShown = true}},
        {"failed without a text, Arabic",
         PackProgress::failed(QString()),
         true,
         true,
         {.fraction = 0.0,
          .subtitle = u"تعذّر التحميل: تعذّر إكمال التنزيل. يُرجى المحاولة مرة أخرى."_s,
          .control = PackRowControl::retry,
          .barShown = true}},
        {"more received than declared stays at the end",
         PackProgress::downloading(90'000'000, 65'600'000),
         true,
         false,
         {.fraction = 1.0, .subtitle = u"90.0 of 65.6 MB"_s, .control = PackRowControl::pause, .barShown = true}},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The declared size is the same for all cases but counts only where the progress has no
        // total of its own. Paused with a total of 0 gives 16.4 / 65.6 = 0.25, while the
        // meaning-search pack uses its own total, 67'244'950 / 134'489'900 = 0.5.
        const PackRowView v = packRowViewOf(c.progress, kDeclared, c.pausable, c.arabic);
        // Has to be an ASSERT: the comparison below dereferences both optionals after testing just
        // one of them, so a mismatch must end the test here.
        ASSERT_EQ(v.fraction.has_value(), c.view.fraction.has_value());
        if (v.fraction) {
            // The fraction comes from a floating-point division, so it is compared with a
            // tolerance.
            EXPECT_NEAR(*v.fraction, *c.view.fraction, 1e-9);
        }
        EXPECT_EQ(v.subtitle, c.view.subtitle);
        EXPECT_EQ(v.control, c.view.control);
        EXPECT_EQ(v.barShown, c.view.barShown);
    }
}

// With zero in both the progress total and the declared size there is nothing to divide by, so the
// fraction stays empty instead of becoming infinite. The subtitle is still written: 500 bytes
// round to 0.0 MB.
TEST(DownloadRowsPack, ADeclaredSizeOfZeroLeavesTheFractionUnknown) {
    const PackRowView paused = packRowViewOf(PackProgress::of(PackPhase::idle, 500, 0), 0, true, false);
    EXPECT_FALSE(paused.fraction.has_value());
    EXPECT_EQ(paused.subtitle, u"0.0 of 0.0 MB"_s);
    EXPECT_FALSE(packRowViewOf(PackProgress::downloading(500, 0), 0, true, false).fraction.has_value());
}

TEST(DownloadRowsRow, LiveLabelSpeaksSeparatorsAndFractionsAreClamped) {
    // The visible separator dot becomes a pause in speech: a comma in the English text and the
    // Arabic comma in the Arabic one. The title goes in front, closed by a full stop.
    EXPECT_EQ(downloadRowLiveLabel(u"Warsh"_s, u"Available · 65.6 MB"_s), u"Warsh. Available, 65.6 MB"_s);
    EXPECT_EQ(downloadRowLiveLabel(u"ورش"_s, u"متاح للتحميل · ٦٥٫٦ ميجا"_s), u"ورش. متاح للتحميل، ٦٥٫٦ ميجا"_s);
    EXPECT_EQ(clampedFraction(1.7), 1.0);
    EXPECT_EQ(clampedFraction(-0.2), 0.0);
    // NaN compares false with both bounds, so an ordinary clamp could let it through. It has to
    // come out as unknown, the same as a missing fraction.
    EXPECT_FALSE(clampedFraction(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_FALSE(clampedFraction(std::nullopt).has_value());
}

TEST(DownloadRowsRow, ANewLabelReplacesTheLiveRegionNameInPlace) {
    auto window = test::kitWindow();
    // The window is the row's parent and deletes it, so the raw pointer needs no cleanup here.
    auto* row = new DownloadRow(
        {.title = u"Warsh"_s, .subtitle = u"1.0 of 2.0 MB"_s, .fraction = 0.5, .key = u"downloads-edition-warsh"_s},
        window.get());
    // Kept across setSpec below to prove that the same widget is renamed. A region that was
    // rebuilt would be a new object to assistive technology rather than a changed one.
    QWidget* region = row->liveRegion();
    EXPECT_EQ(region->accessibleName(), u"Warsh. 1.0 of 2.0 MB"_s);
    EXPECT_EQ(row->objectName(), u"downloads-edition-warsh"_s);
    row->setSpec(
        {.title = u"Warsh"_s, .subtitle = u"2.0 of 2.0 MB"_s, .fraction = 2.5, .key = u"downloads-edition-warsh"_s});
    // The fraction given was 2.5. Both the row and its bar must report it clamped to 1.0, so
    // neither may hold the raw value.
    EXPECT_EQ(row->liveRegion(), region);
    EXPECT_EQ(region->accessibleName(), u"Warsh. 2.0 of 2.0 MB"_s);
    EXPECT_EQ(row->fraction(), 1.0);
    EXPECT_EQ(row->bar()->fraction(), 1.0);
}

// The control a row shows: the label of its button, or what stands in its place.
QString controlOf(const DownloadRow& row) {
    // findChild searches the whole subtree, and the first kind found decides the answer. The
    // "check: " prefix keeps a check mark's name from passing for a button label in the
    // comparisons.
    if (const auto* button = row.findChild<KitIconButton*>()) return button->accessibleName();
    if (row.findChild<DownloadRowSpinner*>()) return u"spinner"_s;
    if (const auto* mark = row.findChild<DownloadCheckMark*>()) return u"check: "_s + mark->accessibleName();
    return u"none"_s;
}

// A pack state with the control its row must show in each language, written the way controlOf
// reports it.
struct ShownCase {
    const char* name;
    PackProgress progress;
    bool pausable;
    QString controlEn;
    QString controlAr;
};

TEST(DownloadRowsPack, RowsShowTheirControlAndBarAndArePictured) {
    // The order matters: the checks further down address rows by position. Rows 0 and 6 have no
    // bar, rows 0, 1 and 7 start a download when clicked, and row 2 pauses one.
    const ShownCase cases[] = {
        {"idle", PackProgress::idle(), true, u"Start download"_s, u"ابدأ التحميل"_s},
        {"paused", PackProgress::of(PackPhase::idle, 16'400'000, 65'600'000), true, u"Resume download"_s,
         u"متابعة التحميل"_s},
        {"downloading", PackProgress::downloading(32'800'000, 65'600'000), true, u"Pause"_s, u"إيقاف مؤقت"_s},
        {"semantic-downloading", PackProgress::downloading(32'800'000, 134'489'900), false, u"spinner"_s, u"spinner"_s},
        {"verifying", PackProgress::verifying(), true, u"none"_s, u"none"_s},
        {"installing", PackProgress::installing(), true, u"none"_s, u"none"_s},
        {"installed", PackProgress::installed(), true, u"check: Download complete"_s, u"check: اكتمل التحميل"_s},
        {"failed", PackProgress::failed(u"HTTP 404"_s), true, u"Try again"_s, u"إعادة المحاولة"_s},
    };
    for (const bool arabic : {false, true}) {
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::black}) {
            auto window = test::kitWindow({.arabic = arabic, .mode = mode, .size = {560, 900}});
            auto* column = new QVBoxLayout(window.get());
            const AppLocalizations& l10n = AppLocalizations::of(*window);
            // Declared inside the loops so that the counts start from zero for each pairing of
            // language and theme.
            int starts = 0;
            int pauses = 0;
            QList<DownloadRow*> rows;
            for (const ShownCase& c : cases) {
                // A pack that can't be paused is expressed by an empty pause function. That is
                // what turns the pause button into a spinner in the semantic-downloading row.
                const PackRowSpec spec{
                    .title = arabic ? u"مصحف ورش"_s : u"Warsh mushaf"_s,
                    .progress = c.progress,
                    .declaredSize = kDeclared,
                    .start = [&starts] { ++starts; },
                    .pause = c.pausable ? std::function<void()>([&pauses] { ++pauses; }) : std::function<void()>(),
                    .icon = u"auto_stories"_s,
                    .key = u"downloads-edition-warsh"_s};
                // Created without a parent. Adding it to the column, which is already installed on
                // the window, hands the row over to the window.
                auto* row = new DownloadRow(packRowSpecOf(spec, l10n));
                column->addWidget(row);
                rows.append(row);
            }
            column->addStretch(1);
            // isVisible() is false while the window is hidden, so showing and settling have to
            // come before the checks on bars and leading widgets.
            window->show();
            test::settleIndex();
            for (int i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(cases[i].name);
                EXPECT_EQ(controlOf(*rows[i]), arabic ? cases[i].controlAr : cases[i].controlEn);
                // Idle without bytes (0) and installed (6) are the states without a bar. Paused
                // (1) is also an idle phase, but it has received bytes and so keeps its bar.
                EXPECT_EQ(rows[i]->bar()->isVisible(), i != 0 && i != 6);
                // The control always sits in its 48-wide slot.
                ASSERT_EQ(rows[i]->trailing().size(), 1);
                EXPECT_EQ(rows[i]->trailing().first()->width(), 48);
                EXPECT_TRUE(rows[i]->leading() && rows[i]->leading()->isVisible());
                // Made before they were placed, the texts still start on the reading side.
                for (const MetaText* text : rows[i]->findChildren<MetaText*>())
                    EXPECT_EQ(bool(text->options().alignment & Qt::AlignRight), arabic) << text->text().toStdString();
            }
            // Start, resume and retry all run the start callback, while pause runs the other one.
            // Four clicks therefore give starts = 3 and pauses = 1.
            rows[0]->findChild<KitIconButton*>()->click();
            rows[1]->findChild<KitIconButton*>()->click();
            rows[2]->findChild<KitIconButton*>()->click();
            rows[7]->findChild<KitIconButton*>()->click();
            EXPECT_EQ(starts, 3);
            EXPECT_EQ(pauses, 1);
            // Leading comes first in reading order: at the right in Arabic.
            const QWidget* leading = rows[0]->leading();
            // Maps the leading widget's top-left corner into the row's coordinates. Comparing it
            // with half the row's width tells the side without depending on exact margins.
            const int leadingX = leading->mapTo(rows[0], QPoint()).x();
            EXPECT_EQ(leadingX > rows[0]->width() / 2, arabic);
            // Language and theme are part of the name, so the four pictures don't overwrite one
            // another.
            test::keepPicture(*window, u"download-rows-pack-%1-%2"_s.arg(arabic ? u"ar"_s : u"en"_s, toName(mode)));
        }
    }
}

}  // namespace
}  // namespace norvex
