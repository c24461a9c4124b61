/*
 * Builds a dialog of one button per calculation method and turns the way it closed into a typed
 * answer. Each row carries a text value, either the automatic marker or the method's enum name,
 * and a click closes the dialog with that value. The closing value then travels through the
 * returned future, where it is parsed back into a MethodChoice. The rows measure and paint
 * themselves, with labelBox giving measuring and painting the same text width.
 */
#include "features/prayer/presentation/settings/prayer_method_dialog.h"

#include "core/async/then_on.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "core/util/enum_names.h"
#include "features/prayer/presentation/prayer_texts.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace norvex {

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr double kMethodCheck = 22;
const QString kAutomaticMethod = u"automatic"_s;

}  // namespace

MethodOption::MethodOption(const QString& label, bool selected, QWidget* parent)
    : PrayerButton(label, selected, parent) {
    setMinimumHeight(48);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A layout asks heightForWidth only when the size policy says so; without this flag a long
    // label that wraps would not get a taller row.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Leaves 16 free at each side, and the check mark's width plus a gap of 12 after the text, even
// when the row is not selected, so labels wrap alike in all rows. For a width of 360 the text gets
// 360 - 32 - 22 - 12 = 294; below 66 it is held at 0. The height is left 0 for the caller to fill
// in.
QRectF MethodOption::labelBox(double width) const {
    return {16, 0, std::max(0.0, width - 32 - kMethodCheck - 12), 0};
}

int MethodOption::heightForWidth(int width) const {
    const Theme& t = ThemeScope::of(this);
    const QFontMetricsF metrics(t.font(t.text.bodyLarge));
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, labelBox(width).width(), 1000), Qt::TextWordWrap | Qt::AlignLeading, text());
    // Adds 20 to the wrapped text's height and never goes below 48: text 20 high gives 48, text 40
    // high gives 60.
    return std::max(48, int(std::ceil(bounds.height())) + 20);
}

QSize MethodOption::sizeHint() const {
    return {360, heightForWidth(360)};
}

void MethodOption::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintStateTint(p, QRectF(rect()).adjusted(1, 1, -1, -1), 10);
    const QFont font = t.font(selected() ? t.text.bodyLarge.withWeight(600) : t.text.bodyLarge);
    QRectF box = labelBox(width());
    box.setHeight(height());
    // Mirrors the box for right-to-left: at width 360 it runs from 16 to 310, so its left edge
    // moves to 50 and it ends at 344, leaving the check mark's room on the left.
    if (rtl) box.moveLeft(width() - box.right());
    p.setFont(font);
    p.setPen(selected() ? look.accent : tokenInk(t));
    p.drawText(box, int(Qt::TextWordWrap | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft)), text());
    if (selected()) {
        QRectF check(width() - 16 - kMethodCheck, (height() - kMethodCheck) / 2, kMethodCheck, kMethodCheck);
        if (rtl) check.moveLeft(width() - check.right());
        paintIcon(p, check, u"check"_s, look.accent);
    }
}

QString byCountryLabel(const AppLocalizations& l10n, CalcMethod automatic) {
    return l10n.pick(prayer_texts::byCountryOpen) + calcMethodLabel(l10n, automatic) +
           l10n.pick(prayer_texts::byCountryClose);
}

QFuture<std::optional<MethodChoice>> showPrayerMethodDialog(QWidget* context, std::optional<CalcMethod> current,
                                                            CalcMethod automatic) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto* list = new QWidget;
    list->setLayoutDirection(context->layoutDirection());
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The rows are made before the dialog exists, so their click handlers share this holder, which
    // is filled once the dialog is shown. The QPointer inside turns null when the dialog is
    // destroyed, and a late click then does nothing.
    auto dialog = std::make_shared<QPointer<ContentDialog>>();
    const auto add = [&](const QString& key, const QString& label, bool selected, const QString& value) {
        auto* option = new MethodOption(label, selected, list);
        option->setObjectName(u"prayer-method-"_s + key);
        QObject::connect(option, &QAbstractButton::clicked, option, [dialog, value] {
            if (*dialog) (*dialog)->close(value);
        });
        column->addWidget(option);
    };
    // No current method means the automatic one is in force, so exactly then this row is marked.
    add(kAutomaticMethod, byCountryLabel(l10n, automatic), !current, kAutomaticMethod);
    for (const auto& [method, name] : enumNames(CalcMethod{})) {
        // The name serves both as the row's object name ending and as the value parsed back after
        // closing. Its length is passed along, so the characters need no closing zero.
        const QString key = QString::fromLatin1(name.data(), qsizetype(name.size()));
        add(key, calcMethodLabel(l10n, method), current == method, key);
    }
    ContentDialog* shown = nullptr;
    const QFuture<QVariant> closed = showContentDialog(
        context,
        {.key = u"prayer-method-dialog"_s, .title = l10n.pick(prayer_texts::calculationMethod), .lookDressed = true},
        list, &shown);
    *dialog = shown;
    // The two levels of optional differ: an empty outer one means nothing was chosen, while a
    // MethodChoice with no method inside means the automatic one was. A name that matches no
    // method is treated like a dialog closed without a choice.
    return closed | thenOn(context, [](const QVariant& value) -> std::optional<MethodChoice> {
               if (!value.isValid()) return std::nullopt;
               const QString name = value.toString();
               if (name == kAutomaticMethod) return MethodChoice{};
               if (const std::optional<CalcMethod> method = tryFromName<CalcMethod>(name)) return MethodChoice{method};
               return std::nullopt;
           });
}

}  // namespace norvex
