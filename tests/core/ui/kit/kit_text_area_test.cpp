/*
 * Checks a multi-line text field: how its height follows its text, how a length limit cuts what is
 * entered, and how label, hint and error reach the inner editor. Each case builds a themed window
 * with kitWindow, parents the area to it and reads results both from the area and from the editor
 * it exposes. The height depends on the width, and the window has no layout, so the tests ask
 * heightForWidth and resize the area themselves. That has to be repeated after a change of text,
 * before anything that depends on the box is read.
 */
#include "core/ui/kit/kit_text_area.h"

#include "kit_test_support.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

// With a range of 3 to 5 lines an empty box is 3 lines high. Four lines raise it to 4, while nine
// lines stop at 5 and leave the rest to scrolling.
TEST(KitTextArea, TheBoxGrowsFromItsMinimumToItsMaximumLinesAndThenScrolls) {
    struct Case {
        const char* name;
        QString text;
        int lines;
        bool scrolls;
    };
    // A thousand characters with no line break, so any growth has to come from wrapping at the
    // width of 300.
    const QString longLine = QString(QStringLiteral("word ")).repeated(200);
    const Case cases[] = {
        {"empty", QString(), 3, false},
        {"four lines", QStringLiteral("a\nb\nc\nd"), 4, false},
        {"a long line wraps", longLine, 5, true},
        {"nine lines", QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"), 5, true},
    };
    for (const bool arabic : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (arabic ? " ar" : " en"));
            auto w = kitWindow({.arabic = arabic});
            auto* area = new KitTextArea(QStringLiteral("Description"), w.get());
            area->setLineRange(3, 5);
            area->resize(300, area->heightForWidth(300));
            w->show();
            // Taken while the area has no text, this is the three-line height that the later
            // comparison starts from.
            const int empty = area->heightForWidth(300);
            area->setText(c.text);
            // The taller box must be applied before the scroll bar is read, or the four-line case
            // would be measured against the three-line box.
            area->resize(300, area->heightForWidth(300));
            QApplication::processEvents();
            EXPECT_EQ(area->shownLines(), c.lines);
            EXPECT_EQ(area->heightForWidth(300) > empty, c.lines > 3);
            // A scroll bar's maximum stays 0 while the whole text fits, so this tells real
            // overflow from a box that merely reached its limit.
            EXPECT_EQ(area->editor()->verticalScrollBar()->maximum() > 0, c.scrolls);
        }
    }
}

// The limit of 6 counts UTF-16 units. The face after "abcde" would make 7, and half of it is not
// kept, so nothing is added; after "abcd" it makes exactly 6 and stays.
TEST(KitTextArea, AFullAreaRefusesTypingAndAPasteIsCutWithoutSplittingAPair) {
    // A character above U+FFFF, which QString holds as a surrogate pair, so its size() is 2.
    const QString face = QString::fromUcs4(U"\U0001F600");
    struct Case {
        const char* name;
        QString start;
        QString inserted;
        QString text;
    };
    const Case cases[] = {
        {"typed while room", QStringLiteral("abc"), QStringLiteral("d"), QStringLiteral("abcd")},
        {"typed into a full area", QStringLiteral("abcdef"), QStringLiteral("g"), QStringLiteral("abcdef")},
        {"a paste keeps its beginning", QStringLiteral("ab"), QStringLiteral("cdefgh"), QStringLiteral("abcdef")},
        {"a pair is not split", QStringLiteral("abcde"), face, QStringLiteral("abcde")},
        {"a pair that fits stays", QStringLiteral("abcd"), face, QStringLiteral("abcd") + face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = kitWindow();
        auto* area = new KitTextArea(QStringLiteral("Description"), w.get());
        area->setMaxLength(6);
        area->setShowCounter(true);
        w->show();
        area->setText(c.start);
        QStringList changed;
        // Connected after the starting text is set, so the list holds just what the insertion
        // causes.
        QObject::connect(area, &KitTextArea::textChanged, [&](const QString& t) { changed << t; });
        // insertPlainText writes at the cursor, which therefore has to stand behind the starting
        // text.
        area->editor()->moveCursor(QTextCursor::End);
        area->editor()->insertPlainText(c.inserted);
        EXPECT_EQ(area->text(), c.text);
        // A refused insertion must report a change too. Only the last report is compared, so an
        // uncut text reported in between would not fail the test.
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(changed.last(), c.text);
        // Cutting must leave the cursor behind the last kept character: at 6 for "abcdef", at 5
        // when the pair is refused.
        EXPECT_EQ(area->editor()->textCursor().position(), c.text.size());
    }
    // setText is cut at the limit too.
    auto w = kitWindow();
    auto* area = new KitTextArea(QString(), w.get());
    area->setMaxLength(3);
    area->setText(QStringLiteral("abcdef"));
    EXPECT_EQ(area->text(), QStringLiteral("abc"));
}

TEST(KitTextArea, ItCarriesTheFieldsLabelHintErrorAndCounter) {
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "ar" : "en");
        auto w = kitWindow({.arabic = arabic, .size = {420, 400}});
        auto* area = new KitTextArea(arabic ? QStringLiteral("الوصف") : QStringLiteral("Description"), w.get());
        area->setHint(QStringLiteral("What happened"));
        area->setLineRange(4, 8);
        area->setMaxLength(8000);
        area->setShowCounter(true);
        area->setGeometry(10, 10, 400, area->heightForWidth(400));
        w->show();
        // The hint waits for the label to float above the box.
        EXPECT_TRUE(area->editor()->placeholderText().isEmpty());
        // The editor can take the keyboard focus only in an active window, and it is the focus
        // that floats the label and lets the hint appear.
        QApplication::setActiveWindow(w.get());
        area->editor()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(area->editor()->placeholderText(), QStringLiteral("What happened"));

        const int plain = area->heightForWidth(400);
        area->setErrorText(QStringLiteral("Write at least five characters, and then a few more words so it wraps"));
        EXPECT_GT(area->heightForWidth(200), plain);
        // The editor is the widget that holds the focus, so assistive tools must find the error
        // and the label on it and not just on the area around it.
        EXPECT_EQ(area->editor()->accessibleDescription(), area->errorText());
        EXPECT_EQ(area->editor()->accessibleName(), area->label());
        // Tab leaves the area instead of typing a tab.
        EXPECT_TRUE(area->editor()->tabChangesFocus());
        area->setText(QStringLiteral("abc"));
        area->resize(400, area->heightForWidth(400));
        // Saved where NORVEX_SCREENSHOT_DIR points, for a look at it.
        if (const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            // The language is part of the file name, so the second pass does not overwrite the
            // picture of the first.
            w->grab().save(QDir(dir).filePath(QStringLiteral("kit-text-area-%1.png").arg(arabic ? "ar" : "en")));
        }
    }
}

}  // namespace
}  // namespace norvex
