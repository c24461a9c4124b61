/*
 * Puts one bound commentary card in a harness window and changes the settings behind it through
 * the settings controller, not through the card. Each change is awaited and then settled before
 * the card is read, so that whatever the change set off has been handled. Sharing comes last and
 * is checked through the clipboard.
 */
#include "features/tafsir/presentation/commentary_card_binding.h"

#include "core/ui/app_theme.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/run_text.h"
#include "features/audio/presentation/player_views_harness.h"
#include "features/tafsir/presentation/kashida_text.h"
#include "tafsir_real_text.h"

#include <QApplication>
#include <QClipboard>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// The settings sheet's changes reach an open card at once: kashida, size and font, and the card's
// fold stays as the reader left it.
TEST(BoundCommentaryCard, FollowsTheCommentarySettingsAndSharesThroughTheProgram) {
    audio_test::ViewHarness h(true);
    tafsir_test::registerFonts();
    auto* column = new QVBoxLayout(h.window.get());
    CommentaryCard* card =
        boundCommentaryCard(h.container(), tafsir_test::editionOf(11), tafsir_test::commentaryOf(11, 2, 282),
                            tafsir_test::sourceOf(11), h.window.get());
    column->addWidget(card);
    h.settle();
    SettingsController& settings = h.container().read(settingsProvider);
    EXPECT_EQ(qobject_cast<KashidaText*>(card->body()->text()), nullptr);
    card->body()->toggle()->click();
    ASSERT_TRUE(card->body()->expanded());

    testing::await(settings.setTafsirKashida(true));
    h.settle();
    // The body's text is now an object of another class, so the text widget itself was replaced.
    // Fetch it from the body again after a settings change instead of keeping the pointer.
    EXPECT_NE(qobject_cast<KashidaText*>(card->body()->text()), nullptr);
    EXPECT_TRUE(card->body()->expanded());

    testing::await(settings.setTafsirFontScale(1.5));
    testing::await(settings.setTafsirFont(TafsirFont::interface));
    h.settle();
    const RunFormat& format = card->body()->text()->spec().paragraphs.first().first().format;
    // The base size of 19 times the scale of 1.5 gives 28.5.
    EXPECT_DOUBLE_EQ(format.size, 19 * 1.5);
    EXPECT_EQ(format.families, QStringList{uiFontFamily(settings.state().uiFont)});

    QApplication::clipboard()->setText(QStringLiteral("before"));
    card->shareButton()->click();
    h.settle();
    // Only the start is compared, since a credit line may follow the edition's name.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        tafsir_test::commentaryOf(11, 2, 282).body + QStringLiteral("\n\n") + tafsir_test::editionOf(11).nameAr));
}

}  // namespace
}  // namespace norvex
