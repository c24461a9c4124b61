#pragma once

// What the counter counts: one dhikr (a built-in text, one of the user's own, or the derived
// 99 variant of the after-prayer tasbih), the stages of a compound dhikr and the attribution of
// the built-in texts, with the reader of the built-in document "assets/tasbih/adhkar.json".

#include "core/async/loaded_once.h"
#include "core/db/user/tasbih_tables.h"
#include "core/providers/provider_container.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

namespace norvex {

// One part of a compound dhikr: the slice [start, end) of the dhikr's text in UTF-16 code
// units (what QString indexes), said `count` times.
struct DhikrStage {
    int start = 0;
    int end = 0;
    int count = 0;
    bool operator==(const DhikrStage&) const = default;
};

struct DhikrSource {
    QString id;
    QString url;
    QString commit;
    QString license;
    bool operator==(const DhikrSource&) const = default;
};

inline const QString kBuiltInDhikrPrefix = QStringLiteral("app:");
inline const QString kUserDhikrPrefix = QStringLiteral("user:");
inline const QString kVariant99Suffix = QStringLiteral(".99");

struct Dhikr {
    QString id;
    QString text;
    std::optional<QString> reference;
    std::optional<int> count;
    bool mine = false;
    QList<DhikrStage> stages;
    bool operator==(const Dhikr&) const = default;

    // The stages' counts in order; none for a simple dhikr.
    std::optional<QList<int>> stageCounts() const;
    // The uuid of the user's row behind a dhikr of the user's; none for the others.
    std::optional<QString> rowUuid() const;
    static Dhikr fromRow(const TasbihDhikrRow& row);
};

struct BuiltInAdhkar {
    QList<Dhikr> adhkar;
    QList<DhikrSource> sources;
    bool operator==(const BuiltInAdhkar&) const = default;
};

inline const QString kAdhkarAssetKey = QStringLiteral("assets/tasbih/adhkar.json");

// Reads the built-in document, all or nothing: any member missing or of another type, a number
// beyond 32 bits, or a stage whose slice does not lie inside its text fails with a FormatError
// or TypeError naming `source`; no partial list is returned.
BuiltInAdhkar parseAdhkar(const QByteArray& utf8, const QString& source = kAdhkarAssetKey);

// The after-prayer pair: the first built-in dhikr whose stage counts are exactly 33, 33, 33, 1,
// and its 99 variant (the first three stages, the text up to the third stage's end).
std::optional<std::pair<Dhikr, Dhikr>> afterPrayerTasbih(const QList<Dhikr>& adhkar);

// The built-in adhkar of the run: read once, off the UI thread, and kept. While the read runs
// there is no value; a document that cannot be read or parsed leaves the error and no value,
// which every reader treats as no built-in adhkar and no sources.
class AppAdhkar : public LoadedOnce<BuiltInAdhkar> {
public:
    using LoadedOnce::LoadedOnce;

    // The adhkar, or none while loading and after a failure.
    QList<Dhikr> adhkarOrNone() const { return value() ? value()->adhkar : QList<Dhikr>(); }
};

// Reads "assets/tasbih/adhkar.json" of the program's assets on the thread pool.
QFuture<BuiltInAdhkar> loadAppAdhkar();

inline const NotifierProvider<AppAdhkar> appAdhkarProvider{
    "appAdhkarProvider", [](Ref&) { return std::make_shared<AppAdhkar>(loadAppAdhkar()); }};

}  // namespace norvex
