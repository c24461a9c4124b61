#pragma once

// The texts of the mushaf's first pages: the title page and the cartouches of the two opening
// pages.

#include "l10n/bilingual_text.h"

namespace norvex::first_pages_texts {

inline constexpr BilingualText title{.ar = u"القرآن الكريم", .en = u"The Noble Quran"};
inline constexpr BilingualText script{.ar = u"بالرسم العثماني", .en = u"In the Uthmani script"};

// The surah's cartouche: "Surah " + name, then kind · count · number.
inline constexpr BilingualText surah{.ar = u"سورة ", .en = u"Surah "};
inline constexpr BilingualText versesBefore{.ar = u" • آياتها ", .en = u" · "};
inline constexpr BilingualText numberBefore{.ar = u" • ترتيبها ", .en = u" verses · surah "};

// The revelation cartouche: its order, then the surah revealed just before.
inline constexpr BilingualText revealedBefore{.ar = u"ترتيبها في النزول ", .en = u"Revealed "};
inline constexpr BilingualText revealedAfter{.ar = u"", .en = u"th"};
inline constexpr BilingualText after{.ar = u"نزلت بعد ", .en = u"After "};

}  // namespace norvex::first_pages_texts
