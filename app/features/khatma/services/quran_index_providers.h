#pragma once

// The verse index and the editions' page maps are declared with the other plan providers.

#include "features/khatma/data/khatma_providers.h"
