#pragma once

// The fixed texts of the download rows, the running downloads list and the download catalogue,
// Arabic and English. The phase texts shared with the page-pack download screen live in
// download_texts.h.

#include "l10n/bilingual_text.h"

namespace norvex::downloads_texts {

inline constexpr BilingualText availableDot{.ar = u"متاح للتحميل · ", .en = u"Available · "};
inline constexpr BilingualText available{.ar = u"متاح للتحميل", .en = u"Available"};
inline constexpr BilingualText onDeviceDot{.ar = u"على الجهاز · ", .en = u"On the device · "};
inline constexpr BilingualText onDeviceColon{.ar = u"على الجهاز: ", .en = u"On the device: "};
inline constexpr BilingualText onThisDevice{.ar = u"محملة على الجهاز", .en = u"On this device"};
inline constexpr BilingualText cancel{.ar = u"إلغاء", .en = u"Cancel"};
inline constexpr BilingualText tasmeeModel{.ar = u"نموذج التسميع", .en = u"Tasmee model"};

inline constexpr BilingualText salawatPrefix{.ar = u"الصلاة على النبي — ", .en = u"Salawat on the Prophet — "};
inline constexpr BilingualText downloadPrefix{.ar = u"تحميل ", .en = u"Download "};
inline constexpr BilingualText downloadingPrefix{.ar = u"جاري التحميل… ", .en = u"Downloading… "};
// The Arabic percent sign, in both languages.
inline constexpr BilingualText percentSign{.ar = u"٪", .en = u"٪"};
inline constexpr BilingualText paused{.ar = u"متوقف مؤقتًا", .en = u"Paused"};
inline constexpr BilingualText failed{.ar = u"تعذّر التحميل", .en = u"Download failed"};
inline constexpr BilingualText deletePrefix{.ar = u"حذف ", .en = u"Delete "};
inline constexpr BilingualText adhanLicence{.ar = u"تحت رخصة المشاع الإبداعي CC BY-NC-SA 4.0",
                                            .en = u"Under a Creative Commons licence, CC BY-NC-SA 4.0"};

}  // namespace norvex::downloads_texts
