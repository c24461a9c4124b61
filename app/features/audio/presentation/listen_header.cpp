/*
 * Lays out one row once and afterwards changes only its texts, its button visibility and whether
 * the download button is enabled. The constructor and setView both end in apply, which derives all
 * of that from view_. The click handlers are connected once and read view_ at the moment of the
 * click, so each click becomes the signal that fits the action stored last. A click changes
 * nothing in the row itself; its look moves on when setView receives a different view.
 */
#include "features/audio/presentation/listen_header.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/theme.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {

ListenHeader::ListenHeader(const AppLocalizations& l10n, const ListenHeaderView& view, QWidget* parent)
    : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("listen-header"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(12);
    // The title and avatar come from the constructor's view alone; apply does not touch them, so
    // showing another reciter takes a new header.
    const QString title = reciterTitle(l10n, view.reciter);
    row->addWidget(new ReciterAvatar(view.reciter.id, title, 38, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* name = new MetaText(title, lookOf(this).ink, 0, MetaTextOptions{.maxLines = 2}, this);
    name->setObjectName(QStringLiteral("listen-header-title"));
    texts->addWidget(name);
    count_ = new KitLabel(
        {}, [this](const Theme& t) { return t.text.bodySmall.withColour(lookOf(this).muted); }, this);
    count_->setObjectName(QStringLiteral("listen-header-count"));
    count_->setTextFormat(Qt::PlainText);
    texts->addWidget(count_);
    row->addLayout(texts, 1);
    // Created without text: apply names it Pause or Resume whenever it is shown.
    toggle_ = new KitButton(ButtonKind::text, {}, this);
    toggle_->setObjectName(QStringLiteral("audio-all-toggle"));
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
    cancel_ = new KitIconButton(QStringLiteral("close"), l10n.pick(audio_texts::cancel), this);
    cancel_->setObjectName(QStringLiteral("audio-all-cancel"));
    row->addWidget(cancel_, 0, Qt::AlignVCenter);
    downloadAll_ = new KitButton(ButtonKind::filled, l10n.pick(audio_texts::downloadAll), this);
    downloadAll_->setObjectName(QStringLiteral("audio-download-all"));
    row->addWidget(downloadAll_, 0, Qt::AlignVCenter);
    connect(toggle_, &QAbstractButton::clicked, this, [this] {
        if (view_.action == HeaderAction::resume)
            Q_EMIT resumeRequested();
        else if (view_.action == HeaderAction::pause)
            Q_EMIT pauseRequested();
    });
    connect(cancel_, &QAbstractButton::clicked, this, &ListenHeader::cancelRequested);
    // The button also stands here disabled for allOnDevice, so the action is checked again before
    // the signal goes out.
    connect(downloadAll_, &QAbstractButton::clicked, this, [this] {
        if (view_.action == HeaderAction::downloadAll) Q_EMIT downloadAllRequested();
    });
    apply(l10n);
}

void ListenHeader::setView(const AppLocalizations& l10n, const ListenHeaderView& view) {
    if (view == view_) return;
    view_ = view;
    apply(l10n);
}

// Sets the count for every action: with 12 surahs on the device it ends in 12 / 114, both numbers
// passing through the localised formatter.
void ListenHeader::apply(const AppLocalizations& l10n) {
    const NumberFormatter numbers = l10n.numbers();
    count_->setText(l10n.pick(audio_texts::onThisDevice) + QStringLiteral(": ") + numbers(view_.onDevice) +
                    QStringLiteral(" / ") + numbers(114));
    // Toggle and cancel share this flag, and the download button shows only for two other actions,
    // so the two groups are not visible together.
    const bool live = view_.action == HeaderAction::pause || view_.action == HeaderAction::resume;
    toggle_->setVisible(live);
    cancel_->setVisible(live);
    if (live)
        toggle_->setText(l10n.pick(view_.action == HeaderAction::resume ? audio_texts::resume : audio_texts::pause));
    downloadAll_->setVisible(view_.action == HeaderAction::downloadAll || view_.action == HeaderAction::allOnDevice);
    downloadAll_->setEnabled(view_.action == HeaderAction::downloadAll);
}

}  // namespace norvex
