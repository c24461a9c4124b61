#pragma once

#include "core/errors/errors.h"

namespace norvex {

// A meaning-search pack file (tensor file, vocabulary, encoder weights) that cannot be read as
// its format says. The message is the fixed text of the failure ("Truncated file", "Missing
// tensor embeddings.word", ...), so the searcher can report it as the reason of a failed start.
class SemanticFormatError : public FormatError {
public:
    using FormatError::FormatError;
};

// A read that would reach outside the bytes that were loaded: a tensor view past the end of its
// block, a token id outside the word table.
class SemanticRangeError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

// The file system failed while opening, positioning or reading a pack file.
class SemanticFileError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

// The meaning-search worker was told to stop while it was encoding a query.
class SemanticStopped : public NorvexError {
public:
    using NorvexError::NorvexError;
};

}  // namespace norvex
