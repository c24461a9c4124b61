/*
 * Defines the choices a location can carry in its path or query and pairs each enumerator with its
 * text. The enumNames overloads are told apart by their enum parameter, which lets the route
 * table's generic name helpers work for these types. The texts are part of the location format, so
 * renaming one breaks locations that already use it. What an unknown text becomes is decided where
 * the route table reads it.
 */
#pragma once

// The enums that locations name by their value names.

#include "core/util/enum_names.h"
#include "l10n/bilingual_text.h"

namespace norvex {

// The route table falls back to `other` when a verse or mushaf location has no entry or an unknown
// one.
enum class EntryPoint {
    khatmahContinue,
    home,
    widget,
    notification,
    bookmark,
    search,
    tafsir,
    memorization,
    lastRead,
    other
};
// The parameter has no name because only its type matters, for picking the overload. std::to_array
// takes its length from the rows, so an enumerator without a row still compiles; add both
// together.
constexpr auto enumNames(EntryPoint) {
    return std::to_array<EnumName<EntryPoint>>({{EntryPoint::khatmahContinue, "khatmahContinue"},
                                                {EntryPoint::home, "home"},
                                                {EntryPoint::widget, "widget"},
                                                {EntryPoint::notification, "notification"},
                                                {EntryPoint::bookmark, "bookmark"},
                                                {EntryPoint::search, "search"},
                                                {EntryPoint::tafsir, "tafsir"},
                                                {EntryPoint::memorization, "memorization"},
                                                {EntryPoint::lastRead, "lastRead"},
                                                {EntryPoint::other, "other"}});
}

// A location may also say "marks" for fawasil; the route table handles that alias itself, so it
// has no row below. Other unknown texts open surahs.
enum class IndexTab { surahs, juz, hizb, pages, fawasil };
constexpr auto enumNames(IndexTab) {
    return std::to_array<EnumName<IndexTab>>({{IndexTab::surahs, "surahs"},
                                              {IndexTab::juz, "juz"},
                                              {IndexTab::hizb, "hizb"},
                                              {IndexTab::pages, "pages"},
                                              {IndexTab::fawasil, "fawasil"}});
}

// `today` is the tab taken when the query names none or an unknown one.
enum class HifzTab { today, progress, history, hardWords, goals };
constexpr auto enumNames(HifzTab) {
    return std::to_array<EnumName<HifzTab>>({{HifzTab::today, "today"},
                                             {HifzTab::progress, "progress"},
                                             {HifzTab::history, "history"},
                                             {HifzTab::hardWords, "hardWords"},
                                             {HifzTab::goals, "goals"}});
}

// These names stand in the path, as in /settings/section/storage, and an unknown one opens
// appearance. A new section also needs a case in settingsSectionTitle.
enum class SettingsSection {
    appearance,
    mushaf,
    listening,
    hifz,
    khatma,
    tasbih,
    accessibility,
    storage,
    assistant,
    about
};
constexpr auto enumNames(SettingsSection) {
    return std::to_array<EnumName<SettingsSection>>({{SettingsSection::appearance, "appearance"},
                                                     {SettingsSection::mushaf, "mushaf"},
                                                     {SettingsSection::listening, "listening"},
                                                     {SettingsSection::hifz, "hifz"},
                                                     {SettingsSection::khatma, "khatma"},
                                                     {SettingsSection::tasbih, "tasbih"},
                                                     {SettingsSection::accessibility, "accessibility"},
                                                     {SettingsSection::storage, "storage"},
                                                     {SettingsSection::assistant, "assistant"},
                                                     {SettingsSection::about, "about"}});
}
// The section's title in both languages.
BilingualText settingsSectionTitle(SettingsSection section);

// Has no fallback in the route table: a missing or unknown section leaves the argument invalid.
enum class DownloadsSection { mushaf, recitations, tafsir, adhan, resources };
constexpr auto enumNames(DownloadsSection) {
    return std::to_array<EnumName<DownloadsSection>>({{DownloadsSection::mushaf, "mushaf"},
                                                      {DownloadsSection::recitations, "recitations"},
                                                      {DownloadsSection::tafsir, "tafsir"},
                                                      {DownloadsSection::adhan, "adhan"},
                                                      {DownloadsSection::resources, "resources"}});
}

// Locations name the time under "tab", where only "evening" selects the evening and anything else
// means morning.
enum class AdhkarTime { morning, evening };
constexpr auto enumNames(AdhkarTime) {
    return std::to_array<EnumName<AdhkarTime>>({{AdhkarTime::morning, "morning"}, {AdhkarTime::evening, "evening"}});
}

// The order is a contract: the route table uses the enumerator's number as an index into its list
// of onboarding screens. Moving `page` without moving its screen would open the wrong one. The
// name becomes the last path segment, as in /onboarding/pageTurn.
enum class OnboardingStep { language, style, page, pageTurn, edition, reciter, prayer, tasmee };
constexpr auto enumNames(OnboardingStep) {
    return std::to_array<EnumName<OnboardingStep>>({{OnboardingStep::language, "language"},
                                                    {OnboardingStep::style, "style"},
                                                    {OnboardingStep::page, "page"},
                                                    {OnboardingStep::pageTurn, "pageTurn"},
                                                    {OnboardingStep::edition, "edition"},
                                                    {OnboardingStep::reciter, "reciter"},
                                                    {OnboardingStep::prayer, "prayer"},
                                                    {OnboardingStep::tasmee, "tasmee"}});
}

}  // namespace norvex
