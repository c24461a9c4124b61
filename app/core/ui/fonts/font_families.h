#pragma once

// The font family names views ask for. Each resolves to a face bundled with the assets
// (bundled_fonts.h registers them at start-up).

#include <QLatin1String>

namespace norvex::fontfamily {

// Digits only; the primary family of the root theme, so every digit of the interface uses it.
inline constexpr QLatin1String norvexNumerals{"NorvexNumerals"};
// Digits only; put before "Changa" where counts and commentary text take the digits face.
inline constexpr QLatin1String norvexDigits{"NorvexDigits"};
inline constexpr QLatin1String ibmPlexSansArabic{"IBMPlexSansArabic"};
inline constexpr QLatin1String ibmPlexSans{"IBMPlexSans"};
// Han letters (the Chinese translation): no bundled face has them, so the last fallback of the
// interface is Debian's small Han face, a system font rather than an asset.
inline constexpr QLatin1String wenQuanYiMicroHei{"WenQuanYi Micro Hei"};
inline constexpr QLatin1String kfgqpcAn{"KFGQPCAN"};
inline constexpr QLatin1String changa{"Changa"};
// Arabic title face of the interface (Ruqaa).
inline constexpr QLatin1String vorelRuqaa{"VorelRuqaa"};
// Ruqaa face of the prayer name on the adhan scene.
inline constexpr QLatin1String sorvaniRuqaa{"SorvaniRuqaa"};
// Mushaf face: verse text, basmala, mushaf digits.
inline constexpr QLatin1String uthmanicHafs{"UthmanicHafs"};
// Quran text of recitation-checking words and previews.
inline constexpr QLatin1String kfgqpcHafsUthmanicScript{"KFGQPC Hafs Uthmanic Script"};
// Surah-name glyphs: surah n is the character U+F100 + n - 1.
inline constexpr QLatin1String qcf4Qbsml{"QCF4_QBSML"};
// Naskh of commentary and study texts.
inline constexpr QLatin1String mushafNaskh{"MushafNaskh"};
// Naskh of mushaf labels: page headers, surah banners, page numbers.
inline constexpr QLatin1String velunarNaskh{"VelunarNaskh"};
// Verse numbers written into marker rosettes: the face behind VelunarNaskh.
inline constexpr QLatin1String mushafText{"MushafText"};

}  // namespace norvex::fontfamily
