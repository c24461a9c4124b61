#pragma once

// The range error of lists indexed by surah - 1, shared with the reading plans' arithmetic.

#include "core/errors/value_errors.h"
