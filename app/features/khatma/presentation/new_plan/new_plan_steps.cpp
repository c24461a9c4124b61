/*
 * Builds the widget trees for the three steps of a new plan, and for the loading and failed states
 * shown in their place. A step is drawn from a snapshot of the form, and its controls keep a copy
 * of that snapshot. When the user changes something, the handler alters its copy and passes the
 * whole form to `edits.change`; the name, the end date and the reminder go through callbacks of
 * their own. Nothing here stores the new values, so the caller has to keep them and build the step
 * again, or the next edit would start from the old snapshot.
 */
#include "features/khatma/presentation/new_plan/new_plan_steps.h"

#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/kit/text_field.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/khatma/domain/new_plan_texts.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_screen_rules.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "features/khatma/presentation/new_plan/new_khatma_texts.h"
#include "features/mushaf/packs/edition_title.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"
#include "l10n/shared_formats.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace norvex {

namespace {

using namespace new_khatma_texts;

// A line one pixel thick in the theme's quiet outline colour.
class NewPlanDivider : public QWidget {
public:
    explicit NewPlanDivider(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        // Clicks pass through the line to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The colour is looked up at paint time rather than stored, so a repaint after a theme
        // change picks up the new one.
        p.fillRect(rect(), ThemeScope::of(this).scheme.outlineVariant);
    }
};

// Written as a function of the theme so that khatmaText can be given the rule for the style
// instead of one fixed style.
TextStyle mutedSmall(const Theme& t) {
    return t.text.bodySmall.withColour(tokenMuted(t)).withSize(12);
}

// A column of the step's parts (spacing 12) on a plain widget.
QVBoxLayout* stepColumn(QWidget* step) {
    // Passing `step` to the constructor installs the layout on it, so the widget must not have a
    // layout yet.
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    return column;
}

// A caption over a drop-down of `choices`, `current` shown; choosing calls `chosen` with the
// index.
KitDropdown* addDropdown(QVBoxLayout* column, QWidget* parent, const QString& label, const QStringList& choices,
                         int current, const QString& key, std::function<void(int)> chosen) {
    // Caption and drop-down share a box of their own, which keeps them 4 apart while the step's
    // column keeps its parts 12 apart.
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(khatmaText(label, &khatmaMuted, box));
    auto* dropdown = new KitDropdown(label, choices, current, box);
    dropdown->setObjectName(key);
    v->addWidget(dropdown);
    // Connected after the drop-down has been given `current`, so showing the form's value is not
    // mistaken for a choice by the user.
    QObject::connect(dropdown, &KitDropdown::currentChanged, dropdown, [chosen = std::move(chosen)](int index) {
        // A negative index means that nothing is selected. It is dropped here because callers use
        // the index to look up lists and arrays without checking it again.
        if (index >= 0) chosen(index);
    });
    column->addWidget(box);
    return dropdown;
}

// A row of chips, one selected; tapping one calls `tapped` with its index.
WrapBox* addChips(QVBoxLayout* column, QWidget* parent, const QStringList& labels, int selected, const QString& key,
                  std::function<void(int)> tapped) {
    // `selected` may be -1, which matches no chip and leaves the whole row unselected. `key` must
    // contain a %1, which is replaced by the chip's position.
    auto* chips = new WrapBox(8, 8, parent);
    for (int i = 0; i < labels.size(); ++i) {
        auto* chip = new ChoiceChip(labels[i], chips);
        chip->setObjectName(key.arg(i));
        chip->setChecked(i == selected);
        chips->add(chip);
        // The callback is copied into the connection of each chip, since every one of them needs
        // it after this function has returned.
        QObject::connect(chip, &QAbstractButton::clicked, chip, [tapped, i] { tapped(i); });
    }
    column->addWidget(chips);
    return chips;
}

// A tappable row of a title over a subtitle with a switch at its end; the row and the switch
// both call `switched` with the new state.
KitSwitch* addSwitchRow(QVBoxLayout* column, QWidget* parent, const QString& icon, const QString& title,
                        const QString& subtitle, bool on, const QString& key, std::function<void(bool)> switched) {
    // The row and its switch are both clickable, so they get separate object names: `key` for the
    // switch and `key` with "-row" for the tile.
    auto* tile = new KhatmaTile(icon, title, subtitle, true, parent);
    tile->setObjectName(key + QStringLiteral("-row"));
    auto* toggle = new KitSwitch(title, tile);
    toggle->setObjectName(key);
    toggle->setChecked(on);
    tile->setTrailing(toggle);
    // The switch shows the form's value until the step is built again with the new one: an
    // answer the user dismisses leaves it as it was.
    QObject::connect(toggle, &QAbstractButton::clicked, toggle, [toggle, switched, on](bool state) {
        // setChecked does not emit clicked, so putting the old value back cannot call this handler
        // again. `state` was passed by value and still holds what the user asked for.
        toggle->setChecked(on);
        switched(state);
    });
    // The row has no checked state to report, so it asks for the opposite of the value it was
    // built with: a row built with `on` false sends true.
    QObject::connect(tile, &QAbstractButton::clicked, tile, [switched, on] { switched(!on); });
    column->addWidget(tile);
    return toggle;
}

// Keeps the order of `surahs`, so a choice's index is also the row's position in that list. The
// range drop-downs depend on this to turn an index back into a surah.
QStringList surahChoices(const AppLocalizations& l10n, const QList<SurahRow>& surahs) {
    QStringList out;
    out.reserve(surahs.size());
    for (const SurahRow& row : surahs)
        out << l10n.numbers()(row.id) + QStringLiteral(". ") + pickByLocale(l10n, row.nameAr, row.nameEn);
    return out;
}

// Entry i stands for verse i + 1: a count of 7 gives the entries 1 to 7 at indexes 0 to 6. A count
// of 0 gives an empty list.
QStringList verseChoices(const AppLocalizations& l10n, int count) {
    QStringList out;
    out.reserve(count);
    for (int ayah = 1; ayah <= count; ++ayah) out << l10n.numbers()(ayah);
    return out;
}

// Finds the position by id instead of computing it from the number, so the list need not be
// complete or sorted. The result is -1 when the surah is absent.
int surahIndexOf(const QList<SurahRow>& surahs, int surah) {
    for (int i = 0; i < surahs.size(); ++i)
        if (surahs[i].id == surah) return i;
    return -1;
}

// Dereferences `in.index` and `in.surahs` at once, so both must be set; buildPlanStep checks them
// before it calls this.
void addRange(QVBoxLayout* column, QWidget* step, const NewPlanStepInputs& in, const NewPlanEdits& edits) {
    const AppLocalizations& l10n = AppLocalizations::of(*step);
    const NewPlanForm& form = in.form;
    const QuranIndex& index = *in.index;
    const QList<SurahRow>& surahs = *in.surahs;
    const NewPlanContext context{.index = index, .surahs = surahs, .edition = in.edition, .today = in.today};
    auto* range = khatmaText(rangeText(l10n, form, context), &khatmaBody, step);
    range->setObjectName(QStringLiteral("khatma-new-range"));
    column->addWidget(range);

    const QStringList surahNames = surahChoices(l10n, surahs);
    const auto change = edits.change;
    // Refers to the list behind `in.surahs` instead of copying it, so that list has to outlive the
    // drop-downs whose handlers use this.
    const auto surahAt = [&surahs](int i) { return int(surahs.value(i).id); };
    addDropdown(column, step, l10n.pick(fromSurah), surahNames, surahIndexOf(surahs, form.fromSurah),
                QStringLiteral("khatma-new-from-surah"),
                [change, form, surahAt](int i) { change(withFromSurah(form, surahAt(i))); });
    // The surah number is checked against the index before its verses are counted. A number
    // outside 1 to surahCount gives a count of 0 and so an empty verse list.
    const int fromCount =
        form.fromSurah >= 1 && form.fromSurah <= index.surahCount() ? index.ayahCount(form.fromSurah) : 0;
    // Verses count from 1 and choices from 0: verse 5 is shown as index 4, and choosing index 4
    // stores 4 + 1 = 5.
    addDropdown(column, step, l10n.pick(fromVerse), verseChoices(l10n, fromCount), form.fromAyah - 1,
                QStringLiteral("khatma-new-from-verse"), [change, form](int i) {
                    NewPlanForm next = form;
                    next.fromAyah = i + 1;
                    change(next);
                });
    addDropdown(column, step, l10n.pick(toSurah), surahNames, surahIndexOf(surahs, form.toSurah),
                QStringLiteral("khatma-new-to-surah"),
                [change, form, surahAt](int i) { change(withToSurah(form, surahAt(i))); });
    const int toCount = form.toSurah >= 1 && form.toSurah <= index.surahCount() ? index.ayahCount(form.toSurah) : 0;
    // An empty `toAyah` stands for the last verse of the surah. With 7 verses, value_or gives 7
    // and the drop-down opens at index 6; after a choice the form holds an explicit number.
    addDropdown(column, step, l10n.pick(toVerse), verseChoices(l10n, toCount), form.toAyah.value_or(toCount) - 1,
                QStringLiteral("khatma-new-to-verse"), [change, form](int i) {
                    NewPlanForm next = form;
                    next.toAyah = i + 1;
                    change(next);
                });
    // A range in the wrong order is kept as the user chose it and explained below the fields;
    // nothing is corrected here.
    if (!validRange(form, index)) {
        auto* note = khatmaText(
            l10n.pick(invalidRange),
            [](const Theme& t) { return t.text.bodySmall.withColour(t.scheme.error).withSize(13); }, step);
        note->setObjectName(QStringLiteral("khatma-new-range-note"));
        column->addWidget(note);
    }
}

}  // namespace

// The texts are looked up through `parent`, which therefore must not be null. The same holds for
// the schedule step and for the loading and failure states.
QWidget* buildPlanStep(const NewPlanStepInputs& in, const NewPlanEdits& edits, QWidget* parent) {
    auto* step = new QWidget(parent);
    step->setObjectName(QStringLiteral("khatma-new-step-0"));
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    QVBoxLayout* column = stepColumn(step);
    const NewPlanForm& form = in.form;

    auto* name = new KitTextField(l10n.pick(khatma_screen_texts::name), step);
    name->setObjectName(QStringLiteral("khatma-new-name"));
    name->setHint(l10n.pick(new_plan_texts::defaultName));
    // Filled before textChanged is connected, so putting the stored name in the field does not
    // report it as a rename.
    name->setText(form.name);
    QObject::connect(name->lineEdit(), &QLineEdit::textChanged, name,
                     [rename = edits.rename](const QString& text) { rename(text); });
    column->addWidget(name);

    const auto change = edits.change;
    QStringList kinds;
    for (const KhatmahKind kind : allValues<KhatmahKind>()) kinds << l10n.pick(new_plan_texts::kindLabel(kind));
    // The enum's number serves as the index on the way in and the position in allValues on the way
    // out. The enumerators therefore have to count from 0 in the order of allValues; unit,
    // schedule and preset rely on the same match.
    addDropdown(column, step, l10n.pick(planType), kinds, int(form.kind), QStringLiteral("khatma-new-kind"),
                [change, form](int i) { change(withKind(form, allValues<KhatmahKind>()[std::size_t(i)])); });

    QStringList templates{l10n.pick(customPlan)};
    for (const KhatmahPreset preset : allValues<KhatmahPreset>()) templates << presetLabel(l10n, preset);
    // "Custom plan" takes index 0, which moves the presets up by one. A preset with the value 2 is
    // shown at index 3, and choosing index 3 reads allValues at 2; index 0 becomes nullopt.
    addDropdown(column, step, l10n.pick(templateLabel), templates, form.preset ? int(*form.preset) + 1 : 0,
                QStringLiteral("khatma-new-template"), [change, form](int i) {
                    change(withPreset(
                        form, i == 0 ? std::nullopt : std::optional(allValues<KhatmahPreset>()[std::size_t(i - 1)])));
                });

    auto* edition =
        khatmaText(l10n.pick(new_plan_texts::inThePagesOf) + editionTitle(l10n, in.edition), &khatmaMuted, step);
    edition->setObjectName(QStringLiteral("khatma-new-edition"));
    column->addWidget(edition);

    // The verse index and the surah list may be null here, and the range fields are then left out
    // while the rest of the step is still built.
    if (isRangeKind(form.kind) && in.index && in.surahs) addRange(column, step, in, edits);
    // The stretch takes up the spare height, so the parts stay together at the top.
    column->addStretch(1);
    return step;
}

// Which controls appear depends on the form's kind and pacing, so a change to either shows after
// the step is built again. Rest days, counting, the primary switch and the reminder are present in
// both branches.
QWidget* buildScheduleStep(const NewPlanStepInputs& in, const NewPlanEdits& edits, QWidget* parent) {
    auto* step = new QWidget(parent);
    step->setObjectName(QStringLiteral("khatma-new-step-1"));
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    QVBoxLayout* column = stepColumn(step);
    const NewPlanForm& form = in.form;
    const auto change = edits.change;

    // A daily wird gets no choice between an end date and a daily amount.
    if (form.kind != KhatmahKind::dailyWird) {
        // Segment 0 is the end date and segment 1 the daily amount. `form.planBy` is cast straight
        // to that index, so the labels must stay in the order of the enum.
        auto* pacing = new SegmentedChoice({l10n.pick(byEndDate), l10n.pick(byDailyAmount)}, int(form.planBy), step);
        pacing->setObjectName(QStringLiteral("khatma-new-pacing"));
        QObject::connect(pacing, &SegmentedChoice::selectionChanged, pacing,
                         [change, form](int i) { change(withPlanBy(form, i == 0 ? PlanBy::date : PlanBy::amount)); });
        column->addWidget(pacing);
    }

    if (pacedByAmount(form)) {
        QStringList units;
        for (const WirdUnit unit : allValues<WirdUnit>()) units << l10n.pick(new_plan_texts::unitLabel(unit));
        addDropdown(column, step, l10n.pick(amountADay), units, int(form.unit), QStringLiteral("khatma-new-unit"),
                    [change, form](int i) { change(withUnit(form, allValues<WirdUnit>()[std::size_t(i)])); });
        // The amounts on offer depend on the unit. The tap handler keeps this same list, so a
        // chip's index refers to the amounts its labels were made from.
        const QList<double> amounts = dailyAmountsOf(form.unit);
        QStringList labels;
        for (const double a : amounts) labels << amountText(l10n, a);
        // indexOf compares the doubles exactly and gives -1 for an amount that is not on the list,
        // in which case no chip is selected.
        addChips(column, step, labels, int(amounts.indexOf(form.amount)), QStringLiteral("khatma-new-amount-%1"),
                 [change, form, amounts](int i) {
                     NewPlanForm next = form;
                     next.amount = amounts[i];
                     change(next);
                 });
        column->addWidget(
            khatmaText(l10n.pick(form.kind == KhatmahKind::dailyWird ? new_plan_texts::kindDailyWird : byDailyAmount),
                       &khatmaMuted, step));
    } else {
        // Today counts as the first day, hence the minus one: a plan of 30 days ends 29 days from
        // today, and a plan of 1 day ends today.
        auto* end = new KhatmaTile(QStringLiteral("calendar_today"), l10n.pick(endDate),
                                   shortDateText(l10n, in.today.add(form.days - 1).date()), true, step);
        end->setObjectName(QStringLiteral("khatma-new-end-date"));
        QObject::connect(end, &QAbstractButton::clicked, end, [pick = edits.pickEndDate] { pick(); });
        column->addWidget(end);
        QStringList lengths;
        for (const int days : kPlanLengths) lengths << l10n.numbers()(days);
        // The form's length need not be one of the ready-made ones. If it is not found, -1 is
        // passed and no length chip is selected, while the end date above still shows the real
        // length.
        const auto at = std::find(kPlanLengths.begin(), kPlanLengths.end(), form.days);
        addChips(column, step, lengths, at == kPlanLengths.end() ? -1 : int(at - kPlanLengths.begin()),
                 QStringLiteral("khatma-new-length-%1"), [change, form](int i) {
                     NewPlanForm next = form;
                     next.days = kPlanLengths[std::size_t(i)];
                     change(next);
                 });
        QStringList schedules;
        for (const ScheduleMode mode : allValues<ScheduleMode>())
            schedules << l10n.pick(new_plan_texts::scheduleLabel(mode));
        addDropdown(column, step, l10n.pick(new_plan_texts::schedule), schedules, int(form.schedule),
                    QStringLiteral("khatma-new-schedule"), [change, form](int i) {
                        NewPlanForm next = form;
                        next.schedule = allValues<ScheduleMode>()[std::size_t(i)];
                        change(next);
                    });
    }

    column->addWidget(khatmaText(l10n.pick(new_plan_texts::restDays), &khatmaBody, step));
    auto* days = new WrapBox(8, 8, step);
    const QStringList names = narrowWeekdayNames(l10n);
    // Weekdays run from 1 for Monday to 7 for Sunday, as Qt numbers them, so `names` has to begin
    // with Monday for the index weekday - 1 to fit.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        auto* chip = new ChoiceChip(names.value(weekday - 1), days);
        chip->setObjectName(QStringLiteral("khatma-new-rest-%1").arg(weekday));
        // Narrow names can be a single letter shared by several days, so assistive tools are given
        // the full name of the day.
        chip->setAccessibleName(QLocale(l10n.localeName()).standaloneDayName(weekday, QLocale::LongFormat));
        chip->setChecked(form.restDays.contains(weekday));
        days->add(chip);
        QObject::connect(chip, &QAbstractButton::clicked, chip, [chip, change, form, weekday] {
            NewPlanForm next = form;
            // toggleRestDay edits the copy in place. A false result clears the chip, so a day that
            // was not taken does not stay marked by the tap; the form is passed on in either case.
            if (!toggleRestDay(next.restDays, weekday)) chip->setChecked(false);
            change(next);
        });
    }
    column->addWidget(days);
    // Appears once the number of rest days reaches the limit, to explain why no further day can be
    // added.
    if (int(form.restDays.size()) >= kMostRestDays) {
        auto* note = khatmaText(l10n.pick(khatma_screen_texts::keepOneDay), &mutedSmall, step);
        note->setObjectName(QStringLiteral("khatma-new-rest-note"));
        column->addWidget(note);
    }

    // The modes on offer depend on whether the plan is primary, so an index here is a position in
    // this list and not the enum's number. The handler keeps the list to read the choice back.
    const QList<CountingMode> counting = countingChoices(form.primary);
    QStringList countingLabels;
    for (const CountingMode mode : counting) countingLabels << l10n.pick(new_plan_texts::countingLabel(mode));
    // A mode missing from the list gives -1, which max turns into 0, so the first mode offered is
    // the one shown.
    addDropdown(column, step, l10n.pick(new_plan_texts::howReadingCounts), countingLabels,
                std::max(0, int(counting.indexOf(form.counting))), QStringLiteral("khatma-new-counting"),
                [change, form, counting](int i) {
                    NewPlanForm next = form;
                    next.counting = counting[i];
                    change(next);
                });

    // Goes through withPrimary instead of setting the flag alone, because the counting modes on
    // offer depend on it too.
    addSwitchRow(column, step, {}, l10n.pick(makePrimary), {}, form.primary, QStringLiteral("khatma-new-primary"),
                 [change, form](bool on) { change(withPrimary(form, on)); });
    column->addWidget(new NewPlanDivider(step));
    // The reminder is on when the optional holds a value, whatever that value is, so 0 minutes
    // still counts as on. The request goes to `switchReminder` instead of `change`, and the switch
    // keeps its old state until the step is built again.
    addSwitchRow(
        column, step, QStringLiteral("notifications"), l10n.pick(new_plan_texts::dailyReminder),
        form.reminderMinutes ? timeOfDayText(l10n, *form.reminderMinutes) : l10n.pick(new_plan_texts::noReminder),
        form.reminderMinutes.has_value(), QStringLiteral("khatma-new-reminder"),
        [switched = edits.switchReminder](bool on) { switched(on); });
    column->addStretch(1);
    return step;
}

// Shows the finished lines as they come and works nothing out itself, so the caller has to build
// it again when the form changes.
QWidget* buildReviewStep(const QStringList& lines, QWidget* parent) {
    auto* card = new KhatmaCard(parent);
    card->setObjectName(QStringLiteral("khatma-new-summary"));
    card->column()->setContentsMargins(16, 16, 16, 16);
    card->column()->setSpacing(8);
    for (int i = 0; i < lines.size(); ++i) {
        auto* line = khatmaText(lines[i], &khatmaBody, card);
        // The lines share one object name, so a search for them has to collect all matches and
        // tell them apart by order.
        line->setObjectName(QStringLiteral("khatma-new-summary-line"));
        card->column()->addWidget(line);
        // Dividers go between lines and not after the last: 3 lines get 2 dividers, one line gets
        // none, and an empty list leaves the card empty.
        if (i + 1 < lines.size()) card->column()->addWidget(new NewPlanDivider(card));
    }
    auto* step = new QWidget(parent);
    step->setObjectName(QStringLiteral("khatma-new-step-2"));
    QVBoxLayout* column = stepColumn(step);
    // The card was created on `parent`; adding it to the layout makes it a child of `step`, so it
    // is shown and deleted with the step.
    column->addWidget(card);
    column->addStretch(1);
    return step;
}

QWidget* buildLoadingState(QWidget* parent) {
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("khatma-new-loading"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 48, 24, 24);
    column->setSpacing(12);
    auto* ring = new ProgressRing(box);
    ring->setValue(-1);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    auto* text = khatmaText(l10n.pick(loading), &khatmaMuted, box);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

// `error` is shown as given, straight after the translated lead-in, so it should already be
// readable text.
QWidget* buildLoadFailure(const QString& error, std::function<void()> retry, QWidget* parent) {
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("khatma-new-failure"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 48, 24, 24);
    column->setSpacing(12);
    auto* text = khatmaText(l10n.pick(loadFailed) + error, &khatmaBody, box);
    text->setObjectName(QStringLiteral("khatma-new-failure-text"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto* again =
        khatmaButton(ButtonKind::text, {}, l10n.pick(tryAgain), QStringLiteral("khatma-new-retry"), false, box);
    // The connection owns `retry` for as long as the button lives. It is called without a check,
    // and an empty std::function would throw, so the caller must pass a real one.
    QObject::connect(again, &QAbstractButton::clicked, again, [retry = std::move(retry)] { retry(); });
    column->addWidget(again, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

}  // namespace norvex
