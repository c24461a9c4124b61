/*
 * Builds the notice that explains the recitation check: an icon, a heading, four points and one
 * button, stacked in a sheet frame. The constructor does all the work, collecting the widgets in
 * reading order before it hands them to the frame. Texts are picked once for the language in force
 * then, while colours are passed as functions of a widget and looked up later. The button only
 * calls the callback, so closing the sheet is left to the caller.
 */
#include "features/tasmee/presentation/first_use_sheet.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/tasmee/presentation/tasmee_sheet_frame.h"
#include "features/tasmee/presentation/tasmee_sheet_parts.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"
#include "features/tasmee/presentation/tasmee_texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

namespace {

using ColourOf = std::function<QColor(const QWidget*)>;

// The point's icon in a round badge 36 across tinted with its colour at 12 %.
class PointBadge final : public QWidget {
public:
    // The margins of 8 on both sides leave 36 - 16 = 20, exactly the icon's size; change the three
    // numbers together.
    PointBadge(const QString& icon, ColourOf colour, QWidget* parent) : QWidget(parent), colour_(colour) {
        setFixedSize(36, 36);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(8, 8, 8, 8);
        h->addWidget(new TasmeeIcon(icon, 20, colour, this));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is asked for at each paint, so the badge follows a change of theme without
        // being told.
        p.setBrush(tasmeeFaded(colour_(this), 0.12));
        p.drawEllipse(QRectF(rect()));
    }

private:
    ColourOf colour_;
};

}  // namespace

FirstUseSheet::FirstUseSheet(std::function<void()> onContinue, bool firstTime, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tasmee-first-use"));
    // Without a parent the sheet itself serves to find out the language.
    QWidget* ctx = parent ? parent : this;
    const bool arabic = isArabic(ctx);
    QList<QWidget*> children;

    const ColourOf accent = [](const QWidget* w) { return lookOf(w).goldText; };
    auto* icon = new TasmeeIcon(QStringLiteral("graphic_eq"), 36, accent);
    auto* iconRow = new QWidget;
    auto* ir = new QHBoxLayout(iconRow);
    ir->setContentsMargins(0, 0, 0, 0);
    ir->addWidget(icon, 0, Qt::AlignHCenter);
    children.append(iconRow);
    auto* heading = tasmeeTextLabel(pickText(tasmee_texts::firstUseHeading, arabic), nullptr,
                                    [](const Theme& t) { return t.text.titleMedium.withWeight(700); });
    heading->setHeading(true);
    heading->setAlignment(Qt::AlignHCenter);
    children.append(heading);

    // Adds one row to the children, so the order of the calls below is the order on screen. It
    // captures the constructor's locals by reference and must not be kept beyond it.
    const auto point = [&](const QString& iconName, ColourOf colour, const BilingualText& title,
                           const BilingualText& body) {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
        h->setSpacing(12);
        h->addWidget(new PointBadge(iconName, colour, row), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(tasmeeTextLabel(pickText(title, arabic), row,
                                         [](const Theme& t) { return t.text.bodyLarge.withWeight(700); }));
        // The muted colour is looked up through the row, which holds the label and so is there as
        // long as the label is.
        texts->addWidget(tasmeeTextLabel(pickText(body, arabic), row, [row](const Theme& t) {
            return t.text.bodyMedium.withColour(lookOf(row).muted);
        }));
        h->addLayout(texts, 1);
        // One element for assistive technology.
        row->setAccessibleName(pickText(title, arabic) + QStringLiteral(". ") + pickText(body, arabic));
        children.append(row);
    };
    point(
        QStringLiteral("spellcheck"), [](const QWidget* w) { return TasmeeStateColors::of(w).corrected; },
        tasmee_texts::point1Title, tasmee_texts::point1Body);
    point(
        QStringLiteral("block"), [](const QWidget* w) { return TasmeeStateColors::of(w).mistake; },
        tasmee_texts::point2Title, tasmee_texts::point2Body);
    point(QStringLiteral("lock"), accent, tasmee_texts::point3Title, tasmee_texts::point3Body);
    point(
        QStringLiteral("more_horiz"), [](const QWidget* w) { return TasmeeStateColors::of(w).unsure; },
        tasmee_texts::point4Title, tasmee_texts::point4Body);

    button_ =
        new KitButton(ButtonKind::filled, pickText(firstTime ? tasmee_texts::gotItStart : tasmee_texts::gotIt, arabic));
    button_->setObjectName(QStringLiteral("tasmee-notice-ok"));
    button_->setMinimumHeight(50);
    // The callback is moved into the connection, which keeps it after the constructor returns; an
    // empty one makes the click do nothing.
    connect(button_, &QAbstractButton::clicked, this, [onContinue = std::move(onContinue)] {
        if (onContinue) onContinue();
    });
    children.append(button_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TasmeeSheetFrame(children, 560, this));
}

}  // namespace norvex
