/*
 * Shows a card per time of day, with a switch and a time row, and writes the user's choices to the
 * stored settings. A tap becomes a signal of the card, the page turns it into an update of the
 * settings provider, and the page's listener brings the resulting state back to both cards through
 * showState. Switching on asks the scheduler for permission to notify before anything is stored;
 * switching off and picking a time go straight to the update. Times travel as minutes after
 * midnight and become a QTime only for showing and picking.
 */
#include "features/adhkar/presentation/adhkar_settings_screen.h"

#include "core/async/then_on.h"
#include "core/router/screen_registry.h"
#include "core/ui/kit/date_time_pickers.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/adhkar/adhkar_texts.h"
#include "features/adhkar/data/adhkar_settings_controller.h"
#include "features/adhkar/presentation/adhkar_card.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex::adhkar {

namespace {

// Side of the clock icon; paintEvent also works out where the text starts and how wide it is from
// this value.
constexpr int kClockSize = 22;

// Shared by sizeHint and paintEvent, so the height is measured with the same font the text is
// drawn in.
QFont timeRowFont(const QWidget* widget) {
    const Theme& theme = ThemeScope::of(widget);
    return theme.font(theme.text.bodyLarge.withSize(15));
}

}  // namespace

AdhkarTimeRow::AdhkarTimeRow(QWidget* parent) : QAbstractButton(parent) {
    setAccessibleRole(this, QAccessible::Button);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AdhkarTimeRow::sizeHint() const {
    // The row grows with the font but stays at least 48 high: a font height of 20 gives 40, raised
    // to 48, while 36 gives 56.
    return {240, std::max(48, QFontMetrics(timeRowFont(this)).height() + 20)};
}

void AdhkarTimeRow::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
        QColor wash = look.ink;
        // Focus takes the stronger wash even when the pointer is also over the row, so keyboard
        // focus stays visible.
        wash.setAlphaF(hasFocus() ? 0.08f : 0.04f);
        p.fillRect(rect(), wash);
    }
    const bool rtl = isRtl(this);
    // Mirrored for right-to-left: in a row 300 wide the icon starts at 16, or at 300 - 16 - 22 =
    // 262.
    const double iconX = rtl ? width() - 16 - kClockSize : 16;
    paintIcon(p, QRectF(iconX, (height() - kClockSize) / 2.0, kClockSize, kClockSize), QStringLiteral("schedule"),
              look.accent);
    // The 44 taken off is two margins of 16 and the gap of 12 beside the icon. In a row 300 wide
    // the text is 234 wide: left to right it runs from 50 to 284, right to left from 16 to 250,
    // which leaves 12 before the icon at 262.
    const QRectF textBox(rtl ? 16 : 16 + kClockSize + 12, 0, width() - 44 - kClockSize, height());
    drawKitText(p, textBox, text(), timeRowFont(this), look.ink, rtl, Qt::AlignLeading | Qt::AlignVCenter);
}

AdhkarReminderCard::AdhkarReminderCard(const QString& title, const QString& keyStem, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("adhkar-card-") + keyStem);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 6, 12, 6);
    auto* label = new KitLabel(
        title, [](const Theme& t) { return t.text.bodyLarge.withSize(16).withColour(tokenInk(t)); }, this);
    label->setWordWrap(true);
    // The switch is built with the same title, so a visible label would give assistive tools the
    // text twice.
    setAccessibleHidden(label);
    row->addWidget(label, 1);
    toggle_ = new KitSwitch(title, this);
    toggle_->setObjectName(QStringLiteral("adhkar-") + keyStem);
    // The page decides the switch's state: on only once the desktop lets the program notify.
    connect(toggle_, &QAbstractButton::clicked, this, [this](bool checked) {
        // The button has already flipped when clicked arrives, so this puts it back until
        // showState sets the real state. Tapping a switch that is off gives checked = true: it
        // returns to off and switchedOn is emitted. setChecked does not emit clicked, so this
        // handler does not run again.
        toggle_->setChecked(!checked);
        Q_EMIT checked ? switchedOn() : switchedOff();
    });
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    time_ = new AdhkarTimeRow(this);
    time_->setObjectName(QStringLiteral("adhkar-") + keyStem + QStringLiteral("-time"));
    connect(time_, &QAbstractButton::clicked, this, &AdhkarReminderCard::timeTapped);
    column->addWidget(time_);
}

// Expects minutes from 0 to 1439: 390 becomes 6 and 30, but 1440 would ask for hour 24, which is
// not a valid QTime. The row gets its text even while hidden, so it is up to date whenever it
// appears.
void AdhkarReminderCard::showState(bool on, int minutes) {
    toggle_->setChecked(on);
    const QString text = AppLocalizations::of(*this).pick(adhkar_texts::timeLead) +
                         reminderTimeText(QTime(minutes / 60, minutes % 60), *this);
    time_->setText(text);
    time_->setAccessibleName(text);
    time_->setVisible(on);
}

void AdhkarReminderCard::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

AdhkarSettingsScreen::AdhkarSettingsScreen(ProviderContainer& container, QWidget* parent)
    : RoutedPage(container, parent) {
    setObjectName(QStringLiteral("AdhkarSettingsScreen"));
    // Listening begins before build has made the cards, which is one reason showSettings checks
    // for them.
    settings_ = container_.listen(adhkarSettingsProvider, this, [this] { showSettings(); });
}

QWidget* AdhkarSettingsScreen::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 4, 16, 24);
    column->setSpacing(12);
    morning_ = new AdhkarReminderCard(l10n.pick(adhkar_texts::morningReminder), QStringLiteral("morning"), body);
    evening_ = new AdhkarReminderCard(l10n.pick(adhkar_texts::eveningReminder), QStringLiteral("evening"), body);
    // Runs after both cards are assigned, because card() reads those members. The signals carry no
    // time of day, so each lambda keeps its own copy of it.
    for (const AdhkarTime time : {AdhkarTime::morning, AdhkarTime::evening}) {
        AdhkarReminderCard* card = this->card(time);
        connect(card, &AdhkarReminderCard::switchedOn, this, [this, time] { switchOn(time); });
        connect(card, &AdhkarReminderCard::switchedOff, this, [this, time] { switchOff(time); });
        connect(card, &AdhkarReminderCard::timeTapped, this, [this, time] { pickTime(time); });
        column->addWidget(card);
    }
    auto* note = new AdhkarText(
        l10n.pick(adhkar_texts::salawatNote),
        [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); }, {.lineHeight = 1.6}, body);
    note->setObjectName(QStringLiteral("adhkar-salawat-note"));
    note->setContentsMargins(8, 8, 8, 8);
    column->addWidget(note);
    column->addStretch(1);
    LookScaffold* page = titledPage(this, l10n.pick(adhkar_texts::settings), body,
                                    {.scaffold = {.maxWidth = 760}, .navigator = routerRailNavigator(container_)});
    page->setLocation(QStringLiteral("/adhkar"));  // the rail marks the remembrances
    // Fills the new cards from the state held now instead of leaving them blank until the next
    // change.
    showSettings();
    return page;
}

void AdhkarSettingsScreen::showSettings() {
    // Both pointers are null until build has run, and QPointer clears them again if the cards are
    // deleted.
    if (!morning_ || !evening_) return;
    const AdhkarSettings& s = container_.read(adhkarSettingsProvider).state();
    morning_->showState(s.morningOn, s.morningAt);
    evening_->showState(s.eveningOn, s.eveningAt);
}

void AdhkarSettingsScreen::switchOn(AdhkarTime time) {
    // Nothing is stored until this question is answered, and the card shows the switch as off in
    // the meantime.
    QFuture<bool> permission = container_.read(reminderSchedulerProvider)->requestPermission();
    QFuture<void> stored =
        (permission | thenOn(this, [this, time](bool granted) {
             // Refused: the switch stays off, without a message.
             if (!granted) return QtFuture::makeReadyFuture();
             // The change is a function applied to the settings handed to it, not to a copy
             // captured before the permission question, and it touches only the flag of this time
             // of day.
             return container_.read(adhkarSettingsProvider).update([time](const AdhkarSettings& s) {
                 return time == AdhkarTime::morning ? s.copyWith({.morningOn = true}) : s.copyWith({.eveningOn = true});
             });
         })).unwrap();
    // The step above returns a future of its own, and unwrap flattens the two, so settled waits
    // for the store to finish and not just for the permission answer. A refusal gives a ready
    // future and also arrives here. A failure of either step skips to the handler, which logs it
    // and then emits settled.
    stored | thenOn(this, [this] { Q_EMIT settled(); }) | onFailedOn(this, [this](const std::exception& e) {
        qWarning().noquote() << "adhkar settings: switching on failed:" << e.what();
        Q_EMIT settled();
    });
}

void AdhkarSettingsScreen::switchOff(AdhkarTime time) {
    // Turning a reminder off needs no permission. The chosen time is left in the settings, so
    // switching on again brings it back.
    container_.read(adhkarSettingsProvider).update([time](const AdhkarSettings& s) {
        return time == AdhkarTime::morning ? s.copyWith({.morningOn = false}) : s.copyWith({.eveningOn = false});
    }) | thenOn(this, [this] { Q_EMIT settled(); }) |
        onFailedOn(this, [](const std::exception& e) {
            qWarning().noquote() << "adhkar settings: switching off failed:" << e.what();
        });
}

void AdhkarSettingsScreen::pickTime(AdhkarTime time) {
    const AdhkarSettings& s = container_.read(adhkarSettingsProvider).state();
    const int minutes = time == AdhkarTime::morning ? s.morningAt : s.eveningAt;
    TimePickerSpec spec;
    spec.key = QStringLiteral("adhkar-") + toName(time) + QStringLiteral("-picker");
    spec.title = AppLocalizations::of(*this).pick(adhkar_texts::reminderTime);
    // Opens the picker at the stored time: 1065 minutes gives 17:45.
    spec.initial = QTime(minutes / 60, minutes % 60);
    showTimePicker(this, spec) | thenOn(this, [this, time](const QVariant& chosen) {
        // Dismissed: nothing changes.
        if (!chosen.isValid()) return;
        const QTime at = chosen.toTime();
        // Reverses the split used for the picker's initial time: 18:05 becomes 18 * 60 + 5 = 1085.
        const int picked = at.hour() * 60 + at.minute();
        (void)container_.read(adhkarSettingsProvider).update([time, picked](const AdhkarSettings& old) {
            return time == AdhkarTime::morning ? old.copyWith({.morningAt = picked})
                                               : old.copyWith({.eveningAt = picked});
        });
    });
}

void registerAdhkarSettingsScreen() {
    // The match is ignored because this page takes no arguments from its route.
    ScreenRegistry::add(QStringLiteral("AdhkarSettingsScreen"),
                        [](const RouteMatch&, ProviderContainer& c) { return new AdhkarSettingsScreen(c); });
}

}  // namespace norvex::adhkar
