#pragma once

// Every choice about listening in one list: the reciter, repetition, speed, sleep timer, the
// pause between verses, what a tap on a verse does, page turning, translation audio, the
// prostration timer and the player style. It writes nothing itself: each choice calls the
// recitation controller or a settings setter. Shown in the listening options sheet (`inSheet`)
// and on the listening settings screen.
//
// What it shows is first worked out as a plain value, `PlayerOptionsView`, from the player's
// state, the settings and the data read for it; the widgets are built again only when that value
// changes, so the many state changes of a playing recitation (verse, word, position) cost a
// comparison.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_enums.h"
#include "features/audio/domain/recitation_state.h"
#include "features/audio/domain/verse_audio_index.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace norvex {

class AppLocalizations;

// Everything the list is made from.
struct PlayerOptionsInputs {
    bool inSheet = false;
    std::shared_ptr<const RecitationState> state;
    AppSettings settings;
    Riwaya reading = Riwaya::hafs;
    QList<ReciterRow> reciters;  // all of them, in their order
    std::optional<ReciterRow> current;
    std::optional<VerseAudioIndex> translationIndex;
    bool translationOn = false;
    QList<SourceRow> sources;
};

// What the list shows, section by section; equal values show the same list.
struct PlayerOptionsView {
    bool reduced = false;
    bool live = false;
    bool timed = false;
    Riwaya reading = Riwaya::hafs;
    QList<ReciterRow> ownReciters;    // of the edition's reading
    QList<ReciterRow> otherReciters;  // of other readings, shown disabled
    qint64 selectedReciter = 1;
    bool showRepetition = false;
    bool rangeSet = false;
    qint64 repeat = 1;
    qint64 verseRepeat = 1;
    qint64 silenceSeconds = 0;
    qint64 speedHundredths = 100;
    std::optional<qint64> sleepMinutes;  // shown when live: 0 off, -1 end of surah, else minutes
    qint64 versePause = 500;
    bool tapJumpFromWord = false;
    bool followRecitation = true;
    std::optional<QString> translationSource;  // the switch shows when set: the index's source key
    bool translationOn = false;
    bool sajdahTimer = false;
    qint64 sajdahSeconds = 20;
    PlayerStyle style = PlayerStyle::automatic;
    std::optional<QString> creditSite;  // the source title of the current reciter
    bool operator==(const PlayerOptionsView&) const = default;
};

PlayerOptionsView playerOptionsView(const PlayerOptionsInputs& inputs);

// The second line of a reciter of another reading: "Riwaya of " and its English label, or its
// Arabic label alone; none for a reading name this build does not know.
std::optional<QString> otherReadingLine(const AppLocalizations& l10n, const QString& riwaya);

class PlayerOptions : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<qint64, 6> repeatCounts{1, 2, 3, 5, 10, 0};
    static constexpr std::array<qint64, 5> verseCounts{1, 3, 5, 10, 0};
    static constexpr std::array<qint64, 5> silences{0, 2, 5, 10, 20};
    static constexpr std::array<qint64, 5> speeds{75, 100, 125, 150, 200};  // hundredths
    static constexpr std::array<qint64, 4> sleeps{0, 15, 30, 60};
    static constexpr std::array<qint64, 3> versePauses{0, 1000, 500};
    static constexpr std::array<qint64, 6> sajdahLengths{10, 15, 20, 30, 45, 60};

    explicit PlayerOptions(ProviderContainer& container, bool inSheet, QWidget* parent = nullptr);

    bool inSheet() const { return inSheet_; }
    const PlayerOptionsView& view() const { return view_; }
    // Whether the data read for the list has arrived (the list shows from then on).
    bool ready() const { return ready_; }
    // How often the widgets were built.
    int builds() const { return builds_; }
    // Works the view out from what is known now and builds the widgets when it changed.
    void refreshNow();

Q_SIGNALS:
    void rebuilt();

protected:
    void changeEvent(QEvent* e) override;

private:
    void follow();
    void readData();
    void scheduleRefresh();
    void build();
    void buildReciters(QVBoxLayout& column, const AppLocalizations& l10n);
    void buildShortcuts(QVBoxLayout& column, const AppLocalizations& l10n);
    void buildRepetition(QVBoxLayout& column, const AppLocalizations& l10n);
    void buildSettings(QVBoxLayout& column, const AppLocalizations& l10n);
    void addSwitch(QVBoxLayout& column, const QString& key, const QString& title, const QString& subtitle, bool value,
                   std::function<void(bool)> change);
    void closeSheet();

    ProviderContainer& container_;
    bool inSheet_;
    PlayerOptionsInputs inputs_;
    PlayerOptionsView view_;
    bool ready_ = false;
    bool built_ = false;
    bool refreshPending_ = false;
    int builds_ = 0;
    qint64 reads_ = 0;
    QWidget* body_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

}  // namespace norvex
