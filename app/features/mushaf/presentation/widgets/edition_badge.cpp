/*
 * Draws two widgets that track which page packs are installed: an outlined button that opens the
 * downloads route, and a small pill with an icon and a line of text. Each subscribes to
 * installedEditionsProvider in its constructor and funnels provider and locale changes into its
 * own refresh(), which reads the list afresh and rebuilds the child widget. The pill paints its
 * own frame and icon while its text is a child placed by hand, so painting and text placement both
 * start from boxRect() and must use the same paddings.
 */
#include "features/mushaf/presentation/widgets/edition_badge.h"

#include "core/router/router_providers.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_texts.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/norvex_tokens.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/packs/page_pack_spec.h"
#include "features/mushaf/presentation/widgets/panel_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace norvex {

namespace {

constexpr double kBadgeRadius = 10;
constexpr double kBadgeEdge = 0.8;
constexpr double kBadgeIcon = 13;
constexpr double kBadgeGap = 4;
constexpr double kBadgeTextSize = 11;
constexpr int kBadgePadX = 8;
constexpr int kBadgePadY = 2;
constexpr int kBadgeSpaceAbove = 4;

const ModeTokens& badgeTokensOf(const QWidget* w) {
    return NorvexTokens::of(ThemeScope::of(w)).tokens;
}

}  // namespace

// Adds half a megabyte before the truncating division, so 1,499,999 gives 1 and 1,500,000 gives 2.
// The sign is taken off first and put back after, which makes -1,500,000 give -2. Sizes below
// 500,000 bytes give 0.
qint64 wholeMegabytes(qint64 bytes) {
    const qint64 magnitude = (std::abs(bytes) + 500'000) / 1'000'000;
    return bytes < 0 ? -magnitude : magnitude;
}

// Walks the enum's values rather than the argument, so the order of the installed list and
// duplicates in it do not matter.
QList<MushafEdition> missingEditions(const QList<MushafEdition>& installed) {
    QList<MushafEdition> missing;
    for (const MushafEdition e : allValues<MushafEdition>())
        if (!installed.contains(e)) missing.append(e);
    return missing;
}

DownloadAllButton::DownloadAllButton(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    // The layout has to exist before the first refresh(), which adds the button to it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 16, 12);
    installed_ = container_.listen(installedEditionsProvider, this, [this] { refresh(); });
    refresh();
}

void DownloadAllButton::refresh() {
    const QList<MushafEdition> missing = missingEditions(container_.read(installedEditionsProvider));
    // The label is handed over at construction, so the old button is dropped and a new one made.
    // Nulling the pointer matters when nothing is missing: button() and sizeHint() take null to
    // mean no button.
    delete button_;
    button_ = nullptr;
    if (!missing.isEmpty()) {
        qint64 bytes = 0;
        for (const MushafEdition e : missing) bytes += pagePackSpecOf(e).size;
        const AppLocalizations& l10n = AppLocalizations::of(*this);
        const QString label = l10n.pick(panel_texts::downloadsCenterOpen) + l10n.numbers()(wholeMegabytes(bytes)) +
                              l10n.pick(panel_texts::megabytesAvailable);
        button_ = new KitButton(ButtonKind::outlined, label, this);
        button_->setObjectName(QStringLiteral("download-all"));
        button_->setIconName(QStringLiteral("download_for_offline_outlined"));
        connect(button_, &QAbstractButton::clicked, this,
                [this] { (void)container_.read(appRouterProvider)->push(QStringLiteral("/downloads")); });
        layout()->addWidget(button_);
        layout()->setAlignment(button_, Qt::AlignHCenter);
    }
    // Hidden, it takes no space in a layout; shown again only when it was hidden here.
    if (missing.isEmpty() && !isHidden()) {
        hide();
        hiddenForNone_ = true;
    } else if (!missing.isEmpty() && hiddenForNone_) {
        hiddenForNone_ = false;
        show();
    }
    updateGeometry();
}

void DownloadAllButton::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LocaleChange) refresh();
}

// The button's hint plus the layout margins set in the constructor: 16 + 16 across and 4 + 12
// down. Change them together.
QSize DownloadAllButton::sizeHint() const {
    if (!button_) return {0, 0};
    const QSize b = button_->sizeHint();
    return {b.width() + 32, b.height() + 16};
}

EditionBadge::EditionBadge(ProviderContainer& container, MushafEdition edition, QWidget* parent)
    : QWidget(parent), container_(container), edition_(edition) {
    // A layout may squeeze the badge below its hint, down to minimumSizeHint(), when the row is
    // crowded; the height does not give.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    subscription_ = container_.listen(installedEditionsProvider, this, [this] { refresh(); });
    refresh();
}

QColor EditionBadge::colour() const {
    const ModeTokens& tokens = badgeTokensOf(this);
    return installed_ ? tokens.control : tokens.muted;
}

void EditionBadge::refresh() {
    // Must be set before the text and colour() below, which both depend on it.
    installed_ = container_.read(installedEditionsProvider).contains(edition_);
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    text_ = installed_ ? l10n.pick(panel_texts::onThisDevice)
                       : l10n.pick(panel_texts::notDownloaded) +
                             l10n.numbers()(wholeMegabytes(pagePackSpecOf(edition_).size)) +
                             l10n.pick(kit_texts::megabytesUnit);
    setAccessibleName(text_);
    delete meta_;
    metaColour_ = colour();
    meta_ = new MetaText(text_, metaColour_, kBadgeTextSize, MetaTextOptions{.maxLines = 1}, this);
    // Mouse events on the text go to the widget beneath instead of stopping at this label.
    meta_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child created after its parent became visible stays hidden until it is shown explicitly,
    // which is the case on later refreshes.
    meta_->show();
    placeText();
    updateGeometry();
    update();
}

void EditionBadge::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The texts follow the language the badge finds itself in.
    if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) refresh();
}

// A text of 60 × 15 gives 16 + 13 + 4 + 60 = 93 wide and 4 + 15 + 2 = 21 high, plus 4 of empty
// space above the box: 93 × 25.
QSize EditionBadge::sizeHint() const {
    const QSize text = meta_ ? meta_->sizeHint() : QSize();
    const double w = kBadgePadX * 2 + kBadgeIcon + kBadgeGap + text.width();
    const double h = kBadgePadY * 2 + std::max<double>(kBadgeIcon, text.height()) + 2;
    return {int(std::ceil(w)), int(std::ceil(h)) + kBadgeSpaceAbove};
}

QSize EditionBadge::minimumSizeHint() const {
    // The text may shrink (end in an ellipsis) when the row is short of space; the icon stays.
    return {int(kBadgePadX * 2 + kBadgeIcon + kBadgeGap + 24), sizeHint().height()};
}

// The painted pill without the gap above it. With a hint of 93 in a widget 200 wide it starts at
// 0, or at 107 right to left; in a widget narrower than the hint it takes the full width.
QRectF EditionBadge::boxRect() const {
    const QSize want = sizeHint();
    const double w = std::min<double>(width(), want.width());
    // Aligned to the start edge of the space it is given.
    return QRectF(isRtl(this) ? width() - w : 0, kBadgeSpaceAbove, w, want.height() - kBadgeSpaceAbove);
}

// With a 93 × 21 box at (0, 4) the text gets x = 8 + 13 + 4 = 25 and width 77 - 17 = 60; right to
// left it starts at 8 and the icon takes the other end. The clamp to zero keeps a very narrow
// badge from producing a negative width.
void EditionBadge::placeText() {
    if (!meta_) return;
    const QRectF inner = boxRect().adjusted(kBadgePadX, kBadgePadY, -kBadgePadX, -kBadgePadY);
    const double w = std::max(0.0, inner.width() - kBadgeIcon - kBadgeGap);
    const double x = isRtl(this) ? inner.left() : inner.left() + kBadgeIcon + kBadgeGap;
    const int h = meta_->sizeHint().height();
    meta_->setGeometry(QRect(int(std::floor(x)), int(inner.center().y() - h / 2.0), int(std::ceil(w)), h));
}

// No layout manages the text, so it has to be moved here when the badge changes size.
void EditionBadge::resizeEvent(QResizeEvent*) {
    placeText();
}

void EditionBadge::paintEvent(QPaintEvent*) {
    // The refresh is put off to the event loop because it deletes and recreates a child widget,
    // which must not happen in mid-paint. This pass already draws frame and icon in the new
    // colour; refresh() then stores it in metaColour_, so the repaint it asks for does not
    // schedule another.
    const QColor c = colour();
    // A mode change recolours the text too.
    if (c != metaColour_) QTimer::singleShot(0, this, [this] { refresh(); });
    const bool rtl = isRtl(this);
    const QRectF box = boxRect();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, kBadgeEdge));
    p.setBrush(installed_ ? withOpacity(c, 0.12) : QColor(Qt::transparent));
    // Inset by half the pen width, 0.4, so the stroke stays inside the box instead of being cut at
    // the widget's edge.
    p.drawRoundedRect(box.adjusted(kBadgeEdge / 2, kBadgeEdge / 2, -kBadgeEdge / 2, -kBadgeEdge / 2), kBadgeRadius,
                      kBadgeRadius);
    const QRectF inner = box.adjusted(kBadgePadX, kBadgePadY, -kBadgePadX, -kBadgePadY);
    // Takes the end that placeText() leaves free; both must switch sides together.
    const QRectF icon(rtl ? inner.right() - kBadgeIcon : inner.left(), inner.center().y() - kBadgeIcon / 2, kBadgeIcon,
                      kBadgeIcon);
    paintIcon(p, icon, installed_ ? QStringLiteral("check_circle") : QStringLiteral("cloud_download_outlined"), c);
}

}  // namespace norvex
