/*
 * Checks the commentary card by building it from plain inputs in a window of its own and reading
 * back the widgets it shows. The inputs come from real editions, commentaries and sources, and a
 * test replaces just the part it is about, such as the body, the credits or the share callback.
 * Line counts and heights are measured at the width the card really got, so a window has to be
 * shown and settled before anything is read from it. Pictures are written only when an environment
 * variable names a folder.
 */
#include "features/tafsir/presentation/commentary_card.h"

#include "core/ui/app_theme.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/snack_bar.h"
#include "features/tafsir/presentation/kashida_text.h"
#include "tafsir_real_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using tafsir_test::commentaryOf;
using tafsir_test::editionOf;
using tafsir_test::sourceOf;

constexpr qint64 kEnglishEdition = 3;
constexpr qint64 kUrduEdition = 11;

// A card alone in a kit window, `width` wide.
struct CommentaryCardWindow {
    // The window is 32 wider than `width` because the column takes a margin of 16 on each side:
    // the default 560 makes a window of 592 and leaves 560 for the card. Fonts are registered
    // before the card exists, so its first measurements already use them.
    CommentaryCardWindow(CommentaryCardInputs inputs, bool arabic, int width = 560,
                         ThemeModeId mode = ThemeModeId::light) {
        tafsir_test::registerFonts();
        window = test::kitWindow({.arabic = arabic, .mode = mode, .size = {width + 32, 1600}});
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(16, 16, 16, 16);
        card = new CommentaryCard(std::move(inputs), window.get());
        column->addWidget(card);
        // The stretch takes the spare height of the 1600 high window, so the card keeps its own
        // height and the height checks mean something.
        column->addStretch(1);
        window->show();
        settle();
    }
    void settle() {
        // Handling one round of events can post further ones, for instance a new layout after a
        // resize, so a single pass may stop halfway.
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
    int textWidth() const { return card->body()->width(); }
    std::unique_ptr<QWidget> window;
    // Owned by the window as its child, so it is valid just as long as this struct keeps the
    // window.
    CommentaryCard* card = nullptr;
};

CommentaryCardInputs commentaryInputsFor(qint64 edition, qint64 surah, qint64 ayah,
                                         CommentaryTextSettings settings = {}) {
    // `share` is left unset here; a test that wants to see the shared text puts in its own
    // callback.
    return {.edition = editionOf(edition),
            .commentary = commentaryOf(edition, surah, ayah),
            .credits = sourceOf(edition),
            .settings = settings};
}

// Saves a picture of `w` when NORVEX_SCREENSHOT_DIR names a folder.
void keepCardPicture(QWidget& w, const QString& name) {
    const QString folder = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The longest prefix of whole words of `text` that takes at most `lines` lines in the card.
QString wordsFilling(const QString& text, int lines, bool arabic) {
    const QStringList words = tafsir_test::wordsOf(text);
    QString best;
    // Every prefix gets a fresh card, so the count comes from the same layout the tests look at
    // and not from an estimate. The search stops at the first prefix that needs more than `lines`
    // lines and returns the one before it, which is empty if the first word alone is already too
    // much.
    for (int n = 1; n <= words.size(); ++n) {
        CommentaryCardInputs inputs = commentaryInputsFor(kUrduEdition, 2, 282);
        inputs.commentary.body = words.mid(0, n).join(QLatin1Char(' '));
        CommentaryCardWindow shown(inputs, arabic);
        if (shown.card->body()->text()->lineCount(shown.textWidth()) > lines) break;
        best = inputs.commentary.body;
    }
    return best;
}

TEST(CommentaryCardFold, MoreThanEightLinesFoldToTheirMeasuredHeightWithReadMore) {
    struct Case {
        bool arabic;
        bool kashida;
        QString readMore, showLess;
    };
    const QList<Case> cases{
        {false, false, QStringLiteral("Read more"), QStringLiteral("Show less")},
        {true, false, QStringLiteral("اقرأ المزيد"), QStringLiteral("عرض أقل")},
        {true, true, QStringLiteral("اقرأ المزيد"), QStringLiteral("عرض أقل")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 kashida %2").arg(c.arabic ? "ar" : "en").arg(c.kashida).toStdString());
        CommentaryCardWindow shown(commentaryInputsFor(kUrduEdition, 2, 282, {.kashida = c.kashida}), c.arabic);
        FoldedBody* body = shown.card->body();
        RunText* text = body->text();
        EXPECT_EQ(qobject_cast<KashidaText*>(text) != nullptr, c.kashida);
        const int w = shown.textWidth();
        // The rest of the case needs a text that really folds, so a shorter one has to stop the
        // test here.
        ASSERT_GT(text->lineCount(w), 8);
        KitButton* toggle = body->toggle();
        EXPECT_TRUE(toggle->isVisible());
        EXPECT_EQ(toggle->text(), c.readMore);
        EXPECT_GE(toggle->height(), 48);
        // The visible box is exactly the first eight lines as drawn.
        const QWidget* box = text->parentWidget();
        // The measured height can be fractional while a widget's height is whole, so it is rounded
        // up: 288.2 would need a box of 289, and 288 would cut into the eighth line.
        EXPECT_EQ(box->height(), int(std::ceil(text->heightOfLines(w, 8))));
        EXPECT_LT(box->height(), text->height());
        keepCardPicture(
            *shown.window,
            QStringLiteral("commentary-folded-%1%2").arg(c.arabic ? "ar" : "en", c.kashida ? "-kashida" : ""));

        toggle->click();
        shown.settle();
        EXPECT_EQ(toggle->text(), c.showLess);
        EXPECT_EQ(box->height(), text->height());
        // Unfolded, the body is the text and the button with no gap between them, so any spacing
        // added to its layout shows up here.
        EXPECT_EQ(body->height(), text->height() + toggle->height());
        keepCardPicture(
            *shown.window,
            QStringLiteral("commentary-expanded-%1%2").arg(c.arabic ? "ar" : "en", c.kashida ? "-kashida" : ""));
        toggle->click();
        shown.settle();
        EXPECT_EQ(toggle->text(), c.readMore);
    }

    // Eight lines exactly, and fewer: the whole text and no button.
    const QString eight = wordsFilling(commentaryOf(kUrduEdition, 2, 282).body, 8, true);
    for (const QString& text : {eight, commentaryOf(kUrduEdition, 2, 1).body}) {
        CommentaryCardInputs inputs = commentaryInputsFor(kUrduEdition, 2, 282);
        inputs.commentary.body = text;
        CommentaryCardWindow shown(inputs, true);
        RunText* view = shown.card->body()->text();
        EXPECT_LE(view->lineCount(shown.textWidth()), 8);
        EXPECT_FALSE(shown.card->body()->toggle()->isVisible());
        // Equal heights show that the hidden button leaves no empty strip under the text.
        EXPECT_EQ(shown.card->body()->height(), view->height());
    }
    CommentaryCardInputs inputs = commentaryInputsFor(kUrduEdition, 2, 282);
    inputs.commentary.body = eight;
    CommentaryCardWindow shown(inputs, true);
    // The loop above accepts fewer than eight lines, so this makes sure the boundary text sits
    // exactly on the limit.
    EXPECT_EQ(shown.card->body()->text()->lineCount(shown.textWidth()), 8);
}

TEST(CommentaryCardStyle, TheEditionsDirectionAndTheSettingsChooseFamilySizeAndKashida) {
    const CommentaryEditionRow english = editionOf(kEnglishEdition);
    const CommentaryEditionRow urdu = editionOf(kUrduEdition);
    const QString plex = fontfamily::ibmPlexSans;
    const QString naskh = fontfamily::mushafNaskh;
    struct Case {
        const char* name;
        CommentaryEditionRow edition;
        CommentaryTextSettings settings;
        CommentaryTextStyle style;
        bool kashida;
    };
    // The sizes are a base times the scale: 16 × 1.25 = 20 for the left-to-right edition and 19 ×
    // 1.5 = 28.5 for the right-to-left one. Line height follows the edition's direction, 1.6 or
    // 1.9, and stays the same when the interface font is chosen. The first case asks for kashida
    // and doesn't get it, because the edition runs left to right.
    const QList<Case> cases{
        {"left to right, kashida on",
         english,
         {.scale = 1.25, .kashida = true},
         {{plex}, 20, 1.6, Qt::LeftToRight},
         false},
        {"right to left naskh", urdu, {.scale = 1.5}, {{naskh}, 28.5, 1.9, Qt::RightToLeft}, false},
        {"right to left with kashida", urdu, {.kashida = true}, {{naskh}, 19, 1.9, Qt::RightToLeft}, true},
        {"interface font plex",
         urdu,
         {.font = TafsirFont::interface, .uiFont = UiFont::plex},
         {{uiFontFamily(UiFont::plex)}, 19, 1.9, Qt::RightToLeft},
         false},
        {"interface font kfgqpc",
         urdu,
         {.font = TafsirFont::interface, .uiFont = UiFont::kfgqpcAn},
         {{uiFontFamily(UiFont::kfgqpcAn)}, 19, 1.9, Qt::RightToLeft},
         false},
        {"interface font changa",
         urdu,
         {.font = TafsirFont::interface, .uiFont = UiFont::changa},
         {{uiFontFamily(UiFont::changa)}, 19, 1.9, Qt::RightToLeft},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commentaryTextStyle(c.edition, c.settings), c.style);
        EXPECT_EQ(usesKashida(c.edition, c.settings), c.kashida);
        // The card draws its body in that style.
        CommentaryCardWindow shown(
            {.edition = c.edition, .commentary = commentaryOf(c.edition.sourceId, 2, 255), .settings = c.settings},
            false);
        RunText* text = shown.card->body()->text();
        ASSERT_FALSE(text->spec().paragraphs.isEmpty());
        const RunFormat& format = text->spec().paragraphs.first().first().format;
        EXPECT_EQ(format.families, c.style.families);
        EXPECT_DOUBLE_EQ(format.size, c.style.size);
        EXPECT_DOUBLE_EQ(text->spec().lineHeight, c.style.lineHeight);
        EXPECT_EQ(text->spec().direction, c.style.direction);
        EXPECT_EQ(qobject_cast<KashidaText*>(text) != nullptr, c.kashida);
        // The kashida view draws tatweels that the stored text doesn't have, so it offers no
        // selection; the plain view does.
        EXPECT_EQ(text->spec().selectable, !c.kashida);
    }

    // An edition is left to right only for "ltr".
    CommentaryEditionRow odd = english;
    odd.direction = QStringLiteral("LTR");
    // The comparison minds the case, so the capital spelling is not accepted and the style falls
    // back to right to left.
    EXPECT_FALSE(isLeftToRightEdition(odd));
    EXPECT_EQ(commentaryTextStyle(odd, {}).direction, Qt::RightToLeft);
}

TEST(CommentaryCardCredits, TheCreditLineAndTheSharedText) {
    const SourceRow real = sourceOf(kUrduEdition);
    ASSERT_TRUE(real.version.has_value());
    // The first case expects the attribution alone, which holds only while the version already
    // stands inside it.
    ASSERT_TRUE(real.attribution.contains(*real.version)) << "the built sources name their version";
    SourceRow unversioned = real;
    unversioned.version.reset();
    // This version does not occur in the attribution, so the credit line has to add it at the end.
    // Without any version the line ends in the retrieval date instead.
    SourceRow apart = real;
    apart.version = QStringLiteral("7.7.7");
    struct Case {
        const char* name;
        std::optional<SourceRow> credits;
        bool arabic;
        std::optional<QString> line;
    };
    const QList<Case> cases{
        {"version inside the attribution", real, false, real.attribution},
        {"version apart", apart, false, real.attribution + QStringLiteral(" · Version 7.7.7")},
        {"version apart, Arabic", apart, true, real.attribution + QStringLiteral(" · الإصدار 7.7.7")},
        {"no version", unversioned, false, real.attribution + QStringLiteral(" · Copy of ") + real.retrievedAt},
        {"no version, Arabic", unversioned, true, real.attribution + QStringLiteral(" · نسخة ") + real.retrievedAt},
        {"no credits", std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(creditLine(c.credits, c.arabic), c.line);
        QStringList shared;
        CommentaryCardInputs inputs = commentaryInputsFor(kUrduEdition, 2, 255);
        inputs.credits = c.credits;
        // The callback records the text and returns a default-constructed future, which counts as
        // finished, so nothing stays pending. It holds `shared` by reference, which works because
        // the list is declared before the card's window and so outlives it.
        inputs.share = [&shared](const QString& text) {
            shared << text;
            return QFuture<void>();
        };
        CommentaryCardWindow shown(inputs, c.arabic);
        // With no credits the cast gives null, which becomes an empty optional and matches the
        // case's missing line.
        const auto* meta = qobject_cast<MetaText*>(shown.card->credit());
        EXPECT_EQ(meta ? std::optional<QString>(meta->text()) : std::nullopt, c.line);
        if (meta) {
            // The credit keeps this direction in the English interface too.
            EXPECT_EQ(meta->layoutDirection(), Qt::RightToLeft);
        }
        // A click runs its handlers before it returns, so the list can be read without settling.
        shown.card->shareButton()->click();
        const CommentaryEditionRow& e = inputs.edition;
        // The shared text is the body, a blank line, the edition's name in the interface language
        // and then the credit line on its own line. Without credits it ends at the name, with no
        // line break after it.
        QString expected = inputs.commentary.body + QStringLiteral("\n\n") + (c.arabic ? e.nameAr : e.nameEn);
        if (c.line) expected += QStringLiteral("\n") + *c.line;
        EXPECT_EQ(shared, QStringList{expected});
    }
}

TEST(CommentaryCardCopy, CopyTakesTheStoredTextAndConfirmsOnlyOnScreen) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        // Kashida is on so that the drawn text differs from the stored one; copying what is drawn
        // would bring tatweels along and fail the comparison.
        CommentaryCardWindow shown(commentaryInputsFor(kUrduEdition, 2, 255, {.kashida = true}), arabic);
        ASSERT_NE(qobject_cast<KashidaText*>(shown.card->body()->text()), nullptr);
        // Overwrites what the previous language copied, so the second round can't pass on old
        // text.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        shown.card->copyButton()->click();
        shown.settle();
        EXPECT_EQ(QApplication::clipboard()->text(), commentaryOf(kUrduEdition, 2, 255).body);
        const SnackBar* bar = shown.window->findChild<SnackBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->message(), arabic ? QStringLiteral("تم النسخ") : QStringLiteral("Copied"));
    }
    // A new window, so the search for a snack bar can't meet one left by the loop.
    CommentaryCardWindow shown(commentaryInputsFor(kUrduEdition, 2, 255), false);
    shown.card->hide();
    shown.card->copyText();
    shown.settle();
    EXPECT_EQ(QApplication::clipboard()->text(), commentaryOf(kUrduEdition, 2, 255).body);
    EXPECT_EQ(shown.window->findChild<SnackBar*>(), nullptr);
}

TEST(CommentaryCardPictures, KashidaOffAndOnSideBySideInBothLanguagesAndModes) {
    if (qEnvironmentVariable("NORVEX_SCREENSHOT_DIR").isEmpty()) GTEST_SKIP() << "pictures only when asked for";
    for (const bool arabic : {false, true})
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
            tafsir_test::registerFonts();
            auto window = test::kitWindow({.arabic = arabic, .mode = mode, .size = {1000, 900}});
            auto* row = new QHBoxLayout(window.get());
            for (const bool kashida : {false, true}) {
                CommentaryCardInputs inputs = commentaryInputsFor(kUrduEdition, 2, 255, {.kashida = kashida});
                inputs.commentary.footnotes = QStringLiteral("<b>") + commentaryOf(kUrduEdition, 2, 1).body;
                // Equal stretch gives both cards the same width, so their line breaks can be
                // compared, and the top alignment lets each keep its own height.
                row->addWidget(new CommentaryCard(inputs, window.get()), 1, Qt::AlignTop);
            }
            window->show();
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            // The cards are laid out once before their toggles are clicked, and the second round
            // of events lets the new heights settle before the picture is taken.
            for (CommentaryCard* card : window->findChildren<CommentaryCard*>()) card->body()->toggle()->click();
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            keepCardPicture(*window,
                            QStringLiteral("commentary-kashida-%1-%2").arg(arabic ? "ar" : "en", toName(mode)));
        }
}

}  // namespace
}  // namespace norvex
