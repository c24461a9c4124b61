/*
 * Shows a question card while the pages on screen, the current portion and the stored dismissal
 * together yield a key, and hides otherwise. A new portion, new pages, a changed permission and a
 * change of language or direction all end in `refresh`, which works out `key_` afresh. That key
 * decides visibility and is what gets stored when the reader answers. Both buttons store it and
 * refresh; confirming then calls the service and reports success with a snack bar.
 */
#include "features/khatma/presentation/wird_completion_banner.h"

#include "core/async/follow_future.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/data/reader_wird_provider.h"
#include "features/khatma/presentation/prompt_parts.h"
#include "features/khatma/presentation/reader_prompt_texts.h"
#include "features/khatma/services/khatma_service.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

// `wird_` is declared after the other fields, so it is destroyed before the labels, buttons and
// key that its callback touches.
WirdCompletionBanner::WirdCompletionBanner(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), wird_(container, readerWirdProvider, this, [this] { refresh(); }) {
    setObjectName(QStringLiteral("wird-completion-banner"));
    setAccessibleRole(this, QAccessible::Grouping);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(new PromptIcon(QStringLiteral("star_outline"), 22, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new PromptText(13, QFont::Bold, this);
    question_ = new PromptText(11, QFont::Normal, this);
    question_->setMuted(true);
    texts->addWidget(title_);
    texts->addWidget(question_);
    row->addLayout(texts, 1);
    later_ = new KitButton(ButtonKind::text, QString(), this);
    later_->setObjectName(QStringLiteral("wird-banner-later"));
    confirm_ = new KitButton(ButtonKind::filled, QString(), this);
    confirm_->setObjectName(QStringLiteral("wird-banner-confirm"));
    confirm_->setIconName(QStringLiteral("check"));
    row->addWidget(later_, 0, Qt::AlignVCenter);
    row->addWidget(confirm_, 0, Qt::AlignVCenter);
    connect(later_, &QAbstractButton::clicked, this, [this] {
        storeAnswer();
        refresh();
    });
    connect(confirm_, &QAbstractButton::clicked, this, [this] { confirm(); });
    // This comes last because `refresh` writes to the labels and buttons built above.
    refresh();
}

void WirdCompletionBanner::setPages(const QList<int>& pages) {
    if (pages == pages_) return;
    pages_ = pages;
    refresh();
}

void WirdCompletionBanner::setAllowed(bool allowed) {
    if (allowed == allowed_) return;
    allowed_ = allowed;
    refresh();
}

void WirdCompletionBanner::refresh() {
    // Clearing the key first means that a banner not allowed, or a portion that has not arrived,
    // ends without a key and hides.
    key_.reset();
    if (allowed_ && wird_.value()) {
        const auto& prefs = container_.read(sharedPreferencesProvider);
        const QString dismissed = prefs.getString(QString::fromLatin1(kWirdBannerDismissedKey)).value_or(QString());
        // The check above says only that a value has arrived. That value is itself an optional,
        // and an empty one is passed on as it is.
        key_ = wirdBannerFor(*wird_.value(), pages_, dismissed);
    }
    if (!key_) {
        setVisible(false);
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    title_->setText(l10n.pick(reader_prompt_texts::bannerTitle));
    question_->setText(l10n.pick(reader_prompt_texts::bannerQuestion));
    later_->setText(l10n.pick(reader_prompt_texts::later));
    confirm_->setText(l10n.pick(reader_prompt_texts::confirmWird));
    setAccessibleName(title_->text() + QStringLiteral(". ") + question_->text());
    setVisible(true);
    updateGeometry();
    update();
}

// There is one preference for the answer, so the key of a later portion replaces the earlier one.
void WirdCompletionBanner::storeAnswer() {
    if (!key_) return;
    auto& prefs = const_cast<PreferenceStore&>(container_.read(sharedPreferencesProvider));
    (void)prefs.setString(QString::fromLatin1(kWirdBannerDismissedKey), *key_);
}

void WirdCompletionBanner::confirm() {
    if (!key_ || !wird_.value() || !*wird_.value()) return;
    const QString uuid = (*wird_.value())->status.khatmah().uuid;
    // Storing has to come before `refresh`, which resets the key being written and reads the
    // stored one back. The plan's id is copied out beforehand, so the call below does not depend
    // on what `refresh` leaves.
    storeAnswer();
    refresh();
    QFuture<void> done;
    // Failure can come in two ways: an exception while the service is fetched or called is caught
    // here, and a future that fails later goes to the last callback below.
    try {
        done = container_.read(khatmaServiceProvider)->confirmWird(uuid);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("The portion could not be confirmed:") << e.what();
        return;
    }
    followFuture(
        done, this, [this] { showWirdConfirmedSnack(this, 4000); },
        [](const std::exception_ptr&) {
            // The key is stored already; the banner stays away and no congratulation is shown.
            qWarning().noquote() << QStringLiteral("The portion could not be confirmed");
        });
}

void WirdCompletionBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const PromptColours colours = promptColours(this);
    QColor border = colours.accent;
    border.setAlphaF(0.5);
    // The card ends 3 px above the widget's bottom edge, leaving room for the shadow drawn 2 px
    // lower.
    paintPromptCard(p, QRectF(rect()).adjusted(0, 0, 0, -3), colours, border, true);
}

void WirdCompletionBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) refresh();
}

}  // namespace norvex
