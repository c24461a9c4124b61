#pragma once

// The one table of the fonts that travel with the program: every family name views use, the
// asset files that provide it, and the face those files hold. Where the named face could not be
// shipped, the table names the stand-in that takes its place.

#include "core/assets/asset_bundle.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace norvex {

struct BundledFontFamily {
    QString family;        // the name views ask for
    QStringList assets;    // asset keys of the font files, one per weight
    QString face;          // the family name inside those files
    bool standIn = false;  // true when `face` replaces a face that is not shipped

    bool operator==(const BundledFontFamily&) const = default;
};

const QList<BundledFontFamily>& bundledFontFamilies();

struct FontRegistration {
    QStringList missingAssets;      // asset keys that were not there or could not be read
    QStringList rejectedAssets;     // files the font database refused
    QHash<QString, QString> faces;  // family asked for -> face it resolves to

    bool complete() const { return missingAssets.isEmpty() && rejectedAssets.isEmpty(); }
};

// `families` with every name that stands for a bundled face replaced by that face, in place, and
// the first face spelled so that Qt keeps this list's fallbacks apart from other lists that
// start with the same face. Qt applies its substitution table only after the whole list, and
// shares one fallback chain per first face; fonts made from a list of families go through this.
QStringList resolveFontFamilies(const QStringList& families);

// Adds every bundled font file to the application's font database (each file once) and makes
// every family name of the table resolve to its face. Missing or refused files are reported,
// not thrown: text then falls back to the next family of its list.
FontRegistration registerBundledFonts(const AssetBundle& bundle);

}  // namespace norvex
