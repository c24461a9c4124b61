/*
 * Turns the command line into a ScreensOptions value, or into one error text for the first problem
 * found, and turns those options into the preferences to write before start-up. Arguments are read
 * from left to right: --route and --open each begin a new picture, and --out, --tap, --key and
 * --wheel apply to the latest one. Nothing is printed or written here; the caller does both.
 */
#include "screens/screens_options.h"

#include "core/json/json.h"
#include "core/settings/settings_enums.h"
#include "core/util/enum_names.h"
#include "features/home/presentation/whats_new.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace norvex::screens {

namespace {

const QString kOnboardingDone = QStringLiteral("settings.onboardingDone");

// Gives the number only when the whole text is an optional minus and one to nine digits, and the
// value lies within `low` and `high`, both included. Nine digits reach at most 999999999, which
// fits an int, so toInt() cannot overflow. A longer number is refused, not clamped.
std::optional<int> wholeNumber(const QString& text, int low, int high) {
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    const int value = text.toInt();
    if (value < low || value > high) return std::nullopt;
    return value;
}

// An empty result has two meanings, told apart by `ok`: true stands for a JSON null, which removes
// the preference, and false for a value that a preference cannot hold.
std::optional<PrefValue> prefValueOf(const Json& json, bool& ok) {
    ok = true;
    if (json.is_null()) return std::nullopt;
    if (json.is_boolean()) return PrefValue(json.get<bool>());
    // Has to come before the integer test, because the JSON library counts unsigned numbers as
    // integers too. 9223372036854775807 still fits a qint64; one more sets `ok` to false instead
    // of wrapping to a negative number.
    if (json.is_number_unsigned()) {
        const std::uint64_t value = json.get<std::uint64_t>();
        ok = value <= std::uint64_t(std::numeric_limits<qint64>::max());
        return ok ? std::optional<PrefValue>(qint64(value)) : std::nullopt;
    }
    if (json.is_number_integer()) return PrefValue(qint64(json.get<std::int64_t>()));
    // The way a number is written decides its type: 5 is stored as an integer, 5.0 as a double.
    if (json.is_number_float()) return PrefValue(json.get<double>());
    if (json.is_string()) return PrefValue(QString::fromStdString(json.get<std::string>()));
    if (json.is_array()) {
        QStringList list;
        for (const Json& item : json) {
            // One item that is not a text refuses the whole list. An empty array passes and gives
            // an empty list.
            if (!item.is_string()) {
                ok = false;
                return std::nullopt;
            }
            list << QString::fromStdString(item.get<std::string>());
        }
        return PrefValue(list);
    }
    // What is left, such as a JSON object, has no matching preference type.
    ok = false;
    return std::nullopt;
}

}  // namespace

std::variant<PrefWrite, QString> parsePrefArgument(const QString& argument) {
    // Only the first equals sign divides key from value, so the JSON text may contain more of
    // them. The check below covers both a missing sign (-1) and an empty key (0).
    const qsizetype equals = argument.indexOf(u'=');
    const QString malformed = QStringLiteral("malformed --pref \"%1\": ").arg(argument);
    if (equals <= 0) return malformed + QStringLiteral("give KEY=JSON");
    const QByteArray text = argument.mid(equals + 1).toUtf8();
    // The last argument turns exceptions off, so bad input comes back as a discarded value. An
    // empty text after the equals sign ends up there as well.
    const Json json = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (json.is_discarded())
        return malformed + QStringLiteral("the value is not JSON (a text is written in quotes: \"warsh\")");
    bool ok = false;
    std::optional<PrefValue> value = prefValueOf(json, ok);
    if (!ok) return malformed + QStringLiteral("the value is not a boolean, number, text, list of texts or null");
    return PrefWrite{argument.left(equals), std::move(value)};
}

QString screensUsage() {
    return QStringLiteral(
        "usage: norvex_screens --route ROUTE --out FILE [options] [--route ROUTE --out FILE ...]\n"
        "Renders routes of the program to PNG files and prints one \"screen:\" line per picture.\n"
        "\n"
        "pictures, each ended by its --out:\n"
        "  --route ROUTE        go to ROUTE (\"/\", \"/mushaf?page=50\")\n"
        "  --open NAME[:ARGS]   open the sheet or dialog NAME over the screen in place\n"
        "  --out FILE           write the picture of the route or opener before it\n"
        "  --tap NAME           click the one visible widget with that accessible or object name\n"
        "  --key SEQ            press a key sequence (\"Ctrl+F\", \"Right\")\n"
        "  --wheel N            turn the wheel N notches at the window's centre (positive: down)\n"
        "\n"
        "the program:\n"
        "  --lang ar|en         interface language\n"
        "  --look STYLE:MODE    look, MODE one of system, light, white, night, black\n"
        "  --size WxH           window size in pixels (default 1280x820)\n"
        "  --pref KEY=JSON      a preference written before start-up (repeatable; null removes)\n"
        "  --home DIR           home folder kept between runs (default: a throw-away one)\n"
        "  --wait-ms N          wait exactly N ms per picture instead of until settled\n"
        "  --first-run          keep the first run ahead (it redirects the routes)\n"
        "  --whats-new          let the what's-new sheet show (otherwise it is marked seen)\n"
        "  --network            allow hosts other than loopback\n"
        "  --play SURAH[:AYAH]  start a recitation before the pictures\n"
        "  --help               print this text\n");
}

std::variant<ScreensOptions, QString> parseScreensArguments(const QStringList& arguments) {
    ScreensOptions options;
    // Help is searched for before anything else is parsed, so it wins over errors elsewhere on the
    // line. The options returned then hold no pictures, so a caller has to look at `help` first.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        options.help = true;
        return options;
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        const bool flag = name == u"--first-run" || name == u"--network" || name == u"--whats-new";
        if (!name.startsWith(QStringLiteral("--"))) return QStringLiteral("unexpected argument \"%1\"").arg(name);
        if (!flag && i + 1 >= arguments.size()) return QStringLiteral("%1 needs a value").arg(name);
        // Taking the value moves the index past it, so a value may itself begin with dashes. In
        // "--route --out a.png" the route becomes "--out", and "a.png" is then reported as
        // unexpected.
        const QString value = flag ? QString() : arguments[++i];
        // Fetched anew for each option, because appending a picture can move the list's storage
        // and leave an older pointer dangling.
        Shot* shot = options.shots.isEmpty() ? nullptr : &options.shots.last();
        // Gives the error text when no picture has been started yet, and nothing when there is
        // one.
        const auto needShot = [&]() -> std::optional<QString> {
            if (!shot) return QStringLiteral("%1 must follow a --route or an --open").arg(name);
            return std::nullopt;
        };
        if (name == u"--route") {
            if (value.isEmpty()) return QStringLiteral("--route needs a route");
            options.shots.append({Shot::Kind::route, value, {}, {}});
        } else if (name == u"--open") {
            // Splits at the first colon only, so the arguments may hold colons:
            // "reflectionSheet:2:255" gives the name "reflectionSheet" and the arguments "2:255".
            const qsizetype colon = value.indexOf(u':');
            const QString opener = colon < 0 ? value : value.left(colon);
            if (opener.isEmpty()) return QStringLiteral("--open needs a name");
            options.shots.append({Shot::Kind::open, opener, colon < 0 ? QString() : value.mid(colon + 1), {}});
        } else if (name == u"--out") {
            if (auto e = needShot()) return *e;
            // A picture has one file; a further --out is refused instead of replacing the first.
            if (!shot->out.isEmpty()) return QStringLiteral("a second --out for %1").arg(shot->target);
            if (value.isEmpty()) return QStringLiteral("--out needs a file");
            shot->out = value;
        } else if (name == u"--tap" || name == u"--key") {
            if (auto e = needShot()) return *e;
            if (value.isEmpty()) return QStringLiteral("%1 needs a value").arg(name);
            shot->interactions.append({name == u"--tap" ? Interaction::Kind::tap : Interaction::Kind::key, value});
        } else if (name == u"--wheel") {
            if (auto e = needShot()) return *e;
            // Zero notches would turn nothing, so it is refused along with text that is no number
            // or lies outside -1000 to 1000.
            const std::optional<int> notches = wholeNumber(value, -1000, 1000);
            if (!notches || *notches == 0)
                return QStringLiteral("--wheel needs a number of notches, not \"%1\"").arg(value);
            shot->interactions.append({Interaction::Kind::wheel, QString(), *notches});
        } else if (name == u"--lang") {
            if (value != u"ar" && value != u"en") return QStringLiteral("--lang is ar or en, not \"%1\"").arg(value);
            options.language = value;
        } else if (name == u"--look") {
            // Exactly one colon is allowed. The mode must be a known name, while the style only
            // has to be non-empty at this point.
            const QStringList parts = value.split(u':');
            if (parts.size() != 2 || parts[0].isEmpty() || !tryFromName<ModeSetting>(parts[1]))
                return QStringLiteral(
                           "--look is STYLE:MODE with a mode of system, light, white, night or black, not "
                           "\"%1\"")
                    .arg(value);
            options.lookStyle = parts[0];
            options.lookMode = parts[1];
        } else if (name == u"--size") {
            static const QRegularExpression shape(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
            const QRegularExpressionMatch m = shape.match(value);
            // A text of the wrong shape becomes 0 and falls into the same error as a size out of
            // range. The pattern lets 99999 through, so the limit of 10000 is still needed below.
            const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
            if (w < 1 || h < 1 || w > 10000 || h > 10000)
                return QStringLiteral("--size is WIDTHxHEIGHT in pixels, not \"%1\"").arg(value);
            options.size = QSize(w, h);
        } else if (name == u"--pref") {
            auto write = parsePrefArgument(value);
            if (const QString* error = std::get_if<QString>(&write)) return *error;
            options.prefs.append(std::get<PrefWrite>(std::move(write)));
        } else if (name == u"--home") {
            if (value.isEmpty()) return QStringLiteral("--home needs a folder");
            options.home = value;
        } else if (name == u"--wait-ms") {
            const std::optional<int> ms = wholeNumber(value, 0, std::numeric_limits<int>::max());
            if (!ms) return QStringLiteral("--wait-ms needs milliseconds, not \"%1\"").arg(value);
            // A wait above the cap is shortened to the cap without an error.
            options.waitMs = std::min(*ms, kSettleCapMs);
        } else if (name == u"--first-run") {
            options.firstRun = true;
        } else if (name == u"--whats-new") {
            options.whatsNew = true;
        } else if (name == u"--network") {
            options.network = true;
        } else if (name == u"--play") {
            auto target = parsePlayArgument(value);
            if (const QString* error = std::get_if<QString>(&target)) return *error;
            options.play = std::get<PlayTarget>(target);
        } else {
            return QStringLiteral("unknown option %1").arg(name);
        }
    }
    // These checks must wait until all arguments are read, since an --out comes after its --route.
    // "--route / --route /settings --out b.png" fails here because "/" never got a file.
    if (options.shots.isEmpty()) return QStringLiteral("nothing to render: give --route ROUTE --out FILE");
    for (const Shot& shot : options.shots)
        if (shot.out.isEmpty()) return QStringLiteral("%1 has no --out").arg(shot.target);
    return options;
}

// Builds the list in an order that matters: values from the named options and defaults first, the
// --pref entries last. When the list is written in order, as writeStartPreferences() does, an
// explicit --pref settings.language=... overrides --lang.
QList<PrefWrite> preferenceWrites(const ScreensOptions& options) {
    const auto named = [&options](const QString& key) {
        return std::any_of(options.prefs.cbegin(), options.prefs.cend(),
                           [&key](const PrefWrite& w) { return w.key == key; });
    };
    QList<PrefWrite> writes;
    if (options.language) writes.append({QStringLiteral("settings.language"), PrefValue(*options.language)});
    if (options.lookStyle) writes.append({QStringLiteral("settings.style"), PrefValue(*options.lookStyle)});
    if (options.lookMode) writes.append({QStringLiteral("settings.mode"), PrefValue(*options.lookMode)});
    // Written in both cases, true normally and false with --first-run, so a value kept in a reused
    // home folder does not decide. A --pref for this key leaves the choice to the user.
    if (!named(kOnboardingDone)) writes.append({kOnboardingDone, PrefValue(!options.firstRun)});
    // A --pref that sets this key to null also counts as naming it, so the default is left out and
    // the key gets removed.
    if (!options.whatsNew && !named(kWhatsNewSeenKey)) writes.append({kWhatsNewSeenKey, PrefValue(kWhatsNewTag)});
    writes.append(options.prefs);
    return writes;
}

}  // namespace norvex::screens
