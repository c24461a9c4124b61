/*
 * Lays out and paints a review unit as one large button with a smaller menu button inside it. The
 * constructor fills the texts without verses and again once the verses' future is ready, both
 * times through showVerses(), which renews the accessible name with them. A click or an activation
 * key runs the open callback and the menu entry runs the remove callback; the tile itself changes
 * no stored data.
 */
#include "features/hifz/presentation/unit_tile.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/hifz/presentation/hifz_pieces.h"
#include "features/hifz/presentation/hifz_screen_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

HifzUnitKind unitKindOf(const QString& name) {
    return fromName<HifzUnitKind>(name, HifzUnitKind::page);
}

// strength_ is computed from the member inputs_, as the parameter has been moved from by then.
// This relies on inputs_ being declared before strength_ in the class, since members are
// initialised in that order.
UnitTile::UnitTile(UnitTileInputs inputs, std::function<void()> open, std::function<void()> remove, QWidget* parent)
    : QAbstractButton(parent),
      inputs_(std::move(inputs)),
      remove_(std::move(remove)),
      strength_(unitStrength(inputs_.row.stability)) {
    setObjectName(QStringLiteral("unit-tile-%1").arg(inputs_.row.id));
    setAccessibleRole(this, QAccessible::Button);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The labels inside take the colour their style sets: a button's role would give them its
    // text colour instead.
    setBackgroundRole(QPalette::Window);
    connect(this, &QAbstractButton::clicked, this, [open] { open(); });

    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 4, 10);
    row->setSpacing(12);
    row->addWidget(new StrengthSquare(strength_, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new KitLabel(
        QString(), [](const Theme& t) { return t.text.bodyLarge.withWeight(700).withColour(tokenInk(t)); }, this);
    // Both labels pass the mouse on to the tile, so that a press on a text opens the unit. The
    // menu button keeps its own presses.
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    subtitle_ = new KitLabel(
        QString(), [](const Theme& t) { return t.text.bodySmall.withColour(tokenMuted(t)); }, this);
    subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    subtitle_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    menu_ = new KitIconButton(QStringLiteral("more_vert"), l10n.pick(hifz_screen_texts::removeFromReview), this);
    menu_->setObjectName(QStringLiteral("unit-tile-menu"));
    connect(menu_, &QAbstractButton::clicked, this, [this] { openMenu(); });
    row->addWidget(menu_, 0, Qt::AlignVCenter);

    // A first pass without verses gives the tile its due line and an accessible name while the
    // verses are still on their way.
    showVerses({});
    whenReady(inputs_.verses, this, [this](const QList<AyahRow>& verses) {
        showVerses(verses);
        return true;
    });
}

QString UnitTile::titleText() const {
    return title_->text();
}

QString UnitTile::subtitleText() const {
    return subtitle_->text();
}

// Reads only the two ends of the list, so the verses have to come in order, from the first of the
// unit to its last.
void UnitTile::showVerses(const QList<AyahRow>& verses) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    using namespace hifz_screen_texts;
    const std::optional<AyahRow> first = verses.isEmpty() ? std::nullopt : std::optional(verses.first());
    title_->setText(unitTitleText(l10n, unitKindOf(inputs_.row.unit), first, inputs_.surahs, inputs_.edition));
    const QString range = first ? verseRangeText(l10n, inputs_.surahs, {first->surah, first->number},
                                                 {verses.last().surah, verses.last().number})
                                : QString();
    // Converted to local time before the date is taken, because the day can differ: 23:30 in UTC
    // is already 02:30 of the next day at UTC+3.
    const QString when = inputs_.due ? l10n.pick(dueToday)
                                     : l10n.pick(dueOn) + shortDateText(l10n, inputs_.row.dueAt.toLocalTime().date());
    subtitle_->setText(range + u'\n' + when + QStringLiteral(" · ") + strengthLabel(strength_, l10n));
    // Read aloud as one phrase, so the line break of the subtitle becomes a comma.
    setAccessibleName(title_->text() + QStringLiteral(", ") +
                      QString(subtitle_->text()).replace(u'\n', QStringLiteral(", ")));
}

void UnitTile::openMenu() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // The continuation owns a copy of the callback and so does not reach into the tile's member
    // when the choice arrives.
    auto remove = remove_;
    showAnchoredMenu(menu_, {MenuItemSpec{.label = l10n.pick(hifz_screen_texts::removeFromReview)}}, nullptr,
                     QStringLiteral("unit-tile-menu")) |
        thenOn(this, [remove](const QVariant& choice) {
            // The validity check has to come first: toInt() of an invalid QVariant is 0, which is
            // also the index of the one entry, so a missing choice would remove the unit.
            if (choice.isValid() && choice.toInt() == 0) remove();
        });
}

void UnitTile::keyPressEvent(QKeyEvent* e) {
    // Goes through click() so that keys and mouse end in the same clicked signal.
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void UnitTile::paintEvent(QPaintEvent*) {
    const NorvexTokens& t = NorvexTokens::of(ThemeScope::of(this));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen of 1 is centred on its path. Inset by a half, the outline of a 300 wide tile runs from
    // 0.5 to 299.5 and covers 0 to 300, sharp and uncut.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t.tokens.border, 1));
    p.setBrush(t.tokens.paper);
    p.drawRoundedRect(box, 12, 12);
    if (underMouse() || isDown()) {
        p.setPen(Qt::NoPen);
        // Pressed wins over hovered, with twice the tint.
        p.setBrush(withOpacity(t.tokens.ink, isDown() ? 0.10 : 0.05));
        p.drawRoundedRect(box, 12, 12);
    }
    if (hasFocus()) {
        p.setPen(QPen(t.tokens.accent, 2));
        p.setBrush(Qt::NoBrush);
        // Inset by 1 more, the pen of 2 covers 0.5 to 2.5 from the edge and stays inside the tile;
        // the radius shrinks by the same 1 to keep the corners parallel.
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 11, 11);
    }
}

}  // namespace norvex
