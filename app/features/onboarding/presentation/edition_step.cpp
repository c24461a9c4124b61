/*
 * Builds the edition step of the first run and keeps it in line with the settings and the
 * installed editions. A click on a card goes to choose, which writes the setting; the subscription
 * on that setting then runs sync, which checks the right card and rewrites the download note. The
 * click handler thus leaves the note alone, and a change made elsewhere shows up by the same path.
 * buildFields must have created the cards and the note before sync has anything to update.
 */
#include "features/onboarding/presentation/edition_step.h"

#include "core/settings/settings_controller.h"
#include "core/theme/mode_tokens.h"
#include "core/ui/kit/accent_icon.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "features/mushaf/presentation/widgets/edition_badge.h"
#include "features/onboarding/presentation/edition_reciter_texts.h"
#include "features/onboarding/presentation/onboarding_paragraph.h"
#include "features/onboarding/presentation/onboarding_texts.h"
#include "features/onboarding/presentation/onboarding_writes.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {

// The order here is the order of the cards on the screen. Entries without a fourth value keep an
// empty badge.
QList<EditionCardText> editionCardTexts(const AppLocalizations& l10n) {
    namespace texts = edition_reciter_texts;
    return {{MushafEdition::madina1441, l10n.pick(texts::madina1441Title), l10n.pick(texts::madina1441Description),
             l10n.pick(texts::defaultBadge)},
            {MushafEdition::madina1405, l10n.pick(texts::madina1405Title), l10n.pick(texts::madina1405Description)},
            {MushafEdition::shamarly, l10n.pick(texts::shamarlyTitle), l10n.pick(texts::shamarlyDescription)}};
}

std::optional<QString> editionDownloadNote(const AppLocalizations& l10n, MushafEdition chosen,
                                           const QList<MushafEdition>& installed) {
    // An installed edition needs no note, so its pack size is not looked up.
    if (installed.contains(chosen)) return std::nullopt;
    // A pack of 84,600,000 bytes gives 85 here, and the note then reads "about 85 MB".
    const qint64 megabytes = wholeMegabytes(pagePackSpecOf(chosen).size);
    return l10n.pick(edition_reciter_texts::notePrefix) + QString::number(megabytes) +
           l10n.pick(edition_reciter_texts::noteSuffix);
}

EditionCard::EditionCard(ProviderContainer& container, const EditionCardText& text, QWidget* parent)
    : OnboardingRadioRow(OnboardingRowCard{.radius = 16}, parent), text_(text) {
    // The edition's name in the object name tells the cards of the group apart.
    setObjectName(QStringLiteral("onboarding-edition-") + toName(text.edition));
    // The visible title is a label inside the row; the button's own text is what Qt uses as
    // accessible name unless another one is set.
    setText(text.title);
    setAccessibleDescription(text.description);
    auto* title = new KitLabel(
        text.title, [](const Theme& t) { return t.text.bodyLarge.withWeight(600).withColour(UiLook::of(t).ink); });
    title->setWordWrap(true);
    content()->addWidget(title);
    content()->addWidget(new OnboardingParagraph(text.description, 1.5, [](const Theme& t) {
        return t.text.bodyMedium.withSize(13).withColour(tokenMuted(t));
    }));
    installBadge_ = new EditionBadge(container, text.edition, this);
    auto* badges = new QHBoxLayout;
    badges->setContentsMargins(0, 0, 0, 0);
    badges->setSpacing(10);
    badges->addWidget(installBadge_, 0, Qt::AlignVCenter);
    // Without a badge text badge_ stays null, so users of badgeLabel() must check it.
    if (text.badge) {
        badge_ = new KitLabel(*text.badge, [](const Theme& t) {
            return t.text.bodySmall.withSize(12).withWeight(600).withColour(onboardingTokens(t).control);
        });
        badge_->setObjectName(QStringLiteral("onboarding-edition-badge"));
        // Level with the installation badge's box, which stands below a space of its own.
        badge_->setContentsMargins(0, 4, 0, 0);
        badges->addWidget(badge_, 0, Qt::AlignVCenter);
    }
    // The stretch takes the spare width, which keeps the badges together at the start side.
    badges->addStretch(1);
    content()->addLayout(badges);
}

// updateGeometry tells the layout that the old size hint is out of date, so the row is measured
// again.
void EditionCard::showEvent(QShowEvent* e) {
    OnboardingRadioRow::showEvent(e);
    // The badge sized its text under the theme it was made in; placed in the step, it asks again.
    installBadge_->updateGeometry();
}

OnboardingEditionScreen::OnboardingEditionScreen(ProviderContainer& container, QWidget* parent)
    : OnboardingStepScreen(container, OnboardingStep::edition, parent) {
    // Listening to the edition alone keeps other settings changes from running sync. A call before
    // buildFields does no harm: the card list is empty and the note pointers are null.
    edition_ = container_.listenSelected(
        settingsProvider, [](const SettingsController& c) { return c.state().edition; }, this,
        std::function<void(const MushafEdition&)>([this](const MushafEdition&) { sync(); }));
    installed_ = container_.listen(installedEditionsProvider, this, [this] { sync(); });
}

// Cards that are already deleted are left out, so a position in this list need not match the one
// in cards_.
QList<EditionCard*> OnboardingEditionScreen::cards() const {
    QList<EditionCard*> out;
    for (const QPointer<EditionCard>& card : cards_)
        if (card) out.append(card);
    return out;
}

void OnboardingEditionScreen::choose(MushafEdition edition) {
    SettingsController& settings = container_.read(settingsProvider);
    // Choosing the edition that is already set writes nothing.
    if (settings.state().edition == edition) return;
    writeStepChoice("the edition", [&] { return settings.setEdition(edition); });
}

void OnboardingEditionScreen::sync() {
    const MushafEdition chosen = container_.read(settingsProvider).state().edition;
    QList<OnboardingRadioRow*> rows;
    int selected = -1;
    for (const QPointer<EditionCard>& card : cards_) {
        // The index is taken before the append, so it is the card's place in rows: madina1405, the
        // second card, gives 1. If no card matches, selected stays -1 and no row is named.
        if (card && card->edition() == chosen) selected = int(rows.size());
        // A deleted card is appended as null, which keeps the later indexes in step with cards_.
        rows.append(card);
    }
    checkOnlyRow(rows, selected);
    // The note may not be built yet or may be gone with an earlier body; the cards are handled
    // above either way.
    if (!note_ || !noteText_) return;
    const std::optional<QString> note =
        editionDownloadNote(AppLocalizations::of(*this), chosen, container_.read(installedEditionsProvider));
    // With no note the old text stays in place, unseen, because the card is hidden on the next
    // line.
    if (note) noteText_->setPlainText(*note);
    note_->setVisible(note.has_value());
}

OnboardingFrameFields OnboardingEditionScreen::buildFields() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Built under the step's theme (the badges read its tokens as they are made); the frame
    // takes the body over.
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // 1. The cards: one group, so the arrow keys move between them.
    auto* group = new QWidget(body);
    auto* groupColumn = new QVBoxLayout(group);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    groupColumn->setSpacing(10);
    // A further build starts from an empty list, so sync does not deal with cards of an earlier
    // body.
    cards_.clear();
    for (const EditionCardText& text : editionCardTexts(l10n)) {
        auto* card = new EditionCard(container_, text, group);
        // Copied out of the loop variable, because the click handler outlives the list of texts.
        const MushafEdition edition = text.edition;
        // A click on the selected card clears nothing: an exclusive group keeps it checked.
        connect(card, &QAbstractButton::clicked, this, [this, edition] { choose(edition); });
        groupColumn->addWidget(card);
        cards_.append(card);
    }
    column->addWidget(group);

    // 2. The note, while the chosen edition's pages are not on the device.
    auto* note = new OnboardingCard;
    note->setObjectName(QStringLiteral("onboarding-edition-note"));
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(14, 12, 14, 12);
    noteRow->setSpacing(10);
    // The download icon in the tokens' gold text colour.
    noteRow->addWidget(new AccentIcon(QStringLiteral("download_for_offline_outlined"), 22,
                                      [](const Theme& t) { return tokenGoldText(t); }),
                       0, Qt::AlignTop);
    // Starts empty; sync fills in the text once the chosen edition is known.
    noteText_ = new OnboardingParagraph(
        QString(), 1.6, [](const Theme& t) { return t.text.bodyMedium.withSize(13).withColour(UiLook::of(t).ink); });
    noteRow->addWidget(noteText_, 1);
    note_ = note;
    column->addWidget(note);

    // 3. The downloads centre, while some edition is not on the device (it hides itself).
    downloadAll_ = new DownloadAllButton(container_);
    column->addWidget(downloadAll_);
    // Comes after the cards and the note are stored, since sync reads them through the members. It
    // gives the first selection, note text and visibility before the frame receives the body.
    sync();

    return {.step = OnboardingStep::edition,
            .title = l10n.pick(onboarding_texts::editionTitle),
            .subtitle = l10n.pick(onboarding_texts::changeAnytime),
            .body = body};
}

}  // namespace norvex
