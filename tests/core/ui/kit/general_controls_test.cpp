/*
 * Exercises the kit's controls as real widgets: a test builds a themed window, drives a control
 * with synthetic mouse and key events, then checks values, focus, geometry, accessibility or
 * painted pixels. Dialogs and menus share one path: the show function hands back the open widget
 * through an out-pointer and returns a future. The test acts on that widget, and where it needs
 * the answer it lets the event loop run and reads the future, an invalid QVariant meaning that
 * nothing was chosen. Controls hang from the window, which deletes them when the test ends.
 * Several tests run in both languages because start and end edges swap sides in Arabic.
 */
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/date_time_pickers.h"
#include "core/ui/kit/expandable_card.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/reorderable_list.h"
#include "core/ui/look_theme.h"
#include "kit_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

// The interface belongs to QAccessible's own cache, so callers use the pointer and must not delete
// it.
QAccessibleInterface* accessibleOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// Shows the window and makes it the active one, because QApplication::focusWidget() only reports a
// widget inside the active window and many tests below read it. The caller owns the result and has
// to keep it alive for as long as it uses any child widget.
std::unique_ptr<QWidget> shownWindow(const test::KitWindowOptions& o = {}) {
    auto w = kitWindow(o);
    w->show();
    QApplication::setActiveWindow(w.get());
    return w;
}

// ---- LookTheme

TEST(LookTheme, GivesItsSubtreeTheLookDressedThemeAndFollowsTheRoot) {
    auto w = kitWindow({.style = InterfaceStyle::makhtuta});
    // The label is created without a parent and reaches the window only through the scope, so its
    // theme lookup passes the scope. The other label hangs straight from the window and serves as
    // the control.
    auto* inner = new QLabel;
    auto* outer = new QLabel(w.get());
    auto* scope = new LookTheme(inner, w.get());
    const Theme root = ThemeScope::of(w.get());
    EXPECT_EQ(scope->child(), inner);
    EXPECT_EQ(ThemeScope::of(inner), lookThemeData(root));
    EXPECT_EQ(ThemeScope::of(outer), root);  // only the subtree is re-dressed
    const UiLook look = UiLook::of(root);
    // The derived theme changes some tokens and carries others over: the marker becomes the look's
    // gold, while the highlight stays equal to the root's.
    EXPECT_EQ(NorvexTokens::of(ThemeScope::of(inner)).tokens.marker, look.gold);
    EXPECT_EQ(NorvexTokens::of(ThemeScope::of(inner)).tokens.highlight, NorvexTokens::of(root).tokens.highlight);

    // A new root theme (another mode) reaches the subtree without reinstalling it.
    const Theme night =
        appTheme(false, InterfaceStyle::makhtuta, ThemeModeId::night, test::sampleStyle(), UiFont::plex);
    ThemeScope::install(w.get(), night);
    EXPECT_EQ(ThemeScope::of(inner), lookThemeData(night));
    EXPECT_TRUE(ThemeScope::of(inner).dark());

    // Moved under another theme, it derives from that one.
    QWidget other;
    const Theme layli = appTheme(false, InterfaceStyle::layli, ThemeModeId::light, test::sampleStyle(), UiFont::plex);
    ThemeScope::install(&other, layli);
    // Reparenting also moves ownership: the scope now dies with the local widget, which is
    // destroyed before the window because it was declared later. The window no longer lists the
    // scope as a child, so it is deleted once.
    scope->setParent(&other);
    EXPECT_EQ(ThemeScope::of(inner), lookThemeData(layli));
}

TEST(LookTheme, NestedScopesAndAThemeWithoutTokens) {
    QWidget bare;  // no theme: the stock light theme, which has no tokens
    auto* leaf = new QLabel;
    // The inner scope derives from what the outer one already derived, so the leaf must see the
    // derivation applied twice: material, then once, then the function applied to once again.
    new LookTheme(new LookTheme(leaf), &bare);
    const Theme once = lookThemeData(Theme::material(false));
    EXPECT_EQ(ThemeScope::of(leaf), lookThemeData(once));
    EXPECT_FALSE(ThemeScope::of(leaf).tokens.has_value());
    // With no tokens to read a style from, the derived theme still carries a look, the one
    // resolved for handasi in light mode.
    EXPECT_EQ(ThemeScope::of(leaf).look, UiLook::resolve(InterfaceStyle::handasi, false));
}

// ---- progress

TEST(ProgressIndicators, BarInTheLookControlColourOnTheStartSide) {
    for (const bool arabic : {false, true}) {
        auto w = kitWindow({.arabic = arabic, .style = InterfaceStyle::layli});
        // A copy, because the theme is edited here and then installed on the window as a whole.
        Theme theme = ThemeScope::of(w.get());
        theme.scheme.primary = Qt::red;  // the root's primary is not what the bar shows
        theme.progress.colour = Qt::red;
        ThemeScope::install(w.get(), theme);
        auto* line = new ProgressLine(w.get());
        line->resize(200, 4);
        line->setValue(0.25);
        w->show();
        const QImage img = line->grab().toImage();
        const QColor control = UiLook::of(theme).control;
        // A quarter of 200 px is 50 px, so the filled part spans x 0 to 50 from the left, or 150
        // to 200 when Arabic mirrors it. Samples at 25 and 175 fall mid-way into those spans, away
        // from their ends, and y 2 is inside the 4 px height.
        EXPECT_EQ(img.pixelColor(arabic ? 175 : 25, 2), control) << arabic;
        EXPECT_NE(img.pixelColor(arabic ? 25 : 175, 2), control) << arabic;
        auto* ring = new ProgressRing(w.get());
        // A full ring is painted whatever its direction, so one sample point serves both
        // languages. The ring is never shown or resized; grab() gives such a widget its hinted
        // size first.
        ring->setValue(1);
        const QImage ringImg = ring->grab().toImage();
        EXPECT_EQ(ringImg.pixelColor(24, 2), control) << arabic;  // top of the ring
    }
}

// ---- date and time pickers

TEST(DatePicker, ClampsTheStartIntoItsRange) {
    const QDate first(2025, 3, 1), last(2025, 3, 31);
    // A date before the range moves to its first day, one after it to its last, and one inside is
    // left alone.
    EXPECT_EQ(clampedDate(QDate(2025, 2, 10), first, last), first);
    EXPECT_EQ(clampedDate(QDate(2025, 5, 1), first, last), last);
    EXPECT_EQ(clampedDate(QDate(2025, 3, 9), first, last), QDate(2025, 3, 9));
    // Default-constructed dates are invalid and stand for a missing bound, so 1990 passes through
    // unchanged. An invalid start falls back to today.
    EXPECT_EQ(clampedDate(QDate(1990, 1, 1), {}, {}), QDate(1990, 1, 1));
    EXPECT_EQ(clampedDate({}, {}, {}), QDate::currentDate());
}

// The ways a user can end the date dialog; the table in the next test pairs them with whether a
// date comes back.
enum class DateAnswer { ok, enterOnCalendar, cancel, escape, tapOutside };

TEST(DatePicker, EveryWayOfAnswering) {
    const std::pair<DateAnswer, bool> cases[] = {{DateAnswer::ok, true},
                                                 {DateAnswer::enterOnCalendar, true},
                                                 {DateAnswer::cancel, false},
                                                 {DateAnswer::escape, false},
                                                 {DateAnswer::tapOutside, false}};
    for (const auto& [how, chosen] : cases) {
        auto w = shownWindow();
        DatePickerDialog* d = nullptr;
        // The start, 1 June, lies after the last allowed day on purpose, so the calendar has to
        // open on 31 March.
        QFuture<QVariant> r = showDatePicker(w.get(),
                                             {.key = QStringLiteral("date"),
                                              .title = QStringLiteral("Start date"),
                                              .initial = QDate(2025, 6, 1),
                                              .first = QDate(2025, 3, 1),
                                              .last = QDate(2025, 3, 31)},
                                             &d);
        ASSERT_NE(d, nullptr);
        // The dialog is a child widget inside the window's overlay layer, not a top-level window
        // of its own.
        EXPECT_FALSE(d->isWindow());
        EXPECT_TRUE(OverlayLayer::of(w.get())->entries().contains(d));
        EXPECT_EQ(d->calendar()->minimumDate(), QDate(2025, 3, 1));
        EXPECT_EQ(d->calendar()->maximumDate(), QDate(2025, 3, 31));
        EXPECT_EQ(d->calendar()->selectedDate(), QDate(2025, 3, 31));
        // QCalendarWidget may pass the focus to its inner day view, so either the calendar or one
        // of its descendants is accepted.
        EXPECT_TRUE(d->calendar()->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == d->calendar());
        // Differs from the day the dialog opened on, so a confirmed result of 14 March shows that
        // the current selection is returned and not the clamped start.
        d->calendar()->setSelectedDate(QDate(2025, 3, 14));
        switch (how) {
            case DateAnswer::ok:
                test::mouseClick(d->okButton());
                break;
            case DateAnswer::enterOnCalendar:
                // Sent to whatever holds the focus, just as a real key press would be, since that
                // may be the calendar's inner view.
                test::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                break;
            case DateAnswer::cancel:
                // Return confirms on the calendar, yet on the focused-by-key cancel button it has
                // to press that button and give no date.
                test::keyClick(d->cancelButton(), Qt::Key_Return);
                break;
            case DateAnswer::escape:
                test::keyClick(d, Qt::Key_Escape);
                break;
            case DateAnswer::tapOutside:
                // The click goes to the dialog widget itself: it reaches beyond its visible panel,
                // and a point 3 px from its corner counts as outside.
                test::mouseClick(d, QPoint(3, 3));
                break;
        }
        // Lets work queued by the answer run before the future is read. The future finishes on
        // dismissal too, so the check below holds for all five cases, and reading the result
        // cannot block.
        QCoreApplication::processEvents();
        ASSERT_TRUE(r.isFinished()) << int(how);
        EXPECT_EQ(r.result().isValid(), chosen) << int(how);
        if (chosen) {
            EXPECT_EQ(r.result().toDate(), QDate(2025, 3, 14)) << int(how);
        }
    }
}

TEST(DatePicker, ArabicRightToLeftWithArabicActions) {
    auto w = shownWindow({.arabic = true});
    DatePickerDialog* d = nullptr;
    showDatePicker(w.get(), {.title = QStringLiteral("تاريخ البدء")}, &d);
    EXPECT_EQ(d->calendar()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(d->calendar()->locale().language(), QLocale::Arabic);
    EXPECT_EQ(d->okButton()->text(), QStringLiteral("حسنًا"));
    EXPECT_EQ(d->cancelButton()->text(), QStringLiteral("إلغاء"));
    // The calendar has no visible caption of its own for a screen reader, so the dialog's title
    // doubles as its accessible name.
    EXPECT_EQ(d->calendar()->accessibleName(), QStringLiteral("تاريخ البدء"));
    // The selected day is filled with the look's control colour.
    EXPECT_TRUE(
        d->calendar()->styleSheet().contains(UiLook::of(ThemeScope::of(w.get())).control.name(QColor::HexArgb)));
    test::keyClick(d, Qt::Key_Escape);
}

TEST(TimePicker, ReturnsTheTimeOnOkAndNothingOnCancel) {
    for (const bool ok : {true, false}) {
        auto w = shownWindow();
        TimePickerDialog* d = nullptr;
        QFuture<QVariant> r =
            showTimePicker(w.get(), {.title = QStringLiteral("Reminder"), .initial = QTime(5, 30)}, &d);
        EXPECT_EQ(QApplication::focusWidget(), d->timeEdit());
        EXPECT_EQ(d->timeEdit()->time(), QTime(5, 30));
        // Changed from the initial 5:30 so that the result can be told apart from the starting
        // value.
        d->timeEdit()->setTime(QTime(21, 15));
        test::mouseClick(ok ? d->okButton() : d->cancelButton());
        QCoreApplication::processEvents();
        ASSERT_TRUE(r.isFinished());
        EXPECT_EQ(r.result().isValid(), ok);
        if (ok) {
            EXPECT_EQ(r.result().toTime(), QTime(21, 15));
        }
    }
}

TEST(TimePicker, ArabicKeepsTheHourBeforeTheMinutes) {
    auto w = shownWindow({.arabic = true});
    TimePickerDialog* d = nullptr;
    showTimePicker(w.get(), {.title = QStringLiteral("وقت التذكير"), .initial = QTime(5, 30)}, &d);
    // QTimeEdit shows its text in an inner QLineEdit, and it is there that the order of hour and
    // minutes can be seen.
    const auto* line = d->timeEdit()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // The expected text is built from the window's own locale rather than written out, so digits
    // and day-period marks follow the locale data in use.
    EXPECT_EQ(line->text(), w->locale().toString(QTime(5, 30), w->locale().timeFormat(QLocale::ShortFormat)));
    EXPECT_EQ(line->layoutDirection(), Qt::RightToLeft);
    test::keyClick(d, Qt::Key_Escape);
}

// ---- anchored menu and drop-down

TEST(AnchoredMenu, OpensBelowTheAnchorOnItsStartEdge) {
    for (const bool arabic : {false, true}) {
        auto w = shownWindow({.arabic = arabic});
        auto* anchor = new KitButton(ButtonKind::outlined, QStringLiteral("More"), w.get());
        anchor->setGeometry(300, 100, 120, 48);
        AnchoredMenu* m = nullptr;
        showAnchoredMenu(anchor, {{.label = QStringLiteral("One")}, {.label = QStringLiteral("Two")}}, &m);
        // The items' parent is the visible panel. Its geometry is compared directly with the
        // anchor's, which works because both are measured from the window's origin.
        const QRect panel = m->items()[0]->parentWidget()->geometry();
        // The anchor covers y 100 to 147, so the panel starts at 148 with no gap. QRect's right
        // edge is inclusive, hence 300 + 120 - 1 = 419 in Arabic, where the panels line up on the
        // right.
        EXPECT_EQ(panel.top(), 148) << arabic;
        if (arabic)
            EXPECT_EQ(panel.right(), 419);
        else
            EXPECT_EQ(panel.left(), 300);
        EXPECT_FALSE(m->isWindow());
        test::keyClick(m, Qt::Key_Escape);
    }
}

TEST(AnchoredMenu, MovesAboveWhenThereIsNoRoomBelow) {
    auto w = shownWindow({.size = {400, 300}});
    auto* anchor = new KitButton(ButtonKind::text, QStringLiteral("More"), w.get());
    // The anchor ends at y 288 in a window 300 px high, which leaves 12 px below it, too little
    // for two items. The panel therefore has to finish at or above the anchor's top, 240.
    anchor->setGeometry(20, 240, 100, 48);
    AnchoredMenu* m = nullptr;
    showAnchoredMenu(anchor, {{.label = QStringLiteral("A")}, {.label = QStringLiteral("B")}}, &m);
    EXPECT_LE(m->items()[0]->parentWidget()->geometry().bottom(), 240);
    test::keyClick(m, Qt::Key_Escape);
}

TEST(AnchoredMenu, KeysSkipDisabledItemsAndChoose) {
    auto w = shownWindow();
    auto* anchor = new KitButton(ButtonKind::text, QStringLiteral("More"), w.get());
    // A child created after its window was shown stays hidden until shown itself, and a hidden
    // widget cannot hold the focus that must come back to it at the end.
    anchor->show();
    anchor->setFocus(Qt::TabFocusReason);
    AnchoredMenu* m = nullptr;
    QFuture<QVariant> r = showAnchoredMenu(anchor,
                                           {{.label = QStringLiteral("Copy")},
                                            {.label = QStringLiteral("Paste"), .enabled = false},
                                            {.label = QStringLiteral("Share")}},
                                           &m);
    EXPECT_EQ(QApplication::focusWidget(), m->items()[0]);
    EXPECT_EQ(accessibleOf(m->items()[0])->role(), QAccessible::MenuItem);
    // Paste, at index 1, is disabled, so Down goes from 0 straight to 2 and the next Down wraps to
    // 0. Up then wraps back to 2, and Space chooses it.
    test::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), m->items()[2]);
    test::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // wraps
    EXPECT_EQ(QApplication::focusWidget(), m->items()[0]);
    test::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    test::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCoreApplication::processEvents();
    ASSERT_TRUE(r.isFinished());
    // The result is the index in the list as passed in, disabled items included: Share is 2, not
    // 1.
    EXPECT_EQ(r.result(), QVariant(2));
    EXPECT_EQ(QApplication::focusWidget(), anchor);  // the focus returns to the anchor
}

TEST(AnchoredMenu, ClosedWithoutAChoiceByEscapeOrAClickOutside) {
    for (const bool escape : {true, false}) {
        auto w = shownWindow();
        auto* anchor = new KitButton(ButtonKind::text, QStringLiteral("More"), w.get());
        AnchoredMenu* m = nullptr;
        QFuture<QVariant> r = showAnchoredMenu(anchor, {{.label = QStringLiteral("A")}}, &m);
        if (escape)
            test::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            test::mouseClick(m, QPoint(790, 590));
        // Both ways of closing finish the future with an invalid QVariant, so a caller tests
        // isValid() before reading an index; index 0 is a real choice.
        QCoreApplication::processEvents();
        ASSERT_TRUE(r.isFinished());
        EXPECT_FALSE(r.result().isValid());
    }
}

TEST(KitDropdown, OpensOnTheCurrentChoiceAndChangesIt) {
    auto w = shownWindow();
    auto* dd = new KitDropdown(QStringLiteral("Reciter"),
                               {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 1, w.get());
    // The name is set before the menu opens because the menu's own object name is made from it,
    // with "-menu" appended.
    dd->setObjectName(QStringLiteral("reciter"));
    dd->resize(dd->sizeHint());
    QList<int> changed;
    QObject::connect(dd, &KitDropdown::currentChanged, [&](int i) { changed.append(i); });
    EXPECT_EQ(accessibleOf(dd)->role(), QAccessible::ComboBox);
    EXPECT_EQ(accessibleOf(dd)->text(QAccessible::Name), QStringLiteral("Reciter"));
    dd->setFocus(Qt::TabFocusReason);
    test::keyClick(dd, Qt::Key_Space);
    ASSERT_NE(dd->menu(), nullptr);
    EXPECT_EQ(dd->menu()->objectName(), QStringLiteral("reciter-menu"));
    // The menu opens with the focus on the current choice, index 1, and not on the first item. One
    // Down therefore reaches index 2, and Return picks it.
    EXPECT_EQ(QApplication::focusWidget(), dd->menu()->items()[1]);
    EXPECT_TRUE(accessibleOf(dd->menu()->items()[1])->state().checked);
    test::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    test::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dd->currentIndex(), 2);
    EXPECT_EQ(dd->currentText(), QStringLiteral("C"));
    EXPECT_EQ(changed, QList<int>{2});

    // Escape leaves the choice; picking the current one again signals nothing.
    test::keyClick(dd, Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(dd->menu(), nullptr);
    test::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    test::mouseClick(dd);
    // Index 2 is already current. The list of signals must stay at the single 2 from the first
    // change, so listeners are not told of a change that did not happen.
    test::mouseClick(dd->menu()->items()[2]);
    QCoreApplication::processEvents();
    EXPECT_EQ(dd->currentIndex(), 2);
    EXPECT_EQ(changed, QList<int>{2});
}

// ---- expandable card

TEST(ExpandableCard, TogglesByKeyAndClickAndReportsItsState) {
    auto w = shownWindow();
    auto* body = new QLabel(QStringLiteral("Details"));
    body->setMinimumHeight(80);
    auto* card = new ExpandableCard(QStringLiteral("Downloads"), QStringLiteral("3 items"), body, false, w.get());
    card->resize(320, card->sizeHint().height());
    card->show();
    QList<bool> spy;
    QObject::connect(card, &ExpandableCard::expandedChanged, [&](bool on) { spy.append(on); });
    // Taken while closed, as the baseline: opening has to add at least the body's 80 px minimum,
    // and closing has to return to exactly this height.
    const int closedHeight = card->sizeHint().height();
    EXPECT_FALSE(body->isVisible());
    EXPECT_TRUE(accessibleOf(card->header())->state().expandable);
    EXPECT_TRUE(accessibleOf(card->header())->state().collapsed);
    card->header()->setFocus(Qt::TabFocusReason);
    test::keyClick(card->header(), Qt::Key_Return);
    EXPECT_TRUE(card->isExpanded());
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(accessibleOf(card->header())->state().expanded);
    EXPECT_GE(card->sizeHint().height(), closedHeight + 80);
    // A QLabel takes no focus by default; the policy lets the body hold it, so that closing has a
    // focus to move.
    body->setFocusPolicy(Qt::StrongFocus);
    body->setFocus();
    test::mouseClick(card->header());  // closing moves the focus out of the hidden body
    EXPECT_FALSE(card->isExpanded());
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(card->sizeHint().height(), closedHeight);
    EXPECT_EQ(QApplication::focusWidget(), card->header());
    test::keyClick(card->header(), Qt::Key_Space);
    // One signal per toggle: opened by Return, closed by the click, opened again by Space.
    EXPECT_EQ(spy, (QList<bool>{true, false, true}));
}

TEST(ExpandableCard, LongTextsWrapAndTheHeaderGrowsInsteadOfCuttingThem) {
    auto w = shownWindow();
    const QString longText = QStringLiteral("A subtitle long enough to need more than one line at this width");
    auto* plain = new ExpandableCard(QStringLiteral("Title"), QStringLiteral("Short"), new QLabel, false, w.get());
    auto* wrapped = new ExpandableCard(QStringLiteral("Title"), longText, new QLabel, false, w.get());
    // The header's size hint keeps the height of one-line texts, and only heightForWidth() grows
    // when they wrap. The card adds 2 px to the header, which is why the same 2 is taken off again
    // when the resized header is measured below.
    EXPECT_EQ(plain->heightForWidth(320), plain->header()->sizeHint().height() + 2);
    EXPECT_GT(wrapped->heightForWidth(320), wrapped->header()->sizeHint().height() + 2);
    // Wide enough for one line: the fixed height again.
    EXPECT_EQ(wrapped->heightForWidth(2000), wrapped->header()->sizeHint().height() + 2);
    wrapped->show();
    wrapped->resize(320, wrapped->heightForWidth(320));
    EXPECT_EQ(wrapped->header()->height(), wrapped->heightForWidth(320) - 2);
}

// The header's row is sized for the standard texts: in the elderly look's larger ones a title and
// its subtitle, one line each, still get their whole lines plus the padding.
TEST(ExpandableCard, TheElderlyLooksLargerTextsGetTheRoomTheirLinesNeed) {
    for (const bool arabic : {false, true})
        for (const bool elderly : {false, true}) {
            auto w = shownWindow({.arabic = arabic, .elderly = elderly});
            const QString title =
                arabic ? QStringLiteral("تقسيمات مصحف حفص") : QStringLiteral("Divisions of the Hafs mushaf");
            const QString subtitle = arabic ? QStringLiteral("مركز القرآن") : QStringLiteral("Quran Center");
            auto* card = new ExpandableCard(title, subtitle, new QLabel, false, w.get());
            const Theme& t = ThemeScope::of(card);
            // The height the two lines need is the title's natural line, a 4 px gap and the
            // subtitle's natural line, measured with the fonts of the card's own theme so that the
            // elderly look's sizes count.
            const double lines = naturalLineHeight(title, t.font(t.text.titleMedium.withWeight(600))) + 4 +
                                 naturalLineHeight(subtitle, t.font(t.text.bodyMedium));
            // The row is 72 px or the lines plus 24 px of padding, rounded up, whichever is more.
            // Lines of 52.3 px, for example, need 76.3 and so at least 77, while lines of 40 px
            // stay at 72. At 800 px wide neither text wraps.
            EXPECT_GE(card->header()->heightForWidth(800), std::max(72, int(std::ceil(lines + 24))))
                << (arabic ? "ar" : "en") << (elderly ? " elderly" : "");
            if (!elderly) {
                // The standard look must stay at exactly 72, so growth made for larger texts
                // cannot leak into it.
                EXPECT_EQ(card->header()->heightForWidth(800), 72) << (arabic ? "ar" : "en");
            }
        }
}

TEST(ExpandableCard, ChevronOnTheEndSide) {
    for (const bool arabic : {false, true}) {
        auto w = shownWindow({.arabic = arabic});
        auto* card = new ExpandableCard(QStringLiteral("T"), {}, new QLabel(QStringLiteral("x")), false, w.get());
        card->resize(300, card->sizeHint().height());
        const QImage img = card->header()->grab().toImage();
        const QColor muted = UiLook::of(ThemeScope::of(w.get())).muted;
        // The chevron is looked for 28 px in from the end edge: the right one in English, the left
        // one in Arabic. A one-letter title and no subtitle keep text out of that column.
        const int cx = arabic ? 28 : card->header()->width() - 28;
        bool found = false;
        // Scans the whole column for one pixel of the exact muted colour, so the test does not
        // depend on the chevron's height in the row.
        for (int y = 0; y < img.height(); ++y)
            if (img.pixelColor(cx, y) == muted) found = true;
        EXPECT_TRUE(found) << arabic;
    }
}

// ---- reorderable list

QList<ReorderableItem> threeItems() {
    // The first string is the id that order() reports, the second the label. The tests compare
    // ids, so labels can change without touching them.
    return {{QStringLiteral("fajr"), QStringLiteral("Fajr")},
            {QStringLiteral("dhuhr"), QStringLiteral("Dhuhr")},
            {QStringLiteral("asr"), QStringLiteral("Asr")}};
}

TEST(ReorderableList, KeyboardMovesKeepTheFocusOnTheRow) {
    auto w = shownWindow();
    auto* list = new ReorderableList(QStringLiteral("Order"), threeItems(), w.get());
    list->resize(300, list->sizeHint().height());
    QList<std::pair<int, int>> spy;
    QObject::connect(list, &ReorderableList::moved, [&](int from, int to) { spy.append({from, to}); });
    // The pointer follows the row widget, not the position: after a move the same widget is found
    // at another index of rows() and keeps the focus.
    ReorderableRow* fajr = list->rows()[0];
    fajr->setFocus(Qt::TabFocusReason);
    test::keyClick(fajr, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(list->order(), (QStringList{"dhuhr", "fajr", "asr"}));
    EXPECT_EQ(QApplication::focusWidget(), fajr);
    EXPECT_GT(fajr->y(), list->rows()[0]->y());
    // Control works as Alt does for moving a row; this step takes it from index 1 to 2.
    test::keyClick(fajr, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list->order(), (QStringList{"dhuhr", "asr", "fajr"}));
    test::keyClick(fajr, Qt::Key_Down, Qt::AltModifier);  // already last: nothing moves
    EXPECT_EQ(spy.count(), 2);
    test::keyClick(fajr, Qt::Key_Up);  // without a modifier the focus moves instead
    EXPECT_EQ(QApplication::focusWidget(), list->rows()[1]);
    EXPECT_EQ(list->order(), (QStringList{"dhuhr", "asr", "fajr"}));
    // An assertion rather than an expectation, because the two lines below index into the list.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0], std::make_pair(0, 1));
    EXPECT_EQ(spy[1], std::make_pair(1, 2));
}

TEST(ReorderableList, MoveActionsForAssistiveTechnologyInTheInterfaceLanguage) {
    for (const bool arabic : {false, true}) {
        auto w = shownWindow({.arabic = arabic});
        auto* list = new ReorderableList(QStringLiteral("Order"), threeItems(), w.get());
        // Asr, the last row, is used so that moving up has room: it goes from index 2 to 1 and
        // dhuhr slides down.
        QAccessibleInterface* row = accessibleOf(list->rows()[2]);
        ASSERT_NE(row->actionInterface(), nullptr);
        const QString up = arabic ? QStringLiteral("نقل لأعلى") : QStringLiteral("Move up");
        const QString down = arabic ? QStringLiteral("نقل لأسفل") : QStringLiteral("Move down");
        EXPECT_TRUE(row->actionInterface()->actionNames().contains(up));
        EXPECT_TRUE(row->actionInterface()->actionNames().contains(down));
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_EQ(accessibleOf(list)->role(), QAccessible::List);
        // Actions are called by their translated name, so the name used here has to match the one
        // listed in the current language.
        row->actionInterface()->doAction(up);
        EXPECT_EQ(list->order(), (QStringList{"fajr", "asr", "dhuhr"}));
        accessibleOf(list->rows()[0])->actionInterface()->doAction(up);  // the first cannot go higher
        EXPECT_EQ(list->order(), (QStringList{"fajr", "asr", "dhuhr"}));
    }
}

TEST(ReorderableList, DraggingARowOverAnother) {
    auto w = shownWindow();
    auto* list = new ReorderableList(QStringLiteral("Order"), threeItems(), w.get());
    list->resize(300, list->sizeHint().height());
    ReorderableRow* fajr = list->rows()[0];
    test::mousePress(fajr, QPoint(20, 20));
    // A move has no button that caused it, hence NoButton, but the left one must be reported as
    // held for this to be a drag. Rows are 56 px high, so y 20 + 2 * 56 = 132 lies in the third
    // row, which spans 112 to 167.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20 + 2 * 56), fajr->mapToGlobal(QPointF(20, 20 + 2 * 56)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fajr, &move);
    // The row may have moved under the pointer since the press, so the release point is fixed in
    // the list's coordinates and converted back. y 140 is the middle of the third row.
    test::mouseRelease(fajr, fajr->mapFrom(list, QPoint(20, 140)));
    EXPECT_EQ(list->order(), (QStringList{"dhuhr", "asr", "fajr"}));
    // After the release the row rests exactly in its slot, with no offset left from the drag.
    EXPECT_EQ(fajr->y(), list->rows()[2]->y());
}

}  // namespace
}  // namespace norvex
