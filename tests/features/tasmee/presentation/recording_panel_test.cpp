// The recording panel: its texts, banners, buttons and bars, in both languages.

#include "features/tasmee/presentation/recording_panel.h"

#include "features/tasmee/audio/tasmee_errors.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/tasmee/presentation/spectrum_bars.h"
#include "features/tasmee/presentation/tasmee_panel_text.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"
#include "features/tasmee/presentation/tasmee_widgets.h"
#include "features/tasmee/scripted_session.h"
#include "features/tasmee/tasmee_test_verses.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace norvex {
namespace {

using namespace tasmee_panel;
using testing::SessionRig;

TEST(RecordingPanelTexts, VerseBannerColourAndMistakes) {
    struct Case {
        const char* name;
        VerseReport verse;
        bool good;
        const char* en;
        const char16_t* ar;
    };
    // Accuracy is correct words over correct, wrong, skipped and corrected ones; doubtful words
    // are left out. The last case gives 3 / (3 + 1 + 1) = 60%. With doubtful words alone there is
    // nothing to divide by, and a dash is shown. A verse is good from 90% on.
    const Case cases[] = {
        {"0.9",
         {.ayah = 3, .correct = 9, .wrong = 1, .reached = 10},
         true,
         "Verse 3 · 90% · one mistake",
         u"الآية ٣ · ٩٠٪ · خطأ واحد"},
        {"0.89",
         {.ayah = 12, .correct = 89, .skipped = 11, .reached = 100},
         false,
         "Verse 12 · 89% · 11 mistakes",
         u"الآية ١٢ · ٨٩٪ · ١١ أخطاء"},
        {"no accuracy",
         {.ayah = 4, .doubtful = 2, .reached = 2},
         false,
         "Verse 4 · – · no mistakes",
         u"الآية ٤ · – · بلا أخطاء"},
        // A doubtful word is no mistake; a wrong and a corrected one are two.
        {"wrong and corrected",
         {.ayah = 5, .correct = 3, .wrong = 1, .corrected = 1, .doubtful = 1, .reached = 6},
         false,
         "Verse 5 · 60% · 2 mistakes",
         u"الآية ٥ · ٦٠٪ · ٢ أخطاء"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(goodVerse(c.verse), c.good) << c.name;
        EXPECT_EQ(verseResultText(c.verse, false), QString::fromUtf8(c.en)) << c.name;
        EXPECT_EQ(verseResultText(c.verse, true), QString::fromUtf16(c.ar)) << c.name;
    }
}

TEST(RecordingPanelTexts, PhaseTextsAndMainButtonsOfBothModes) {
    using P = TasmeePhase;
    using M = TasmeeMode;
    struct Case {
        P phase;
        M mode;
        const char* text;
        const char16_t* arText;
        const char* icon;
        const char* label;
    };
    // While loading or finishing, the button keeps the face of the ready state in continuous mode.
    // Paused in verse-by-verse mode reads the same as ready, since the next step is again to
    // recite the verse.
    const Case cases[] = {
        {P::loading, M::continuous, "Preparing model", u"جارٍ تجهيز النموذج", "mic", "Start"},
        {P::needsModel, M::verseByVerse, "The tasmee model is not downloaded", u"نموذج التسميع غير منزّل", "download",
         "Get model"},
        {P::ready, M::continuous, "Tap to start and recite from memory", u"اضغط للبدء واقرأ من حفظك", "mic", "Start"},
        {P::ready, M::verseByVerse, "Verse 2 of 4: tap and recite it", u"الآية ٢ من ٤: اضغط وسمّعها", "mic",
         "Recite verse"},
        {P::listening, M::continuous, "Listening", u"أستمع إليك", "pause", "Pause"},
        {P::listening, M::verseByVerse, "Verse 7: listening", u"الآية ٧: أستمع إليك", "check", "Verse done"},
        {P::paused, M::continuous, "Paused", u"متوقف مؤقتا", "mic", "Resume"},
        {P::paused, M::verseByVerse, "Verse 2 of 4: tap and recite it", u"الآية ٢ من ٤: اضغط وسمّعها", "mic",
         "Recite verse"},
        {P::finishing, M::continuous, "Finishing…", u"أنهي التسميع…", "mic", "Start"},
        {P::finished, M::verseByVerse, "Recitation complete", u"انتهى التسميع", "summarize", "Summary"},
    };
    for (const Case& c : cases) {
        // Position 2 and verse 7 differ on purpose: the ready text counts the place in the range,
        // while the listening text names the verse number.
        const PhaseInput in{.phase = c.phase, .mode = c.mode, .position = 2, .count = 4, .verse = 7};
        EXPECT_EQ(phaseText(in, false), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(phaseText(in, true), QString::fromUtf16(c.arText)) << c.text;
        const ButtonFace face = mainButton(c.phase, c.mode);
        EXPECT_EQ(face.icon, c.icon) << c.text;
        EXPECT_EQ(face.label.english(), c.label) << c.text;
    }
    EXPECT_EQ(mainButton(P::finished, M::continuous).label.arabic(), u"الملخص"_s);
}

TEST(RecordingPanelTexts, ElapsedHasNoHours) {
    using std::chrono::milliseconds;
    // 75 × 60 + 3 seconds plus 999 ms: the minutes run past 60, and the part of a second is cut
    // off, not rounded up.
    EXPECT_EQ(elapsedText(milliseconds((75 * 60 + 3) * 1000 + 999), false), "75:03");
    EXPECT_EQ(elapsedText(milliseconds(9000), false), "00:09");
    EXPECT_EQ(elapsedText(milliseconds(9000), true), u"٠٠:٠٩"_s);
}

TEST(SpectrumBarsPainter, BarWidthsAndIdleDots) {
    TasmeeSpectrum spectrum;
    TasmeeSpectrum::Bands levels{};
    // Levels rise with the band and the last one reaches 1.0, so each bar's height tells which
    // band it shows.
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = double(i + 1) / 18.0;
    spectrum.set(levels);
    const QColor active = rgb(0x2E5E4E);
    const QColor idle = rgb(0xD6CFC2);

    const QList<BarsPainter::Bar> narrow = BarsPainter(&spectrum, active, idle, true).bars({100, 36});
    // Each of the 18 bands is drawn twice, mirrored. With 3 px gaps the 35 gaps alone need 105 px,
    // more than the 100 available, so the width falls to its minimum of 1.
    ASSERT_EQ(narrow.size(), 36);
    EXPECT_DOUBLE_EQ(narrow[0].rect.width(), 1.0);
    const QList<BarsPainter::Bar> wide = BarsPainter(&spectrum, active, idle, true).bars({400, 36});
    // (400 - 105) / 36 would give about 8.2, so the width is capped at 6. The row is then 216 +
    // 105 = 321 px wide, leaving 39.5 px on either side.
    EXPECT_DOUBLE_EQ(wide[0].rect.width(), 6.0);
    const double row = 36 * 6 + 35 * 3;
    EXPECT_DOUBLE_EQ(wide.front().rect.left(), (400 - row) / 2);
    EXPECT_DOUBLE_EQ(400 - wide.back().rect.right(), (400 - row) / 2);
    // Mirrored: the lowest band in the middle, the highest at both ends.
    EXPECT_DOUBLE_EQ(wide[17].rect.height(), wide[18].rect.height());
    // The highest band has level 1.0 and fills the full height.
    EXPECT_DOUBLE_EQ(wide[0].rect.height(), 36.0);
    EXPECT_EQ(wide[0].colour, active);

    // When not active the levels are ignored, though the same loud spectrum is passed: every bar
    // shrinks to a dot as high as it is wide.
    for (const BarsPainter::Bar& bar : BarsPainter(&spectrum, idle, idle, false).bars({400, 36})) {
        EXPECT_DOUBLE_EQ(bar.rect.height(), bar.rect.width());
        EXPECT_EQ(bar.colour, idle);
    }
    // Without a spectrum nothing is drawn, not even the idle dots.
    EXPECT_TRUE(BarsPainter(nullptr, active, idle, false).bars({400, 36}).isEmpty());
}

TEST(TasmeeStateColorsTest, LightAndDarkFamiliesReadOnBothSurfaces) {
    for (const bool dark : {false, true}) {
        ModeTokens tokens;
        tokens.paper = dark ? rgb(0x1C1B1A) : rgb(0xFFFFFF);
        tokens.bg = dark ? rgb(0x121110) : rgb(0xF4EFE4);
        tokens.ink = dark ? rgb(0xF2EDE4) : rgb(0x1A1714);
        tokens.muted = rgb(0x888078);
        const TasmeeStateColors c = TasmeeStateColors::ofTokens(tokens);
        // 4.5 is the WCAG AA contrast for normal text. The unsure colour is not in this list
        // because it is the muted token itself, checked below.
        for (const QColor& colour : {c.mistake, c.skipped, c.corrected, c.hinted}) {
            EXPECT_GE(contrastRatio(colour, tokens.paper), 4.5) << dark;
            EXPECT_GE(contrastRatio(colour, tokens.bg), 4.5) << dark;
        }
        EXPECT_EQ(c.unsure, tokens.muted);
        if (!dark) {
            EXPECT_EQ(c.mistake, rgb(0xB3261E));
        }
    }
}

// `window` owns the panel and is declared after `session`, so on teardown the panel goes before
// the session it was built on.
struct PanelTest : ::testing::Test {
    SessionRig rig;
    std::unique_ptr<TasmeeSessionController> session;
    std::unique_ptr<QWidget> window;
    // Belongs to `window`, so it is valid until the next `build()` replaces that window.
    RecordingPanel* panel = nullptr;
    int mains = 0;

    void build(bool arabic, PanelActions actions, TasmeeMode mode = TasmeeMode::continuous) {
        TasmeeSessionRequest request;
        request.words = testing::tasmeeWords(VerseRange{1, 2, 1, 3});
        request.mode = mode;
        session = rig.make(request);
        window = test::kitWindow({.arabic = arabic, .size = {420, 260}});
        panel = new RecordingPanel(*session, std::move(actions), false, window.get());
        panel->resize(420, 240);
        // `isVisible()` is false for any child of a hidden window, so the visibility checks need
        // the window shown.
        window->show();
        (void)session->loadModel();
        // Lets the model load finish, so a test starts from a session ready to record.
        SessionRig::settle();
    }
    // Every action is set, which gives the panel all its buttons. `onMain` just counts, so
    // clicking the main button does not move the session.
    PanelActions all() {
        return {.onMain = [this] { ++mains; }, .onEnd = [] {}, .onHint = [] {}, .onSkip = [] {}};
    }
};

TEST_F(PanelTest, WithoutHintsTheEndButtonStandsAloneAndFinishedHasNoHint) {
    for (const bool arabic : {false, true}) {
        PanelActions noHint = all();
        // An empty callback is how a caller says there are no hints; the button is then hidden,
        // not disabled.
        noHint.onHint = {};
        build(arabic, noHint);
        EXPECT_FALSE(panel->controls()->hintButton()->isVisible()) << arabic;
        EXPECT_TRUE(panel->controls()->endButton()->isVisible()) << arabic;

        build(arabic, all());
        EXPECT_TRUE(panel->controls()->hintButton()->isVisible()) << arabic;
        EXPECT_EQ(panel->controls()->mainButton()->text(), arabic ? u"ابدأ"_s : u"Start"_s);
        (void)session->finish();
        // `finish()` completes asynchronously, so the phase and the button texts are read after
        // this.
        SessionRig::settle();
        ASSERT_EQ(session->phase(), TasmeePhase::finished);
        EXPECT_FALSE(panel->controls()->hintButton()->isVisible()) << arabic;
        EXPECT_EQ(panel->controls()->endButton()->text(), arabic ? u"إغلاق"_s : u"Close"_s);
        EXPECT_EQ(panel->controls()->mainButton()->iconName(), "summarize");
    }
}

TEST_F(PanelTest, TheStatusLineFollowsThePhaseAndTheMainButtonRunsItsAction) {
    build(false, all());
    EXPECT_EQ(panel->statusRow()->statusLabel()->text(), "Tap to start and recite from memory");
    EXPECT_EQ(panel->statusRow()->statusLabel()->accessibleName(), "Tap to start and recite from memory");
    panel->controls()->mainButton()->click();
    // The click ran the supplied action and nothing else. The test therefore starts the session
    // itself to see the texts change.
    EXPECT_EQ(mains, 1);
    (void)session->start();
    SessionRig::settle();
    EXPECT_EQ(panel->statusRow()->statusLabel()->text(), "Listening");
    EXPECT_EQ(panel->controls()->mainButton()->text(), "Pause");
    EXPECT_TRUE(panel->bars()->painter().shouldRepaint(BarsPainter(&session->spectrum(), {}, {}, false)));
}

TEST_F(PanelTest, ARefusedMicrophoneShowsTheExplanationAlone) {
    build(true, all());
    // Queued before `start()`, so the capture start meets the refusal and the session ends in
    // `micDenied`.
    rig.captureStartFailures.push_back(std::make_exception_ptr(MicrophonePermissionDenied()));
    (void)session->start();
    SessionRig::settle();
    ASSERT_EQ(session->phase(), TasmeePhase::micDenied);
    EXPECT_TRUE(panel->micDenied()->isVisible());
    EXPECT_FALSE(panel->statusRow()->isVisible());
    EXPECT_EQ(panel->micDenied()->objectName(), "tasmee-mic-denied");
}

// Only the bars repaint for the spectrum.
TEST_F(PanelTest, SpectrumChangesRepaintOnlyTheBars) {
    build(false, all());
    (void)session->start();
    SessionRig::settle();
    // Flushes the paints left over from the change to listening. Otherwise they would be counted
    // as repaints of other widgets.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();

    struct PaintCounter : QObject {
        QWidget* canvas = nullptr;
        int others = 0;
        int bars = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) (o == canvas ? bars : others)++;
            // Returning false lets the event go on to its widget, so the painting itself is
            // unchanged.
            return false;
        }
    } counter;
    counter.canvas = panel->bars()->canvas();
    QList<QWidget*> all = window->findChildren<QWidget*>();
    // `findChildren` does not include the window itself, whose repaints must be counted too.
    all << window.get();
    for (QWidget* w : all) w->installEventFilter(&counter);

    for (int i = 0; i < 30; ++i) {
        TasmeeSpectrum::Bands levels{};
        // Runs from 0.05 to 0.95 and then starts again, so each step differs from the one before
        // and is a real change of the spectrum.
        levels.fill(double(i % 10) / 10.0 + 0.05);
        session->spectrum().set(levels);
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.others, 0);
    // Qt can merge several update requests into one paint, so thirty changes need not give thirty
    // paints.
    EXPECT_GE(counter.bars, 1);
}

}  // namespace
}  // namespace norvex
