/*
 * Checks the panel of actions offered for selected verses, first by itself and then inside the
 * reading screen. The panel tests fill its fields by hand and look at the header text, the buttons
 * present and their sizes. The screen tests replace the links to other services with recorders
 * that write a line to a shared log, set a selection in the screen's state, wait for the panel and
 * click a button. The result is then read from the log, the recording player, the user database,
 * the clipboard or the screen's state. The last tests measure the panel in small windows and save
 * pictures on request.
 */
#include "features/mushaf/presentation/widgets/verse_services.h"
#include "core/ui/kit/kit_button.h"
#include "features/mushaf/presentation/focus_mode.h"
#include "features/mushaf/presentation/mushaf_screen_verses.h"
#include "features/mushaf/presentation/reader_controls.h"
#include "features/mushaf/presentation/reader_harness.h"
#include "features/mushaf/presentation/selection_bars.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace norvex::testing {
namespace {

// The names of these surahs already contain the word "Surah", which is why texts that add the word
// themselves read "Surah Surah 2" in the expectations.
QList<SurahRow> surahList() {
    QList<SurahRow> list;
    for (qint64 id = 1; id <= 3; ++id) list.append(fixtureSurah(id, 10));
    return list;
}

// ----- header line --------------------------------------------------------------------------

TEST(VerseServicesPanel, HeaderLineInBothLanguages) {
    // The header has three forms: one verse with its surah, a run within one surah with its range
    // and count, and verses of two surahs with the count alone. Arabic also changes the noun with
    // the number: a dual for 2, a plural for 3 and a singular for 11.
    struct Case {
        const char* language;
        QList<VerseKey> verses;
        bool loaded;
        QString expected;
    };
    // These hold 2:1 to 2:11 and 2:4 to 2:6, the counts that need the Arabic singular and plural
    // forms.
    QList<VerseKey> eleven, three;
    for (qint64 a = 1; a <= 11; ++a) eleven.append({2, a});
    for (qint64 a = 4; a <= 6; ++a) three.append({2, a});
    const Case cases[] = {
        {"en", {{2, 255}}, true, QStringLiteral("Surah Surah 2 | Verse 255 selected")},
        {"ar", {{2, 255}}, true, QStringLiteral("سورة سورة 2 | الآية ٢٥٥ محددة")},
        {"en", {{2, 1}, {2, 2}}, true, QStringLiteral("Surah 2 1–2 · 2 verses")},
        {"ar", {{2, 1}, {2, 2}}, true, QStringLiteral("سورة 2 ١–٢ · آيتان")},
        {"ar", three, true, QStringLiteral("سورة 2 ٤–٦ · ٣ آيات")},
        {"ar", eleven, true, QStringLiteral("سورة 2 ١–١١ · ١١ آية")},
        {"en", eleven, true, QStringLiteral("Surah 2 1–11 · 11 verses")},
        {"en", {{2, 40}, {3, 1}}, true, QStringLiteral("2 verses")},
        {"ar", {{2, 40}, {3, 1}}, true, QStringLiteral("آيتان")},
        {"en", {{2, 7}}, false, QStringLiteral("Surah  | Verse 7 selected")},
        {"ar", {{2, 7}}, false, QStringLiteral("سورة  | الآية ٧ محددة")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        const auto& l10n = lookupAppLocalizations(QString::fromLatin1(c.language));
        // Without the list of surahs the header still gives the verse number and leaves the name
        // empty, hence the two spaces in a row in the last two cases.
        EXPECT_EQ(verseServicesHeader(l10n, c.verses, c.loaded ? std::optional(surahList()) : std::nullopt),
                  c.expected);
    }
}

// ----- rows -----------------------------------------------------------------------------------

VerseServicesFields allFields() {
    // The starting point of the panel tests: every callback is set and every count is above zero,
    // so every row is present. A test then takes away what it wants gone. An unset callback
    // removes the row of listening to the tafsir, memorizing, copying or sharing text, and a zero
    // count removes occasions, connections or similar verses; word study without its callback
    // stays as a disabled button.
    VerseServicesFields f;
    auto none = [] {};
    f.onListenTafsir = none;
    f.occasionsCount = 2;
    f.connectionsCount = 1;
    f.similarCount = 3;
    f.onMemorize = none;
    f.verses = {{2, 5}};
    f.surahs = surahList();
    f.onMark = [](MarkKind) {};
    f.onSaveToBookmark = f.onClose = f.onSelectSeveral = f.onTafsir = f.onListen = f.onRepeat = none;
    f.onWordStudy = f.onWordMeanings = f.onReflectionNote = f.onCopy = f.onShareText = none;
    f.onShareImage = f.onShareVideo = f.onOccasions = f.onConnections = f.onSimilar = none;
    return f;
}

// The names keep the order in which the panel lists its buttons, so comparing them checks the
// order as well as the presence.
QStringList names(const VerseServicesPanel& panel) {
    QStringList out;
    for (QAbstractButton* b : panel.buttons()) out.append(b->objectName());
    return out;
}

// These two groups stay in each case below; the optional rows stand between them and the sharing
// rows follow. A new button has to go into the group that matches its position, or the comparison
// fails.
const QStringList kAlways{"verse-listen", "verse-tafsir", "verse-repeat", "verse-word-study", "verse-word-meanings"};
const QStringList kMarksAndAfter{"verse-mark-reading",  "verse-mark-review",    "verse-mark-hifz",
                                 "verse-mark-tadabbur", "verse-select-several", "verse-reflection-note"};

TEST(VerseServicesPanel, RowsFollowTheirPresenceRules) {
    auto window = norvex::test::kitWindow({.size = {640, 1200}});
    struct Case {
        const char* name;
        // Edits a full set of fields, so a case names just its difference from a panel with every
        // row.
        std::function<void(VerseServicesFields&)> change;
        QStringList expected;
    };
    const QStringList optional{"verse-listen-tafsir", "verse-occasions", "verse-connections", "verse-memorize",
                               "verse-similar"};
    const QStringList shareAll{"verse-copy", "verse-share-text", "verse-share-image"};
    const QStringList tail{"verse-share-video", "verse-save-bookmark"};
    const Case cases[] = {
        {"every row", [](VerseServicesFields&) {}, kAlways + optional + kMarksAndAfter + shareAll + tail},
        {"no optional row",
         [](VerseServicesFields& f) {
             f.onListenTafsir = nullptr;
             f.occasionsCount = f.connectionsCount = f.similarCount = 0;
             f.onMemorize = nullptr;
         },
         kAlways + kMarksAndAfter + shareAll + tail},
        {"a narration edition: no copy or text share",
         [](VerseServicesFields& f) { f.onCopy = f.onShareText = nullptr; },
         kAlways + optional + kMarksAndAfter + QStringList{"verse-share-image"} + tail},
        {"embedded", [](VerseServicesFields& f) { f.embedded = true; },
         kAlways + optional + kMarksAndAfter + shareAll + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerseServicesFields f = allFields();
        c.change(f);
        // The panel is on the stack but has the window as its parent. Being declared after the
        // window, it is destroyed first and leaves the window's children; in the other order the
        // window would try to delete an object it does not own on the heap.
        VerseServicesPanel panel(f, window.get());
        panel.resize(600, panel.heightForWidth(600));
        panel.show();
        QStringList got = names(panel);
        // The close button is the sheet's own.
        const bool closes = got.removeAll(QStringLiteral("verse-close")) > 0;
        // The close button has been taken out of the list by now, so the sheet and the embedded
        // form can share the same expected rows. Its presence is checked on its own in the next
        // line.
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(closes, !f.embedded);
        // The handle goes with the close button: the sheet form has both and the embedded form
        // neither.
        EXPECT_EQ(panel.findChild<QWidget*>(QStringLiteral("verse-services-handle")) != nullptr, !f.embedded);
    }
}

TEST(VerseServicesPanel, ShareAsImageFillsTheRowAndWordStudyKeepsItsPlace) {
    auto window = norvex::test::kitWindow({.size = {640, 1200}});
    VerseServicesFields f = allFields();
    // Leaves "share as image" alone in its row, where it must take the full width of the column,
    // and leaves word study without a callback, which must keep its half of the row beside the
    // word meanings.
    f.onCopy = f.onShareText = f.onWordStudy = nullptr;
    window->show();
    VerseServicesPanel panel(f, window.get());
    panel.resize(600, panel.heightForWidth(600));
    panel.show();
    // Gives the layout time to run; the widths compared below are not settled before that.
    QTest::qWait(30);
    auto* image = panel.findChild<QAbstractButton*>(QStringLiteral("verse-share-image"));
    auto* meanings = panel.findChild<QAbstractButton*>(QStringLiteral("verse-word-meanings"));
    auto* study = panel.findChild<QAbstractButton*>(QStringLiteral("verse-word-study"));
    // All three are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(image && meanings && study);
    EXPECT_EQ(image->width(), panel.findChild<QWidget*>(QStringLiteral("verse-services-column"))->width());
    EXPECT_FALSE(study->isEnabled());
    EXPECT_EQ(study->width(), meanings->width());
}

TEST(VerseServicesPanel, EachTapCallsItsCallback) {
    auto window = norvex::test::kitWindow({.size = {640, 1200}});
    QStringList calls;
    VerseServicesFields f = allFields();
    // Makes a callback that logs the given name. It keeps just the pointer, which is enough
    // because the names passed in are string literals.
    auto record = [&calls](const char* name) { return [&calls, name] { calls.append(QString::fromLatin1(name)); }; };
    f.onListen = record("listen");
    f.onCopy = record("copy");
    f.onClose = record("close");
    // The mark buttons share one callback and differ in the kind they pass, so the kind is logged
    // too: "verse-mark-tadabbur" must give "mark tadabbur".
    f.onMark = [&calls](MarkKind k) { calls.append(QStringLiteral("mark ") + toName(k)); };
    VerseServicesPanel panel(f, window.get());
    panel.resize(600, panel.heightForWidth(600));
    panel.show();
    for (const char* name : {"verse-listen", "verse-copy", "verse-close", "verse-mark-tadabbur"})
        panel.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    EXPECT_EQ(calls, QStringList({"listen", "copy", "close", "mark tadabbur"}));
}

// ----- actions on the reading screen ----------------------------------------------------------

struct LinkLog {
    // Shared between the recorders and the test, which clears it between cases to see the calls of
    // one press.
    QStringList calls;
};

// Builds links that open nothing and log one line per call. Each recorder holds its own share of
// the log, so the log lives as long as the links do, whichever of the test or the container goes
// first.
std::vector<ProviderOverride> recordingLinks(const std::shared_ptr<LinkLog>& log) {
    VerseServiceLinks links;
    auto key = [](const VerseKey& v) { return QStringLiteral("%1:%2").arg(v.surah).arg(v.ayah); };
    auto list = [key](const QList<VerseKey>& verses) {
        QStringList out;
        for (const VerseKey& v : verses) out.append(key(v));
        return out.join(QLatin1Char(','));
    };
    // Logs the Hafs verse, then the narration and the narration's own verse number, with "-" for
    // each one that is absent: "tafsir 2:36 - -" for a Hafs edition, "tafsir 3:2 warsh 2" for
    // Warsh. The surah is the last argument but is written first.
    links.tafsir = [log](QWidget*, qint64 ayah, std::optional<Riwaya> riwaya, std::optional<qint64> own, qint64 surah) {
        log->calls.append(QStringLiteral("tafsir %1:%2 %3 %4")
                              .arg(surah)
                              .arg(ayah)
                              .arg(riwaya ? toName(*riwaya) : QStringLiteral("-"))
                              .arg(own ? QString::number(*own) : QStringLiteral("-")));
    };
    links.verseMeanings = [log, list](QWidget*, const QList<VerseKey>& v) {
        log->calls.append(QStringLiteral("meanings ") + list(v));
    };
    links.reflection = [log](QWidget*, ProviderContainer&, qint64 s, qint64 a) {
        log->calls.append(QStringLiteral("reflection %1:%2").arg(s).arg(a));
    };
    links.bookSection = [log](QWidget*, qint64 s, const QString& section, qint64 a) {
        log->calls.append(QStringLiteral("book %1 %2:%3").arg(section).arg(s).arg(a));
    };
    links.similarVerses = [log](QWidget*, ProviderContainer&, qint64 s, qint64 a) {
        log->calls.append(QStringLiteral("similar %1:%2").arg(s).arg(a));
    };
    links.sharePreview = [log, list](QWidget*, const QList<VerseKey>& v, const std::optional<NorvexTokens>&) {
        log->calls.append(QStringLiteral("image ") + list(v));
    };
    links.shareVideo = [log, list](QWidget*, const QList<VerseKey>& v) {
        log->calls.append(QStringLiteral("video ") + list(v));
    };
    links.fasilSheet = [log](QWidget*, ProviderContainer&, qint64 page, VerseKey hafs) {
        log->calls.append(QStringLiteral("bookmark p%1 %2:%3").arg(page).arg(hafs.surah).arg(hafs.ayah));
        // An already finished future lets code that waits for the sheet to close carry on without
        // a user.
        return QtFuture::makeReadyFuture(QVariant());
    };
    links.repeatSheet = [log](QWidget*, ProviderContainer&, qint64 surah, qint64 from, std::optional<qint64> to) {
        // A missing end is logged as -1, which cannot be mistaken for a verse number.
        log->calls.append(QStringLiteral("repeat %1:%2-%3").arg(surah).arg(from).arg(to ? *to : -1));
        return QtFuture::makeReadyFuture();
    };
    return {overrideValue(verseServiceLinksProvider, std::make_shared<VerseServiceLinks>(links))};
}

class VerseActions : public ::testing::Test {
protected:
    // Must stay declared before the harness: members are initialized in the order of their
    // declaration, and the harness is built from this log.
    std::shared_ptr<LinkLog> log = std::make_shared<LinkLog>();
    ReaderHarness harness{{}, recordingLinks(log)};

    // Selects from `start` on `startPage` to `end` on `endPage` and waits for the panel.
    VerseServicesPanel* select(VerseKey start, int startPage, VerseKey end, int endPage) {
        // Writes the selection straight into the screen's state, with no taps on the page. The
        // start and end pages are given by the caller, because later actions use the page of the
        // start.
        harness.screen->update([&](MushafScreenState& s) {
            s.selectionStart = start;
            s.selectionStartPage = startPage;
            s.selectionEnd = end;
            s.selectionEndPage = endPage;
        });
        // The verses may arrive after the panel does, so both are awaited: one verse needs at
        // least one selected, a range such as 2:36 to 2:38 at least two. It is an EXPECT because
        // an ASSERT cannot be used in a function that returns a value; after a timeout the pointer
        // returned may be null.
        EXPECT_TRUE(spinUntil([&] {
            auto* panel = harness.screen->verses().panel();
            return panel && panel->fields().verses.size() >= 1 &&
                   harness.screen->verses().selectedVerses().size() > (start == end ? 0 : 1);
        }));
        return harness.screen->verses().panel();
    }
    // Looks the panel up anew at each press, since the screen may have replaced it. A failed
    // assert leaves this function but not the test that called it. The short spin afterwards lets
    // queued work run before the caller checks the result.
    void press(const char* name) {
        auto* panel = harness.screen->verses().panel();
        ASSERT_TRUE(panel);
        auto* button = panel->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
        spinFor(20);
    }
};

// One verse is played with a start alone and a range with both ends. Playback stays within one
// surah, so a selection that runs into the next is cut at the end of the first: 2:39 to 3:2 plays
// 39 to 40.
TEST_F(VerseActions, ListenOverOneSeveralAndTwoSurahs) {
    harness.open(QStringLiteral("/mushaf?page=9"));
    struct Case {
        VerseKey start, end;
        int startPage, endPage;
        PlayRequest expected;
    };
    const Case cases[] = {
        {{2, 37}, {2, 37}, 9, 9, {.from = 37}},
        {{2, 36}, {2, 38}, 9, 9, {.from = 36, .to = 38}},
        // Into the next surah: up to the last verse of surah 2 (40 in the fixture).
        {{2, 39}, {3, 2}, 9, 10, {.from = 39, .to = 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.ayah);
        // Empties the plays of the case before, so that the first one recorded belongs to this
        // press.
        harness.player->plays.clear();
        select(c.start, c.startPage, c.end, c.endPage);
        press("verse-listen");
        // The request may reach the player after the press has returned, so it is awaited.
        ASSERT_TRUE(spinUntil([&] { return !harness.player->plays.isEmpty(); }));
        EXPECT_EQ(harness.player->plays.first(), (RecordingPlayer::Play{c.start.surah, c.expected}));
        // Listening clears the selection itself, which is why this loop, unlike the others, does
        // not clear it by hand.
        EXPECT_FALSE(harness.screen->state().hasSelection());
    }
}

TEST_F(VerseActions, EachCallbackOpensItsService) {
    harness.open(QStringLiteral("/mushaf?page=9"));
    struct Case {
        VerseKey start, end;
        int endPage;
        const char* button;
        QString expected;
    };
    // Tafsir and the reflection note take the first verse alone, while meanings, image and video
    // get the whole list. Repeat takes the range within one surah; for a selection that crosses
    // into the next it gets the first verse as both ends, "2:39-39". The bookmark gets page 9,
    // where the selection starts, not page 10, where it ends.
    const Case cases[] = {
        {{2, 36}, {2, 38}, 9, "verse-repeat", QStringLiteral("repeat 2:36-38")},
        {{2, 39}, {3, 2}, 10, "verse-repeat", QStringLiteral("repeat 2:39-39")},
        {{2, 36}, {2, 37}, 9, "verse-tafsir", QStringLiteral("tafsir 2:36 - -")},
        {{2, 36}, {2, 37}, 9, "verse-word-meanings", QStringLiteral("meanings 2:36,2:37")},
        {{2, 36}, {2, 37}, 9, "verse-reflection-note", QStringLiteral("reflection 2:36")},
        {{2, 36}, {2, 37}, 9, "verse-share-image", QStringLiteral("image 2:36,2:37")},
        {{2, 36}, {2, 37}, 9, "verse-share-video", QStringLiteral("video 2:36,2:37")},
        {{2, 39}, {3, 1}, 10, "verse-save-bookmark", QStringLiteral("bookmark p9 2:39")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        log->calls.clear();
        select(c.start, 9, c.end, c.endPage);
        press(c.button);
        EXPECT_EQ(log->calls, QStringList{c.expected});
        // Takes the selection away so that the wait for the next one is not met by what this case
        // left behind.
        harness.screen->update([](MushafScreenState& s) { s.clearSelection(); });
    }
}

// The pack has to be installed before the edition is chosen, and both come before the screen
// opens. The services work on Hafs verses, so the selection made in Warsh numbers is translated on
// the way: one verse may become two, or none.
TEST_F(VerseActions, ANarrationWorksOnHafsVersesAndHasNoTextSharing) {
    harness.installRiwaya(MushafEdition::warsh);
    harness.useEdition(MushafEdition::warsh);
    struct Case {
        VerseKey start, end;
        int page;
        const char* button;
        QString expected;
    };
    const Case cases[] = {
        // Warsh 3:2 stands for Hafs 3:2 and 3:3; the commentary gets the narration's own number.
        {{3, 2}, {3, 2}, 4, "verse-word-meanings", QStringLiteral("meanings 3:2,3:3")},
        {{3, 2}, {3, 2}, 4, "verse-tafsir", QStringLiteral("tafsir 3:2 warsh 2")},
        // Warsh 2:4 covers no Hafs verse: it adds none.
        {{2, 3}, {2, 4}, 2, "verse-word-meanings", QStringLiteral("meanings 2:3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The cases lie on different pages, so the reader is opened anew for each.
        harness.open(QStringLiteral("/mushaf?page=%1").arg(c.page));
        log->calls.clear();
        auto* panel = select(c.start, c.page, c.end, c.page);
        ASSERT_TRUE(panel);
        // A narration edition has no buttons for copying or sharing text at all; they are absent,
        // not disabled.
        EXPECT_EQ(panel->findChild<QAbstractButton*>(QStringLiteral("verse-copy")), nullptr);
        EXPECT_EQ(panel->findChild<QAbstractButton*>(QStringLiteral("verse-share-text")), nullptr);
        press(c.button);
        EXPECT_EQ(log->calls, QStringList{c.expected});
        harness.screen->update([](MushafScreenState& s) { s.clearSelection(); });
    }
}

// Walks through both modes that the panel can start. Selecting several keeps the verses and hides
// the panel and the chrome; picking a word drops the verses instead.
TEST_F(VerseActions, SelectSeveralAndWordStudyChangeTheMode) {
    harness.open(QStringLiteral("/mushaf?page=9"));
    select({2, 37}, 9, {2, 38}, 9);
    press("verse-select-several");
    EXPECT_TRUE(harness.screen->state().multiSelect);
    EXPECT_FALSE(harness.screen->state().chromeVisible);
    EXPECT_EQ(harness.screen->state().selectionStart, (VerseKey{2, 37}));
    EXPECT_EQ(harness.screen->state().selectionEnd, (VerseKey{2, 38}));
    EXPECT_FALSE(harness.screen->layerShown(MushafLayer::verseServices));
    ASSERT_TRUE(harness.screen->verses().multiSelectBar());
    // Done keeps the selection and brings the panel back at once.
    harness.screen->verses().multiSelectBar()->doneButton()->click();
    // Checked straight after the click with no spinning in between, so leaving the mode and
    // showing the panel must both happen within the click.
    EXPECT_FALSE(harness.screen->state().multiSelect);
    EXPECT_TRUE(harness.screen->state().hasSelection());
    EXPECT_TRUE(harness.screen->layerShown(MushafLayer::verseServices));
    // Closing the panel clears the selection.
    press("verse-close");
    EXPECT_FALSE(harness.screen->state().hasSelection());

    // Starts from a new selection, since closing the panel has just cleared the last one.
    select({2, 37}, 9, {2, 37}, 9);
    press("verse-word-study");
    EXPECT_TRUE(harness.screen->state().wordPick);
    EXPECT_FALSE(harness.screen->state().hasSelection());
    ASSERT_TRUE(harness.screen->verses().wordPickBar());
    harness.screen->verses().wordPickBar()->cancelButton()->click();
    // Cancel has to leave the mode as well, or the reader would go on waiting for a word.
    EXPECT_FALSE(harness.screen->state().wordPick);
}

// Here the panel gets its verse from the menu, opened on page 9 for 2:38, and not from a selection
// on the screen.
TEST_F(VerseActions, TheFocusMenuEmbedsThePanelAndEveryActionClosesIt) {
    harness.open(QStringLiteral("/mushaf?page=9"));
    harness.screen->controls()->openFocusMenu(9, VerseKey{2, 38});
    FocusMenuDialog* dialog = harness.screen->controls()->focusMenu();
    ASSERT_TRUE(dialog);
    // Searched for by type within the slot, so another panel elsewhere on the screen would not be
    // found by mistake.
    auto* panel = dialog->menu()->verseActionsSlot()->findChild<VerseServicesPanel*>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->fields().embedded);
    EXPECT_EQ(panel->fields().verses, QList<VerseKey>{(VerseKey{2, 38})});
    EXPECT_EQ(panel->findChild<QAbstractButton*>(QStringLiteral("verse-close")), nullptr);
    panel->findChild<QAbstractButton*>(QStringLiteral("verse-reflection-note"))->click();
    spinFor(20);
    // The menu is asked for again, because the dialog from before may be deleted by now. Gone and
    // closed but not yet deleted both count as closed.
    FocusMenuDialog* after = harness.screen->controls()->focusMenu();
    EXPECT_TRUE(!after || after->isClosed());
    // The whole log is compared, so a second call would fail here too.
    EXPECT_EQ(log->calls, QStringList{QStringLiteral("reflection 2:38")});
}

TEST_F(VerseActions, MarkGoesOnTheFirstVerseAtThePageOfTheSelection) {
    // A look is chosen, so placing the first mark asks nothing.
    harness.saveSettings([](SettingsController& s) { return s.setFasilStyle(FasilStyle::tab); });
    harness.open(QStringLiteral("/mushaf?page=9"));
    // The selection ends on another page and in another surah, so a mark placed by its end would
    // show up below as 3:1 on page 10 instead of 2:39 on page 9.
    select({2, 39}, 9, {3, 1}, 10);
    press("verse-mark-review");
    // Queries the table anew at each call. The mark may be stored after the press has returned, so
    // the wait below repeats this until a row is there.
    auto read = [&] { return awaitFuture(harness.user->select(harness.user->bookmarkSets())); };
    ASSERT_TRUE(spinUntil([&] { return !read().isEmpty(); }));
    const QList<BookmarkSetRow> rows = read();
    // Exactly one row: the second verse of the selection gets no mark of its own.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().kind, std::optional<QString>(QStringLiteral("review")));
    EXPECT_EQ(rows.first().surah, 2);
    EXPECT_EQ(rows.first().ayah, 39);
    EXPECT_EQ(rows.first().page, 9);
}

// The selection takes in 2:39, 2:40 and 3:1. The verses of each surah are followed by their own
// reference, with a blank line before the next surah, so the text has "[Surah Surah 2 39–40]" in
// the middle and "[Surah Surah 3 1]" at the end.
TEST_F(VerseActions, CopyGivesTheSelectionText) {
    harness.open(QStringLiteral("/mushaf?page=9"));
    select({2, 39}, 9, {3, 1}, 10);
    press("verse-copy");
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.endsWith(QStringLiteral("[Surah Surah 3 1]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Surah Surah 2 39–40]\n\n"))) << text.toStdString();
}

TEST(SelectionBars, CountTextsInBothLanguages) {
    struct Case {
        bool arabic;
        qint64 count;
        QString tail;
    };
    // Covers the forms a count can take: English singular and plural, and in Arabic one, the dual,
    // the plural for 3 and the singular noun for 11. Only the end of the text is compared, so the
    // words before the count are free to change.
    const Case cases[] = {
        {false, 2, QStringLiteral(" · 2 verses")}, {true, 2, QStringLiteral(" · آيتان")},
        {false, 1, QStringLiteral(" · 1 verse")},  {true, 1, QStringLiteral(" · آية واحدة")},
        {true, 11, QStringLiteral(" · ١١ آية")},   {true, 3, QStringLiteral(" · ٣ آيات")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail.toStdString());
        auto window = norvex::test::kitWindow({.arabic = c.arabic});
        MultiSelectBar bar(c.count, {}, window.get());
        EXPECT_TRUE(bar.text().endsWith(c.tail)) << bar.text().toStdString();
        WordPickBar pick({}, window.get());
        EXPECT_EQ(pick.text(), c.arabic ? QStringLiteral("اضغط على الكلمة التي تريد دراستها")
                                        : QStringLiteral("Tap the word you want to study"));
    }
}

// Pictures of the panel in both forms, light and night, with every optional row and none, and of
// both bars, in both languages, for a reader to look at.
// The reader gives the sheet the height it asks for, at most the window's: with every row present
// the rows fit or scroll in the smallest windows a reader uses (1280x820 and 600x900), in both
// languages and in the elderly look's larger texts.
TEST(VerseServicesPanel, TheFullSheetFitsOrScrollsInTheSmallestWindows) {
    struct Window {
        int width;
        int height;
    };
    // Two windows, two languages and two looks make eight panels. Each one has every row present,
    // the tallest content the panel can be given here.
    for (const Window w : {Window{1280, 820}, Window{600, 900}})
        for (bool arabic : {false, true})
            for (bool elderly : {false, true}) {
                // Names the combination in each failure message, as the loops set no trace of
                // their own.
                const std::string where = std::to_string(w.width) + "x" + std::to_string(w.height) +
                                          (arabic ? " ar" : " en") + (elderly ? " elderly" : "");
                auto window =
                    norvex::test::kitWindow({.arabic = arabic, .elderly = elderly, .size = {w.width, w.height}});
                window->show();
                VerseServicesPanel panel(allFields(), window.get());
                // The sheet is at most 640 wide: 640 in the 1280 window and 600 in the 600 one.
                // Its height is what it asks for at that width, cut to the window's.
                const int width = std::min(w.width, 640);
                panel.resize(width, std::min(panel.heightForWidth(width), w.height));
                panel.show();
                QTest::qWait(10);
                auto* scroll = panel.findChild<QScrollArea*>(QStringLiteral("verse-services-scroll"));
                ASSERT_NE(scroll, nullptr) << where;
                QScrollBar* bar = scroll->verticalScrollBar();
                // The last button of the panel, so if this one can be reached, those above it can
                // be too.
                auto* last = panel.findChild<QAbstractButton*>(QStringLiteral("verse-save-bookmark"));
                ASSERT_NE(last, nullptr);
                // When all rows fit, the maximum equals the minimum and this moves nothing, so one
                // check serves both the fitting and the scrolling case.
                bar->setValue(bar->maximum());
                QTest::qWait(10);
                // The last row can be brought whole into the sheet.
                const QRect shown(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
                EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << where;
                // A resize does not go below a widget's minimum size, so this fails if the panel's
                // minimum grows taller than the window.
                EXPECT_LE(panel.height(), w.height) << where;
            }
}

TEST(VerseServicesPanel, Pictures) {
    const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
    // Skipped unless a folder is named, because this test compares nothing and only writes files.
    if (dir.isEmpty()) GTEST_SKIP() << "no picture folder";
    for (bool arabic : {false, true})
        for (ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night})
            for (bool embedded : {false, true})
                for (bool all : {true, false}) {
                    // Language, mode, form and rows give sixteen pictures. The file name carries
                    // all four, so none overwrites another.
                    auto window = norvex::test::kitWindow({.arabic = arabic, .mode = mode, .size = {640, 1100}});
                    window->show();
                    VerseServicesFields f = allFields();
                    f.embedded = embedded;
                    // "None" also drops copying, text sharing and the word study callback, which
                    // shows the image button across its row and the disabled word study button.
                    // Three verses give the header in its range form.
                    if (!all) {
                        f.onListenTafsir = f.onMemorize = nullptr;
                        f.occasionsCount = f.connectionsCount = f.similarCount = 0;
                        f.onCopy = f.onShareText = f.onWordStudy = nullptr;
                        f.verses = {{2, 3}, {2, 4}, {2, 5}};
                    }
                    VerseServicesPanel panel(f, window.get());
                    panel.resize(600, panel.heightForWidth(600));
                    panel.show();
                    QTest::qWait(30);
                    panel.grab().save(QDir(dir).filePath(QStringLiteral("verse-services-%1-%2-%3-%4.png")
                                                             .arg(arabic ? "ar" : "en")
                                                             .arg(toName(mode))
                                                             .arg(embedded ? "embedded" : "sheet")
                                                             .arg(all ? "all" : "none")));
                }
    for (bool arabic : {false, true}) {
        auto window = norvex::test::kitWindow({.arabic = arabic, .size = {600, 200}});
        window->show();
        MultiSelectBar bar(3, {}, window.get());
        // A widget without a height that depends on its width reports -1 here, and the size hint
        // is used instead.
        bar.resize(560, bar.heightForWidth(560) > 0 ? bar.heightForWidth(560) : bar.sizeHint().height());
        bar.show();
        WordPickBar pick({}, window.get());
        pick.resize(560, pick.sizeHint().height());
        // Placed below the first bar, so that one picture of the window shows both.
        pick.move(0, 100);
        pick.show();
        QTest::qWait(30);
        window->grab().save(QDir(dir).filePath(QStringLiteral("selection-bars-%1.png").arg(arabic ? "ar" : "en")));
    }
}

}  // namespace
}  // namespace norvex::testing
