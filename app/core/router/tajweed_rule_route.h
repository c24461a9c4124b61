#pragma once

// How the tajweed rule route names its rule. The route takes the rule's value name ("madd6") or
// its data key ("madd_6", as the content database, the settings and the marks screen name it);
// both reach the same rule, and anything else opens `madd6`. The screen is handed the value name.

#include "core/quran/tajweed_rule.h"

#include <QString>

namespace norvex {

TajweedRule tajweedRuleOfRoute(const QString& name);
QString tajweedRuleRouteName(TajweedRule rule);

}  // namespace norvex
