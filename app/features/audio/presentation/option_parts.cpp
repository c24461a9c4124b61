/*
 * Builds the chip groups, headings, notes and value labels for option panels, plus a scroll area
 * that passes its content's height on to whatever holds it. The builders keep no state outside the
 * widgets they return: the caller gives the current value and a callback, and a press only runs
 * that callback. Operations started from a control end in logFailure, which waits for their
 * outcome and writes a failure to the log.
 */
#include "features/audio/presentation/option_parts.h"

#include "core/async/when_finished.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/number_formats.h"
#include "core/ui/theme.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/services/recitation_failure.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>

namespace norvex {

WrapBox* chips(const QString& key, const QList<ChipChoice>& choices, qint64 current, std::function<void(qint64)> choose,
               QWidget* parent) {
    auto* wrap = new WrapBox(8, 4, parent);
    wrap->setObjectName(key);
    auto* group = new QButtonGroup(wrap);
    group->setExclusive(true);
    for (const ChipChoice& choice : choices) {
        auto* chip = new ChoiceChip(choice.label);
        // When no choice equals `current`, no chip starts checked; the exclusive group allows that
        // until the first press.
        chip->setChecked(choice.value == current);
        group->addButton(chip);
        // `clicked` comes from a press and not from setChecked() above, so building the group
        // never calls `choose`. The value is captured by copy because `choice` is only a reference
        // into the caller's list.
        QObject::connect(chip, &QAbstractButton::clicked, wrap, [choose, value = choice.value] { choose(value); });
        wrap->add(chip);
    }
    return wrap;
}

KitLabel* optionHeading(const QString& text, QWidget* parent) {
    auto* label = new KitLabel(
        {},
        [](const Theme& t) {
            TextStyle s = t.text.titleSmall;
            // A theme whose title style names no colour falls back to the colour meant for text on
            // a surface.
            if (!s.colour) s.colour = t.scheme.onSurface;
            return s;
        },
        parent);
    // The role goes first: giving the text while assistive technology listens makes Qt cache
    // the label's interface as plain text.
    label->setHeading(true);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

KitLabel* optionNote(const QString& text, QWidget* parent) {
    auto* label = new KitLabel(
        text, [](const Theme& t) { return t.text.bodySmall.withSize(12).withColour(t.scheme.onSurfaceVariant); },
        parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QString countLabel(const AppLocalizations& l10n, qint64 count) {
    if (count == 0) return l10n.pick(audio_texts::untilStopped);
    return QStringLiteral("×") + l10n.numbers()(count);
}

QString secondsLabel(const AppLocalizations& l10n, qint64 seconds) {
    if (seconds == 0) return l10n.pick(audio_texts::none);
    return l10n.numbers()(seconds) + l10n.pick(audio_texts::secondsSuffix);
}

QString speedLabel(const AppLocalizations& l10n, double factor) {
    return QStringLiteral("×") + decimalText(l10n.numbers(), factor);
}

ContentScroll::ContentScroll(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Scrolled by wheel and keyboard: a stock scroll bar would not wear the look.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    content->setAutoFillBackground(false);  // setWidget turns it on
    content->installEventFilter(this);
}

int ContentScroll::heightForWidth(int width) const {
    const QWidget* content = widget();
    // Content that does not trade width for height, such as a fixed row, answers with its plain
    // size hint instead.
    return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
}

QSize ContentScroll::sizeHint() const {
    const QSize inner = widget()->sizeHint();
    // The height is taken at the area's present width, so wrapped text is counted with the lines
    // it really needs there; the content's own width serves only while the area has none.
    return {inner.width(), heightForWidth(width() > 0 ? width() : inner.width())};
}

bool ContentScroll::eventFilter(QObject* watched, QEvent* event) {
    // Sections came or went: whatever holds the area is told its new height.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    // The event is passed on and not consumed, because QScrollArea watches its widget through this
    // same filter to keep its scroll ranges right.
    return QScrollArea::eventFilter(watched, event);
}

void declareAccessibleRole(QWidget* widget, QAccessible::Role role) {
    setAccessibleRole(widget, role);
    // A widget named in its constructor while assistive technology listens already has Qt's
    // interface cached; it is dropped so the next query asks the kit's factory.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(widget); cached && cached->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

void logFailure(const QFuture<void>& work, QObject* context, const char* what, const char* prefix) {
    // The lambda keeps the bare pointers `what` and `prefix` until the work ends, so both must
    // outlive it, as string literals do.
    whenFinished(work, context, [what, prefix](QFuture<void> done) {
        try {
            // The future has already finished, so this does not block; it rethrows the stored
            // exception, if there is one, into the catch below.
            done.waitForFinished();
        } catch (...) {
            qWarning().noquote() << QStringLiteral("%1: %2: %3")
                                        .arg(QString::fromLatin1(prefix), QString::fromLatin1(what),
                                             recitationFailureText(std::current_exception()));
        }
    });
}

}  // namespace norvex
