// The shared floor stays beneath the features: app/core is what every feature builds on, so a
// core file that reached into a feature would tie the floor to one feature's insides (and, through
// it, to every feature that one includes).

#include "norvex_test_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// "file:line: include" for every quoted include under `dir` whose path starts with `prefix`.
QStringList includesOf(const QString& dir, const QString& prefix) {
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QStringList found;
    QDirIterator it(dir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found << path + QStringLiteral(": unreadable");
            continue;
        }
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            const auto match = include.match(QString::fromUtf8(file.readLine()));
            if (match.hasMatch() && match.captured(1).startsWith(prefix))
                found << QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(match.captured(1));
        }
    }
    return found;
}

TEST(IncludeFloors, CoreIncludesNoFeature) {
    const QString core = QStringLiteral(NORVEX_SOURCE_DIR "/app/core");
    ASSERT_TRUE(QDir(core).exists()) << core.toStdString();
    const QStringList found = includesOf(core, QStringLiteral("features/"));
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
