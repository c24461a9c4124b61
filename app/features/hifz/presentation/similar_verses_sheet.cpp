/*
 * Builds the view of passages that resemble one verse and shows it in a bottom sheet. The view
 * first lays out a title, a spinner and an empty body, then starts two independent reads: the
 * similar groups replace the spinner with cards, and the sources supply the attribution line.
 * Either may finish first, because each fills its own place in the column. Both handlers are tied
 * to the view, and the sheet function only wraps the view for scrolling and theming.
 */
#include "features/hifz/presentation/similar_verses_sheet.h"

#include "core/async/ready_value.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/ui/contrast.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/hifz/data/similar_providers.h"
#include "features/hifz/presentation/hifz_display.h"
#include "features/hifz/presentation/hifz_screen_texts.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex {

namespace {

// A passage's rounded box: the own passage in the highlight colour at 12% outlined in control,
// another on the ground outlined in the border colour.
class PassageCard : public QWidget {
public:
    PassageCard(bool own, QWidget* parent) : QWidget(parent), own_(own) {}

protected:
    // The theme is looked up at each paint, so a repaint after a theme change picks up the new
    // colours.
    void paintEvent(QPaintEvent*) override {
        const ModeTokens& t = NorvexTokens::of(ThemeScope::of(this)).tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(own_ ? t.control : t.border, 1));
        p.setBrush(own_ ? withOpacity(t.highlight, 0.12) : t.bg);
        // A pen 1 wide is centred on its path, so the box is drawn half a pixel inside. For a card
        // 100 wide the path runs from 0.5 to 99.5 and the stroke covers 0 to 100, with nothing cut
        // off at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    bool own_;
};

// Multiplies the colour's own alpha by the opacity: an alpha of 0.8 at opacity 0.5 gives 0.4.
QString colourCss(const QColor& c, double opacity) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF() * opacity);
}

}  // namespace

// The colours are written into the HTML from the parent's theme when the label is made, so a later
// theme change does not recolour an existing label.
QWidget* verseTextView(const QList<AyahRow>& verses, double opacity, QWidget* parent) {
    const ModeTokens& t = NorvexTokens::of(ThemeScope::of(parent)).tokens;
    QString html = QStringLiteral("<div dir=\"rtl\" style=\"line-height:190%;\">");
    for (const AyahRow& verse : verses) {
        const QString text = verse.displayText;
        // A negative index means the verse has no marker, and the whole text then counts as words.
        // Otherwise the text is split around that position and the character there is dropped:
        // with the marker at 10, characters 0 to 9 are the words and those from 11 on are the end.
        const qsizetype marker = verse.markerIndex();
        const QString words = marker < 0 ? text : text.left(marker);
        const QString end = marker < 0 ? QString() : text.mid(marker + 1);
        // The text is escaped because the label reads rich text. Passing both values to one arg
        // call fills them in a single pass, so a percent sign in the verse is never taken for a
        // placeholder.
        html +=
            QStringLiteral("<span style=\"color:%1\">%2 </span>").arg(colourCss(t.ink, opacity), words.toHtmlEscaped());
        if (!end.isEmpty())
            html += QStringLiteral("<span style=\"color:%1\">%2 </span>")
                        .arg(colourCss(t.marker, opacity), end.toHtmlEscaped());
    }
    html += QStringLiteral("</div>");
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("similar-verse-text"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setLayoutDirection(Qt::RightToLeft);
    // In a right-to-left widget Qt mirrors AlignRight to the left edge; AlignAbsolute keeps it on
    // the right.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    QFont font(fontfamily::uthmanicHafs);
    font.setPixelSize(21);
    label->setFont(font);
    label->setText(html);
    return label;
}

// Lays out the fixed parts first, since the handlers below use spinner_, body_ and the column as
// soon as they run.
SimilarVersesView::SimilarVersesView(ProviderContainer& container, qint64 surah, qint64 ayah, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("similar-verses"));
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 24);
    column->setSpacing(0);
    auto* title = new KitLabel(
        l10n.pick(hifz_screen_texts::similarVerses),
        [](const Theme& t) { return t.text.titleLarge.withColour(tokenInk(t)); }, this);
    title->setHeading(true);
    column->addWidget(title);
    column->addSpacing(12);
    spinner_ = new ProgressRing(this);
    column->addWidget(spinner_, 0, Qt::AlignHCenter);
    body_ = new QWidget(this);
    auto* cards = new QVBoxLayout(body_);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(0);
    column->addWidget(body_);
    // This stretch has to stay the last item of the column, because showAttribution inserts just
    // before it.
    column->addStretch(1);

    const auto groups = similarGroupsProvider(VerseKey{surah, ayah});
    // The empty callback is deliberate: the subscription only keeps the groups watched while the
    // view lives, and the result itself comes through the read below.
    keepGroups_ = container_.listen(groups, this, [] {});
    whenReady(container_.read(groups), this, [this](const QList<SimilarGroup>& found) {
        showGroups(found);
        return true;
    }) | onFailedOn(this, [this](const std::exception&) {
        // A verse that does not exist: nothing below the title.
        loading_ = false;
        spinner_->hide();
        return false;
    });
    whenReady(container_.read(sourcesProvider), this, [this](const QList<SourceRow>& sources) {
        showAttribution(sources);
        return true;
    }) | onFailedOn(this, [](const std::exception&) { return false; });
}

// Appends to the body without clearing it, so it is meant to run once per view. An empty list
// simply hides the spinner and adds no card.
void SimilarVersesView::showGroups(const QList<SimilarGroup>& groups) {
    loading_ = false;
    spinner_->hide();
    auto* cards = static_cast<QVBoxLayout*>(body_->layout());
    for (const SimilarGroup& group : groups) {
        cards->addWidget(passageCard(group.own, true));
        for (const SimilarPassage& other : group.others) cards->addWidget(passageCard(other, false));
        // Adds to the 8 that each card's wrapper leaves below itself, so groups stand 16 apart and
        // cards within a group 8.
        cards->addSpacing(8);
    }
}

// Builds one card and returns it inside a wrapper that carries the gap below. The caller must add
// the returned wrapper, not the card, to the body's layout.
QWidget* SimilarVersesView::passageCard(const SimilarPassage& passage, bool own) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const NorvexTokens& tokens = NorvexTokens::of(ThemeScope::of(this));
    // Takes the surah list as it stands now; the place text is not rebuilt if the list arrives
    // later.
    const SurahRows surahs = readyValue(container_.read(surahsProvider));
    auto* card = new PassageCard(own, body_);
    card->setObjectName(own ? QStringLiteral("similar-own") : QStringLiteral("similar-other"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(0);
    const QString place = passagePlaceText(l10n, surahs, passage.verses);
    const QString first = own ? l10n.pick(hifz_screen_texts::thisVerse) + QStringLiteral(" · ") + place : place;
    column->addWidget(new MetaText(first, tokens.tokens.goldText, 13, MetaTextOptions{.fontWeight = 700}, card));
    column->addSpacing(4);
    column->addWidget(verseTextView(passage.verses, 1.0, card));
    // Set when the likeness runs on into the following verse, which is then shown fainter, at 0.6,
    // under its own caption.
    if (passage.next) {
        column->addSpacing(4);
        column->addWidget(new MetaText(l10n.pick(hifz_screen_texts::andTheVerseAfter), tokens.tokens.muted, 12, card));
        column->addWidget(verseTextView({*passage.next}, 0.6, card));
    }
    // Holds the card, not its wrapper, in the order showGroups builds them: a group's own passage,
    // then the others.
    cards_ << card;
    // Between cards of a group.
    auto* wrap = new QWidget(body_);
    auto* pad = new QVBoxLayout(wrap);
    pad->setContentsMargins(0, 0, 0, 8);
    // Adding the card to this layout also moves it from body_ to the wrapper as its parent.
    pad->addWidget(card);
    return wrap;
}

// Shows the first source that has the expected key and a non-empty attribution, then stops. With
// no such source, attribution_ stays null.
void SimilarVersesView::showAttribution(const QList<SourceRow>& sources) {
    for (const SourceRow& source : sources) {
        if (source.key != kSimilarPassagesSourceKey || source.attribution.isEmpty()) continue;
        attribution_ = new MetaText(source.attribution, NorvexTokens::of(ThemeScope::of(this)).tokens.muted, 11, this);
        attribution_->setObjectName(QStringLiteral("similar-attribution"));
        // The index count() - 1 is the place of the closing stretch. With title, spacing, spinner,
        // body and stretch the count is 5, so the line goes in at 4, under the cards.
        static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->count() - 1, attribution_);
        return;
    }
}

// The returned future finishes when the sheet closes and drops the sheet's result.
QFuture<void> showSimilarVersesSheet(QWidget* context, ProviderContainer& container, qint64 surah, qint64 ayah,
                                     BottomSheet** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto* view = new SimilarVersesView(container, surah, ayah, context);
    // A direction set explicitly stays with the view when it is given a new parent below, whereas
    // an inherited one would follow that parent.
    view->setLayoutDirection(context->layoutDirection());
    auto* holder = new QWidget(context);
    auto* fill = new QVBoxLayout(holder);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(plainScrollArea(view, holder));
    auto* content = new LookTheme(holder, context);
    BottomSheet* shown = nullptr;
    QFuture<QVariant> closed = showBottomSheet(context, content,
                                               {.key = QStringLiteral("similar-verses-sheet"),
                                                .label = l10n.pick(hifz_screen_texts::similarVerses),
                                                .snapSizes = {0.7, 0.95},
                                                .initialSize = 0.7},
                                               &shown);
    if (opened) *opened = shown;
    return closed.then([](const QVariant&) {});
}

}  // namespace norvex
