#include "desktop_entry_shortcut.h"

#include "common/shortcut_name.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace norvex::host {

namespace {

// A string value of a desktop entry: backslash and line breaks are escaped.
QString escapeValue(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text;
}

// One quoted argument of the Exec key: inside the quotes ", `, $ and \ take a backslash, and a
// literal % is written %%; the result is then escaped as a string value.
QString execArgument(QString path) {
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return escapeValue(QLatin1Char('"') + quoted + QLatin1Char('"'));
}

}  // namespace

QString desktopEntryText(const QString& name, const QString& executablePath) {
    const QString folder = QFileInfo(executablePath).absolutePath();
    return QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=%1\nExec=%2\nPath=%3\nTerminal=false\n")
        .arg(escapeValue(name), execArgument(executablePath), escapeValue(folder));
}

bool createDesktopEntry(const QString& desktopFolder, const QString& name, const QString& executablePath) {
    if (!isSafeShortcutName(name.toStdString())) return false;
    const QDir folder(desktopFolder);
    const QString canonicalFolder = folder.canonicalPath();
    if (canonicalFolder.isEmpty()) return false;
    const QString path = folder.absoluteFilePath(name + QStringLiteral(".desktop"));
    // The name is checked above; this makes sure no spelling of it leaves the Desktop anyway.
    if (QFileInfo(QDir::cleanPath(path)).dir().canonicalPath() != canonicalFolder) return false;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(desktopEntryText(name, executablePath).toUtf8());
    if (!file.commit()) return false;
    // Desktops start a desktop entry from the desktop folder only when it is executable.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return true;
}

QString userDesktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

}  // namespace norvex::host
