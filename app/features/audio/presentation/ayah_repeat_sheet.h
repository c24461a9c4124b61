#pragma once

// The repeat sheet: the user picks a passage of one surah among the verses that have verse
// timings for the reciter, how often each verse and the whole passage play, and the silence
// before each repetition; "Start repeating" stores the three values as the new defaults and
// starts the player. Closing the sheet any other way changes nothing.

#include "core/providers/provider_container.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <array>
#include <exception>
#include <optional>

class QVBoxLayout;

namespace norvex {

class KitButton;
class RecitationController;
class SettingsController;

// Which verse list a sheet reads: a reciter (none: the current reciter of the edition's reading)
// and a surah. Declared at namespace level with its own qHash, like every family key.
struct RepeatVersesKey {
    std::optional<qint64> reciterId;
    qint64 surah = 1;
    bool operator==(const RepeatVersesKey&) const = default;
    friend size_t qHash(const RepeatVersesKey& key, size_t seed = 0) {
        return ::qHash(key.reciterId.value_or(-1), seed) ^ (::qHash(key.surah, seed) << 1);
    }
};

// The distinct verse numbers above 0 that have verse timings for the key's reciter in its surah,
// ascending; empty without a reciter. Dropped once no sheet listens to it.
QFuture<QList<qint64>> repeatableVersesOf(Ref& ref, const RepeatVersesKey& key);
inline const Family<QFuture<QList<qint64>>, RepeatVersesKey> repeatableVersesProvider{
    "repeatableVersesProvider", &repeatableVersesOf, Lifetime::autoDispose};

// The choices of a sheet when "Start repeating" is pressed.
struct RepeatPlan {
    qint64 surah = 1;
    qint64 from = 1;
    qint64 to = 1;
    qint64 verseRepeat = 3;  // plays of each verse; 0 = until stopped
    qint64 repeat = 1;       // plays of the passage; 0 = until stopped
    qint64 silenceSeconds = 0;
    bool operator==(const RepeatPlan&) const = default;
};

// Stores the verse count, the passage count and the silence (in that order, all three every
// time), then plays the passage in ascending order with the player's current reciter. One verse
// plays `verseRepeat` times as a one-verse passage. Failures end in the future.
QFuture<void> startRepeating(RecitationController& controller, SettingsController& settings, RepeatPlan plan);

class AyahRepeatSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<qint64, 5> counts{1, 3, 5, 10, 0};
    static constexpr std::array<qint64, 6> pauses{0, 1, 2, 3, 4, 5};

    // `to` none: the passage is the verse `from` alone.
    AyahRepeatSheet(ProviderContainer& container, qint64 surah, qint64 from, std::optional<qint64> to,
                    std::optional<qint64> reciterId, QWidget* parent = nullptr);

    enum class Status { loading, failed, loaded };
    Status status() const { return status_; }
    const QList<qint64>& verses() const { return verses_; }
    qint64 from() const { return from_; }
    qint64 to() const { return to_; }
    qint64 verseRepeat() const { return verseRepeat_; }
    qint64 passageRepeat() const { return repeat_; }
    qint64 pause() const { return pause_; }
    // The start button, while the controls show.
    KitButton* startButton() const { return start_; }

Q_SIGNALS:
    // The controls were built again (after a choice or once the verses arrived).
    void rebuilt();

private:
    void load();
    void scheduleRebuild();
    void rebuild();
    void buildControls(QVBoxLayout& column);
    void start();

    ProviderContainer& container_;
    qint64 surah_;
    std::optional<qint64> reciterId_;
    qint64 from_;
    qint64 to_;
    qint64 verseRepeat_;
    qint64 repeat_;
    qint64 pause_;
    Status status_ = Status::loading;
    QList<qint64> verses_;
    qint64 loads_ = 0;
    bool starting_ = false;
    bool rebuildPending_ = false;
    QWidget* body_ = nullptr;
    KitButton* start_ = nullptr;
    Subscription verseList_;
};

// Opens the repeat sheet over `context`; completes when it closes.
QFuture<void> showAyahRepeatSheet(QWidget* context, ProviderContainer& container, qint64 from, qint64 surah,
                                  std::optional<qint64> to, std::optional<qint64> reciterId = std::nullopt);

}  // namespace norvex
