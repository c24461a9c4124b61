// The home screen's next-prayer card: the face asking for a city, the countdown over its sky, the
// one-second ticker, the sky and the prayer icons.

#include "features/prayer/presentation/next_prayer_card.h"
#include "features/prayer/city_picker_support.h"

#include "core/async/future_utils.h"
#include "core/router/app_router.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_test_support.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/prayer/data/cities.h"
#include "features/prayer/domain/next_prayer_values.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/city_picker_results.h"
#include "features/prayer/presentation/city_picker_screen.h"
#include "features/prayer/presentation/next_prayer_sky.h"
#include "features/prayer/presentation/prayer_icon_painter.h"
#include "features/prayer/presentation/sky_text.h"
#include "features/prayer/services/prayer_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"
#include "support/await_future.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <random>

#include <gtest/gtest.h>

namespace norvex::testing {
namespace {

// A city line of the kind the shipped list holds.
const PrayerPlace kPlace{"Cairo", "القاهرة", "EG", 30.06263, 31.24967, "Africa/Cairo"};
// The date is fixed so that the prayer times can be worked out again on every run. 07:30 UTC is
// 09:30 in Cairo, which is two hours ahead in March.
const QDateTime kMorning(QDate(2026, 3, 10), QTime(7, 30), Qt::UTC);

// Half an hour before the first `kind` after the fixed morning.
QDateTime instantBefore(PrayerKind kind) {
    // Plain defaults give the same times as the card's own settings, because the harness changes
    // nothing in them but the place.
    const PrayerSettings defaults;
    QDateTime at = kMorning;
    // Each step moves on to the following prayer, so a handful of steps covers a whole day from
    // the morning, across midnight to the next fajr.
    for (int i = 0; i < 6; ++i) {
        const PrayerWindow w = prayerWindow(kPlace, at, defaults);
        // 1800 seconds is half an hour: a prayer at 15:00 gives 14:30. Nothing here checks that
        // the prayer before it has already passed, so a test that depends on the kind asserts it
        // on the face.
        if (w.next == kind) return w.nextAt.addSecs(-1800);
        // One minute past the prayer just found, so that the next lookup returns the one after it
        // and not the same one again.
        at = w.nextAt.addSecs(60);
    }
    // A kind not met in the loop falls back to the morning itself, where another prayer may be
    // next.
    return kMorning;
}

// Builds one card in a real window over a container whose clock, preferences, themes and city list
// are replaced. With a place the card starts on the countdown, without one on the setup face. Time
// moves only when a test advances the clock.
struct CardHarness {
    explicit CardHarness(bool arabic, std::optional<PrayerPlace> place, QDateTime now = kMorning)
        : clock(now), prefs(std::make_shared<PreferenceStore>()) {
        // Past the first run, so that the card's tap is not sent to it.
        (void)prefs->setBool(QStringLiteral("settings.onboardingDone"), true);
        // The clock goes in as a bare pointer to the member below, so the container must not
        // outlive it. The city list holds kPlace alone, which is why the first row of the picker
        // is that city.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs),
            overrideValue(themeRegistryProvider, standardRegistry()),
            overrideValue(prayerClockProvider, static_cast<Clock*>(&clock)),
            cityListOf({kPlace}, {{"EG", "Egypt"}}),
        });
        // Waits until the place is stored before the card is built, so that its first face is
        // already the countdown.
        if (place)
            awaitFuture(settings().update([place](const PrayerSettings& s) { return s.copyWith({.place = *place}); }));
        window = test::kitWindow({.arabic = arabic, .size = {720, 900}});
        // The window is the card's parent and deletes it; the harness keeps only a plain pointer.
        card = new NextPrayerCard(*container, window.get());
        card->resize(560, 150);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~CardHarness() {
        // The widgets go first, while the container they were given by reference is still alive.
        window.reset();
        QCoreApplication::processEvents();
        // Deferred deletions are not handled by processEvents when no event loop is running, so
        // they are sent by hand. Otherwise objects released with deleteLater would outlive the
        // container.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PrayerSettingsController& settings() { return container->read(prayerSettingsProvider); }
    // Null while the setup face is showing, so a non-null result also tells that the countdown is
    // up.
    NextPrayerFace* face() const { return qobject_cast<NextPrayerFace*>(card->face()); }
    // A missing text and an empty one both give an empty string; comparing with a non-empty text
    // therefore also proves that the label exists.
    QString text(const char* key) const {
        const auto* t = card->findChild<SkyText*>(QString::fromLatin1(key));
        return t ? t->text() : QString();
    }
    QList<CityPickerRoute*> pickers() { return openCityPickers(*window); }

    // Declared before the container on purpose: members are destroyed in reverse order, so the
    // clock is still there when the container that points to it goes.
    ManualClock clock;
    std::shared_ptr<PreferenceStore> prefs;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    NextPrayerCard* card = nullptr;
};

TEST(NextPrayerCard, WithoutACityTheSetupFaceAsksForOneAndAChoiceBringsTheCountdown) {
    for (const bool arabic : {false, true}) {
        CardHarness h(arabic, std::nullopt);
        // The cast doubles as the check of which face is up: it gives null for the countdown face.
        auto* setup = qobject_cast<NextPrayerSetupFace*>(h.card->face());
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->objectName(), QStringLiteral("next-prayer-setup"));
        // With no city there is nothing to count down to, so no timer may run.
        EXPECT_FALSE(h.card->tickerRunning());
        const auto label = [&](const char* key) {
            const auto* l = setup->findChild<QLabel*>(QString::fromLatin1(key));
            return l ? l->text() : QString();
        };
        EXPECT_EQ(label("next-prayer-setup-title"), arabic ? u"الصلاة القادمة"_qs : u"Next prayer"_qs);
        EXPECT_TRUE(label("next-prayer-setup-body").contains(arabic ? u"اختر مدينتك"_qs : u"Choose your city"_qs));
        EXPECT_EQ(label("next-prayer-setup-action"), arabic ? u"اختر المدينة"_qs : u"Choose a city"_qs);

        // Leaving the picker without a city changes nothing.
        setup->click();
        // The picker opens through the event loop, not within the click, so the test spins until
        // exactly one is there.
        ASSERT_TRUE(spinUntil([&] { return h.pickers().size() == 1; }));
        auto* back = h.pickers().at(0)->screen()->findChild<QAbstractButton*>(QStringLiteral("top-bar-back"));
        ASSERT_NE(back, nullptr);
        back->click();
        ASSERT_TRUE(spinUntil([&] { return h.pickers().isEmpty(); }));
        // Proving that nothing happens needs some time for a late result to arrive; without this
        // pause the next checks could pass too early.
        spinFor(20);
        EXPECT_EQ(h.settings().state().place, std::nullopt);
        EXPECT_NE(qobject_cast<NextPrayerSetupFace*>(h.card->face()), nullptr);

        // A chosen city is stored and the countdown shows, ticking.
        qobject_cast<NextPrayerSetupFace*>(h.card->face())->click();
        ASSERT_TRUE(spinUntil([&] { return h.pickers().size() == 1; }));
        // The rows may come after the screen itself, and at(0) on an empty list would abort, so
        // the test waits for them first.
        ASSERT_TRUE(spinUntil([&] { return !h.pickers().at(0)->screen()->results()->rows().isEmpty(); }));
        h.pickers().at(0)->screen()->results()->rows().at(0)->click();
        // Storing the place and swapping the face both follow the tap later, so the setup face
        // must not be used after this wait.
        ASSERT_TRUE(spinUntil([&] { return h.face() != nullptr; }));
        EXPECT_EQ(h.settings().state().place, std::optional(kPlace));
        EXPECT_EQ(h.face()->objectName(), QStringLiteral("next-prayer-card"));
        EXPECT_TRUE(h.card->tickerRunning());
        EXPECT_FALSE(h.face()->countdownText().isEmpty());
    }
}

TEST(NextPrayerCard, TheCountdownTicksEverySecondAndMovesOnAfterThePrayer) {
    const PrayerSettings defaults;
    // Worked out apart from the card, to know the exact moment at which the countdown has to run
    // out.
    const PrayerWindow first = prayerWindow(kPlace, kMorning, defaults);
    // Half a second into the prayer's last two seconds: the whole seconds left are 1, then 0.
    CardHarness h(false, kPlace, first.nextAt.addMSecs(-1500));
    ASSERT_NE(h.face(), nullptr);
    EXPECT_EQ(h.face()->kind(), first.next);
    // 1500 ms are left, and part seconds are dropped, not rounded: one whole second shows.
    EXPECT_EQ(h.face()->countdownText(), u"00:00:01"_qs);
    h.clock.advance(1000);
    // 500 ms are left, so the count reads zero although the prayer has not come yet and the kind
    // must stay. No event loop runs between the advance and this read.
    EXPECT_EQ(h.face()->countdownText(), u"00:00:00"_qs);
    EXPECT_EQ(h.face()->kind(), first.next);
    // This second crosses the prayer: the clock now stands 500 ms after it, and the face has to
    // change over in the same tick.
    h.clock.advance(1000);
    const PrayerWindow second = prayerWindow(kPlace, h.clock.now(), h.settings().state());
    EXPECT_EQ(h.face()->kind(), second.next);
    EXPECT_NE(second.next, first.next);
    // The expected text comes from the same clock reading as the face, so both see the same number
    // of milliseconds.
    EXPECT_EQ(h.face()->countdownText(), formatCountdown(h.clock.now().msecsTo(second.nextAt), NumberFormatter(false)));
    EXPECT_EQ(h.text("next-prayer-name"), prayerName(AppLocalizations::of(*h.card), second.next));
    // Times never break: every space in them is a no-break space.
    const AppLocalizations& l10n = AppLocalizations::of(*h.card);
    // The formatter's ordinary spaces are swapped for no-break ones to get the form the card
    // should show.
    const QString time = placeTime(l10n, second.nextAt, kPlace.location()).replace(QLatin1Char(' '), QChar(0x00A0));
    EXPECT_FALSE(time.contains(QLatin1Char(' ')));
    // Makes sure that the time holds a space at all; if it had none, the no-break rule would not
    // be tested by the two endings below.
    EXPECT_TRUE(time.contains(QChar(0x00A0)));
    EXPECT_TRUE(h.text("next-prayer-following").endsWith(time)) << h.text("next-prayer-following").toStdString();
    EXPECT_TRUE(h.text("next-prayer-line").endsWith(time));
}

TEST(NextPrayerCard, ArabicUsesItsDigitsItsDayHalvesAndTheRuqaaFaceForTheName) {
    CardHarness h(true, kPlace);
    ASSERT_NE(h.face(), nullptr);
    const QString count = h.face()->countdownText();
    // Looks for Western digits one by one, so a text that mixes both kinds of digits fails as
    // well.
    for (const QChar c : count) EXPECT_FALSE(c >= u'0' && c <= u'9') << count.toStdString();
    const QString next = h.text("next-prayer-following");
    // The two letters are the Arabic marks for before and after noon; either may be right,
    // depending on the prayer.
    EXPECT_TRUE(next.endsWith(u"ص"_qs) || next.endsWith(u"م"_qs)) << next.toStdString();
    const auto* name = h.card->findChild<SkyText*>(QStringLiteral("next-prayer-name"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->textFont().families().contains(QString(fontfamily::sorvaniRuqaa)));
    const auto* count_ = h.card->findChild<SkyText*>(QStringLiteral("next-prayer-count"));
    ASSERT_NE(count_, nullptr);
    // A screen reader hears which prayer the count belongs to, since the name opens the accessible
    // text.
    EXPECT_TRUE(count_->accessibleName().startsWith(h.text("next-prayer-name")));
}

TEST(NextPrayerCard, ATapOpensPrayerTimesAndTheTickerRestsWhileTheCardIsHidden) {
    CardHarness h(false, kPlace);
    ASSERT_NE(h.face(), nullptr);
    h.face()->click();
    EXPECT_EQ(h.container->read(appRouterProvider)->location(), u"/prayer"_qs);
    EXPECT_TRUE(h.card->tickerRunning());
    h.card->hide();
    EXPECT_FALSE(h.card->tickerRunning());
    // Five seconds pass with the ticker stopped. Had the card counted its own ticks, it would now
    // be five seconds behind.
    h.clock.advance(5000);
    h.card->show();
    EXPECT_TRUE(h.card->tickerRunning());
    // Read from the clock again when shown: nothing drifted while it rested.
    const PrayerWindow now = prayerWindow(kPlace, h.clock.now(), h.settings().state());
    EXPECT_EQ(h.face()->countdownText(), formatCountdown(h.clock.now().msecsTo(now.nextAt), NumberFormatter(false)));
    // A place removed elsewhere brings the question back and stops the ticker.
    awaitFuture(h.settings().update([](const PrayerSettings& s) {
        PrayerSettings next = s;
        // Emptying the optional on a copy gives settings without a place, the same state as before
        // the first choice.
        next.place.reset();
        return next;
    }));
    EXPECT_NE(qobject_cast<NextPrayerSetupFace*>(h.card->face()), nullptr);
    EXPECT_FALSE(h.card->tickerRunning());
}

// Only the card's own texts and bar repaint each second: a neighbour on the page is never
// painted again and the face is kept.
TEST(NextPrayerCard, TicksRepaintNothingButTheCardsOwnParts) {
    // Counts its own paint events and draws nothing, so the number rises only when Qt asks this
    // widget to repaint.
    class Counted : public QWidget {
    public:
        using QWidget::QWidget;
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    CardHarness h(false, kPlace);
    auto* neighbour = new Counted(h.window.get());
    // Placed at y 300, well below the card, which ends at 150. An overlap would bring repaints of
    // its own and spoil the count.
    neighbour->setGeometry(0, 300, 560, 200);
    neighbour->show();
    // The first paints after showing have to be over before the count is taken.
    spinFor(50);
    const int before = neighbour->paints;
    QAbstractButton* face = h.card->face();
    for (int i = 0; i < 10; ++i) {
        h.clock.advance(1000);
        // Runs after each second, so that every tick's repaint is delivered by itself. Ten ticks
        // in a row would otherwise be merged into one paint.
        QCoreApplication::processEvents();
    }
    spinFor(50);
    EXPECT_EQ(neighbour->paints, before);
    // The same pointer means that the face was updated in place and not built anew.
    EXPECT_EQ(h.card->face(), face);
}

// ----- the sky and the icons ---------------------------------------------------------------

QImage skyImage(PrayerKind kind, bool rtl, bool reduceMotion = true, double twinkle = 0) {
    QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    NextPrayerSkyPainter{.kind = kind, .twinkle = twinkle, .reduceMotion = reduceMotion, .rtl = rtl}.paint(
        p, image.size());
    return image;
}

TEST(NextPrayerSky, TheStarFieldIsTheSameEveryRunAndWithinItsRanges) {
    const auto& stars = nextPrayerStars();
    // The same address on both calls: the stars are built once and shared, not made for each
    // painting.
    EXPECT_EQ(&stars, &nextPrayerStars());
    for (const NextPrayerStar& s : stars) {
        EXPECT_GE(s.x, 0);
        EXPECT_LT(s.x, 1);
        EXPECT_GE(s.y, 0);
        EXPECT_LT(s.y, 0.7);
        EXPECT_GE(s.radius, 0.3);
        EXPECT_LT(s.radius, 1.6);
        EXPECT_GE(s.phase, 0);
        EXPECT_LT(s.phase, 6);
    }
    // The first star from the seed 1441, drawn the same way by hand.
    std::mt19937 gen(1441);
    // Dividing a 32-bit number by 2^32 gives a value from 0 up to but not including 1; 2147483648
    // gives 0.5. The C++ standard fixes the numbers of this generator but not those of its
    // distributions, so plain division keeps the field equal on every platform.
    const double a = double(gen()) / 4294967296.0;
    const double b = double(gen()) / 4294967296.0;
    EXPECT_DOUBLE_EQ(stars[0].x, a);
    // The second number drawn belongs to y, so the order of the draws is part of the result: b =
    // 0.5 gives y = 0.35, in the upper part of the sky.
    EXPECT_DOUBLE_EQ(stars[0].y, 0.7 * b);
}

TEST(NextPrayerSky, EachKindsGradientTheGlowSideAndTheStarsAlpha) {
    for (const PrayerKind kind :
         {PrayerKind::fajr, PrayerKind::dhuhr, PrayerKind::asr, PrayerKind::maghrib, PrayerKind::isha}) {
        const NextPrayerSkyColours c = nextPrayerSkyColours(kind);
        const QImage sky = skyImage(kind, false);
        // The gradient runs from the top end to the bottom start; far from the glow the corner
        // colours are the end stops'.
        const QColor topEnd = sky.pixelColor(sky.width() - 1, 0);
        const QColor bottomStart = sky.pixelColor(0, sky.height() - 1);
        // The wide tolerance leaves room for the gradient and for whatever else is painted near
        // the corner.
        EXPECT_NEAR(topEnd.red(), c.top.red(), 40) << int(kind);
        EXPECT_NEAR(bottomStart.red(), c.bottom.red(), 40) << int(kind);
    }
    // The glow lies behind the icon at the start side.
    const QImage ltr = skyImage(PrayerKind::dhuhr, false);
    const QImage rtl = skyImage(PrayerKind::dhuhr, true);
    const auto light = [](const QColor& c) { return c.red() + c.green() + c.blue(); };
    // The same pixel is compared in both directions: x 40 is near the start side in a
    // left-to-right sky and near the end side in a right-to-left one. Its mirror, x 260, must give
    // the opposite answer.
    EXPECT_GT(light(ltr.pixelColor(40, 34)), light(rtl.pixelColor(40, 34)));
    EXPECT_GT(light(rtl.pixelColor(300 - 40, 34)), light(ltr.pixelColor(300 - 40, 34)));
    // Under reduced motion the stars hold at 0.6, at fajr at 0.45 of that.
    const NextPrayerStar& star = nextPrayerStars()[0];
    EXPECT_DOUBLE_EQ((NextPrayerSkyPainter{.kind = PrayerKind::isha, .reduceMotion = true}.starAlpha(star)), 0.6);
    // 0.6 × 0.45 = 0.27: the stars are fainter as the day breaks.
    EXPECT_DOUBLE_EQ((NextPrayerSkyPainter{.kind = PrayerKind::fajr, .reduceMotion = true}.starAlpha(star)), 0.27);
    const double moving = NextPrayerSkyPainter{.kind = PrayerKind::isha, .twinkle = 0.5}.starAlpha(star);
    EXPECT_GE(moving, 0.0);
    EXPECT_LE(moving, 0.75);
    EXPECT_FALSE(skyHasStars(PrayerKind::dhuhr));
    EXPECT_TRUE(skyHasStars(PrayerKind::fajr));
}

TEST(NextPrayerSky, TheTwinkleRunsOnlyAtNightSkiesWithMotionAndWhileShown) {
    for (const PrayerKind kind : {PrayerKind::isha, PrayerKind::dhuhr})
        for (const bool reduce : {false, true}) {
            CardHarness h(false, kPlace, instantBefore(kind));
            // Set after the card was built, so the card is hidden and shown again below to start
            // afresh under this setting.
            ThemeScope::setReduceMotion(h.window.get(), reduce);
            ASSERT_NE(h.face(), nullptr);
            // Also guards the helper's fallback: if the wanted prayer had not been found, the test
            // would stop here.
            ASSERT_EQ(h.face()->kind(), kind);
            h.card->hide();
            h.card->show();
            // True in one of the four combinations: isha with motion allowed. Dhuhr has no stars
            // to move.
            EXPECT_EQ(h.face()->twinkling(), kind == PrayerKind::isha && !reduce) << int(kind) << reduce;
            h.card->hide();
            // A hidden face must not keep an animation going.
            EXPECT_FALSE(h.face()->twinkling());
        }
}

TEST(PrayerIconPainter, EachDrawingHasItsDiscsAndLinesWhereTheyBelong) {
    // One pixel that only the named part of the drawing should colour.
    struct Probe {
        PrayerKind kind;
        QPointF point;  // in the 64 × 64 design square
        QColor colour;
    };
    const Probe probes[] = {
        {PrayerKind::fajr, {32, 36}, QColor(0xFFFFC18F)},     // the rising sun above the horizon
        {PrayerKind::fajr, {10, 42}, Qt::white},              // the horizon
        {PrayerKind::dhuhr, {32, 32}, QColor(0xFFFFD57A)},    // the noon sun
        {PrayerKind::asr, {32, 28}, QColor(0xFFFFCF6E)},      // the afternoon sun
        {PrayerKind::maghrib, {32, 38}, QColor(0xFFFFAD62)},  // the setting sun
        {PrayerKind::maghrib, {10, 45}, Qt::white},           // its horizon
        {PrayerKind::isha, {30, 40}, QColor(0xFFF6EDD2)},     // the moon
        {PrayerKind::isha, {25, 27}, QColor(0xFFE3D6B0)},     // a crater
    };
    for (const Probe& probe : probes) {
        QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
        // On black a part that was not drawn stays black and misses each of the expected colours
        // by far.
        image.fill(Qt::black);
        QPainter p(&image);
        PrayerIconPainter{probe.kind}.paint(p, image.size());
        p.end();
        // The picture is twice the design square, so the point doubles too: (32, 36) becomes pixel
        // (64, 72).
        const QColor seen = image.pixelColor((probe.point * 2).toPoint());
        EXPECT_NEAR(seen.red(), probe.colour.red(), 12) << int(probe.kind);
        EXPECT_NEAR(seen.green(), probe.colour.green(), 12) << int(probe.kind);
        EXPECT_NEAR(seen.blue(), probe.colour.blue(), 12) << int(probe.kind);
    }
    // The fajr sun is cut at its horizon: nothing of it below.
    QImage fajr(64, 64, QImage::Format_ARGB32_Premultiplied);
    fajr.fill(Qt::black);
    QPainter p(&fajr);
    PrayerIconPainter{PrayerKind::fajr}.paint(p, fajr.size());
    p.end();
    // At y 50, below the horizon probed at 42, the background must be untouched, so black is
    // compared exactly and without tolerance.
    EXPECT_EQ(fajr.pixelColor(32, 50), QColor(Qt::black));
}

TEST(NextPrayerCard, Pictures) {
    const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    // Runs only when the variable names a folder. It writes twelve pictures, six for each
    // language, and holds no expectations about them.
    if (dir.isEmpty()) GTEST_SKIP() << "no picture folder";
    for (const bool arabic : {false, true}) {
        {
            CardHarness h(arabic, std::nullopt);
            // Gives the card the height it asks for in place of the harness's fixed 150, so that
            // the picture shows its natural size.
            h.card->resize(560, h.card->sizeHint().height());
            spinFor(30);
            h.card->grab().save(
                QDir(dir).filePath(QStringLiteral("next-prayer-setup-%1.png").arg(arabic ? "ar" : "en")));
        }
        // Half an hour before each of the five prayers: its sky.
        for (const PrayerKind kind :
             {PrayerKind::fajr, PrayerKind::dhuhr, PrayerKind::asr, PrayerKind::maghrib, PrayerKind::isha}) {
            CardHarness h(arabic, kPlace, instantBefore(kind));
            h.card->resize(560, h.card->sizeHint().height());
            spinFor(30);
            h.card->grab().save(QDir(dir).filePath(
                QStringLiteral("next-prayer-%1-%2.png").arg(toName(kind)).arg(arabic ? "ar" : "en")));
        }
    }
}

}  // namespace
}  // namespace norvex::testing
