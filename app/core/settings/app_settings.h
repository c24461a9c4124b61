#pragma once

// The user's settings: one immutable record, held and replaced whole by SettingsController.
//
// The record holds values only; reading and writing the preference store is the controller's.
// Collections are Qt containers, so a copy shares them with the record it came from. Sets of ids
// are lists without duplicates, in first-occurrence order (the order they are stored in).
//
// There is deliberately no operator==: a new record is a change for every watcher of the whole
// record, and a watcher interested in one field selects that field.

#include "core/settings/counting_mode.h"
#include "core/settings/settings_enums.h"
#include "core/settings/ui_enums.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace norvex {

class ThemeRegistry;

// Tajweed rule name -> hue name, in insertion order (the order they are stored in). Setting a
// rule that is already present replaces its hue in place.
class TajweedHueMap {
public:
    using Entry = std::pair<QString, QString>;

    TajweedHueMap() = default;
    TajweedHueMap(std::initializer_list<Entry> entries);

    const QList<Entry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }
    std::optional<QString> value(const QString& rule) const;

    void set(const QString& rule, const QString& hue);
    void remove(const QString& rule);

    bool operator==(const TajweedHueMap&) const = default;

private:
    QList<Entry> entries_;
};

struct AppSettings {
    // A default-made record has the fixed defaults. The defaults that depend on the theme
    // registry or the store (styleId, onboardingDone, markerStyle) are filled in by the
    // controller when it reads the store.
    QString styleId;
    ModeSetting mode = ModeSetting::light;
    UiFont uiFont = UiFont::changa;
    LanguageSetting language = LanguageSetting::ar;
    bool crashReportsOptIn = false;
    bool onboardingDone = false;
    MushafEdition edition = MushafEdition::madina1441;
    bool keepScreenOn = true;
    MarkerStyle markerStyle = MarkerStyle::rosette16;
    std::optional<qint64> markerTint;  // 32-bit ARGB; none: the marker's own colours
    bool highlightDivineNames = true;
    TafsirFont tafsirFont = TafsirFont::naskh;
    double tafsirFontScale = 1.0;
    QList<qint64> hiddenCommentaries;  // set
    QList<qint64> shownCommentaries;   // set
    QStringList hiddenBookTafsirs;     // set
    std::optional<bool> englishTafsirVisibilityOverride;
    bool tafsirKashida = false;
    std::optional<QString> tafsirChoice;
    bool tafsirCompare = false;
    qint64 reciterId = 1;
    QMap<Riwaya, qint64> riwayaReciters;  // never holds hafs
    bool followRecitation = true;
    bool touchReading = true;
    qint64 versePause = 500;  // ms
    bool tapJumpFromWord = false;
    qint64 repeat = 1;
    qint64 repeatSilence = 0;  // s
    qint64 verseRepeat = 1;
    double playbackSpeed = 1.0;
    QList<qint64> underVerse;  // ordered, duplicates kept
    bool splitTranslation = false;
    bool twoPageSpread = true;
    LandscapeFit landscapeFit = LandscapeFit::width;
    qint64 oneVerseAutoSeconds = 0;
    bool elderlyMode = false;
    bool forceReduceMotion = false;
    bool announceVerseNumber = true;
    bool weeklyReminder = false;
    bool kahfReminder = true;
    qint64 weeklyReminderWeekday = 5;     // 1 = Monday .. 7 = Sunday
    qint64 weeklyReminderMinutes = 1200;  // after midnight
    bool tajweedColors = false;
    TajweedHueMap tajweedHues;
    bool focusMode = false;
    FocusTools focusTools = FocusTools::button;
    bool focusToolsShown = false;
    qint64 autoScrollSpeed = 3;
    PageFill pageFill = PageFill::lines;
    PageTurn pageTurn = PageTurn::normal;
    PlayerStyle playerStyle = PlayerStyle::automatic;
    std::optional<QPointF> playerPosition;  // each coordinate a fraction 0..1
    bool sajdahTimer = false;
    qint64 sajdahSeconds = 20;
    qint64 dayStartHour = 3;
    ReadingSpeed readingSpeed = ReadingSpeed::medium;
    bool countListening = true;
    bool showWirdIndicator = true;
    CountingMode khatmaCountingMode = CountingMode::wirdConfirm;
    InterfaceStyle interfaceStyle = InterfaceStyle::handasi;
    std::optional<FasilStyle> fasilStyle;  // readers treat none as tint
    FasilPlace fasilPlace = FasilPlace::top;
    FasilMaterial fasilMaterial = FasilMaterial::silk;
    bool fasilTassel = true;
    bool cellularDownloads = false;

    // What copyWith replaces: a field left empty keeps the old value, so optional fields cannot
    // be set back to none this way, except markerTint and playerPosition, which are given as a
    // function whose result (possibly none) is stored. dayStartHour and readingSpeed are not
    // here: a copy always carries them over.
    struct Changes {
        std::optional<QString> styleId{};
        std::optional<ModeSetting> mode{};
        std::optional<UiFont> uiFont{};
        std::optional<LanguageSetting> language{};
        std::optional<bool> crashReportsOptIn{};
        std::optional<bool> onboardingDone{};
        std::optional<MushafEdition> edition{};
        std::optional<bool> keepScreenOn{};
        std::optional<MarkerStyle> markerStyle{};
        std::function<std::optional<qint64>()> markerTint{};
        std::optional<bool> highlightDivineNames{};
        std::optional<TafsirFont> tafsirFont{};
        std::optional<double> tafsirFontScale{};
        std::optional<QList<qint64>> hiddenCommentaries{};
        std::optional<QList<qint64>> shownCommentaries{};
        std::optional<QStringList> hiddenBookTafsirs{};
        std::optional<bool> englishTafsirVisibilityOverride{};
        std::optional<bool> tafsirKashida{};
        std::optional<QString> tafsirChoice{};
        std::optional<bool> tafsirCompare{};
        std::optional<qint64> reciterId{};
        std::optional<QMap<Riwaya, qint64>> riwayaReciters{};
        std::optional<bool> followRecitation{};
        std::optional<bool> touchReading{};
        std::optional<qint64> versePause{};
        std::optional<bool> tapJumpFromWord{};
        std::optional<qint64> repeat{};
        std::optional<qint64> repeatSilence{};
        std::optional<qint64> verseRepeat{};
        std::optional<double> playbackSpeed{};
        std::optional<QList<qint64>> underVerse{};
        std::optional<bool> splitTranslation{};
        std::optional<bool> twoPageSpread{};
        std::optional<LandscapeFit> landscapeFit{};
        std::optional<qint64> oneVerseAutoSeconds{};
        std::optional<bool> elderlyMode{};
        std::optional<bool> forceReduceMotion{};
        std::optional<bool> announceVerseNumber{};
        std::optional<bool> weeklyReminder{};
        std::optional<bool> kahfReminder{};
        std::optional<qint64> weeklyReminderWeekday{};
        std::optional<qint64> weeklyReminderMinutes{};
        std::optional<bool> tajweedColors{};
        std::optional<TajweedHueMap> tajweedHues{};
        std::optional<bool> focusMode{};
        std::optional<FocusTools> focusTools{};
        std::optional<bool> focusToolsShown{};
        std::optional<qint64> autoScrollSpeed{};
        std::optional<PageFill> pageFill{};
        std::optional<PageTurn> pageTurn{};
        std::optional<PlayerStyle> playerStyle{};
        std::function<std::optional<QPointF>()> playerPosition{};
        std::optional<bool> sajdahTimer{};
        std::optional<qint64> sajdahSeconds{};
        std::optional<bool> countListening{};
        std::optional<bool> showWirdIndicator{};
        std::optional<CountingMode> khatmaCountingMode{};
        std::optional<InterfaceStyle> interfaceStyle{};
        std::optional<FasilStyle> fasilStyle{};
        std::optional<FasilPlace> fasilPlace{};
        std::optional<FasilMaterial> fasilMaterial{};
        std::optional<bool> fasilTassel{};
        std::optional<bool> cellularDownloads{};
    };

    // A new record with the given fields replaced. No clamping or validation.
    AppSettings copyWith(const Changes& changes) const;

    // The reciter the player uses for a reading: reciterId for hafs, else that reading's entry.
    std::optional<qint64> reciterFor(Riwaya riwaya) const;

    // Hidden wins over shown; an id in neither set gives `fallback`.
    bool isCommentaryShown(qint64 editionId, bool fallback) const;

    // The fallback for isCommentaryShown of a commentary edition: only Arabic tafsir editions
    // are shown unless the user chose otherwise.
    static bool defaultCommentaryShown(const QString& language, const QString& kind);

    // A text that changes whenever anything that changes a rendered mushaf page changes; saved
    // beside page pictures to know whether they are still current.
    QString lookKey(Brightness brightness) const;

    // The verse-end marker a style uses unless the user chose one: its own art marker when the
    // style has art, else the 16-point rosette. An unknown id means the registry's default
    // style; throws StateError when the registry has neither.
    static MarkerStyle defaultMarkerFor(const ThemeRegistry& registry, const QString& styleId);
};

}  // namespace norvex
