/*
 * Shows the current reciter, lets another be picked and starts the download of the whole mushaf.
 * Both reciter providers lead to readReciters(), which stores what has arrived and asks for a
 * rebuild if something on show changed; the download provider leads to onAudioChanged(), which
 * rewrites a single line where that is enough. buildFields() turns the stored values into widgets
 * and keeps in view_ what they were drawn from, for later changes to be compared with. Picking a
 * reciter writes the setting and leaves the stored reciter alone.
 */
#include "features/onboarding/presentation/reciter_step.h"

#include "core/async/ready_value.h"
#include "core/async/when_finished.h"
#include "core/router/router_providers.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/accent_icon.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/theme.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "features/onboarding/presentation/edition_reciter_texts.h"
#include "features/onboarding/presentation/onboarding_paragraph.h"
#include "features/onboarding/presentation/onboarding_texts.h"
#include "features/onboarding/presentation/onboarding_writes.h"
#include "features/onboarding/presentation/reciter_list.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {

OnboardingReciterScreen::OnboardingReciterScreen(ProviderContainer& container, QWidget* parent)
    : OnboardingStepScreen(container, OnboardingStep::reciter, parent) {
    current_ = container_.listen(currentReciterProvider, this, [this] { readReciters(); });
    all_ = container_.listen(recitersProvider, this, [this] { readReciters(); });
    try {
        audio_ = container_.listen(fullMushafAudioProvider, this, [this] { onAudioChanged(); });
    } catch (...) {
        // Without the recitation downloads (a container that has none) the step still leads on;
        // the offer to download stays, and its press is logged.
        logStepFailure(QStringLiteral("following the whole-mushaf download"), std::current_exception());
    }
    // Takes up the values that are there already and starts waiting for those that are not, so
    // that view_ below begins from real data where there is some.
    readReciters();
    view_ = reciterStepView(reciter_, audioState());
}

std::optional<FullMushafAudio> OnboardingReciterScreen::audioState() const {
    // The subscription is not active if following the download threw in the constructor. The
    // provider is then not read again, and the view is made without a download state.
    if (!audio_.active()) return std::nullopt;
    return container_.read(fullMushafAudioProvider).state();
}

void OnboardingReciterScreen::readReciters() {
    // Two absences are folded into one here: the value may not have arrived, or it may have
    // arrived and hold no reciter. Both end as an empty `reciter`, and the card is left out.
    const QFuture<std::optional<ReciterRow>> current = container_.read(currentReciterProvider);
    const QFuture<QList<ReciterRow>> all = container_.read(recitersProvider);
    // Nothing while loading, and nothing after a failure.
    std::optional<ReciterRow> reciter = readyValue(current).value_or(std::nullopt);
    QList<ReciterRow> reciters = readyValue(all).value_or(QList<ReciterRow>{});
    // Whatever is still loading runs this method again once it finishes. The two are waited for
    // separately, so the reciter's card can appear while the list is still on its way.
    if (!current.isFinished()) whenFinished(current, this, [this](const auto&) { readReciters(); });
    if (!all.isFinished()) whenFinished(all, this, [this](const auto&) { readReciters(); });
    // Compared before the moves below overwrite the old values. A changed list counts only while
    // it is on show; with the list closed it is stored without a rebuild and used when the list is
    // opened.
    const bool changed = reciter != reciter_ || (showList_ && reciters != reciters_);
    reciter_ = std::move(reciter);
    reciters_ = std::move(reciters);
    if (changed) requestRebuild();
}

void OnboardingReciterScreen::onAudioChanged() {
    const ReciterStepView next = reciterStepView(reciter_, audioState());
    if (next == view_) return;
    // Only the count moved: the line follows in place (no rebuild, which would scroll the
    // step back to its top).
    if (next.reciter == view_.reciter && next.following == view_.following && line_) {
        // Moved along with the line, so that the next notification is compared with what is on the
        // screen now and not with the state at the last build.
        view_ = next;
        line_->setText(reciterCardLine(AppLocalizations::of(*this), view_));
        return;
    }
    // view_ is left as it is here, because buildFields() works it out afresh.
    requestRebuild();
}

void OnboardingReciterScreen::choose(qint64 reciterId) {
    // The list as it is now: an id that has left it meanwhile does nothing.
    const std::optional<ReciterChoice> choice =
        reciterChoiceOf(readyValue(container_.read(recitersProvider)).value_or(QList<ReciterRow>{}), reciterId);
    if (!choice) return;
    SettingsController& settings = container_.read(settingsProvider);
    // Capturing locals by reference works because writeStepChoice() calls the lambda before it
    // returns and does not keep it. The riwaya goes into the same write as the id, both taken from
    // one choice.
    writeStepChoice("the reciter", [&] { return settings.setReciter(choice->reciterId, choice->riwaya); });
}

void OnboardingReciterScreen::startDownload() {
    if (!reciter_) return;
    // A failed start is logged and goes no further, so the step still moves on when the primary
    // button calls next() right after this.
    try {
        container_.read(fullMushafAudioProvider)
            .start(*reciter_, fullMushafDownloadTitle(AppLocalizations::of(*this), *reciter_));
    } catch (...) {
        logStepFailure(QStringLiteral("starting the whole-mushaf download"), std::current_exception());
    }
}

void OnboardingReciterScreen::next() {
    container_.read(appRouterProvider)->go(onboardingRoute(OnboardingStep::prayer));
}

OnboardingFrameFields OnboardingReciterScreen::buildFields() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Worked out before any widget is made: the card, its line, the selected row and the buttons
    // below all depend on this one value, so they agree with each other.
    view_ = reciterStepView(reciter_, audioState());
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // 1. The reciter.
    card_ = nullptr;
    // Cleared because a QPointer becomes null only when its widget is destroyed, and the line of
    // the former body may still exist. Without a reciter it stays null, which sends
    // onAudioChanged() to a rebuild instead of to a line that is no longer shown.
    line_ = nullptr;
    if (view_.reciter) {
        const ReciterRow& reciter = *view_.reciter;
        auto* card = new OnboardingCard;
        card->setObjectName(QStringLiteral("onboarding-reciter-card"));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(14);
        row->addWidget(new ReciterAvatar(reciter.id, l10n.isArabicLocale() ? reciter.nameAr : reciter.nameEn, 56), 0,
                       Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto* title = new KitLabel(reciterTitle(l10n, reciter), [](const Theme& t) {
            return t.text.titleMedium.withSize(18).withWeight(700).withColour(UiLook::of(t).ink);
        });
        title->setObjectName(QStringLiteral("onboarding-reciter-title"));
        title->setWordWrap(true);
        texts->addWidget(title);
        line_ = new KitLabel(reciterCardLine(l10n, view_), [](const Theme& t) {
            return t.text.bodySmall.withSize(13).withColour(UiLook::of(t).muted);
        });
        line_->setObjectName(QStringLiteral("onboarding-reciter-line"));
        line_->setWordWrap(true);
        texts->addWidget(line_);
        row->addLayout(texts, 1);
        card_ = card;
        column->addWidget(card);
    }

    // 2. Listening online.
    auto* online = new QHBoxLayout;
    online->setContentsMargins(4, 0, 4, 0);
    online->setSpacing(10);
    // The broadcast icon in the look's secondary colour.
    online->addWidget(
        new AccentIcon(QStringLiteral("cell_tower"), 18, [](const Theme& t) { return UiLook::of(t).goldText; }), 0,
        Qt::AlignTop);
    online->addWidget(new OnboardingParagraph(l10n.pick(edition_reciter_texts::listenOnline), 1.5,
                                              [](const Theme& t) {
                                                  return t.text.bodyMedium.withSize(13).withColour(UiLook::of(t).muted);
                                              }),
                      1);
    column->addLayout(online);

    // 3. Another reciter: the button, replaced by the list once pressed.
    other_ = nullptr;
    list_ = nullptr;
    if (!showList_) {
        other_ = new KitButton(ButtonKind::outlined, l10n.pick(edition_reciter_texts::otherReciter));
        other_->setObjectName(QStringLiteral("onboarding-other-reciter"));
        other_->setIconName(QStringLiteral("people_outline"));
        connect(other_, &QAbstractButton::clicked, this, [this] {
            // Nothing in this class sets it back, so the list stays open through later rebuilds,
            // such as the one after another reciter is chosen.
            showList_ = true;
            requestRebuild();
        });
        column->addWidget(other_, 0, Qt::AlignHCenter);
    } else {
        // The list takes its reciters and selection as they are now and does not follow them; when
        // either changes, readReciters() asks for a rebuild, which makes a new list.
        list_ = new ReciterList(reciters_, view_.reciter ? std::optional(view_.reciter->id) : std::nullopt, l10n,
                                lookOf(this).ink);
        connect(list_, &ReciterList::chosen, this, [this](qint64 id) { choose(id); });
        column->addWidget(list_);
    }

    OnboardingFrameFields fields{.step = OnboardingStep::reciter,
                                 .title = l10n.pick(onboarding_texts::reciterTitle),
                                 .body = body,
                                 .nextLabel = reciterNextLabel(l10n, view_)};
    // The primary button starts a download only for a known reciter whose download is not followed
    // yet. Coming back to the step while it is followed, or having no reciter, makes the same
    // button just move on.
    if (view_.reciter && !view_.following) {
        fields.onNext = [this] {
            startDownload();
            next();
        };
    } else {
        fields.onNext = [this] { next(); };
    }
    // Skip moves on without a download. With a reciter not yet followed that differs from the
    // primary button, which starts one first; once the download is followed both would do the
    // same, so Skip is left out.
    if (!view_.following)
        fields.secondaryAction = OnboardingAction{.label = l10n.pick(edition_reciter_texts::skip),
                                                  .run = [this] { next(); },
                                                  .key = QStringLiteral("onboarding-skip-step")};
    return fields;
}

}  // namespace norvex
