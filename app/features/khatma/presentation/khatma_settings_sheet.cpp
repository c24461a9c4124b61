/*
 * Builds the form that edits one plan and shows it in a bottom sheet whose future carries the
 * edited plan. The form keeps the counting mode and the rest days in its own fields as the user
 * changes them, while the name and the restart switch are read from their widgets when the result
 * is asked for. Saving emits that result; the sheet function puts it in a shared slot and then
 * closes the sheet, and the answer is taken from the slot. Without a save the slot stays empty.
 */
#include "features/khatma/presentation/khatma_settings_sheet.h"

#include "core/async/follow_future.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/khatma/domain/new_plan_texts.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_screen_rules.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace norvex {

namespace {

// The form inside a scroll area as tall as the form wants, so the sheet sizes itself to the form
// and scrolls it when the window is shorter.
class SheetScroll : public QScrollArea {
public:
    explicit SheetScroll(QWidget* form) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // setWidget makes the form a child of the scroll area, which then owns it, and switches on
        // the form's background filling. The calls that switch filling off therefore have to come
        // after it.
        setWidget(form);
        form->setAutoFillBackground(false);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        QWidget* form = widget();
        // A form whose layout doesn't trade height for width falls back to its preferred height.
        return form->hasHeightForWidth() ? form->heightForWidth(width) : form->sizeHint().height();
    }
    QSize sizeHint() const override { return widget()->sizeHint(); }
};

}  // namespace

KhatmaSettingsForm::KhatmaSettingsForm(const Khatmah& plan, QWidget* parent)
    : QWidget(parent),
      plan_(plan),
      counting_(initialCounting(plan)),
      choices_(norvex::countingChoices(plan.isPrimary)),
      rest_(plan.restWeekdays) {
    using namespace khatma_screen_texts;
    setObjectName(QStringLiteral("khatma-settings"));
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(14);
    column->addWidget(khatmaHeading(l10n.pick(settings), this));

    name_ = new KitTextField(l10n.pick(name), this);
    name_->setObjectName(QStringLiteral("khatma-settings-name"));
    name_->setText(plan.title);
    column->addWidget(name_);

    QStringList labels;
    // Labels follow choices_ one for one, so an index of the drop-down is also an index into
    // choices_.
    for (const CountingMode mode : choices_) labels << l10n.pick(new_plan_texts::countingLabel(mode));
    countingBox_ = new KitDropdown(l10n.pick(howReadingCounts), labels, int(choices_.indexOf(counting_)), this);
    countingBox_->setObjectName(QStringLiteral("khatma-settings-counting"));
    column->addWidget(khatmaText(l10n.pick(howReadingCounts), &khatmaMuted, this));
    column->addWidget(countingBox_);
    connect(countingBox_, &KitDropdown::currentChanged, this, [this](int index) {
        // An index outside the list, such as -1 for no selection, leaves the last mode in place.
        if (index >= 0 && index < choices_.size()) counting_ = choices_[index];
    });

    auto* restartRow = new QHBoxLayout;
    restartRow->setSpacing(12);
    auto* restartLabel = khatmaText(l10n.pick(autoRestart), &khatmaBody, this);
    restart_ = new KitSwitch(l10n.pick(autoRestart), this);
    restart_->setObjectName(QStringLiteral("khatma-settings-restart"));
    restart_->setChecked(plan.autoRestart);
    restartRow->addWidget(restartLabel, 1);
    restartRow->addWidget(restart_, 0, Qt::AlignVCenter);
    column->addLayout(restartRow);

    column->addWidget(khatmaText(l10n.pick(khatma_screen_texts::restDays), &khatmaBody, this));
    auto* days = new WrapBox(8, 8, this);
    const QStringList names = narrowWeekdayNames(l10n);
    // Weekdays run from 1 for Monday to 7 for Sunday, while the name list and chips_ count from 0;
    // hence the shift by one here and in syncDays.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        auto* chip = new ChoiceChip(names.value(weekday - 1), days);
        chip->setObjectName(QStringLiteral("khatma-rest-day-%1").arg(weekday));
        // The chip shows only a narrow name, so assistive tools get the full day name.
        chip->setAccessibleName(QLocale(l10n.localeName()).standaloneDayName(weekday, QLocale::LongFormat));
        days->add(chip);
        chips_ << chip;
        connect(chip, &QAbstractButton::clicked, this, [this, weekday] {
            // The returned flag can be ignored: if a seventh day is refused, rest_ is unchanged
            // and syncDays sets the tapped chip back to unchecked.
            toggleRestDay(rest_, weekday);
            syncDays();
        });
    }
    column->addWidget(days);
    note_ = khatmaText(
        l10n.pick(keepOneDay), [](const Theme& t) { return t.text.bodySmall.withColour(tokenMuted(t)); }, this);
    note_->setObjectName(QStringLiteral("khatma-settings-note"));
    column->addWidget(note_);

    save_ = khatmaButton(ButtonKind::filled, {}, l10n.pick(saveSettings), QStringLiteral("khatma-settings-save"), true,
                         this);
    column->addWidget(save_);
    connect(save_, &QAbstractButton::clicked, this, [this] { Q_EMIT saved(result()); });
    // Comes last because syncDays uses the chips, the note and the save button.
    syncDays();
}

// Brings the widgets in line with rest_, which alone decides the days; the chips' own checked
// state is never read back.
void KhatmaSettingsForm::syncDays() {
    for (int i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(rest_.contains(i + 1));
    note_->setVisible(rest_.size() == 6);
    // Tapping can't reach seven days, but a plan may arrive with all seven. Saving then stays off
    // until one is removed.
    save_->setEnabled(rest_.size() < 7);
}

// Starts from the copy taken at construction, so whatever the form doesn't edit comes back
// unchanged.
Khatmah KhatmaSettingsForm::result() const {
    return editedPlan(plan_, name_->text(), counting_, restart_->isChecked(), rest_);
}

QFuture<std::optional<Khatmah>> showKhatmaSettingsSheet(QWidget* context, const Khatmah& plan, BottomSheet** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    auto* form = new KhatmaSettingsForm(plan, context);
    auto* content = new SheetScroll(form);
    BottomSheet* sheet = nullptr;
    QFuture<QVariant> result = showBottomSheet(context, content,
                                               {.key = QStringLiteral("khatma-settings-sheet"),
                                                .label = l10n.pick(khatma_screen_texts::settings),
                                                .maxHeightFraction = 0.92},
                                               &sheet);
    // Guards the save handler against a sheet that has already been destroyed.
    QPointer<BottomSheet> open(sheet);
    // Shared by both lambdas, since the slot must outlive this function while the sheet is open.
    auto edited = std::make_shared<std::optional<Khatmah>>();
    // The plan is stored before the sheet closes, so it is in place when the sheet's result
    // arrives.
    QObject::connect(form, &KhatmaSettingsForm::saved, form, [open, edited](const Khatmah& k) {
        *edited = k;
        if (open) open->close(true);
    });
    if (opened) *opened = sheet;
    // The value the sheet closed with is ignored; the slot alone tells whether a plan was saved.
    return sheetAnswer<Khatmah>(result, context->window(), [edited](const QVariant&) { return *edited; });
}

}  // namespace norvex
