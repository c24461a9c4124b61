/*
 * Checks the desktop entry written for a shortcut: its text, its file permissions, and the names
 * and folders that are refused. The tests write into temporary folders and read the files back,
 * except for the quoting test, which looks at the generated text alone.
 */
#include "linux/desktop_entry_shortcut.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex::host {
namespace {

// Gives an empty string when the file can't be opened, so a missing entry shows up as a failed
// comparison.
QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

TEST(DesktopEntryShortcutTest, WritesAnExecutableEntryThatStartsTheProgramFromItsFolder) {
    QTemporaryDir desktop;
    ASSERT_TRUE(desktop.isValid());
    ASSERT_TRUE(createDesktopEntry(desktop.path(), QStringLiteral("Norvex"), QStringLiteral("/opt/norvex/norvex")));
    const QString path = QDir(desktop.path()).filePath(QStringLiteral("Norvex.desktop"));
    // Compared as a whole, so the order of the keys counts too. Path is the folder of the program,
    // taken from the program's own path.
    EXPECT_EQ(readAll(path), QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=Norvex\n"
                                            "Exec=\"/opt/norvex/norvex\"\nPath=/opt/norvex\nTerminal=false\n"));
    // Desktops may refuse to start an entry that lacks the executable bit.
    EXPECT_TRUE(QFile::permissions(path) & QFile::ExeOwner);

    // A second call replaces the entry.
    ASSERT_TRUE(createDesktopEntry(desktop.path(), QStringLiteral("Norvex"), QStringLiteral("/usr/bin/norvex")));
    EXPECT_TRUE(readAll(path).contains(QStringLiteral("Exec=\"/usr/bin/norvex\"")));

    // A name outside ASCII must survive both in the file name and, as UTF-8, in the Name key.
    const QString arabic = QStringLiteral("نورفكس");
    ASSERT_TRUE(createDesktopEntry(desktop.path(), arabic, QStringLiteral("/opt/norvex/norvex")));
    EXPECT_TRUE(readAll(QDir(desktop.path()).filePath(arabic + QStringLiteral(".desktop")))
                    .contains(QStringLiteral("Name=نورفكس\n")));
}

TEST(DesktopEntryShortcutTest, QuotesThePathForTheExecKey) {
    // The path goes through two rounds: $ becomes \$ for the quotes and then \\$ for the value,
    // while one backslash becomes two and then four. The percent sign is doubled because %1 would
    // otherwise read as a field code.
    const QString text = desktopEntryText(QStringLiteral("Norvex"), QStringLiteral("/home/a b/$x\"y\\z%1/norvex"));
    // Inside the quotes ", $ and \ take a backslash, % doubles, and the value escapes \ again.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"/home/a b/\\\\$x\\\\\"y\\\\\\\\z%%1/norvex\"\n")))
        << text.toStdString();
}

TEST(DesktopEntryShortcutTest, RefusesUnsafeNamesAndMissingFolders) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The desktop is a subfolder so that "../escape" would land in the root folder, where the
    // check below can see it.
    const QString desktop = QDir(root.path()).filePath(QStringLiteral("Desktop"));
    ASSERT_TRUE(QDir().mkpath(desktop));
    for (const QString& name : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(".."),
                                QStringLiteral("CON"), QStringLiteral("a\nb"), QStringLiteral("")}) {
        EXPECT_FALSE(createDesktopEntry(desktop, name, QStringLiteral("/opt/norvex/norvex"))) << name.toStdString();
    }
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    // A folder that does not exist makes the call fail.
    EXPECT_FALSE(createDesktopEntry(QDir(root.path()).filePath(QStringLiteral("missing")), QStringLiteral("Norvex"),
                                    QStringLiteral("/opt/norvex/norvex")));
}

}  // namespace
}  // namespace norvex::host
