#pragma once

// The command line of norvex_screens, read into one value without touching the program, so a
// mistake ends the run before anything starts.
//
//   norvex_screens --route R --out F [--tap NAME | --key SEQ | --wheel N ...]
//                  [--open NAME[:ARGS] --out F ...] [--route R2 --out F2 ...]
//                  [--lang ar|en] [--look STYLE:MODE] [--size WxH] [--pref KEY=JSON ...]
//                  [--home DIR] [--wait-ms N] [--first-run] [--whats-new] [--network]
//                  [--play SURAH[:AYAH]] [--help]

#include "core/prefs/preference_store.h"
#include "screens/screens_play.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace norvex::screens {

inline constexpr int kExitBadUse = 2;
inline constexpr int kQuietMs = 300;
inline constexpr int kSettleCapMs = 20000;

struct Interaction {
    enum class Kind { tap, key, wheel };
    Kind kind = Kind::tap;
    QString text;     // the widget's name for a tap, the key sequence for a key
    int notches = 0;  // for a wheel: positive scrolls down
    bool operator==(const Interaction&) const = default;
};

// One picture: a route to go to, or an opener to call over the screen in place.
struct Shot {
    enum class Kind { route, open };
    Kind kind = Kind::route;
    QString target;  // the route, or the opener's name
    QString args;    // the opener's text after "NAME:"
    QString out;
    QList<Interaction> interactions{};
    bool operator==(const Shot&) const = default;
};

// One preference written before start-up; none removes the key (JSON null).
struct PrefWrite {
    QString key;
    std::optional<PrefValue> value;
    bool operator==(const PrefWrite&) const = default;
};

struct ScreensOptions {
    QList<Shot> shots;
    QList<PrefWrite> prefs;  // --pref, in the order given
    std::optional<QString> language;
    std::optional<QString> lookStyle;
    std::optional<QString> lookMode;
    QSize size{1280, 820};
    QString home;  // empty: a throw-away folder
    std::optional<int> waitMs;
    bool firstRun = false;
    bool whatsNew = false;  // the what's-new sheet may show; otherwise it is marked seen
    bool network = false;
    bool help = false;  // print the usage and render nothing
    std::optional<PlayTarget> play{};
    bool operator==(const ScreensOptions&) const = default;
};

// The options, or the one line that names what is wrong. With --help anywhere, nothing else
// is read and the options only ask for the usage.
std::variant<ScreensOptions, QString> parseScreensArguments(const QStringList& arguments);

// What --help prints: every option with what it does.
QString screensUsage();

// "KEY=JSON" read as a preference write: booleans, integers, reals, texts, lists of texts, null.
std::variant<PrefWrite, QString> parsePrefArgument(const QString& argument);

// Everything written into the preference store before start-up, in order: the shorthands
// (--lang, --look), the first run marked done (not done with --first-run; left alone when a --pref
// names it), the what's-new sheet marked seen (unless --whats-new or a --pref names it), so a
// picture shows its screen and not the sheet over it, then the --pref writes.
QList<PrefWrite> preferenceWrites(const ScreensOptions& options);

}  // namespace norvex::screens
