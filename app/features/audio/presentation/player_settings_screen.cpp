#include "features/audio/presentation/player_settings_screen.h"

#include "core/router/screen_registry.h"
#include "core/ui/kit/look_scaffold.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/player_options.h"
#include "features/mushaf/presentation/routed_chrome.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex {

PlayerSettingsScreen::PlayerSettingsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void PlayerSettingsScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!built_) build();
}

void PlayerSettingsScreen::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (built_ && (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange)) build();
}

void PlayerSettingsScreen::build() {
    built_ = true;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    delete scaffold_;
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(routedTopBar(l10n.pick(audio_texts::listeningSettings), container_, column));
    options_ = new PlayerOptions(container_, false);
    // A plain scroll area: the page is as tall as the window and the list scrolls inside it.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(options_);
    // setWidget turns the fill on: the look's ground shows through instead.
    options_->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    v->addWidget(scroll, 1);
    scaffold_ = new LookScaffold(column, LookScaffoldOptions{.maxWidth = 760}, &container_, this);
    layout()->addWidget(scaffold_);
}

void registerPlayerSettingsScreen() {
    if (ScreenRegistry::has(QStringLiteral("PlayerSettingsScreen"))) return;
    ScreenRegistry::add(QStringLiteral("PlayerSettingsScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new PlayerSettingsScreen(c); });
}

}  // namespace norvex
