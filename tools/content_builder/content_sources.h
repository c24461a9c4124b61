#pragma once

// Who the content credits: one source row for the Quran text and surah names, one for the
// divisions and pages, and one per translation edition (its id is also the edition's id).

#include "content_builder/content_input.h"
#include "content_builder/verse_spacing.h"
#include "core/db/content/content_tables.h"

#include <QList>
#include <QString>

namespace norvex::content_builder {

// The day the pinned packages were obtained; fixed so that a rebuild gives the same file.
inline constexpr const char* kRetrievedAt = "2026-12-16";

inline constexpr qint64 kQuranTextSourceId = 1;
inline constexpr qint64 kQuranMetaSourceId = 2;
inline constexpr qint64 kFirstTranslationSourceId = 3;

// What the pinned quran-json says of each translation it ships (its README names translator
// and origin), with the names the edition lists show. Listed in the order editions are sorted.
struct TranslationInfo {
    const char* code;
    const char* languageEn;
    const char* languageAr;
    const char* translatorEn;
    const char* translatorAr;
    const char* origin;  // where quran-json took the text from
    const char* direction;
};
const QList<TranslationInfo>& knownTranslations();

// The licence a package is used under: the licence its licence file grants, in SPDX form. When
// the package's manifest declares another one, `notice` receives a sentence saying so. Fails
// with a FormatError for a licence file the builder does not recognise.
QString licenseOf(const InputPackage& package, QString* notice);

// The translations of the input in edition order, each with its known description; fails for
// a translation the builder has no description of.
struct InputEdition {
    const InputTranslation* translation = nullptr;
    TranslationInfo info{};
    qint64 sourceId = 0;
    qint64 sortOrder = 0;
};
QList<InputEdition> inputEditions(const ContentInput& input);

// Every source row, ordered by id. `textChanges` are the builder's changes to the verse text,
// which the text source's notice states.
QList<SourceRow> sourceRows(const ContentInput& input, const QList<SpacingChange>& textChanges);

}  // namespace norvex::content_builder
