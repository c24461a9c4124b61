#pragma once

// The sources the about screen lists beyond content.db's `source` rows: the keys of the extra
// and commentary sources in the order they are listed, the reciter photo credits, and the credit
// of the installed speech model. Only facts this build can stand behind are written here: the
// addresses and versions of extra and commentary sources, and whether a reciter's photo ships,
// come from what is installed, never from this file.

#include "features/mushaf/domain/source_credits.h"
#include "features/tasmee/data/model_manifest.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace norvex {

// The source key the speech model is credited under.
inline const QString kRecitationModelSourceKey = QStringLiteral("nvidia-stt-ar-fastconformer");

// The extra sources in listing order; the speech model's key is among them and gets the model card.
const QStringList& aboutExtraSourceKeys();
// The commentary sources in listing order.
const QStringList& aboutCommentarySourceKeys();

// An extra or commentary source found installed, with what its installed copy records.
struct InstalledSource {
    QString key;
    QString url;
    QString version;
    QString license;  // used when the credits tables have no entry for the key
    bool operator==(const InstalledSource&) const = default;
};

// The first 7 characters of a version (a commit identifier); a shorter one whole.
QString shortVersion(const QString& version);

struct ReciterPhotoCredit {
    qint64 reciterId = 0;
    QString license;
    // The photographer when known; `anonymous` when the photo names none ("Unknown author"). With
    // neither, the author is not known to this build and only the licence is shown.
    std::optional<QString> author{};
    bool anonymous = false;
    QString pageUrl{};  // empty: not known, and the line is left out
    bool operator==(const ReciterPhotoCredit&) const = default;
};

// The credits of the reciter photos with a credit of their own, in listing order. Only the
// licences, and which photos name no author, are known to this build; authors and page
// addresses come with the photos.
const QList<ReciterPhotoCredit>& reciterPhotoCredits();
// The reciters whose photos carry a Creative Commons licence without a separate credit.
const QList<qint64>& creativeCommonsPhotoReciters();

// What the model card shows of the installed speech model.
struct ModelSourceCredit {
    QString version;
    QString license;
    QStringList credits;  // names in the interface language
    std::optional<QString> attribution;
    bool operator==(const ModelSourceCredit&) const = default;
};

// The manifest's version and licence (the entry's licence text in place of "CC-BY-4.0" when the
// model's key has an entry), its credits' names in `language` ("ar" or another code) or, without
// credits and with an attribution naming the volunteers, the volunteers, and its attribution.
ModelSourceCredit modelSourceCredit(const ModelManifest& manifest, const std::optional<SourceCredit>& entry,
                                    QStringView language);

}  // namespace norvex
