#pragma once

// One visual style of the program, read from its style document "assets/themes/<id>.json".
// Immutable after loading and shared by every reader.

#include "core/json/json_fwd.h"
#include "core/theme/mode_tokens.h"

#include <QColor>
#include <QMap>
#include <QString>

#include <optional>

namespace norvex {

struct FrameSpec {
    QString outerStyle;  // "plain": a page without the illuminated frame
    bool operator==(const FrameSpec&) const = default;
};

struct RadiiSpec {
    double card = 0;  // corner radius of cards in the interface
    bool operator==(const RadiiSpec&) const = default;
};

// Either one whole-frame drawing (`whole`) or three tiles (`corner`, `edgeH`, `edgeV`).
// File names are relative to "assets/themes/".
struct ArtFrameFiles {
    std::optional<QString> whole;
    std::optional<QString> corner;
    std::optional<QString> edgeH;
    std::optional<QString> edgeV;
    bool operator==(const ArtFrameFiles&) const = default;
};

// Recolouring of the art pieces: group class name in the drawing -> colour.
struct ArtColours {
    QMap<QString, QColor> frame;
    QMap<QString, QColor> header;
    QMap<QString, QColor> marker;
    bool operator==(const ArtColours&) const = default;
};

struct ThemeArt {
    ArtFrameFiles frame;
    QString header;   // file name of the header piece
    QString marker;   // file name of the page-number marker piece
    double band = 0;  // width of the frame band on the page, in screen units
    PerMode<ArtColours> modes;
    bool operator==(const ThemeArt&) const = default;
};

struct NorvexStyle {
    QString id;
    qint64 version = 0;
    QMap<QString, QString> name;         // language code -> text
    QMap<QString, QString> description;  // language code -> text
    FrameSpec frame;
    RadiiSpec radii;
    PerMode<ModeTokens> modes;
    std::optional<ThemeArt> art;
    std::optional<QString> opening;  // asset name of the opening pages' raster art

    bool operator==(const NorvexStyle&) const = default;

    // Reads a decoded style document. A missing or mistyped member fails with TypeError; a bad
    // colour with FormatError "Invalid colour: <text>". `where` names the document in messages.
    static NorvexStyle fromJson(const Json& document, const QString& where = QStringLiteral("style document"));

    // The display name or description in `languageCode`, falling back to "ar".
    QString displayName(const QString& languageCode) const;
    QString displayDescription(const QString& languageCode) const;
};

// Reads a colour text: "#RRGGBB" / "RRGGBB" (opaque) or "#RRGGBBAA" / "RRGGBBAA".
// Any other length fails with FormatError "Invalid colour: " + the text as given.
QColor parseColour(const QString& text);

}  // namespace norvex
