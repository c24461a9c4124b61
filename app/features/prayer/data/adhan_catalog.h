#pragma once

// The adhan catalogue: the muezzins, the salawat reciter and the dua scholar whose recordings the
// mirror serves. Who they are is content of the document "assets/prayer/adhan_catalog.json", not
// of the code, so the program names nobody of its own; it ships empty until the mirror publishes
// recordings. The document is read strictly at start-up and put in force for the run
// (`AdhanCatalog::current()`); tests put their own in force with a ScopedAdhanCatalog. Used on the
// UI thread only.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

class AssetBundle;

struct Muezzin {
    QString id{};
    QString nameAr{};
    QString nameEn{};
    // The name in the interface language.
    const QString& name(bool arabic) const { return arabic ? nameAr : nameEn; }
    bool operator==(const Muezzin&) const = default;
};

// The reciter of the salawat or the scholar of the dua after the adhan: `key` is part of the
// recording's file name ("salawat_" + key + ".m4a", "dua_" + key + ".m4a").
struct AdhanExtra {
    QString key{};
    QString nameAr{};
    QString nameEn{};
    bool operator==(const AdhanExtra&) const = default;
};

inline const QString kAdhanCatalogAsset = QStringLiteral("assets/prayer/adhan_catalog.json");

struct AdhanCatalog {
    // The two packs that are not muezzins; both lie in the folder "extras".
    static inline const QString kSalawatPack = QStringLiteral("salawat");
    static inline const QString kDuaPack = QStringLiteral("extras");

    QList<Muezzin> muezzins{};
    std::optional<AdhanExtra> salawat{};
    std::optional<AdhanExtra> dua{};

    bool operator==(const AdhanCatalog&) const = default;

    // Reads the document {"muezzins": [{"id", "ar", "en"}…], "salawat": {"key", "ar", "en"} | null,
    // "dua": {…} | null}. Ids and keys are lower-case ASCII letters and underscores; a missing or
    // ill-typed member, a bad or repeated id, or a muezzin named like one of the two extra packs
    // fails with a TypeError or FormatError naming `where` and the member.
    static AdhanCatalog parse(const QByteArray& utf8, const QString& where);
    // The program's document; a missing asset fails like a bad one.
    static AdhanCatalog load(const AssetBundle& bundle);

    // The catalogue in force (empty until start-up has read the document).
    static const AdhanCatalog& current();
    static void setCurrent(AdhanCatalog catalog);

    // The muezzin of `id`; the first one for an unknown id; none in an empty catalogue.
    std::optional<Muezzin> muezzinById(const QString& id) const;
    bool isMuezzin(const QString& id) const;
    // A pack id this catalogue serves: a muezzin's id, or an extra pack the catalogue names.
    bool isPack(const QString& packId) const { return !filesOf(packId).isEmpty(); }
    // The pack's files in their order; empty for a pack this catalogue does not serve.
    QStringList filesOf(const QString& packId) const;
    // The pack's folder on the mirror and under "adhan"; empty for an unknown pack.
    QString folderOf(const QString& packId) const;
    // Every pack in the order the installed sizes are gathered: the muezzins, the dua, the salawat.
    QStringList packIds() const;
};

// Whether `text` is a catalogue id: lower-case ASCII letters and underscores, not empty.
bool isAdhanCatalogId(const QString& text);

// Puts a catalogue in force for one scope and restores the previous one at its end.
class ScopedAdhanCatalog {
public:
    explicit ScopedAdhanCatalog(AdhanCatalog catalog);
    ~ScopedAdhanCatalog();
    ScopedAdhanCatalog(const ScopedAdhanCatalog&) = delete;
    ScopedAdhanCatalog& operator=(const ScopedAdhanCatalog&) = delete;

private:
    AdhanCatalog previous_;
};

}  // namespace norvex
