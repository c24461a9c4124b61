#pragma once

// What a pack archive holds; the installer extracts each kind by its own rules.

#include "core/util/enum_names.h"

namespace norvex {

enum class PackFormat {
    svgXz,        // zip of xz-compressed page drawings with a manifest of their digests
    pngLumora,    // zip of the classic edition's 1024-pixel page images and its glyph database
    pngShamarly,  // zip of the Shamarly page images at its top level
    semantic,     // zip of the meaning-search model files with a manifest of their digests
    book,         // one SQLite file (book and commentary packs)
};

constexpr auto enumNames(PackFormat) {
    return std::to_array<EnumName<PackFormat>>({{PackFormat::svgXz, "svgXz"},
                                                {PackFormat::pngLumora, "pngLumora"},
                                                {PackFormat::pngShamarly, "pngShamarly"},
                                                {PackFormat::semantic, "semantic"},
                                                {PackFormat::book, "book"}});
}

}  // namespace norvex
