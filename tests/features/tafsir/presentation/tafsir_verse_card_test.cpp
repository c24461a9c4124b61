/*
 * Presses the buttons of the verse card in a real window and checks what it asks of the player and
 * how it draws itself. What the card sends is read back from player().plays, and what the player
 * is doing is put in by hand through showHolding, so the two directions are tested apart. The
 * verses come from the built content database; the narration data, null for a Hafs edition, enters
 * as a provider override before the card is made. Events are run after a press or a change of
 * state, before its effect is read.
 */
#include "features/tafsir/presentation/tafsir_verse_card.h"

#include "core/async/future_utils.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/run_text.h"
#include "core/ui/norvex_tokens.h"
#include "features/audio/presentation/player_views_harness.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"
#include "features/tafsir/presentation/verse_card_rules.h"
#include "fixtures/mushaf/riwaya_pack.h"
#include "tafsir_real_text.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using audio_test::HarnessOptions;
using audio_test::ViewHarness;

// Parses the pack fixture's riwaya document from its dumped JSON text; the second document is
// optional and is left out here.
RiwayaDataPtr riwayaFixture() {
    return std::make_shared<const RiwayaData>(
        RiwayaData::fromDocuments(dumpJson(testing::RiwayaPackFixture().riwaya, false), std::nullopt));
}

// The card for a verse of the recitation fixture in a window of the language, over a recording
// player; `riwaya` stands for the open edition's narration data (none: a Hafs edition).
struct VerseCardHarness : ViewHarness {
    // Reduced motion is on unless a test asks otherwise, and it is set on the window before the
    // card is made, so the card starts out under it.
    VerseCardHarness(bool arabic, RiwayaDataPtr riwaya, qint64 surah, qint64 ayah, bool reduce = true)
        : ViewHarness(arabic, optionsFor(riwaya)) {
        tafsir_test::registerFonts();
        ThemeScope::setReduceMotion(window.get(), reduce);
        auto* column = new QVBoxLayout(window.get());
        AyahRow verse = tafsir_test::verseOf(surah, ayah);
        card = new TafsirVerseCard(container(), verse, window.get());
        column->addWidget(card);
        column->addStretch(1);
        settle();
    }
    VerseCardHarness(bool arabic, HarnessOptions options, qint64 surah, qint64 ayah)
        : ViewHarness(arabic, std::move(options)) {
        tafsir_test::registerFonts();
        auto* column = new QVBoxLayout(window.get());
        card = new TafsirVerseCard(container(), tafsir_test::verseOf(surah, ayah), window.get());
        column->addWidget(card);
        column->addStretch(1);
        settle();
    }
    static HarnessOptions optionsFor(RiwayaDataPtr riwaya) {
        HarnessOptions options;
        // The future is already finished, so the card has no load to wait for. A null riwaya is
        // wrapped the same way: the provider then answers that there is no narration data, rather
        // than staying unanswered.
        options.more.push_back(overrideValue(riwayaDataProvider, readyFuture(riwaya)));
        return options;
    }
    // The player shown holding (surah, ayah) alone.
    void showHolding(qint64 surah, qint64 ayah, bool playing, std::optional<qint64> word = std::nullopt) {
        // From and to are both this verse, which is what holding it alone means. The getters
        // capture by value, since they may be called after this function has returned.
        player().show({.active = true,
                       .playing = playing,
                       .loading = false,
                       .surah = surah,
                       .word = [word] { return word; },
                       .rangeFrom = [ayah] { return std::optional<qint64>(ayah); },
                       .rangeTo = [ayah] { return std::optional<qint64>(ayah); }});
        settle();
    }
    // Owned by the window, which is its parent.
    TafsirVerseCard* card = nullptr;
};

// Two verse counts meet here: the heading keeps the Hafs number 2, while the player is sent, and
// matched against, the narration's number 1.
TEST(TafsirVerseCard, ARiwayaEditionPlaysTheNarrationsVerseAndReadsPauseWhileItPlays) {
    struct Case {
        bool arabic;
        QString play, pause, heading;
    };
    const QList<Case> cases{
        {false, QStringLiteral("Play this verse"), QStringLiteral("Pause"), QStringLiteral(" · Verse 2")},
        {true, QStringLiteral("استمع للآية"), QStringLiteral("إيقاف مؤقت"), QStringLiteral(" · الآية ٢")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arabic ? "ar" : "en");
        // Hafs 1:2 is verse 1 of the narration's count.
        VerseCardHarness h(c.arabic, riwayaFixture(), 1, 2);
        KitButton* play = h.card->playButton();
        EXPECT_EQ(play->text(), c.play);
        EXPECT_TRUE(h.card->heading()->text().endsWith(c.heading)) << h.card->heading()->text().toStdString();
        play->click();
        h.settle();
        ASSERT_EQ(h.player().plays.size(), 1);
        const auto& sent = h.player().plays.last();
        EXPECT_EQ(sent.surah, 1);
        EXPECT_EQ(sent.request.from, 1);
        EXPECT_EQ(sent.request.to, 1);
        EXPECT_EQ(sent.request.repeat, 1);
        EXPECT_EQ(sent.request.verseRepeat, 1);

        // Verse 1 of the narration with word 2 being read: the button turns to pause and the bar
        // stands at 2 over the verse's word count, taken without the verse-number marker.
        h.showHolding(1, 1, true, 2);
        EXPECT_EQ(play->text(), c.pause);
        EXPECT_TRUE(h.card->progress()->isVisible());
        EXPECT_DOUBLE_EQ(h.card->progress()->value(),
                         2.0 / verseWordCount(tafsir_test::verseOf(1, 2).textWithoutMarker()));
        ViewHarness::keep(*h.window, QStringLiteral("tafsir-verse-playing-%1").arg(c.arabic ? "ar" : "en"));
        // A press now pauses: nothing new is played.
        play->click();
        h.settle();
        EXPECT_EQ(h.player().plays.size(), 1);
        // The Hafs numbering is not the narration's: the verse 1:2 held alone is not this card's.
        h.showHolding(1, 2, true);
        EXPECT_EQ(play->text(), c.play);
    }
}

// Without narration data the Hafs number goes out unchanged, so 2:3 is sent as from 3. In a
// request, repeat 0 means without end and 1 means once.
TEST(TafsirVerseCard, RepeatPlaysWithoutEndAndTurningItOffWhilePlayingRestartsOnce) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        VerseCardHarness h(arabic, nullptr, 2, 3);
        KitButton* repeat = h.card->repeatButton();
        EXPECT_EQ(repeat->text(), arabic ? QStringLiteral("كرّر الآية") : QStringLiteral("Repeat verse"));
        repeat->click();
        h.settle();
        EXPECT_TRUE(h.card->repeat());
        EXPECT_TRUE(repeat->isChecked());
        EXPECT_EQ(repeat->iconName(), QStringLiteral("repeat_on"));
        EXPECT_TRUE(h.player().plays.isEmpty()) << "nothing was playing";
        h.card->playButton()->click();
        h.settle();
        ASSERT_EQ(h.player().plays.size(), 1);
        EXPECT_EQ(h.player().plays.last().request.repeat, 0);

        // With the verse playing, turning repeat off has to replace the endless request, so a
        // second play goes out with repeat 1. Earlier, with nothing playing, the same button sent
        // no request.
        h.showHolding(2, 3, true);
        repeat->click();
        h.settle();
        EXPECT_FALSE(repeat->isChecked());
        ASSERT_EQ(h.player().plays.size(), 2);
        EXPECT_EQ(h.player().plays.last().surah, 2);
        EXPECT_EQ(h.player().plays.last().request.from, 3);
        EXPECT_EQ(h.player().plays.last().request.repeat, 1);
        // Assistive technology reads the button's state here: it can still be checked, and is now
        // unchecked.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(repeat);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->state().checkable);
        EXPECT_FALSE(face->state().checked);
    }
}

TEST(TafsirVerseCard, TheWordBarFollowsTheWordsAndStaysAwayUnderReducedMotionWithoutThem) {
    struct Case {
        const char* name;
        bool reduce;
        std::optional<qint64> word;
        std::optional<double> value;  // none: no bar
    };
    // A value of -1.0 is what the bar holds while no word is known, shown when motion is allowed.
    // Word 9 lies past the end of the verse and stops the bar at 1.0.
    const QList<Case> cases{
        {"reduced motion, no word", true, std::nullopt, std::nullopt},
        {"reduced motion, a word", true, 1, 1.0 / 4},
        {"motion, no word", false, std::nullopt, -1.0},
        {"a word past the count", false, 9, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerseCardHarness h(false, nullptr, 2, 3, c.reduce);
        const int words = verseWordCount(tafsir_test::verseOf(2, 3).textWithoutMarker());
        ASSERT_GT(words, 1);
        EXPECT_FALSE(h.card->progress()->isVisible()) << "not playing";
        h.showHolding(2, 3, true, c.word);
        EXPECT_EQ(h.card->progress()->isVisible(), c.value.has_value());
        if (c.value) {
            // For word 1 the share is worked out from the real word count, so that row does not
            // rest on its 1.0 / 4; the other rows compare the value as given.
            EXPECT_DOUBLE_EQ(h.card->progress()->value(), c.word == 1 ? 1.0 / words : *c.value);
        }
    }
}

TEST(TafsirVerseCard, TheBandsArePlainStripsUntilTheFrameImagesArrive) {
    for (const bool arabic : {false, true})
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(arabic ? "ar" : "en", toName(mode)).toStdString());
            VerseCardHarness h(arabic, nullptr, 2, 3);
            ThemeScope::install(h.window.get(),
                                appTheme(false, InterfaceStyle::handasi, mode, test::sampleStyle(), UiFont::plex));
            // A band of the test's own, which has no images until the test hands it some, so the
            // plain state can be looked at no matter when the card's bands get theirs.
            auto* band = new MosaicBand(MosaicBand::Edge::top, h.window.get());
            band->setGeometry(0, 0, 200, 22);
            band->show();
            const QColor border = NorvexTokens::of(ThemeScope::of(band)).tokens.border;
            EXPECT_EQ(band->grab().toImage().pixelColor(100, 11), border);
            // The pictures arrive in the background, so they are waited for; both bands of the
            // card then hold the very same images object.
            ASSERT_TRUE(test::waitFor([&] { return h.card->bands()[0]->images() != nullptr; }));
            EXPECT_EQ(h.card->bands()[1]->images(), h.card->bands()[0]->images());
            band->setImages(h.card->bands()[0]->images());
            EXPECT_NE(band->grab().toImage().pixelColor(100, 11), border);
            // Taken away before the window's picture is saved, or the test's own band would be in
            // it.
            delete band;
            ViewHarness::keep(*h.window,
                              QStringLiteral("tafsir-verse-idle-%1-%2").arg(arabic ? "ar" : "en", toName(mode)));
        }
}

// Without the ornament pictures (a damaged install) the card still stands: plain bands, no
// ornaments, the verse and its buttons.
TEST(TafsirVerseCard, WithoutTheFramePicturesTheBandsStayPlain) {
    const QTemporaryDir empty;
    HarnessOptions options = VerseCardHarness::optionsFor(nullptr);
    options.more.push_back(overrideValue(themeArtAssetsProvider, std::make_shared<const AssetBundle>(empty.path())));
    for (const bool arabic : {false, true}) {
        VerseCardHarness h(arabic, options, 2, 3);
        // There is no arrival to wait for here, so events run for a while, to give a load the time
        // in which it would have set images.
        testing::spinFor(100);
        for (MosaicBand* band : h.card->bands()) {
            EXPECT_EQ(band->images(), nullptr);
            EXPECT_EQ(band->grab().toImage().pixelColor(band->width() / 2, 11),
                      NorvexTokens::of(ThemeScope::of(band)).tokens.border);
        }
        EXPECT_TRUE(h.card->playButton()->isVisible());
        ViewHarness::keep(*h.window, QStringLiteral("tafsir-verse-loading-%1").arg(arabic ? "ar" : "en"));
    }
}

}  // namespace
}  // namespace norvex
