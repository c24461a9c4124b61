/*
 * Walks through the three steps of making a new plan and checks the values kept in the form, the
 * summary and the plan that is stored. The harness here opens the form over the plan screen, and
 * one main button leads from step 0 through 1 to 2 and then starts the plan. The form lives in the
 * screen, so going back and forth must not lose its values. Steps can be waiting for data, so
 * tests wait for a step's content before they touch it. The loops repeat each test in English and
 * Arabic with a new harness.
 */
#include "features/khatma/presentation/new_khatma_screen.h"

#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/date_time_pickers.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_screen_harness.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <stdexcept>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::awaitFuture;
using testing::KhatmaScreenHarness;
using testing::KhatmaScreenOptions;

constexpr LanguageSetting kLanguages[] = {LanguageSetting::en, LanguageSetting::ar};
// The harness's current day. Expected dates are counted from it, so the opening target, 29 days
// on, is 8 April 2024.
const Day kToday{2024, 3, 10};

// The new-plan screen over the plan screen, as the plan screen's "New khatma" opens it.
class NewPlanHarness : public KhatmaScreenHarness {
public:
    // The language is kept beside the base class so that pick() can choose the expected text
    // without asking the screen.
    explicit NewPlanHarness(KhatmaScreenOptions options = {})
        : KhatmaScreenHarness(options), language(options.language) {}

    bool english() const { return language == LanguageSetting::en; }
    // The English text comes in as UTF-8 and the Arabic as UTF-16, hence the two pointer types.
    // Both are given at the point of use, so a check reads the same in either language.
    QString pick(const char* en, const char16_t* ar) const {
        return english() ? QString::fromUtf8(en) : QString::fromUtf16(ar);
    }

    // The form is pushed on top of the plan screen, so leaving it returns there. An ASSERT in a
    // helper like this ends just the helper, not the test that called it, and it requires the
    // helper to return void.
    void open() {
        go(u"/khatma"_s);
        (void)router().push(u"/khatma/new"_s);
        settle();
        ASSERT_TRUE(waitFor([&] { return newScreen() && newScreen()->list(); }));
    }
    // Null once the form has closed, which the tests use to see that it is gone.
    NewKhatmaScreen* newScreen() const { return find<NewKhatmaScreen>(u"NewKhatmaScreen"_s); }
    // Waits until the step's content (not a load state) is shown.
    bool waitForStep(int step) {
        // Checking step() alone would not be enough: the number can already have changed while the
        // step still shows a load state or a failure, and then no widget with this name exists.
        const QString name = u"khatma-new-step-%1"_s.arg(step);
        return waitFor([&] { return newScreen() && newScreen()->step() == step && find(name); });
    }
    // This is the live form and needs the screen to be open. A test that wants to compare with an
    // earlier state has to copy it.
    const NewPlanForm& form() const { return newScreen()->form(); }
    KitButton* main() const { return find<KitButton>(u"khatma-new-main"_s); }
    void tapMain() {
        main()->click();
        settle();
    }
    void tap(const QString& key) {
        auto* button = find<QAbstractButton>(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        // click() needs no mouse position, so a button scrolled out of view can be pressed as
        // well.
        button->click();
        settle();
    }
    KitDropdown* dropdown(const QString& key) const { return find<KitDropdown>(key); }
    // Chooses entry `index` of a drop-down's menu, as a click on it does.
    void choose(const QString& key, int index) {
        // The index is the entry's place in the menu counted from 0, not the value it stands for:
        // entry 4 of the surahs is surah 5.
        KitDropdown* d = dropdown(key);
        ASSERT_NE(d, nullptr) << key.toStdString();
        d->openMenu();
        ASSERT_NE(d->menu(), nullptr);
        // A menu shorter than expected ends the helper here, before the access below could run
        // past its end.
        ASSERT_LT(index, d->menu()->items().size());
        d->menu()->items()[index]->click();
        settle();
    }
    // Empty when no summary card is shown. The lines come in the order of the card's children, and
    // tests rely on the name being first.
    QStringList summary() const {
        QStringList lines;
        if (QWidget* card = find(u"khatma-new-summary"_s))
            for (KitLabel* line : card->findChildren<KitLabel*>(u"khatma-new-summary-line"_s)) lines << line->text();
        return lines;
    }
    // Asks the store and not the screen, so the result shows what was really saved.
    QList<Khatmah> openPlans() { return awaitFuture(world.store().khatmahs(true)); }
    // Saved where NORVEX_SCREENSHOT_DIR points, for a look at it.
    void keep(const QString& name) {
        const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        // Without the variable nothing is drawn or waited for, so ordinary runs do not pay for the
        // pause below.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        // Once a page's way in and a closed menu's way out are over.
        QTest::qWait(400);
        // The language is part of the file name; otherwise the second round of a test would
        // overwrite the pictures of the first.
        window->grab().save(QDir(dir).filePath(name + (english() ? u"-en.png"_s : u"-ar.png"_s)));
    }

    LanguageSetting language;
};

// Nothing is changed on the way, so the stored plan at the end pins down every default this test
// compares. Changing a default in the form has to be matched here.
TEST(NewKhatmaScreenTest, ContinueContinueStartMakesTheOpeningPlan) {
    for (const LanguageSetting language : kLanguages) {
        NewPlanHarness h({.language = language});
        h.open();
        ASSERT_TRUE(h.waitForStep(0));
        EXPECT_EQ(h.find<KitLabel>(u"khatma-new-step-title"_s)->text(), h.pick("Plan", u"الخطة"));
        // The bar counts the current step as reached: step 0 shows 1/3 and step 1 shows 2/3.
        EXPECT_NEAR(h.find<ProgressLine>(u"khatma-new-progress"_s)->value(), 1.0 / 3, 1e-9);
        // The hint waits for the label to float: resting in the empty box, the label stands where
        // the hint would.
        QLineEdit* nameEdit = h.find<KitTextField>(u"khatma-new-name"_s)->lineEdit();
        EXPECT_EQ(nameEdit->placeholderText(), QString());
        // A widget has the focus only in the active window, so without this line the wait for
        // hasFocus() could run out.
        QApplication::setActiveWindow(h.window.get());
        nameEdit->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(h.waitFor([&] { return nameEdit->hasFocus(); }));
        EXPECT_EQ(nameEdit->placeholderText(), h.pick("My khatma", u"ختمتي"));
        nameEdit->clearFocus();
        EXPECT_EQ(nameEdit->placeholderText(), QString());
        ASSERT_NE(h.main(), nullptr);
        EXPECT_EQ(h.main()->text(), h.pick("Continue", u"متابعة"));
        EXPECT_GE(h.main()->height(), 50);
        EXPECT_TRUE(h.main()->isEnabled());

        h.tapMain();
        ASSERT_TRUE(h.waitForStep(1));
        EXPECT_NEAR(h.find<ProgressLine>(u"khatma-new-progress"_s)->value(), 2.0 / 3, 1e-9);
        auto* back = h.find<QAbstractButton>(u"top-bar-back"_s);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->toolTip(), h.pick("Back", u"رجوع"));
        // Back a step and forward again: nothing is lost on the way.
        back->click();
        ASSERT_TRUE(h.waitForStep(0));
        // Steps 0 and 1 are passed a second time before the review, so the defaults checked below
        // have also survived a way back.
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(1));
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(2));
        EXPECT_EQ(h.main()->text(), h.pick("Start the khatma", u"ابدأ الختمة"));
        const QStringList lines = h.summary();
        ASSERT_EQ(lines.size(), 8) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.first(), h.pick("My khatma", u"ختمتي"));
        EXPECT_EQ(lines.last(), h.pick("Primary khatma", u"الختمة الأساسية"));
        h.keep(u"new-khatma-review"_s);

        h.tapMain();
        // The form must be gone and the plan screen visible: the start closes the form by itself.
        ASSERT_TRUE(h.waitFor([&] { return h.screen() && h.screen()->isVisible() && !h.newScreen(); }));
        const QList<Khatmah> plans = h.openPlans();
        ASSERT_EQ(plans.size(), 1);
        const Khatmah& k = plans.first();
        EXPECT_EQ(k.title, h.pick("My khatma", u"ختمتي"));
        EXPECT_EQ(k.kind, KhatmahKind::fullQuran);
        EXPECT_EQ((std::pair{k.rangeStart, k.rangeEnd}), (std::pair{1, 6236}));
        EXPECT_EQ(k.startDate, kToday);
        // The target day counts as a day of the plan, so adding 29 gives a plan of 30 days.
        EXPECT_EQ(k.targetDate, kToday.add(29));
        EXPECT_EQ(k.pacing, PacingMode::endDate);
        EXPECT_EQ(k.schedule, ScheduleMode::adaptive);
        EXPECT_EQ(k.dailyWeight, std::nullopt);
        EXPECT_EQ(k.counting, CountingMode::wirdConfirm);
        EXPECT_TRUE(k.isPrimary);
        // Minutes after midnight: 1200 is 20:00, the time the picker starts with in the schedule
        // test.
        EXPECT_EQ(k.reminderTime, 1200);
        EXPECT_EQ(k.edition, u"madina1441"_s);
        EXPECT_EQ(k.presetId, std::nullopt);
        EXPECT_FALSE(k.autoRestart);
        // The plan screen shows it.
        ASSERT_TRUE(h.waitForBody(KhatmaBody::overview));
    }
}

// Picking one value can change others. The test goes through these links in one form: template and
// kind, kind and schedule, first and last surah.
TEST(NewKhatmaScreenTest, KindsTemplatesAndTheRangeMoveTheValuesTheyCarry) {
    for (const LanguageSetting language : kLanguages) {
        NewPlanHarness h({.language = language});
        h.open();
        ASSERT_TRUE(h.waitForStep(0));

        // A template, then a kind: the kind clears the template.
        h.choose(u"khatma-new-template"_s, 6);
        // The template brings its own kind and way of planning, and the kind drop-down follows it
        // to entry 2.
        EXPECT_EQ(h.form().preset, KhatmahPreset::dailyJuz);
        EXPECT_EQ(h.form().kind, KhatmahKind::dailyWird);
        EXPECT_EQ(h.form().planBy, PlanBy::amount);
        EXPECT_EQ(h.dropdown(u"khatma-new-kind"_s)->currentIndex(), 2);
        h.choose(u"khatma-new-kind"_s, 0);
        // A kind chosen by hand no longer matches the template, so the template falls back to the
        // custom plan.
        EXPECT_EQ(h.form().preset, std::nullopt);
        EXPECT_EQ(h.dropdown(u"khatma-new-template"_s)->currentText(), h.pick("Custom plan", u"خطة مخصصة"));

        // "Daily wird": the pacing segments give way to the amount in juz, 1 chosen.
        h.choose(u"khatma-new-kind"_s, 2);
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(1));
        EXPECT_EQ(h.find(u"khatma-new-pacing"_s), nullptr);
        EXPECT_EQ(h.dropdown(u"khatma-new-unit"_s)->currentText(), h.pick("Juz", u"جزء"));
        auto* one = h.find<ChoiceChip>(u"khatma-new-amount-1"_s);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->text(), h.pick("1", u"١"));
        EXPECT_TRUE(one->isChecked());
        // The chips are named by place and not by amount: place 0 is half a juz and place 1 is a
        // whole one.
        h.tap(u"khatma-new-amount-0"_s);
        EXPECT_EQ(h.form().amount, 0.5);
        EXPECT_EQ(h.find<ChoiceChip>(u"khatma-new-amount-0"_s)->text(), u"½"_s);
        h.keep(u"new-khatma-wird-schedule"_s);
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(2));
        EXPECT_TRUE(h.summary().contains(h.pick("½ Juz", u"½ جزء"))) << h.summary().join(u'\n').toStdString();
        h.keep(u"new-khatma-wird-review"_s);
        // Two steps back from the review lead to the first step, where the kind can be changed
        // again.
        h.tap(u"top-bar-back"_s);
        h.tap(u"top-bar-back"_s);
        ASSERT_TRUE(h.waitForStep(0));

        // A range: a last surah before the first moves the first to its start.
        h.choose(u"khatma-new-kind"_s, 1);
        ASSERT_NE(h.dropdown(u"khatma-new-from-surah"_s), nullptr);
        h.choose(u"khatma-new-from-surah"_s, 4);
        // Entry 4 is surah 5. The last surah stays at 114 because the range is still in order.
        EXPECT_EQ((std::pair{h.form().fromSurah, h.form().toSurah}), (std::pair{5, 114}));
        h.choose(u"khatma-new-to-surah"_s, 1);
        // Entry 1 is surah 2, which lies before the first surah, 5. The first is pulled down to
        // surah 2, verse 1, so the range cannot run backwards across surahs.
        EXPECT_EQ((std::tuple{h.form().fromSurah, h.form().fromAyah, h.form().toSurah}), (std::tuple{2, 1, 2}));
        EXPECT_TRUE(h.find<KitLabel>(u"khatma-new-range"_s)->text().contains(u'\u2013'));
        EXPECT_TRUE(h.main()->isEnabled());
        // The first verse after the last: the note, and no way on.
        h.choose(u"khatma-new-from-verse"_s, 9);
        h.choose(u"khatma-new-to-verse"_s, 8);
        // Within one surah the verses are not moved to fit. The form shows the note and holds the
        // main button back until the last verse is no longer before the first.
        EXPECT_NE(h.find(u"khatma-new-range-note"_s), nullptr);
        EXPECT_FALSE(h.main()->isEnabled());
        h.choose(u"khatma-new-to-verse"_s, 20);
        EXPECT_EQ(h.find(u"khatma-new-range-note"_s), nullptr);
        EXPECT_TRUE(h.main()->isEnabled());

        // Names: spaces only give the default name, spaces around a name go.
        auto* name = h.find<KitTextField>(u"khatma-new-name"_s);
        QTest::keyClicks(name->lineEdit(), u"   "_s);
        h.tapMain();
        h.keep(u"new-khatma-range-schedule"_s);
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(2));
        // The spaces count as no name, so the summary shows the same default name as an untouched
        // field.
        EXPECT_EQ(h.summary().value(0), h.pick("My khatma", u"ختمتي"));
        EXPECT_TRUE(h.summary().value(2).startsWith(h.pick("Range: ", u"النطاق: ")))
            << h.summary().value(2).toStdString();
        h.keep(u"new-khatma-range-review"_s);
        h.tap(u"top-bar-back"_s);
        h.tap(u"top-bar-back"_s);
        ASSERT_TRUE(h.waitForStep(0));
        // Looked up again, since the earlier pointer may belong to the view of the step that was
        // left.
        name = h.find<KitTextField>(u"khatma-new-name"_s);
        EXPECT_EQ(name->text(), u"   "_s) << "the typed text stays as typed";
        name->lineEdit()->clear();
        QTest::keyClicks(name->lineEdit(), u"  <b>Juz one</b>  "_s);
        h.tapMain();
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(2));
        // Trimming applies to the plan's name and not to the text in the field. The tags stay as
        // typed and, as checked below, are shown as plain text.
        EXPECT_EQ(h.summary().value(0), u"<b>Juz one</b>"_s);
        auto* first = h.find<KitLabel>(u"khatma-new-summary-line"_s);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->textFormat(), Qt::PlainText);
    }
}

TEST(NewKhatmaScreenTest, TheScheduleStepKeepsItsRules) {
    for (const LanguageSetting language : kLanguages) {
        NewPlanHarness h({.language = language});
        h.open();
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(1));

        // The end date: today makes a one-day plan; nothing after today + 3650 is offered.
        h.tap(u"khatma-new-end-date"_s);
        auto* picker = h.find<DatePickerDialog>(u"khatma-new-date-picker"_s);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->calendar()->minimumDate(), kToday.date());
        EXPECT_EQ(picker->calendar()->maximumDate(), kToday.add(3650).date());
        // The form starts with 30 days, so the picker opens 29 days after today.
        EXPECT_EQ(picker->calendar()->selectedDate(), kToday.add(29).date());
        picker->calendar()->setSelectedDate(kToday.date());
        picker->okButton()->click();
        // The length counts both ends, so choosing today itself gives 1 and not 0.
        ASSERT_TRUE(h.waitFor([&] { return h.form().days == 1; }));
        h.tap(u"khatma-new-length-3"_s);
        EXPECT_EQ(h.form().days, 30);

        // Six rest days at the most, with the note; Continue still goes on.
        for (int weekday = 1; weekday <= 7; ++weekday) h.tap(u"khatma-new-rest-%1"_s.arg(weekday));
        // The loop also taps day 7, and that tap is refused because a reading day must remain. The
        // set keeps the first six, and the chip must not look checked.
        EXPECT_EQ(h.form().restDays, (QSet<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_FALSE(h.find<ChoiceChip>(u"khatma-new-rest-7"_s)->isChecked());
        EXPECT_NE(h.find(u"khatma-new-rest-note"_s), nullptr);
        EXPECT_TRUE(h.main()->isEnabled());
        h.tap(u"khatma-new-rest-2"_s);
        // Taking one day out makes room again, so the note goes with it.
        EXPECT_EQ(h.find(u"khatma-new-rest-note"_s), nullptr);

        // "Ask each time" only for a plan that is not primary; primary again drops it.
        const QString ask = h.pick("Ask each time", u"السؤال في كل مرة");
        EXPECT_FALSE(h.dropdown(u"khatma-new-counting"_s)->choices().contains(ask));
        h.tap(u"khatma-new-primary"_s);
        EXPECT_FALSE(h.form().primary);
        // The entry is found by its text, because its place depends on which choices are offered
        // at the time.
        const qsizetype askAt = h.dropdown(u"khatma-new-counting"_s)->choices().indexOf(ask);
        ASSERT_GE(askAt, 0);
        h.choose(u"khatma-new-counting"_s, int(askAt));
        EXPECT_EQ(h.form().counting, CountingMode::ask);
        h.tap(u"khatma-new-primary"_s);
        EXPECT_TRUE(h.form().primary);
        // "Ask" is not allowed for a primary plan, so switching back has to replace it. The form
        // returns to its own default here, while the settings of an existing plan start from
        // automatic.
        EXPECT_EQ(h.form().counting, CountingMode::wirdConfirm);

        // The reminder: off, then on with the picker dismissed, stays off.
        const QString none = h.pick("No reminder", u"بلا تذكير");
        h.tap(u"khatma-new-reminder"_s);
        EXPECT_EQ(h.form().reminderMinutes, std::nullopt);
        h.tap(u"khatma-new-reminder"_s);
        auto* time = h.find<TimePickerDialog>(u"khatma-new-time-picker"_s);
        ASSERT_NE(time, nullptr);
        // Switching the reminder off cleared the stored time, so the picker starts from 20:00
        // again and not from an empty value.
        EXPECT_EQ(time->timeEdit()->time(), QTime(20, 0));
        time->cancelButton()->click();
        ASSERT_TRUE(h.waitFor([&] { return !h.find<TimePickerDialog>(u"khatma-new-time-picker"_s); }));
        h.settle();
        // Turning the switch on counts only once a time is confirmed. After a cancel the form, the
        // switch and the row's text must all say that there is no reminder.
        EXPECT_EQ(h.form().reminderMinutes, std::nullopt);
        EXPECT_FALSE(h.find<KitSwitch>(u"khatma-new-reminder"_s)->isChecked());
        auto* row = h.find<KhatmaTile>(u"khatma-new-reminder-row"_s);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->subtitleLabel()->text(), none);
        // On again with a time chosen.
        h.tap(u"khatma-new-reminder"_s);
        time = h.find<TimePickerDialog>(u"khatma-new-time-picker"_s);
        ASSERT_NE(time, nullptr);
        time->timeEdit()->setTime(QTime(6, 15));
        time->okButton()->click();
        // 6:15 is stored as 6 * 60 + 15 = 375 minutes.
        ASSERT_TRUE(h.waitFor([&] { return h.form().reminderMinutes == 6 * 60 + 15; }));
        // Scrolled to its end, the list shows its last row whole.
        auto* scroll = h.newScreen()->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        h.settle();
        row = h.find<KhatmaTile>(u"khatma-new-reminder-row"_s);
        // The row's rectangle is mapped into the viewport's coordinates, so contains() fails if
        // even a part of it is cut off at the bottom.
        const QRect shown(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
            << shown.y() << "+" << shown.height() << " in " << scroll->viewport()->height() << " max "
            << scroll->verticalScrollBar()->maximum();
        h.keep(u"new-khatma-schedule"_s);
    }
}

// One harness goes through three starts: one that is refused, one that is left while it runs, and
// one pressed several times that must succeed once.
TEST(NewKhatmaScreenTest, AFailedStartKeepsTheScreenAndItsValuesAndADoubleTapStartsOnce) {
    for (const LanguageSetting language : kLanguages) {
        NewPlanHarness h({.language = language});
        // These plans use up all 20 reminders. A new plan has its reminder on by default, so its
        // start is refused until the reminder is switched off.
        for (int i = 0; i < 20; ++i) h.makePlan({.title = u"Plan %1"_s.arg(i), .reminder = 600});
        h.open();
        h.choose(u"khatma-new-template"_s, 3);
        h.tapMain();
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(2));
        // A copy, because form() returns a reference to the live form; comparing that with itself
        // would prove nothing.
        const NewPlanForm before = h.form();
        h.tapMain();
        ASSERT_TRUE(h.waitFor([&] { return h.find<SnackBar>(u"khatma-new-failure"_s) != nullptr; }));
        EXPECT_EQ(h.find<SnackBar>(u"khatma-new-failure"_s)->message(),
                  h.pick("Couldn't create the khatma: Reminders can be enabled for up to 20 open khatmas.",
                         u"تعذر إنشاء الختمة: يمكن تفعيل التذكيرات لعشرين ختمة مفتوحة كحد أقصى."));
        ASSERT_NE(h.newScreen(), nullptr);
        EXPECT_EQ(h.newScreen()->step(), 2);
        EXPECT_EQ(h.form(), before);
        EXPECT_FALSE(h.newScreen()->saving());
        EXPECT_TRUE(h.main()->isEnabled());
        EXPECT_EQ(h.openPlans().size(), 20);
        // Removed here so that the check for a missing snack bar further down cannot find this old
        // one.
        h.find<SnackBar>(u"khatma-new-failure"_s)->dismiss();
        h.settle();

        // Left while the creation runs: its failure shows nothing.
        h.main()->click();
        // Looked at before settling, while the creation is still running. The button is already
        // disabled, which is what stops a second press.
        EXPECT_TRUE(h.newScreen()->saving());
        EXPECT_FALSE(h.main()->isEnabled());
        EXPECT_TRUE(h.main()->text().isEmpty()) << "the spinner in place of the label";
        EXPECT_TRUE(h.router().pop());
        h.settle();
        // The form is gone, so there is nothing to wait for. The extra rounds give a late failure
        // time to show itself before its absence is checked.
        for (int i = 0; i < 20; ++i) h.settle();
        EXPECT_EQ(h.find<SnackBar>(u"khatma-new-failure"_s), nullptr);
        EXPECT_EQ(h.openPlans().size(), 20);

        // Without reminders the plan is made once, however often Start is pressed.
        h.open();
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(1));
        // Switching the reminder off takes this plan out of the limit, so it can be stored
        // although 20 others have one.
        h.tap(u"khatma-new-reminder"_s);
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(2));
        // No settling between the presses, so all three arrive before the first creation is
        // finished. Two go through click() and one through a real mouse event.
        h.main()->click();
        h.main()->click();
        QTest::mouseClick(h.main(), Qt::LeftButton);
        ASSERT_TRUE(h.waitFor([&] { return !h.newScreen(); }));
        // The 20 plans from the start and exactly one new one.
        EXPECT_EQ(h.openPlans().size(), 21);
    }
}

TEST(NewKhatmaScreenTest, AFailedLoadShowsItsErrorAndTryAgainLoadsAgain) {
    for (const LanguageSetting language : kLanguages) {
        // Shared between the test and the factory, which holds its own copy of the pointer, so the
        // count can be read here and stays valid for as long as the factory lives.
        auto calls = std::make_shared<int>(0);
        NewPlanHarness h({.language = language, .overrides = {overrideFactory(quranIndexProvider, [calls](Ref&) {
                                                    // The first call fails and later ones succeed, so a
                                                    // retry that really loads again is the way out of
                                                    // the failure.
                                                    if (++*calls == 1) {
                                                        QPromise<QuranIndex> failed;
                                                        // The promise is started, given its exception and
                                                        // finished before its future is handed out, so the
                                                        // load has already failed when the provider gets it.
                                                        failed.start();
                                                        failed.setException(std::make_exception_ptr(
                                                            std::runtime_error("the verse index is unreadable")));
                                                        failed.finish();
                                                        return failed.future();
                                                    }
                                                    return QtFuture::makeReadyFuture(testing::builtQuranIndex());
                                                })}});
        h.go(u"/khatma"_s);
        (void)h.router().push(u"/khatma/new"_s);
        ASSERT_TRUE(h.waitFor([&] { return h.find(u"khatma-new-failure"_s) != nullptr; }));
        // The text of the exception is added to the translated sentence as it is, so that part is
        // the same in both languages.
        EXPECT_EQ(h.find<KitLabel>(u"khatma-new-failure-text"_s)->text(),
                  h.pick("Couldn't load khatma setup data: ", u"تعذر تحميل بيانات إعداد الختمة: ") +
                      u"the verse index is unreadable"_s);
        EXPECT_EQ(h.find<KitButton>(u"khatma-new-retry"_s)->text(), h.pick("Try again", u"إعادة المحاولة"));
        h.keep(u"new-khatma-load-failure"_s);
        // Step 1 needs none of it; step 2 waits for it again.
        h.tapMain();
        ASSERT_TRUE(h.waitForStep(1));
        h.tap(u"top-bar-back"_s);
        // Coming back to the first step shows the failure again, as a step change alone does not
        // start a new load.
        ASSERT_TRUE(h.waitFor([&] { return h.find(u"khatma-new-failure"_s) != nullptr; }));
        h.tap(u"khatma-new-retry"_s);
        ASSERT_TRUE(h.waitForStep(0));
        // One failed load and one from the retry. A higher count would mean that moving between
        // the steps had loaded the index as well.
        EXPECT_EQ(*calls, 2);
    }
}

}  // namespace
}  // namespace norvex
