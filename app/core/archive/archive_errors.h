#pragma once

#include "core/errors/errors.h"

namespace norvex {

// An archive or compressed stream that cannot be opened or read, or an entry whose content
// goes beyond the size its reader allows.
class ArchiveError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

}  // namespace norvex
