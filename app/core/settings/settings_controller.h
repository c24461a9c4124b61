#pragma once

// The one writer of the settings record. It reads the whole record from the preference store
// when it is created (and again after settingsProvider is invalidated, e.g. by a backup
// restore); afterwards the record in memory is the authority.
//
// Every setter replaces the record at once (so every watcher sees the change immediately,
// whatever happens to the write) and then writes the changed keys. The returned future
// completes when the writes have completed and fails with the store's error; a failed write
// leaves the new record in force for the run. Where two keys are written, the second write
// starts after the first has completed.

#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/settings/app_settings.h"

#include <QFuture>
#include <QObject>
#include <QPointF>

namespace norvex {

// The preference store opened by start-up; it has no value of its own.
inline const Provider<PreferenceStore> sharedPreferencesProvider{"sharedPreferencesProvider"};

// How a notifier reaches the preference store: read from the container, never watched.
PreferenceStore& readPrefs(Ref& ref);

class SettingsController : public QObject {
    Q_OBJECT
public:
    explicit SettingsController(Ref& ref);

    const AppSettings& state() const { return state_; }

    QFuture<void> setStyle(const QString& styleId);
    QFuture<void> setMode(ModeSetting mode);
    QFuture<void> setUiFont(UiFont font);
    QFuture<void> setLanguage(LanguageSetting language);
    QFuture<void> setCrashReportsOptIn(bool optIn);
    QFuture<void> completeOnboarding();
    QFuture<void> setEdition(MushafEdition edition);
    QFuture<void> setKeepScreenOn(bool on);
    QFuture<void> setMarkerStyle(MarkerStyle style);
    QFuture<void> setMarkerTint(std::optional<qint64> argb);
    QFuture<void> setHighlightDivineNames(bool on);
    QFuture<void> setTafsirFont(TafsirFont font);
    QFuture<void> setTafsirFontScale(double scale);
    QFuture<void> setCommentaryShown(qint64 editionId, bool shown);
    QFuture<void> setBookTafsirShown(const QString& packId, bool shown);
    QFuture<void> setEnglishTafsirShown(bool shown);
    QFuture<void> setTafsirKashida(bool on);
    QFuture<void> setTafsirChoice(const QString& choice);
    QFuture<void> setTafsirCompare(bool on);
    QFuture<void> setReciter(qint64 reciterId, Riwaya riwaya);
    QFuture<void> setFollowRecitation(bool on);
    QFuture<void> setTouchReading(bool on);
    QFuture<void> setVersePause(qint64 milliseconds);
    QFuture<void> setTapJumpFromWord(bool on);
    QFuture<void> setRepeat(qint64 count);
    QFuture<void> setRepeatSilence(qint64 seconds);
    QFuture<void> setVerseRepeat(qint64 count);
    QFuture<void> setPlaybackSpeed(double speed);
    QFuture<void> setUnderVerse(const QList<qint64>& editionIds);
    QFuture<void> setSplitTranslation(bool on);
    QFuture<void> setTwoPageSpread(bool on);
    QFuture<void> setLandscapeFit(LandscapeFit fit);
    QFuture<void> setOneVerseAutoSeconds(qint64 seconds);
    QFuture<void> setElderlyMode(bool on);
    QFuture<void> setForceReduceMotion(bool on);
    QFuture<void> setAnnounceVerseNumber(bool on);
    QFuture<void> setWeeklyReminder(bool on);
    QFuture<void> setKahfReminder(bool on);
    QFuture<void> setWeeklyReminderTime(qint64 minutes, qint64 weekday);
    QFuture<void> setTajweedColors(bool on);
    QFuture<void> setTajweedHues(const TajweedHueMap& hues);
    QFuture<void> setTajweedHue(const QString& rule, const std::optional<QString>& hue);
    QFuture<void> resetTajweedHues();
    QFuture<void> setFocusMode(bool on);
    QFuture<void> setFocusTools(FocusTools tools);
    QFuture<void> setFocusToolsShown(bool shown);
    QFuture<void> setAutoScrollSpeed(qint64 speed);
    QFuture<void> setPageFill(PageFill fill);
    QFuture<void> setPageTurn(PageTurn turn);
    QFuture<void> setPlayerStyle(PlayerStyle style);
    QFuture<void> setPlayerPosition(QPointF position);
    QFuture<void> setSajdahTimer(bool on);
    QFuture<void> setSajdahSeconds(qint64 seconds);
    QFuture<void> setCountListening(bool on);
    QFuture<void> setShowWirdIndicator(bool on);
    QFuture<void> setKhatmaCountingMode(CountingMode mode);
    QFuture<void> setInterfaceStyle(InterfaceStyle style);
    QFuture<void> setFasilStyle(FasilStyle style);
    QFuture<void> setFasilPlace(FasilPlace place);
    QFuture<void> setFasilMaterial(FasilMaterial material);
    QFuture<void> setFasilTassel(bool on);

Q_SIGNALS:
    void changed();

private:
    AppSettings build();
    void applyDefaultsRevision(PreferenceStore& prefs);
    void replace(AppSettings next);
    PreferenceStore& prefs() const { return readPrefs(ref_); }

    Ref& ref_;
    AppSettings state_;
};

inline const NotifierProvider<SettingsController> settingsProvider{
    "settingsProvider", [](Ref& ref) { return std::make_shared<SettingsController>(ref); }};

}  // namespace norvex
