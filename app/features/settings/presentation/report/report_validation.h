#pragma once

// The rules the report form is checked by when the user sends it (never while typing). Each
// looks at the field's text without its surrounding white space and gives the message to show
// under the field, or none when the text passes.

#include "l10n/bilingual_text.h"

#include <QString>

#include <optional>

namespace norvex {

// At least five characters.
std::optional<BilingualText> reportDescriptionError(const QString& text);
// Empty, or an optional "+" and then 6 to 20 digits, white-space characters or hyphens.
std::optional<BilingualText> reportPhoneError(const QString& text);
// Empty, or a local part, "@" and a domain with a point, without white space or a second "@",
// its last label at least two characters long.
std::optional<BilingualText> reportEmailError(const QString& text);

}  // namespace norvex
