/*
 * Shows how far the page pack of the chosen edition has come and lets the reader start, pause,
 * resume, retry or open it. Changes of the download or of the edition lead to refresh(), which has
 * downloadViewOf() reduce the progress to a plain view and then writes that view to the widgets.
 * act() decides by the same stored view, so a click does what the button's label said. build() has
 * to create the widgets before refresh() has any effect. refresh() also schedules the automatic
 * start when the edition changes.
 */
#include "features/mushaf/presentation/page_download/download_screen.h"

#include "core/async/then_on.h"
#include "core/router/router_providers.h"
#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/download_texts.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/number_formatter.h"
#include "core/ui/theme.h"
#include "features/mushaf/domain/source_credits.h"
#include "features/mushaf/packs/pack_download_notifiers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/page_download/page_download_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// The large open book above the introduction.
class BookIcon : public QWidget {
public:
    explicit BookIcon(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(96, 96); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, QRectF(rect()), QStringLiteral("auto_stories"), lookOf(this).accent);
    }
};

// The style is computed from the theme passed in: the look's colours where the theme has a look,
// the scheme's otherwise.
KitLabel* textLabel(bool small, QWidget* parent = nullptr) {
    auto* label = new KitLabel(
        {},
        [small](const Theme& t) {
            TextStyle s = small ? t.text.bodySmall : t.text.bodyLarge;
            s.colour = small ? (t.look ? t.look->muted : t.scheme.onSurfaceVariant)
                             : (t.look ? t.look->ink : t.scheme.onSurface);
            s.height = 1.5;
            return s;
        },
        parent);
    // The status label shows error texts, and plain text keeps angle brackets in them from being
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Works from its arguments alone. Verifying and installing set only a status, so their fraction
// and action stay at the view's defaults. For 50 of 200 bytes while downloading, the fraction is
// 0.25, the action is pause and the live label says 20.
DownloadView downloadViewOf(const PackProgress& progress, qint64 specSize, bool arabic) {
    DownloadView v;
    const NumberFormatter numbers(arabic);
    // A total below 1 counts as unknown and the declared size stands in for it. If that is not
    // positive either, the check below avoids the division and the fraction is 0.
    v.total = progress.total >= 1 ? progress.total : specSize;
    // A pack larger than declared must not run the bar or the count past the end.
    const double received = v.total > 0 ? std::clamp(double(progress.bytes) / double(v.total), 0.0, 1.0) : 0.0;
    const QString ofTotal = megabytesOfText(progress.bytes, v.total, arabic);
    switch (progress.phase) {
        case PackPhase::idle:
            // Idle covers both a pack never begun and one partly received; the byte count tells
            // them apart and chooses between start and resume.
            v.fraction = received;
            v.status = progress.bytes > 0 ? ofTotal : pickText(page_download_texts::idleNote, arabic);
            v.action = progress.bytes > 0 ? DownloadAction::resume : DownloadAction::start;
            break;
        case PackPhase::downloading:
            v.fraction = received;
            v.status = ofTotal;
            v.action = DownloadAction::pause;
            v.leaveNote = true;
            break;
        case PackPhase::verifying:
            v.status = pickText(download_texts::verifying, arabic);
            break;
        case PackPhase::installing:
            v.status = pickText(download_texts::installing, arabic);
            break;
        case PackPhase::installed:
            v.fraction = 1.0;
            v.status = pickText(download_texts::installed, arabic);
            v.action = DownloadAction::open;
            // The open action already leads to the same reading screen as the link, so the link is
            // dropped here.
            v.builtInLink = false;
            break;
        case PackPhase::failed: {
            v.fraction = received;
            // The Arabic message is used only when there is one; otherwise the general message is
            // shown in Arabic too, and with neither the failure text gets an empty string.
            const std::optional<QString>& error =
                arabic && progress.errorArabic ? progress.errorArabic : progress.error;
            v.status = downloadFailedText(error.value_or(QString()), arabic);
            v.action = DownloadAction::retry;
            break;
        }
    }
    if (progress.phase == PackPhase::downloading) {
        // Rounded down to whole tens so that the label changes rarely: 37 of 100 bytes gives 0.37,
        // then 3, then 30. refresh() announces only a changed label, so a screen reader is not
        // told of each small step.
        const qint64 tens = qint64(std::floor(received * 10)) * 10;
        v.liveLabel = pickText(page_download_texts::downloadedPrefix, arabic) + numbers(tens) +
                      pickText(page_download_texts::downloadedSuffix, arabic);
    } else {
        v.liveLabel = v.status;
    }
    return v;
}

// An empty result means there is no source to name, and refresh() then hides the label. The return
// after the switch covers a value outside the listed formats.
QString downloadSourceLine(MushafEdition edition, PackFormat format, bool arabic) {
    switch (format) {
        case PackFormat::svgXz:
            // The built-in pages credit their own source row; the downloaded ones are only known
            // to come from our server.
            if (edition == MushafEdition::madina1441)
                return sourceCreditLine(u"norvex-pages-hafs-1441", arabic ? u"ar" : u"en");
            return pickText(page_download_texts::fromServer, arabic);
        case PackFormat::pngLumora:
        case PackFormat::pngShamarly:
            return pickText(page_download_texts::fromServer, arabic);
        case PackFormat::semantic:
        case PackFormat::book:
            return {};
    }
    return {};
}

DownloadScreen::DownloadScreen(ProviderContainer& container, QWidget* parent) : RoutedPage(container, parent) {
    setObjectName(QStringLiteral("DownloadScreen"));
    // The downloads may be unavailable (a container without a downloader): the screen then
    // shows the pack as not started and logs why, instead of failing whoever navigated here.
    try {
        progress_ = container_.listen(pageDownloadProvider, this, [this] { refresh(); });
    } catch (const std::exception& e) {
        logFailure("progress", e);
    }
    chosen_ = container_.listen(chosenEditionProvider, this, [this] { refresh(); });
}

void DownloadScreen::logFailure(const char* step, const std::exception& e) {
    qWarning().noquote() << QStringLiteral("DownloadScreen: %1 failed (%2)").arg(QLatin1String(step), e.what());
}

// Reading the provider throws when downloads are unavailable; that becomes null here, which each
// caller has to check. The pointer is borrowed from the container and fetched again for each use
// rather than stored.
PageDownloadController* DownloadScreen::controller() {
    try {
        return &container_.read(pageDownloadProvider);
    } catch (const std::exception& e) {
        logFailure("progress", e);
        return nullptr;
    }
}

QWidget* DownloadScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* cv = new QVBoxLayout(content);
    cv->setContentsMargins(24, 24, 24, 24);
    cv->setSpacing(16);
    cv->addWidget(new BookIcon, 0, Qt::AlignHCenter);
    intro_ = textLabel(false);
    cv->addWidget(intro_);

    block_ = new QWidget;
    block_->setObjectName(QStringLiteral("download-progress"));
    // The bar and the status count as one text for assistive tools; refresh() gives the block its
    // accessible name.
    setAccessibleRole(block_, QAccessible::StaticText);
    auto* bv = new QVBoxLayout(block_);
    bv->setContentsMargins(0, 8, 0, 0);
    bv->setSpacing(8);
    bar_ = new ProgressLine;
    bar_->setFixedHeight(6);
    bv->addWidget(bar_);
    status_ = textLabel(false);
    status_->setStyleSheet(QString());
    bv->addWidget(status_);
    cv->addWidget(block_);

    // Made filled and without a label; refresh() sets the text and swaps the button when the
    // action needs the other kind.
    action_ = new KitButton(ButtonKind::filled, {});
    action_->setObjectName(QStringLiteral("download-action"));
    connect(action_, &QAbstractButton::clicked, this, [this] { act(); });
    cv->addWidget(action_, 0, Qt::AlignHCenter);
    leave_ = textLabel(true);
    leave_->setText(l10n.pick(page_download_texts::leaveNote));
    cv->addWidget(leave_);
    link_ = new KitButton(ButtonKind::text, l10n.pick(page_download_texts::readBuiltIn));
    link_->setObjectName(QStringLiteral("download-read-built-in"));
    connect(link_, &QAbstractButton::clicked, this,
            [c = &container_] { c->read(appRouterProvider)->go(QStringLiteral("/mushaf")); });
    cv->addWidget(link_, 0, Qt::AlignHCenter);
    source_ = textLabel(true);
    source_->setObjectName(QStringLiteral("download-source"));
    cv->addWidget(source_);
    cv->addStretch(1);
    LookScaffold* page = titledPage(this, l10n.pick(page_download_texts::title), content,
                                    {.scaffold = {.maxWidth = 1080, .showRail = false}, .sidewaysScroll = true});
    // Comes last because it writes to the widgets made above and may replace the action button
    // through its parent's layout.
    refresh();
    return page;
}

void DownloadScreen::refresh() {
    // A listener may fire before build() has made the widgets. Nothing is lost by returning, since
    // build() ends with a refresh of its own.
    if (!action_) return;
    const bool arabic = AppLocalizations::of(*this).isArabicLocale();
    const NumberFormatter numbers(arabic);
    const MushafEdition chosen = container_.read(chosenEditionProvider);
    const PagePackSpec spec = pagePackSpecOf(chosen);
    // Without an active subscription the controller is not asked for, so repeated refreshes do not
    // log the same failure again and the pack shows as idle.
    PageDownloadController* download = progress_.active() ? controller() : nullptr;
    const PackProgress progress = download ? download->state() : PackProgress::idle();
    view_ = downloadViewOf(progress, spec.size, arabic);

    intro_->setText(pickText(page_download_texts::introStart, arabic) + megabytesText(spec.size, numbers) +
                    pickText(page_download_texts::introEnd, arabic));
    // The bar gets -1 when the view has no fraction, as while verifying or installing.
    bar_->setValue(view_.fraction.value_or(-1));
    status_->setText(view_.status);
    // Going from 31 to 38 percent leaves the label at 30, so nothing is announced.
    if (block_->accessibleName() != view_.liveLabel) {
        block_->setAccessibleName(view_.liveLabel);
        announceNameChange(block_);
    }
    const auto label = [arabic](DownloadAction a) -> QString {
        switch (a) {
            case DownloadAction::start:
                return pickText(download_texts::start, arabic);
            case DownloadAction::resume:
                return pickText(download_texts::resume, arabic);
            case DownloadAction::pause:
                return pickText(download_texts::pause, arabic);
            case DownloadAction::open:
                return pickText(page_download_texts::open, arabic);
            case DownloadAction::retry:
                return pickText(download_texts::retry, arabic);
            case DownloadAction::none:
                break;
        }
        return {};
    };
    if (view_.action != DownloadAction::none) {
        // Pause is the outlined, secondary control; every other action is filled.
        if ((view_.action == DownloadAction::pause) != (action_->kind() == ButtonKind::outlined)) {
            auto* replacement =
                new KitButton(view_.action == DownloadAction::pause ? ButtonKind::outlined : ButtonKind::filled, {});
            replacement->setObjectName(action_->objectName());
            connect(replacement, &QAbstractButton::clicked, this, [this] { act(); });
            // replaceWidget() hands back the old layout item, which the caller owns and must
            // delete; the button itself is not deleted with it.
            if (auto* layout = action_->parentWidget()->layout()) delete layout->replaceWidget(action_, replacement);
            action_->hide();
            // This refresh may be running inside the old button's own click, so its deletion waits
            // for the event loop, and hiding it keeps it out of sight until then.
            action_->deleteLater();
            action_ = replacement;
        }
        action_->setText(label(view_.action));
        action_->setAccessibleName(label(view_.action));
        action_->updateGeometry();
    }
    action_->setVisible(view_.action != DownloadAction::none);
    leave_->setVisible(view_.leaveNote);
    link_->setVisible(view_.builtInLink);
    const QString source = downloadSourceLine(chosen, spec.format, arabic);
    source_->setText(source);
    source_->setVisible(!source.isEmpty());

    // Starting by itself: once per edition seen, after the frame has been drawn.
    if (seen_ != chosen) {
        // Set before the start is scheduled, so refreshes that follow, such as the one after a
        // pause, do not schedule another. Only the last edition is remembered: going from one
        // edition to a second and back schedules a start each time.
        seen_ = chosen;
        QPointer<DownloadScreen> self(this);
        FrameScheduler::current().afterNextFrame(this, [self] {
            // The screen may have been closed or hidden before the frame was drawn, so everything
            // is checked again.
            if (!self || !self->isVisible() || !self->progress_.active()) return;
            PageDownloadController* pending = self->controller();
            // Only an idle pack starts by itself, including one partly received; a failed one
            // waits for the retry button.
            if (!pending || pending->state().phase != PackPhase::idle) return;
            pending->start() | onFailedOn(self, [](const std::exception& e) { logFailure("start", e); });
        });
    }
}

// Start, resume and retry are the same call on the controller. Opening does not ask for the
// controller, so it does not depend on the downloader being available.
void DownloadScreen::act() {
    const auto logged = [](const char* step) { return [step](const std::exception& e) { logFailure(step, e); }; };
    PageDownloadController* download = view_.action == DownloadAction::open ? nullptr : controller();
    switch (view_.action) {
        case DownloadAction::start:
        case DownloadAction::resume:
        case DownloadAction::retry:
            if (download) download->start() | onFailedOn(this, logged("start"));
            break;
        case DownloadAction::pause:
            if (download) download->pause() | onFailedOn(this, logged("pause"));
            break;
        case DownloadAction::open:
            container_.read(appRouterProvider)->go(QStringLiteral("/mushaf"));
            break;
        case DownloadAction::none:
            break;
    }
}

}  // namespace norvex
