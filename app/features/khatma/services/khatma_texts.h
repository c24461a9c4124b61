#pragma once

// The fixed texts of the plan service.

#include "l10n/bilingual_text.h"

namespace norvex::khatma_texts {

inline constexpr BilingualText reminderLimit{.ar = u"يمكن تفعيل التذكيرات لعشرين ختمة مفتوحة كحد أقصى.",
                                             .en = u"Reminders can be enabled for up to 20 open khatmas."};

}  // namespace norvex::khatma_texts
