#pragma once

// Codec values to and from Qt variants, for the engine's side of the messenger.

#include "engine/method_codec.h"

#include <QVariant>

namespace norvex::codec {

// Null, booleans, integers, reals, texts, lists and maps (QVariantMap, QVariantHash). A value of
// any other kind becomes null.
Value fromVariant(const QVariant& value);
// Maps become QVariantMap; a key that is not a text is keyed by its text form.
QVariant toVariant(const Value& value);

}  // namespace norvex::codec
