/*
 * Keeps one muezzin's card in step with the inputs its owner hands over. The constructor creates
 * every child widget once; refresh() then rewrites texts, icons, visibility and object names from
 * inputs_ and the current locale. New data comes in through setInputs(), a language or parent
 * change through event(), and both lead to refresh(). Clicks go out through the callbacks in
 * Actions and change nothing here, so a press becomes visible only when the owner answers with new
 * inputs.
 */
#include "features/prayer/presentation/adhan_library_row.h"

#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/download_texts.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/theme.h"
#include "features/prayer/presentation/adhan_library_texts.h"
#include "features/prayer/presentation/muezzin_avatar.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace norvex {

namespace texts = adhan_library_texts;

// Every text is put together from a picked fragment and, where needed, a number written by
// NumberFormatter, so words and digits follow the same `arabic` flag.
QString adhanLibraryStateText(const AdhanState& state, bool arabic) {
    const NumberFormatter numbers(arabic);
    switch (state.phase) {
        case AdhanPhase::idle:
            return pickText(texts::notDownloaded, arabic);
        case AdhanPhase::downloading: {
            // A progress that is not finite counts as 0, because clamp would let a NaN through and
            // rounding it gives no defined number. The rest is held in 0..1, so 1.2 reads as 100
            // and 0.426 as 43.
            const double progress = std::isfinite(state.progress) ? std::clamp(state.progress, 0.0, 1.0) : 0.0;
            return pickText(texts::downloadingPrefix, arabic) + numbers(std::lround(progress * 100)) +
                   pickText(texts::percentSign, arabic);
        }
        case AdhanPhase::paused:
            return pickText(texts::paused, arabic);
        case AdhanPhase::failed:
            return pickText(texts::failed, arabic);
        case AdhanPhase::installed:
            return pickText(texts::downloaded, arabic) + QStringLiteral(" · ") +
                   megabytesText(state.installedBytes, numbers) + pickText(texts::megabytes, arabic);
    }
    // Reached only by a value outside the listed phases; the caller then gets a null string.
    return {};
}

// The ring is centred by hand: 28 pixels inside 48 leave 10 on each side. The three numbers have
// to change together.
PendingPreviewButton::PendingPreviewButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
    ring_ = new ProgressRing(this);
    ring_->setFixedSize(28, 28);
    ring_->move(10, 10);
    // The ring lies over the button's middle; without this it would take the clicks meant for the
    // button.
    ring_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ring_->setValue(-1);
}

void PendingPreviewButton::setProgress(double fraction) {
    ring_->setValue(fraction);
}

// Draws only the close mark, as the ring is a child that paints itself. In the 48 pixel square the
// centre is 24, so both strokes run from 19.5 to 28.5, well inside the ring, which spans 10 to 38.
void PendingPreviewButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(lookOf(this).ink, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QPointF c = QRectF(rect()).center();
    const double r = 4.5;
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

AdhanLibraryRow::AdhanLibraryRow(Inputs inputs, Actions actions, AdhanDownloads* downloads, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), actions_(std::move(actions)) {
    const QString id = inputs_.muezzin.id;
    setObjectName(QStringLiteral("adhan-row-") + id);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 12, 8);
    row->setSpacing(8);

    // The two preview buttons share one object name and one click action. refresh() shows exactly
    // one of them, by inputs_.pending, so a lookup by name alone does not tell which one is on
    // screen.
    preview_ = new KitIconButton(QStringLiteral("play_circle"), QString(), this);
    preview_->setObjectName(QStringLiteral("adhan-play-") + id);
    pendingButton_ = new PendingPreviewButton(this);
    pendingButton_->setObjectName(QStringLiteral("adhan-play-") + id);
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(preview_), static_cast<QAbstractButton*>(pendingButton_)}) {
        connect(b, &QAbstractButton::clicked, this, [this] {
            // Each callback may be left empty; calling an empty std::function would throw, so it
            // is tested first.
            if (actions_.preview) actions_.preview();
        });
        row->addWidget(b);
    }

    const AppLocalizations& l10n = AppLocalizations::of(*this);
    avatar_ = new MuezzinAvatar(inputs_.muezzin, l10n.isArabicLocale(), 44, this, downloads);
    row->addWidget(avatar_);

    details_ = new QWidget(this);
    auto* column = new QVBoxLayout(details_);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(2);
    // The style callback reads inputs_.selected whenever it is run, not when the label is made. A
    // changed selection therefore needs the label to take its style again, which refresh() brings
    // about.
    name_ = new KitLabel({}, [this](const Theme&) {
        TextStyle s;
        s.size = 15;
        s.weight = 600;
        s.colour = inputs_.selected ? lookOf(this).accent : lookOf(this).ink;
        return s;
    });
    stateText_ = new KitLabel({}, [this](const Theme&) {
        TextStyle s;
        s.size = 12;
        s.colour = lookOf(this).muted;
        return s;
    });
    licence_ = new KitLabel({}, [this](const Theme&) {
        TextStyle s;
        s.size = 11;
        s.colour = lookOf(this).muted;
        return s;
    });
    for (KitLabel* label : {name_, stateText_, licence_}) {
        // Texts are shown literally: a name holding something like markup is not interpreted as
        // rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    bar_ = new ProgressLine(details_);
    bar_->setFixedHeight(4);
    column->addSpacing(4);
    column->addWidget(bar_);
    row->addWidget(details_, 1);

    selectedChip_ = new ChoiceChip(QString(), this);
    // The chip is a mark, not a control: it stays checked, takes no focus and lets the mouse
    // through. Choosing happens only through the button made after it.
    selectedChip_->setCheckable(true);
    selectedChip_->setChecked(true);
    selectedChip_->setFocusPolicy(Qt::NoFocus);
    selectedChip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    selectedChip_->setObjectName(QStringLiteral("adhan-selected-") + id);
    row->addWidget(selectedChip_);
    choose_ = new KitButton(ButtonKind::text, QString(), this);
    choose_->setObjectName(QStringLiteral("adhan-select-") + id);
    choose_->setMinimumSize(48, 48);
    connect(choose_, &QAbstractButton::clicked, this, [this] {
        if (actions_.choose) actions_.choose();
    });
    row->addWidget(choose_);

    action_ = new KitIconButton(QStringLiteral("download"), QString(), this);
    connect(action_, &QAbstractButton::clicked, this, [this] {
        // The phase is read at the moment of the click, so the owner gets the one the row is
        // showing then, not the one it was built with.
        if (actions_.act) actions_.act(inputs_.state.phase);
    });
    row->addWidget(action_);
    refresh();
}

void AdhanLibraryRow::setInputs(const Inputs& inputs) {
    // Equal inputs end here, so the owner may hand them over on every change without causing new
    // texts or a repaint.
    if (inputs == inputs_) return;
    inputs_ = inputs;
    refresh();
}

bool AdhanLibraryRow::event(QEvent* e) {
    // name_ is null until the constructor has made the labels, and refresh() uses the children
    // unchecked, so earlier events are passed by.
    if (name_ && (e->type() == QEvent::LocaleChange || e->type() == QEvent::ParentChange)) refresh();
    return QWidget::event(e);
}

void AdhanLibraryRow::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool arabic = l10n.isArabicLocale();
    const QString id = inputs_.muezzin.id;
    const QString name = inputs_.muezzin.name(arabic);
    const AdhanState& state = inputs_.state;

    pendingButton_->setVisible(inputs_.pending);
    preview_->setVisible(!inputs_.pending);
    // Below 0 the ring spins. A download still at 0 is sent as -1 and spins, one at 0.3 shows its
    // share, and any other phase spins too.
    pendingButton_->setProgress(state.phase == AdhanPhase::downloading && state.progress > 0 ? state.progress : -1);
    const QString cancelLabel = l10n.pick(texts::cancelPrefix) + name;
    pendingButton_->setToolTip(cancelLabel);
    pendingButton_->setAccessibleName(cancelLabel);
    preview_->setIcon(inputs_.playing ? QStringLiteral("stop_circle") : QStringLiteral("play_circle"));
    const QString previewLabel = l10n.pick(texts::previewPrefix) + name;
    preview_->setToolTip(previewLabel);
    preview_->setAccessibleName(previewLabel);

    name_->setText(name);
    // The name's colour follows the selection: its style is taken again.
    QEvent polish(QEvent::Polish);
    // sendEvent delivers before it returns, which is why the event can live on the stack.
    QCoreApplication::sendEvent(name_, &polish);
    const QString stateText = adhanLibraryStateText(state, arabic);
    // Only a text that really differs is announced. Progress of 0.421 and 0.424 both read 42, so a
    // screen reader is not told twice.
    if (stateText_->text() != stateText) {
        stateText_->setText(stateText);
        // The column is a live region: a changed state is announced.
        QAccessibleEvent changed(details_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    details_->setAccessibleName(name + QStringLiteral(", ") + stateText);
    licence_->setText(l10n.pick(texts::licence));
    const bool barShown = state.phase == AdhanPhase::downloading || state.phase == AdhanPhase::paused;
    bar_->setVisible(barShown);
    bar_->setValue(state.progress);

    selectedChip_->setVisible(inputs_.selected);
    selectedChip_->setText(l10n.pick(texts::selected));
    choose_->setVisible(!inputs_.selected);
    choose_->setText(l10n.pick(texts::choose));

    QString icon;
    QString label;
    QString key;
    // One button serves every phase, and its object name changes with its role: "adhan-download-"
    // plus the id becomes "adhan-pause-" plus the id once the download runs. Code that finds the
    // button by name has to know the phase.
    switch (state.phase) {
        case AdhanPhase::idle:
            icon = QStringLiteral("download");
            label = l10n.pick(texts::downloadPrefix) + name;
            key = QStringLiteral("adhan-download-");
            break;
        case AdhanPhase::downloading:
            icon = QStringLiteral("pause");
            label = l10n.pick(texts::pause);
            key = QStringLiteral("adhan-pause-");
            break;
        case AdhanPhase::paused:
            icon = QStringLiteral("play_arrow");
            label = l10n.pick(texts::resume);
            key = QStringLiteral("adhan-resume-");
            break;
        case AdhanPhase::failed:
            icon = QStringLiteral("refresh");
            label = l10n.pick(texts::tryAgain);
            key = QStringLiteral("adhan-retry-");
            break;
        case AdhanPhase::installed:
            icon = QStringLiteral("delete");
            label = l10n.pick(texts::deletePrefix) + name;
            key = QStringLiteral("adhan-delete-");
            break;
    }
    action_->setIcon(icon);
    action_->setToolTip(label);
    action_->setAccessibleName(label);
    action_->setObjectName(key + id);
    // The card's tint depends on inputs_.selected, which no child repaints, so the row asks for
    // its own repaint.
    update();
}

void AdhanLibraryRow::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
    if (!inputs_.selected) return;
    // The general muezzin's card is tinted with the accent.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = lookOf(this).accent;
    tint.setAlphaF(0.08);
    QPainterPath card;
    // The half pixel inset puts the edge on pixel centres: a row 400 wide is filled from 0.5 to
    // 399.5.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(card, tint);
}

}  // namespace norvex
