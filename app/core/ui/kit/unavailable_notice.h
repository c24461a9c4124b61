#pragma once

// A control whose content this build does not have answers with a short message in the
// interface language instead of doing nothing: the reader is never left wondering whether the
// press was taken.

#include "l10n/bilingual_text.h"

class QWidget;

namespace norvex {

class SnackBar;

// Shows `text` in a snack bar over the window of `context` (keyed "unavailable-notice").
SnackBar* showUnavailableNotice(QWidget* context, const BilingualText& text);

namespace unavailable_texts {
inline constexpr BilingualText commentary{.ar = u"التفسير غير متاح في هذا الإصدار بعد.",
                                          .en = u"Commentary is not available in this version yet."};
inline constexpr BilingualText bookSections{.ar = u"كتب التفسير غير متاحة في هذا الإصدار بعد.",
                                            .en = u"Books are not available in this version yet."};
inline constexpr BilingualText shareImage{.ar = u"المشاركة كصورة غير متاحة في هذا الإصدار بعد.",
                                          .en = u"Sharing as an image is not available in this version yet."};
inline constexpr BilingualText shareVideo{.ar = u"المشاركة كمقطع فيديو غير متاحة في هذا الإصدار بعد.",
                                          .en = u"Sharing as a video is not available in this version yet."};
inline constexpr BilingualText verseMeanings{.ar = u"معاني الآيات غير متاحة في هذا الإصدار بعد.",
                                             .en = u"Verse meanings are not available in this version yet."};
inline constexpr BilingualText wordStudy{.ar = u"دراسة الكلمة غير متاحة في هذا الإصدار بعد.",
                                         .en = u"Word study is not available in this version yet."};
}  // namespace unavailable_texts

}  // namespace norvex
