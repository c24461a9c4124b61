/*
 * Lays out and paints a selectable row that is itself one button, with the mark painted beside a
 * column of child widgets. A spacer in the layout reserves the mark's place, and markCentre turns
 * its geometry into the point where paintEvent draws. Presses and keys select through the button's
 * own exclusive group, while checkOnlyRow sets a whole group from code.
 */
#include "features/onboarding/presentation/onboarding_radio_row.h"

#include "core/theme/mode_tokens.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvex {

ModeTokens onboardingTokens(const Theme& theme) {
    return theme.tokens ? theme.tokens->tokens : fromLook(UiLook::of(theme), ModeTokens{});
}

OnboardingRadioRow::OnboardingRadioRow(std::optional<OnboardingRowCard> card, QWidget* parent)
    : QAbstractButton(parent), card_(card) {
    setCheckable(true);
    setAutoExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // Texts inside take their colours from the window-text role, as anywhere else: a button's
    // children inherit its button background role, so they would draw in button-text.
    setBackgroundRole(QPalette::Window);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, card_ ? 14 : 8, 16, card_ ? 14 : 8);
    row->setSpacing(0);
    // The mark is painted over this space; the layout puts it on the start side in either
    // direction.
    markSpace_ = new QWidget(this);
    markSpace_->setAttribute(Qt::WA_TransparentForMouseEvents);
    markSpace_->setFixedWidth(kMarkSpace);
    row->addWidget(markSpace_);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    row->addLayout(column, 1);
    content_ = column;
}

QPointF OnboardingRadioRow::markCentre() const {
    const QRect space = markSpace_->geometry();
    // With the spacer at x 4 and 44 wide, QRect::center gives 25 and the mark stands at 25.5. A
    // card puts it 12 below the spacer's top, so it stays near the top of tall content; a plain
    // row centres it on its height.
    return {space.center().x() + 0.5, card_ ? space.top() + 12.0 : height() / 2.0};
}

QSize OnboardingRadioRow::sizeHint() const {
    return layout()->sizeHint().expandedTo({240, 48});
}

QSize OnboardingRadioRow::minimumSizeHint() const {
    return layout()->minimumSize();
}

bool OnboardingRadioRow::hasHeightForWidth() const {
    return layout()->hasHeightForWidth();
}

int OnboardingRadioRow::heightForWidth(int width) const {
    // The layout's height includes the margins: a total of 30 gives 48, a total of 70 stays 70.
    return std::max(48, layout()->totalHeightForWidth(width));
}

void OnboardingRadioRow::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        // A selected row takes the key without clicking, so clicked is not emitted again.
        if (!isChecked()) click();
        return;
    }
    QAbstractButton::keyPressEvent(e);  // arrows move within the group
}

void OnboardingRadioRow::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    if (card_) {
        const ModeTokens tokens = onboardingTokens(t);
        const double edge = isChecked() ? 2 : 1;
        // Inset by half the pen so the whole stroke stays inside the widget: a selected edge of 2
        // moves the box in by 1.
        const QRectF box = QRectF(rect()).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
        shape.addRoundedRect(box, card_->radius, card_->radius);
        p.fillPath(shape, t.card.colour.value_or(UiLook::of(t).paper));
        p.setPen(QPen(isChecked() ? tokens.control : tokens.border, edge));
        p.drawPath(shape);
    } else {
        shape.addRect(rect());
    }
    // One tint at a time: pressed wins over focus, and focus over hover. It is laid before the
    // mark, which therefore stays untinted.
    if (underMouse() || isDown() || hasFocus())
        p.fillPath(shape, withOpacity(t.scheme.onSurface, isDown() ? 0.1 : hasFocus() ? 0.08 : 0.05));
    paintRadioMark(p, t, markCentre(), isChecked());
}

void checkOnlyRow(const QList<OnboardingRadioRow*>& rows, int index) {
    for (int i = 0; i < rows.size(); ++i) {
        OnboardingRadioRow* row = rows[i];
        // A null entry is passed over but still counts as a position, so index keeps its meaning.
        if (!row) continue;
        // An exclusive group keeps its checked row checked: let go of the rule for a moment.
        const bool exclusive = row->autoExclusive();
        row->setAutoExclusive(false);
        // When the choice moves from row 2 to row 0, both are checked until the loop reaches row
        // 2, so a toggled handler may see two.
        row->setChecked(i == index);
        row->setAutoExclusive(exclusive);
        row->update();
    }
}

}  // namespace norvex
