#pragma once

// The tajweed rules. A rule's position in the declaration is its number in a page's tajweed
// data; its key (the name in the table below) is how the content database, the routes and the
// hue choices of the settings name it.

#include "core/util/enum_names.h"

#include <array>

namespace norvex {

enum class TajweedRule {
    hamzatWasl,
    lamShamsiyyah,
    silent,
    madd2,
    madd246,
    maddMuttasil,
    maddMunfasil,
    madd6,
    ghunnah,
    ikhfa,
    ikhfaShafawi,
    iqlab,
    idghaamGhunnah,
    idghaamNoGhunnah,
    idghaamShafawi,
    idghaamMutajanisayn,
    idghaamMutaqaribayn,
    qalqalah,
};

// The stored name of a rule is its key: `toName(rule)` gives "madd_6", `tryFromName` reads it.
constexpr auto enumNames(TajweedRule) {
    return std::to_array<EnumName<TajweedRule>>({
        {TajweedRule::hamzatWasl, "hamzat_wasl"},
        {TajweedRule::lamShamsiyyah, "lam_shamsiyyah"},
        {TajweedRule::silent, "silent"},
        {TajweedRule::madd2, "madd_2"},
        {TajweedRule::madd246, "madd_246"},
        {TajweedRule::maddMuttasil, "madd_muttasil"},
        {TajweedRule::maddMunfasil, "madd_munfasil"},
        {TajweedRule::madd6, "madd_6"},
        {TajweedRule::ghunnah, "ghunnah"},
        {TajweedRule::ikhfa, "ikhfa"},
        {TajweedRule::ikhfaShafawi, "ikhfa_shafawi"},
        {TajweedRule::iqlab, "iqlab"},
        {TajweedRule::idghaamGhunnah, "idghaam_ghunnah"},
        {TajweedRule::idghaamNoGhunnah, "idghaam_no_ghunnah"},
        {TajweedRule::idghaamShafawi, "idghaam_shafawi"},
        {TajweedRule::idghaamMutajanisayn, "idghaam_mutajanisayn"},
        {TajweedRule::idghaamMutaqaribayn, "idghaam_mutaqaribayn"},
        {TajweedRule::qalqalah, "qalqalah"},
    });
}

inline QString tajweedRuleKey(TajweedRule rule) {
    return toName(rule);
}

// The order in which the settings, the colour key and the rules screen list the rules: the
// long vowels from the longest, the nasal rules, then the rest.
inline constexpr std::array<TajweedRule, 18> kTajweedDisplayOrder{
    TajweedRule::madd6,
    TajweedRule::maddMuttasil,
    TajweedRule::maddMunfasil,
    TajweedRule::madd246,
    TajweedRule::madd2,
    TajweedRule::ghunnah,
    TajweedRule::ikhfa,
    TajweedRule::ikhfaShafawi,
    TajweedRule::iqlab,
    TajweedRule::idghaamGhunnah,
    TajweedRule::idghaamShafawi,
    TajweedRule::idghaamNoGhunnah,
    TajweedRule::idghaamMutajanisayn,
    TajweedRule::idghaamMutaqaribayn,
    TajweedRule::qalqalah,
    TajweedRule::hamzatWasl,
    TajweedRule::lamShamsiyyah,
    TajweedRule::silent,
};

}  // namespace norvex
