/*
 * Feeds a text script line by line into a ReadingTracker and collects what its callbacks report as
 * lines of text. For each line the manual clock is first set to the given time, then the operation
 * is turned into one tracker call, so the tracker sees that time as now. The callbacks append to
 * the same result that is returned. The first bad line stops the replay and keeps the lines
 * gathered so far.
 */
#include "tracker_replay/tracker_replay.h"

#include "core/async/clock.h"
#include "features/khatma/domain/reading_tracker.h"
#include "features/khatma/services/reading_tracker.h"

#include <QStringView>

#include <cmath>

namespace norvex::tools {

namespace {

// An arbitrary fixed origin: only distances from it are read or printed. UTC keeps daylight saving
// out of those distances.
const QDateTime kStart(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
const QString kEdition = QStringLiteral("madina1441");

// Seconds from the start without trailing zeros: "20", "1.5", "0.001".
QString secondsText(qint64 ms) {
    // The three fixed decimals guarantee a point that stops the removal of zeros: 20000 ms becomes
    // "20.000", then "20.", then "20", and never "2".
    QString text = QString::number(double(ms) / 1000.0, 'f', 3);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

// Gives nothing for "0", "-3", text that is no number, or a value too large for an int.
std::optional<int> positive(QStringView text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 ? std::optional(value) : std::nullopt;
}

std::optional<bool> onOff(QStringView text) {
    if (text == u"on") return true;
    if (text == u"off") return false;
    return std::nullopt;
}

}  // namespace

ReplayResult replayTracker(const QString& script, ReadingSpeed speed, const QString& mode) {
    ReplayResult result;
    ManualClock clock(kStart);
    const auto at = [](const QDateTime& t) { return secondsText(kStart.msecsTo(t)); };
    // Holds references to result and clock, so both are declared before it and outlive it.
    ReadingTracker tracker(
        perUnitOf(speed),
        [&](const PageCredit& c) { result.lines.append(QStringLiteral("page %1 at %2").arg(c.page).arg(at(c.at))); },
        [&](const TrackedSession& s) {
            result.lines.append(QStringLiteral("session pages=%1 verses=%2 active=%3 mode=%4")
                                    .arg(s.pages)
                                    .arg(s.verses.toString())
                                    .arg(s.activeSeconds)
                                    .arg(s.mode));
        },
        {.mode = mode,
         .onVersesRead =
             [&](const VerseCredit& c) {
                 result.lines.append(QStringLiteral("verses %1 at %2").arg(c.verses.toString(), at(c.at)));
             },
         .clock = &clock});

    const QStringList lines = script.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // Line numbers count from 1 and include blank and comment lines, matching what an editor
        // shows.
        const auto fail = [&](const QString& why) {
            result.error = QStringLiteral("line %1: %2: \"%3\"").arg(n + 1).arg(why, line);
            return result;
        };
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        const double seconds = words[0].toDouble(&ok);
        if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > 1e9) return fail(QStringLiteral("no time"));
        const qint64 ms = std::llround(seconds * 1000.0);
        // An equal time passes, so several operations can share one moment.
        if (ms < kStart.msecsTo(clock.now())) return fail(QStringLiteral("the time goes back"));
        clock.setNow(kStart.addMSecs(ms));

        // value() gives an empty string when the line holds only a time; args is then -1 and the
        // line ends as an unknown operation.
        const QString op = words.value(1);
        const qsizetype args = words.size() - 2;
        if (op == u"page" && (args == 1 || args == 2)) {
            const auto page = positive(words[2]);
            // Empty both when the second page is absent and when it is malformed; the count of
            // arguments tells the two apart below.
            const auto second = args == 2 ? positive(words[3]) : std::nullopt;
            if (!page || (args == 2 && !second)) return fail(QStringLiteral("a page is a number from 1"));
            tracker.showPage(*page, kEdition, second);
        } else if (op == u"clear" && args == 0) {
            tracker.clearPage();
        } else if (op == u"verse" && args == 1) {
            const auto verse = positive(words[2]);
            if (!verse) return fail(QStringLiteral("a verse id is a number from 1"));
            tracker.showVerse(*verse, kEdition);
        } else if (op == u"verses" && args == 1) {
            QList<int> ids;
            // Empty parts are kept, so "3,,5" is an error. The tracker is called only after the
            // whole list has parsed.
            for (QStringView part : QStringView(words[2]).split(u',')) {
                const auto verse = positive(part);
                if (!verse) return fail(QStringLiteral("a verse id is a number from 1"));
                ids.append(*verse);
            }
            tracker.showVerses(ids, kEdition);
        } else if (op == u"touch" && args == 0) {
            tracker.touch();
        } else if ((op == u"pause" || op == u"freeze") && args == 1) {
            const auto value = onOff(words[2]);
            if (!value) return fail(QStringLiteral("on or off"));
            if (op == u"pause")
                tracker.setPaused(*value);
            else
                tracker.freeze(*value);
        } else if (op == u"end" && args == 0) {
            tracker.end();
        } else {
            return fail(QStringLiteral("unknown operation"));
        }
    }
    // Running out of lines does not call end(); only an `end` line does.
    return result;
}

}  // namespace norvex::tools
