#pragma once

// The JSON type by name only, for headers whose declarations take or return a document:
// nlohmann's full header is among the heaviest the program includes, so only the files that
// build or read documents include core/json/json.h.

#include <nlohmann/json_fwd.hpp>

namespace norvex {

using Json = nlohmann::ordered_json;

}  // namespace norvex
