#pragma once

// Small fixtures shared by the settings tests: a theme registry made in code, a container over
// an in-memory store, a recorder of store writes, and one text form for every record field.

#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace norvex::testing {

inline NorvexStyle styleNamed(const QString& id, bool withArt) {
    NorvexStyle style;
    style.id = id;
    if (withArt) style.art = ThemeArt{};
    return style;
}

// "plain" (the default, no art), "zakhrafa" (art) and "mosaic" (art).
inline ThemeRegistry standardRegistry() {
    return ThemeRegistry(QStringLiteral("plain"),
                         {styleNamed(QStringLiteral("plain"), false), styleNamed(QStringLiteral("zakhrafa"), true),
                          styleNamed(QStringLiteral("mosaic"), true)});
}

// One write seen by the store: the key and its value right after the write (none: removed).
struct Write {
    QString key;
    std::optional<PrefValue> value;
    bool operator==(const Write&) const = default;
};

inline std::string describe(const PrefValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                return v ? "bool true" : "bool false";
            else if constexpr (std::is_same_v<V, qint64>)
                return "int " + std::to_string(v);
            else if constexpr (std::is_same_v<V, double>)
                return "real " + QString::number(v).toStdString();
            else if constexpr (std::is_same_v<V, QString>)
                return "text \"" + v.toStdString() + "\"";
            else
                return "list [" + v.join(QStringLiteral(", ")).toStdString() + "]";
        },
        value);
}

inline void PrintTo(const Write& write, std::ostream* os) {
    *os << write.key.toStdString() << " = " << (write.value ? describe(*write.value) : std::string("<removed>"));
}

// Records every key the store changes, in order, with the value it then holds.
class WriteRecorder {
public:
    explicit WriteRecorder(PreferenceStore& store) : store_(store) {
        connection_ = QObject::connect(&store, &PreferenceStore::changed, [this](const QString& key) {
            writes_.push_back({key, store_.get(key)});
        });
    }
    ~WriteRecorder() { QObject::disconnect(connection_); }
    const std::vector<Write>& writes() const { return writes_; }
    void clear() { writes_.clear(); }

private:
    PreferenceStore& store_;
    QMetaObject::Connection connection_;
    std::vector<Write> writes_;
};

// Runs the event loop until the future has finished (continuations come back to this thread).
inline bool waitFor(const QFuture<void>& future) {
    QDeadlineTimer deadline(10000);
    while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return future.isFinished();
}

// A container with the store and the registry overridden, as start-up builds it.
struct SettingsHarness {
    explicit SettingsHarness(std::shared_ptr<PreferenceStore> s = std::make_shared<PreferenceStore>(),
                             ThemeRegistry registry = standardRegistry())
        : store(std::move(s)),
          container({overrideValue(sharedPreferencesProvider, store),
                     overrideValue(themeRegistryProvider, std::make_shared<ThemeRegistry>(std::move(registry)))}) {}

    SettingsController& controller() { return container.read(settingsProvider); }
    const AppSettings& settings() { return controller().state(); }
    // The record as a fresh build reads it from the store.
    const AppSettings& rebuilt() {
        container.invalidate(settingsProvider);
        return settings();
    }

    std::shared_ptr<PreferenceStore> store;
    ProviderContainer container;
};

// --- one text form per field, for tables over the record ------------------------------------

inline QString text(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString text(qint64 v) {
    return QString::number(v);
}
inline QString text(double v) {
    return QString::number(v);
}
inline QString text(const QString& v) {
    return QLatin1Char('"') + v + QLatin1Char('"');
}
template <NamedEnum E>
QString text(E v) {
    return toName(v);
}
inline QString text(const QList<qint64>& v) {
    QStringList parts;
    for (qint64 id : v) parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
inline QString text(const QStringList& v) {
    return QLatin1Char('[') + v.join(QLatin1Char(',')) + QLatin1Char(']');
}
inline QString text(const QMap<Riwaya, qint64>& v) {
    QStringList parts;
    for (auto it = v.begin(); it != v.end(); ++it) parts << toName(it.key()) + QLatin1Char(':') + QString::number(*it);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}
inline QString text(const TajweedHueMap& v) {
    QStringList parts;
    for (const auto& [rule, hue] : v.entries()) parts << rule + QLatin1Char('=') + hue;
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}
inline QString text(QPointF v) {
    return QStringLiteral("(%1,%2)").arg(v.x()).arg(v.y());
}
template <typename T>
QString text(const std::optional<T>& v) {
    return v ? text(*v) : QStringLiteral("none");
}

struct FieldAccess {
    const char* name;
    std::function<QString(const AppSettings&)> read;
};

#define NORVEX_FIELD(f)                                                       \
    FieldAccess {                                                             \
#f, [](const AppSettings& s) { return ::norvex::testing::text(s.f); } \
    }

// Every field of the record, in declaration order.
inline const std::vector<FieldAccess>& allFields() {
    static const std::vector<FieldAccess> fields{
        NORVEX_FIELD(styleId),
        NORVEX_FIELD(mode),
        NORVEX_FIELD(uiFont),
        NORVEX_FIELD(language),
        NORVEX_FIELD(crashReportsOptIn),
        NORVEX_FIELD(onboardingDone),
        NORVEX_FIELD(edition),
        NORVEX_FIELD(keepScreenOn),
        NORVEX_FIELD(markerStyle),
        NORVEX_FIELD(markerTint),
        NORVEX_FIELD(highlightDivineNames),
        NORVEX_FIELD(tafsirFont),
        NORVEX_FIELD(tafsirFontScale),
        NORVEX_FIELD(hiddenCommentaries),
        NORVEX_FIELD(shownCommentaries),
        NORVEX_FIELD(hiddenBookTafsirs),
        NORVEX_FIELD(englishTafsirVisibilityOverride),
        NORVEX_FIELD(tafsirKashida),
        NORVEX_FIELD(tafsirChoice),
        NORVEX_FIELD(tafsirCompare),
        NORVEX_FIELD(reciterId),
        NORVEX_FIELD(riwayaReciters),
        NORVEX_FIELD(followRecitation),
        NORVEX_FIELD(touchReading),
        NORVEX_FIELD(versePause),
        NORVEX_FIELD(tapJumpFromWord),
        NORVEX_FIELD(repeat),
        NORVEX_FIELD(repeatSilence),
        NORVEX_FIELD(verseRepeat),
        NORVEX_FIELD(playbackSpeed),
        NORVEX_FIELD(underVerse),
        NORVEX_FIELD(splitTranslation),
        NORVEX_FIELD(twoPageSpread),
        NORVEX_FIELD(landscapeFit),
        NORVEX_FIELD(oneVerseAutoSeconds),
        NORVEX_FIELD(elderlyMode),
        NORVEX_FIELD(forceReduceMotion),
        NORVEX_FIELD(announceVerseNumber),
        NORVEX_FIELD(weeklyReminder),
        NORVEX_FIELD(kahfReminder),
        NORVEX_FIELD(weeklyReminderWeekday),
        NORVEX_FIELD(weeklyReminderMinutes),
        NORVEX_FIELD(tajweedColors),
        NORVEX_FIELD(tajweedHues),
        NORVEX_FIELD(focusMode),
        NORVEX_FIELD(focusTools),
        NORVEX_FIELD(focusToolsShown),
        NORVEX_FIELD(autoScrollSpeed),
        NORVEX_FIELD(pageFill),
        NORVEX_FIELD(pageTurn),
        NORVEX_FIELD(playerStyle),
        NORVEX_FIELD(playerPosition),
        NORVEX_FIELD(sajdahTimer),
        NORVEX_FIELD(sajdahSeconds),
        NORVEX_FIELD(dayStartHour),
        NORVEX_FIELD(readingSpeed),
        NORVEX_FIELD(countListening),
        NORVEX_FIELD(showWirdIndicator),
        NORVEX_FIELD(khatmaCountingMode),
        NORVEX_FIELD(interfaceStyle),
        NORVEX_FIELD(fasilStyle),
        NORVEX_FIELD(fasilPlace),
        NORVEX_FIELD(fasilMaterial),
        NORVEX_FIELD(fasilTassel),
        NORVEX_FIELD(cellularDownloads),
    };
    return fields;
}

inline const FieldAccess& field(const char* name) {
    for (const FieldAccess& f : allFields())
        if (std::string_view(f.name) == name) return f;
    throw std::invalid_argument(name);
}

}  // namespace norvex::testing
