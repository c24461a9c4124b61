/*
 * Implements the settings record and the ordered hue map inside it. A change goes through
 * copyWith, which copies the record and overwrites just the fields that were given, so records
 * already handed out stay as they were. The lookups answer from the record's own fields, while two
 * static functions work out defaults from their arguments. Nothing here stores, clamps or signals.
 */
#include "core/settings/app_settings.h"

#include "core/theme/theme_registry.h"

namespace norvex {

namespace {

// T is deduced from both arguments, so this fits fields of plain type T only. Fields that are
// themselves optional need their own test in copyWith.
template <typename T>
void take(T& field, const std::optional<T>& change) {
    if (change) field = *change;
}

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

// Goes through set, so a rule listed twice keeps its first place with its last hue: {a,1}, {b,2},
// {a,3} gives a=3, b=2.
TajweedHueMap::TajweedHueMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) set(entry.first, entry.second);
}

std::optional<QString> TajweedHueMap::value(const QString& rule) const {
    for (const Entry& entry : entries_)
        if (entry.first == rule) return entry.second;
    return std::nullopt;
}

void TajweedHueMap::set(const QString& rule, const QString& hue) {
    for (Entry& entry : entries_) {
        if (entry.first == rule) {
            entry.second = hue;
            return;
        }
    }
    // A new rule goes to the end. Together with the replacement in place above, this keeps rules
    // unique, which value relies on when it stops at the first hit.
    entries_.append({rule, hue});
}

void TajweedHueMap::remove(const QString& rule) {
    entries_.removeIf([&rule](const Entry& entry) { return entry.first == rule; });
}

// Each field of Changes needs its line here: a field without one would be accepted from the caller
// and silently dropped.
AppSettings AppSettings::copyWith(const Changes& c) const {
    AppSettings next = *this;
    take(next.styleId, c.styleId);
    take(next.mode, c.mode);
    take(next.uiFont, c.uiFont);
    take(next.language, c.language);
    take(next.crashReportsOptIn, c.crashReportsOptIn);
    take(next.onboardingDone, c.onboardingDone);
    take(next.edition, c.edition);
    take(next.keepScreenOn, c.keepScreenOn);
    take(next.markerStyle, c.markerStyle);
    // The test is needed because calling an empty std::function throws. A given function may
    // return none, and that clears the tint.
    if (c.markerTint) next.markerTint = c.markerTint();
    take(next.highlightDivineNames, c.highlightDivineNames);
    take(next.tafsirFont, c.tafsirFont);
    take(next.tafsirFontScale, c.tafsirFontScale);
    take(next.hiddenCommentaries, c.hiddenCommentaries);
    take(next.shownCommentaries, c.shownCommentaries);
    take(next.hiddenBookTafsirs, c.hiddenBookTafsirs);
    // The whole optional is assigned, since the target is optional too; an empty one means "keep".
    if (c.englishTafsirVisibilityOverride) next.englishTafsirVisibilityOverride = c.englishTafsirVisibilityOverride;
    take(next.tafsirKashida, c.tafsirKashida);
    if (c.tafsirChoice) next.tafsirChoice = c.tafsirChoice;
    take(next.tafsirCompare, c.tafsirCompare);
    take(next.reciterId, c.reciterId);
    take(next.riwayaReciters, c.riwayaReciters);
    take(next.followRecitation, c.followRecitation);
    take(next.touchReading, c.touchReading);
    take(next.versePause, c.versePause);
    take(next.tapJumpFromWord, c.tapJumpFromWord);
    take(next.repeat, c.repeat);
    take(next.repeatSilence, c.repeatSilence);
    take(next.verseRepeat, c.verseRepeat);
    take(next.playbackSpeed, c.playbackSpeed);
    take(next.underVerse, c.underVerse);
    take(next.splitTranslation, c.splitTranslation);
    take(next.twoPageSpread, c.twoPageSpread);
    take(next.landscapeFit, c.landscapeFit);
    take(next.oneVerseAutoSeconds, c.oneVerseAutoSeconds);
    take(next.elderlyMode, c.elderlyMode);
    take(next.forceReduceMotion, c.forceReduceMotion);
    take(next.announceVerseNumber, c.announceVerseNumber);
    take(next.weeklyReminder, c.weeklyReminder);
    take(next.kahfReminder, c.kahfReminder);
    take(next.weeklyReminderWeekday, c.weeklyReminderWeekday);
    take(next.weeklyReminderMinutes, c.weeklyReminderMinutes);
    take(next.tajweedColors, c.tajweedColors);
    take(next.tajweedHues, c.tajweedHues);
    take(next.focusMode, c.focusMode);
    take(next.focusTools, c.focusTools);
    take(next.focusToolsShown, c.focusToolsShown);
    take(next.autoScrollSpeed, c.autoScrollSpeed);
    take(next.pageFill, c.pageFill);
    take(next.pageTurn, c.pageTurn);
    take(next.playerStyle, c.playerStyle);
    if (c.playerPosition) next.playerPosition = c.playerPosition();
    take(next.sajdahTimer, c.sajdahTimer);
    take(next.sajdahSeconds, c.sajdahSeconds);
    take(next.countListening, c.countListening);
    take(next.showWirdIndicator, c.showWirdIndicator);
    take(next.khatmaCountingMode, c.khatmaCountingMode);
    take(next.interfaceStyle, c.interfaceStyle);
    if (c.fasilStyle) next.fasilStyle = c.fasilStyle;
    take(next.fasilPlace, c.fasilPlace);
    take(next.fasilMaterial, c.fasilMaterial);
    take(next.fasilTassel, c.fasilTassel);
    take(next.cellularDownloads, c.cellularDownloads);
    return next;
}

// None means that no reciter was chosen for this reading. Hafs must be answered before the lookup,
// as the map has no entry for it.
std::optional<qint64> AppSettings::reciterFor(Riwaya riwaya) const {
    if (riwaya == Riwaya::hafs) return reciterId;
    const auto it = riwayaReciters.constFind(riwaya);
    if (it == riwayaReciters.constEnd()) return std::nullopt;
    return *it;
}

// The order of the tests matters when an id is in both lists, which can happen because the two are
// stored and read separately.
bool AppSettings::isCommentaryShown(qint64 editionId, bool fallback) const {
    if (hiddenCommentaries.contains(editionId)) return false;
    if (shownCommentaries.contains(editionId)) return true;
    return fallback;
}

bool AppSettings::defaultCommentaryShown(const QString& language, const QString& kind) {
    return kind == QLatin1String("tafsir") && language == QLatin1String("ar");
}

// The parts are positional. An absent tint or fasil style leaves an empty part instead of being
// left out, so later parts keep their places and two different looks do not run together. Adding,
// removing or reordering a part makes keys saved earlier stop matching.
QString AppSettings::lookKey(Brightness brightness) const {
    const QStringList parts{
        styleId,
        toName(interfaceStyle),
        toName(mode),
        toName(brightness),
        toName(pageFill),
        toName(markerStyle),
        markerTint ? QString::number(*markerTint) : QString(),
        boolText(tajweedColors),
        boolText(highlightDivineNames),
        boolText(twoPageSpread),
        toName(landscapeFit),
        boolText(focusMode),
        boolText(elderlyMode),
        fasilStyle ? toName(*fasilStyle) : QString(),
        toName(fasilPlace),
        toName(fasilMaterial),
    };
    return parts.join(QLatin1Char('|'));
}

MarkerStyle AppSettings::defaultMarkerFor(const ThemeRegistry& registry, const QString& styleId) {
    return registry.byId(styleId).art ? MarkerStyle::theme : MarkerStyle::rosette16;
}

}  // namespace norvex
