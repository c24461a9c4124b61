#pragma once

// What the "About this mushaf" screen shows, worked out as plain values from its inputs: the
// intro, the review note and one card per source, in listing order. Every text that comes from
// data (notices, addresses, attributions, names) stays as given; the screen draws it as plain
// text.

#include "core/db/content/content_tables.h"
#include "features/about/domain/about_sources.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/tasbih/domain/dhikr.h"
#include "features/tasmee/data/model_manifest.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace norvex {

class AppLocalizations;

// The gazetteer the shipped city list records as its source.
struct CityListSource {
    QString name;
    QString domain;
    QString license;
    bool operator==(const CityListSource&) const = default;
};

struct AboutInputs {
    // Each none while it loads (or could not be read): its section shows nothing.
    std::optional<QList<SourceRow>> sources;
    // The bundled translations and commentaries: they name the work of a source row in both
    // languages.
    std::optional<QList<CommentaryEditionRow>> editions;
    std::optional<qint64> reviewCount;
    std::optional<QList<DhikrSource>> adhkarSources;
    // The current reading's reciters, for the names of the photo credits.
    std::optional<QList<ReciterRow>> reciters;
    // The installed speech model; its card shows only with one.
    std::optional<ModelManifest> model;
    // Extra and commentary sources found installed.
    QList<InstalledSource> installed;
    // The reciters whose photos ship.
    QSet<qint64> shippedPhotos;
    // The adhan catalogue's muezzins; the adhan card shows only with some.
    QList<Muezzin> muezzins;
    std::optional<CityListSource> cities;
};

enum class AboutLineKind {
    text,     // wrapped text
    address,  // selectable
    notice,   // selectable, left to right, smaller
};

struct AboutLine {
    QString text;
    AboutLineKind kind = AboutLineKind::text;
    bool operator==(const AboutLine&) const = default;
};

struct AboutCard {
    QString id;  // the card's object name
    QString title;
    QString subtitle;
    QList<AboutLine> lines;
    bool operator==(const AboutCard&) const = default;
};

struct AboutView {
    QString intro;
    // The review note's text; none without open notes.
    std::optional<QString> review;
    QList<AboutCard> cards;
    bool operator==(const AboutView&) const = default;
};

AboutView aboutMushafView(const AboutInputs& in, const AppLocalizations& l10n);

// The cards of each kind, as the view lists them. A row the credits tables do not know, whose
// source is a bundled translation (`edition`, the edition of the row's id), is named by the
// edition: the translation's language and its translator, in the interface language, never by
// the package that carried it.
AboutCard sourceRowCard(const SourceRow& row, const AppLocalizations& l10n,
                        const CommentaryEditionRow* edition = nullptr);

// An edition's name as the bundled content gives it, "translator (language)", in its parts; a
// name in another form is all translator.
struct EditionName {
    QString translator;
    QString language;
    bool operator==(const EditionName&) const = default;
};
EditionName editionNameOf(const QString& name);
AboutCard installedSourceCard(const InstalledSource& source, bool wholeVersion, const AppLocalizations& l10n);
// `entry`: the credits tables' entry of the model's key, when there is one.
AboutCard modelCard(const ModelManifest& manifest, const std::optional<SourceCredit>& entry,
                    const AppLocalizations& l10n);
// None when no listed photo ships. `credits` and `creativeCommons` default to the program's lists.
std::optional<AboutCard> reciterPhotosCard(const AboutInputs& in, const AppLocalizations& l10n,
                                           const QList<ReciterPhotoCredit>& credits = reciterPhotoCredits(),
                                           const QList<qint64>& creativeCommons = creativeCommonsPhotoReciters());
AboutCard adhkarCard(const QList<DhikrSource>& sources, const AppLocalizations& l10n);
AboutCard adhanCard(const QList<Muezzin>& muezzins, const AppLocalizations& l10n);
AboutCard citiesCard(const CityListSource& source, const AppLocalizations& l10n);

}  // namespace norvex
