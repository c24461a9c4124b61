#pragma once

// The range error of lists indexed by surah - 1, shared with the reading plans' arithmetic.

#include "features/khatma/domain/value_errors.h"
