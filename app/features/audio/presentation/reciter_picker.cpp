#include "features/audio/presentation/reciter_picker.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/theme.h"
#include "core/util/enum_names.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace norvex {

namespace {

constexpr double kAvatar = 50;
constexpr double kRing = 2.5;
constexpr int kAvatarTop = 4;
// The row of one reading: 72 plus 32 scaled by the user's text size (no scaling here).
constexpr int kPickerRowHeight = 72 + 32;

// A scroll area that lets the look's ground show through.
void clearGround(QScrollArea* scroll) {
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    if (scroll->widget()) scroll->widget()->setAutoFillBackground(false);
}

}  // namespace

QStringList nameLines(const QString& name, const QFont& font, double width) {
    QTextLayout layout(name, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return {};
    }
    first.setLineWidth(width);
    layout.endLayout();
    const QString head = name.mid(first.textStart(), first.textLength()).trimmed();
    const QString rest = name.mid(first.textStart() + first.textLength()).trimmed();
    if (rest.isEmpty()) return {head};
    return {head, QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width)};
}

ReciterPickerItem::ReciterPickerItem(const AppLocalizations& l10n, const ReciterRow& reciter, Riwaya riwaya, bool shown,
                                     QWidget* parent)
    : QAbstractButton(parent), reciter_(reciter), shown_(shown) {
    setObjectName(QStringLiteral("listen-reciter-%1").arg(reciter.id));
    setFixedWidth(kWidth);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(shown ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAccessibleName(reciterTitle(l10n, reciter) + QStringLiteral(", ") + riwayaLabel(l10n, riwaya));
    setAccessibleSelected(this, shown);
    const QString name = pickByLocale(l10n, reciter.nameAr, reciter.nameEn);
    auto* avatar = new ReciterAvatar(reciter.id, name, kAvatar, this);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    avatar->setGeometry(int((kWidth - kAvatar) / 2), kAvatarTop + int(kRing) + 1, int(kAvatar), int(kAvatar));
    name_ = name;
}

QSize ReciterPickerItem::sizeHint() const {
    return {kWidth, kPickerRowHeight};
}

void ReciterPickerItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const UiLook look = lookOf(this);
    const double centre = kWidth / 2.0;
    const double radius = kAvatar / 2 + kRing / 2 + 1;
    const QPointF c(centre, kAvatarTop + kRing + 1 + kAvatar / 2);
    if (shown_) {
        p.setPen(QPen(look.control, kRing));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, radius, radius);
    }
    // The name under the picture: centred, at most two lines, the second cut with an ellipsis.
    const Theme& t = ThemeScope::of(this);
    QFont font = t.font(t.text.bodySmall.withSize(12).withWeight(shown_ ? 700 : 400));
    // Lines 16 apart (the font's own spacing is far looser): both fit the 32 the row keeps for them.
    constexpr double kLine = 16;
    const double top = kAvatarTop + kAvatar + 2 * kRing + 4;
    const QStringList lines = nameLines(name_, font, kWidth);
    for (qsizetype i = 0; i < lines.size(); ++i)
        drawKitText(p, QRectF(0, top + i * kLine, kWidth, kLine), lines[i], font, look.ink, isRtl(this),
                    Qt::AlignHCenter | Qt::AlignVCenter);
    if (hasFocus()) {
        QColor halo = look.control;
        halo.setAlphaF(0.35);
        p.setPen(QPen(halo, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

ReciterPicker::ReciterPicker(const AppLocalizations& l10n, const QList<ReciterGroup>& groups, qint64 shownId,
                             std::function<void(const ReciterRow&)> choose, QWidget* parent)
    : QScrollArea(parent), groups_(groups), shownId_(shownId) {
    setObjectName(QStringLiteral("listen-reciter-picker"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made under the picker, so that the items read its look at once.
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(4);
    for (const ReciterGroup& group : groups) {
        auto* heading = new KitLabel(
            riwayaLabel(l10n, group.riwaya),
            [content](const Theme& t) { return t.text.titleSmall.withWeight(700).withColour(lookOf(content).ink); },
            content);
        heading->setTextFormat(Qt::PlainText);
        heading->setHeading(true);
        column->addWidget(heading);
        if (group.note) {
            auto* note = new KitLabel(
                l10n.pick(audio_texts::otherReadingPickerNote),
                [content](const Theme& t) { return t.text.bodySmall.withColour(lookOf(content).muted); }, content);
            note->setObjectName(QStringLiteral("listen-reading-note"));
            note->setTextFormat(Qt::PlainText);
            note->setWordWrap(true);
            column->addWidget(note);
        }
        auto* strip = new QScrollArea(content);
        strip->setObjectName(QStringLiteral("listen-reading-") + toName(group.riwaya));
        strip->setWidgetResizable(true);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        strip->setFixedHeight(kPickerRowHeight);
        auto* items = new QWidget(strip);
        auto* row = new QHBoxLayout(items);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        for (const ReciterRow& reciter : group.reciters) {
            auto* item = new ReciterPickerItem(l10n, reciter, group.riwaya, reciter.id == shownId, items);
            row->addWidget(item);
            connect(item, &QAbstractButton::clicked, this, [choose, item] {
                // The shown reciter's own item does not react.
                if (!item->shown() && choose) choose(item->reciter());
            });
        }
        row->addStretch(1);
        strip->setWidget(items);
        clearGround(strip);
        column->addWidget(strip);
    }
    setWidget(content);
    clearGround(this);
}

QList<ReciterPickerItem*> ReciterPicker::items() const {
    return widget() ? widget()->findChildren<ReciterPickerItem*>() : QList<ReciterPickerItem*>{};
}

void ReciterPicker::setLargestHeight(int height) {
    largest_ = std::max(0, height);
    setFixedHeight(sizeHint().height());
}

QSize ReciterPicker::sizeHint() const {
    const int content = widget() ? widget()->sizeHint().height() : 0;
    const int h = largest_ > 0 ? std::min(content, largest_) : content;
    return {QScrollArea::sizeHint().width(), h};
}

}  // namespace norvex
