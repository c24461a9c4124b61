/*
 * Creates a card from a provider container and keeps it in step with the settings. The settings
 * are read once for the constructor, and from then on a listener hands the selected ones to
 * setSettings(). The card owns the object that holds the subscription.
 */
#include "features/tafsir/presentation/commentary_card_binding.h"

#include "core/settings/settings_controller.h"

namespace norvex {

namespace {

// Keeps the card's settings listener for as long as the card lives.
class CardSettingsFollower : public QObject {
public:
    using QObject::QObject;
    Subscription subscription;
};

}  // namespace

// Both the first read and the listener go through here, so a field added to CommentaryTextSettings
// must be filled here too or it keeps its default.
CommentaryTextSettings commentaryTextSettingsOf(const AppSettings& settings) {
    return {.font = settings.tafsirFont,
            .scale = settings.tafsirFontScale,
            .kashida = settings.tafsirKashida,
            .uiFont = settings.uiFont};
}

CommentaryCard* boundCommentaryCard(ProviderContainer& container, const CommentaryEditionRow& edition,
                                    const CommentaryRow& commentary, const std::optional<SourceRow>& credits,
                                    QWidget* parent) {
    auto* card = new CommentaryCard({.edition = edition,
                                     .commentary = commentary,
                                     .credits = credits,
                                     .settings = commentaryTextSettingsOf(container.read(settingsProvider).state()),
                                     .share = container.read(shareTextProvider)},
                                    parent);
    // As a child of the card it is deleted with it, and its subscription too. The callback's raw
    // `card` pointer depends on that.
    auto* follower = new CardSettingsFollower(card);
    follower->subscription = container.listenSelected(
        settingsProvider, [](const SettingsController& s) { return commentaryTextSettingsOf(s.state()); }, follower,
        std::function<void(const CommentaryTextSettings&)>(
            [card](const CommentaryTextSettings& settings) { card->setSettings(settings); }));
    return card;
}

}  // namespace norvex
