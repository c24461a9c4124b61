#pragma once

// A script of what a reading screen shows, replayed through a real reading tracker on a manual
// clock. Each line is `<seconds> <op> [args]`, the seconds counted from the start and never going
// back; the ops are `page P [P2]`, `clear`, `verse ID`, `verses ID,ID…`, `touch`, `pause on|off`,
// `freeze on|off` and `end`; blank lines and lines starting with '#' are skipped. The edition is
// madina1441 with the default weights. Every callback gives one line:
//   page <n> at <t>
//   verses <set> at <t>
//   session pages=<n> verses=<set> active=<s> mode=<m>

#include "core/settings/settings_enums.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace norvex::tools {

struct ReplayResult {
    QStringList lines;
    QString error;  // empty when the whole script ran; else "line N: …" and the lines until then
};

ReplayResult replayTracker(const QString& script, ReadingSpeed speed, const QString& mode);

}  // namespace norvex::tools
