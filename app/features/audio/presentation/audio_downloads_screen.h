#pragma once

// The listening page at "/mushaf/audio": a reciter of any reading is picked, its 114 surahs are
// listed with what is on the device, single surahs are downloaded or deleted, the whole
// recitation is queued, paused, resumed or canceled in the background, and a surah is played or
// paused. The page holds no download logic: files are the local store's, tasks the background
// recitations', playback the recitation controller's.
//
// Everything shown comes from the lists, the disk, the background records and the player at the
// last refresh; it is worked out as plain values first (audio_downloads_view.h), and only the
// rows whose value changed are touched.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "features/audio/presentation/audio_downloads_view.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace norvex {

class AppLocalizations;
class BackgroundRecitations;
class ListenHeader;
class ListenSurahRow;
class LookScaffold;
class ReciterPicker;

// The reciter id last chosen in the picker during this run; a new page starts with it. Never
// stored.
std::optional<qint64>& lastChosenReciterId();

class AudioDownloadsScreen : public QWidget {
    Q_OBJECT
public:
    enum class Phase { loading, empty, ready };

    explicit AudioDownloadsScreen(ProviderContainer& container, QWidget* parent = nullptr);

    Phase phase() const { return phase_; }
    const std::optional<ReciterRow>& shown() const { return shown_; }
    ReciterPicker* picker() const { return picker_; }
    ListenHeader* header() const { return header_; }
    // The row of surah 1..114 while the list shows, else null.
    ListenSurahRow* row(qint64 surah) const;
    // How often the page was worked out again, and how often all its widgets were made anew (the
    // picker and the header alone are made anew for another reciter).
    int refreshes() const { return refreshes_; }
    int builds() const { return builds_; }

    // Works the page out from what is known now (lists already read) and updates what changed.
    void refreshNow();

Q_SIGNALS:
    void refreshed();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void follow();
    void readLists();
    void scheduleRefresh();
    void build();
    QWidget* buildList(const AppLocalizations& l10n, const ListenHeaderView& header, const QList<ListenRowView>& rows);
    ListenInputs inputsFor(const ReciterRow& reciter) const;
    ReciterPicker* makePicker(const AppLocalizations& l10n);
    ListenHeader* makeHeader(const AppLocalizations& l10n, const ListenHeaderView& view);
    // Puts `next` where `current` is in its layout; the old widget goes on the next turn.
    template <typename W>
    void replace(W*& current, W* next);
    void fitPicker();

    void choose(const ReciterRow& reciter);
    void listen(qint64 surah);
    void download(qint64 surah);
    void downloadAll();
    void confirmDelete(qint64 surah);
    QString displayName() const;

    ProviderContainer& container_;
    std::shared_ptr<BackgroundRecitations> recitations_;
    std::optional<qint64> chosenId_;
    // The lists, once read.
    std::optional<QList<SurahRow>> surahs_;
    std::optional<QList<ReciterRow>> reciters_;
    std::optional<std::optional<ReciterRow>> playing_;
    qint64 reads_ = 0;

    Phase phase_ = Phase::loading;
    std::optional<ReciterRow> shown_;
    QList<ReciterGroup> groups_;
    bool built_ = false;
    bool refreshPending_ = false;
    int refreshes_ = 0;
    int builds_ = 0;

    QWidget* body_ = nullptr;
    ReciterPicker* picker_ = nullptr;
    ListenHeader* header_ = nullptr;
    QList<ListenSurahRow*> rows_;
    std::vector<Subscription> subscriptions_;
};

// Registers the page under "AudioDownloadsScreen"; once per process.
void registerAudioDownloadsScreen();

}  // namespace norvex
