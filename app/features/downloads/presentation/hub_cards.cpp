/*
 * Builds the storage card and the running-downloads banner, and paints their grounds. Each
 * constructor turns its argument into texts and child widgets once, so changed downloads need a
 * new card or banner. For storage, the same list of shares feeds the total, the bar and the
 * legend, and storageKindColour ties a bar segment to its legend dot. The banner opens no page
 * itself: its button's click leaves as viewRequested, for the owner to connect.
 */
#include "features/downloads/presentation/hub_cards.h"

#include "core/ui/kit/accent_icon.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/downloads/presentation/centre_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvex::downloads_centre {

namespace {

constexpr int kBarHeight = 10;
constexpr int kDot = 10;

// A small round mark in one colour, before a legend text.
class Dot : public QWidget {
public:
    Dot(QColor colour, QWidget* parent) : QWidget(parent), colour_(std::move(colour)) {
        setFixedSize(kDot, kDot);
        // The legend text beside the dot already names the kind, so a screen reader loses nothing.
        setAccessibleHidden(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour_);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor colour_;
};

KitLabel* plainLabel(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent) {
    auto* label = new KitLabel(text, std::move(style), parent);
    // Plain format shows characters such as < and & as written instead of letting the label detect
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

QColor storageKindColour(const UiLook& look, StorageKind kind) {
    switch (kind) {
        case StorageKind::recitations:
            return look.accent;
        case StorageKind::mushafs:
            return look.gold;
        case StorageKind::other:
            return look.accent2;
    }
    // The switch has no default, so a compiler can warn when a new kind has no colour. This return
    // serves a value outside the listed kinds.
    return look.muted;
}

StorageBar::StorageBar(QList<StorageShare> shares, QWidget* parent) : QWidget(parent), shares_(std::move(shares)) {
    setFixedHeight(kBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleHidden(this);
}

void StorageBar::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), kBarHeight / 2.0, kBarHeight / 2.0);
    // The ground and the segments are plain rectangles; this clip gives the bar its round ends,
    // with a radius of 5 at a height of 10.
    p.setClipPath(track);
    QColor ground = look.border;
    ground.setAlphaF(0.5);
    p.fillRect(rect(), ground);
    qint64 flexes = 0;
    for (const StorageShare& share : shares_) flexes += share.flex;
    // Keeps the division below from a zero sum. The ground is painted by now, so the empty track
    // still shows.
    if (flexes <= 0) return;
    const bool rtl = isRtl(this);
    double at = 0;
    for (const StorageShare& share : shares_) {
        if (share.flex <= 0) continue;
        const double w = double(width()) * double(share.flex) / double(flexes);
        // With a width of 200 and weights 3 and 1 the segments are 150 and 50 wide. Left to right
        // they start at 0 and 150; right to left at 200 - 0 - 150 = 50 and 200 - 150 - 50 = 0, so
        // the first kind touches the right edge.
        const QRectF segment(rtl ? width() - at - w : at, 0, w, height());
        p.fillRect(segment, storageKindColour(look, share.kind));
        at += w;
    }
}

StorageCard::StorageCard(const CatalogSections& sections, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("downloads-storage-card"));
    const AppLocalizations& l10n = AppLocalizations::of(*(parent ? parent : this));
    const UiLook look = lookOf(parent ? parent : this);
    const QList<StorageShare> shares = storageSharesOf(sections);
    qint64 total = 0;
    // The total adds up bytes; the flex values serve as weights inside the bar and are no sizes to
    // show.
    for (const StorageShare& share : shares) total += share.bytes;
    total_ = storageSizeText(l10n, total) + l10n.pick(centre_texts::onYourDeviceSuffix);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(plainLabel(
        l10n.pick(centre_texts::storageUsed),
        [this](const Theme& t) { return t.text.labelLarge.withColour(lookOf(this).muted); }, this));
    // The style function captures the card. The card is the label's parent and deletes it, so the
    // pointer holds as long as the label lives.
    auto* totalLabel = plainLabel(
        total_,
        [this](const Theme& t) { return t.text.headlineSmall.withWeight(QFont::Bold).withColour(lookOf(this).ink); },
        this);
    totalLabel->setObjectName(QStringLiteral("downloads-storage-total"));
    column->addWidget(totalLabel);
    bar_ = new StorageBar(shares, this);
    column->addWidget(bar_);
    auto* legend = new WrapBox(16, 6, this);
    // Each share gets an entry whatever its weight, while the bar skips those without one. The
    // texts are also kept in legend_, in the same order as the entries.
    for (const StorageShare& share : shares) {
        const QString text = l10n.pick(storageKindLabel(share.kind)) + l10n.pick(centre_texts::kindSeparator) +
                             storageSizeText(l10n, share.bytes);
        legend_.append(text);
        auto* entry = new QWidget;
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new Dot(storageKindColour(look, share.kind), entry), 0, Qt::AlignVCenter);
        auto* label = new KitLabel(
            text, [this](const Theme& t) { return t.text.bodySmall.withColour(lookOf(this).muted); }, entry);
        label->setTextFormat(Qt::PlainText);
        row->addWidget(label);
        legend->add(entry);
    }
    column->addWidget(legend);
}

void StorageCard::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

ActiveBanner::ActiveBanner(const ActiveSummary& summary, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("downloads-active-banner"));
    const AppLocalizations& l10n = AppLocalizations::of(*(parent ? parent : this));
    text_ = activeSummaryText(l10n, summary);
    auto* row = new QHBoxLayout(this);
    // The narrow margins at the top, end and bottom go with the 48 high button, which brings its
    // own room: 4 + 48 + 4 makes the banner at least 56 high.
    row->setContentsMargins(14, 4, 4, 4);
    row->setSpacing(10);
    row->addWidget(new AccentIcon(QStringLiteral("downloading"), 24, this), 0, Qt::AlignVCenter);
    auto* label = plainLabel(
        text_,
        [this](const Theme& t) { return t.text.bodyMedium.withWeight(QFont::DemiBold).withColour(lookOf(this).ink); },
        this);
    label->setObjectName(QStringLiteral("downloads-active-text"));
    // The stretch of 1 gives the text all spare width, which pushes the button to the end edge.
    row->addWidget(label, 1);
    auto* view = new KitButton(ButtonKind::text, l10n.pick(centre_texts::view), this);
    view->setObjectName(QStringLiteral("downloads-active-show"));
    view->setMinimumSize(48, 48);
    connect(view, &QAbstractButton::clicked, this, &ActiveBanner::viewRequested);
    row->addWidget(view);
}

void ActiveBanner::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = look.accent;
    // The tint is stronger on a dark look, 0.18 against 0.10.
    tint.setAlphaF(look.dark ? 0.18 : 0.10);
    // The corners never get sharper than 8: a look radius of 0 gives 8, one of 14 stays 14.
    const double r = std::max(8.0, look.radius);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(rect()), r, r);
}

}  // namespace norvex::downloads_centre
