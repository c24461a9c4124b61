#pragma once

// The recitation check of a range: the page of the new Madina mushaf (or, for other editions,
// the words verse by verse) with the recited words uncovered as they are heard, the top bar and
// the recording panel beside it (1000 wide and more) or below it. The screen owns one session
// controller for its whole life and holds the model auto-updater while it lives; the end of a
// session (last session, save, summary) is handled once.

#include "core/db/content/content_tables.h"
#include "core/router/route_table.h"
#include "core/ui/kit/routed_page.h"
#include "features/hifz/domain/mastery.h"
#include "features/tasmee/presentation/recording_panel.h"
#include "features/tasmee/presentation/session/session_side_panel.h"
#include "features/tasmee/presentation/session/session_top_bar.h"
#include "features/tasmee/presentation/session/session_words_view.h"
#include "features/tasmee/presentation/tasmee_page.h"
#include "features/tasmee/services/tasmee_session_controller.h"
#include "features/tasmee/services/tasmee_settings.h"

#include <QFuture>
#include <QPointer>

#include <memory>
#include <optional>

namespace norvex {

class ModelAutoUpdater;

// How a session's capture, recogniser, haptics and clock are made (tests swap in their own).
using TasmeeServicesMaker = std::function<TasmeeSessionServices(ProviderContainer&)>;
TasmeeSessionServices programTasmeeServices(ProviderContainer& container);
inline const Provider<TasmeeServicesMaker> tasmeeSessionServicesProvider{
    "tasmeeSessionServicesProvider", [](Ref&) { return TasmeeServicesMaker(&programTasmeeServices); }};

class TasmeeSessionScreen final : public RoutedPage {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1000;

    TasmeeSessionScreen(TasmeeSessionRequest request, ProviderContainer& container, QWidget* parent = nullptr);
    ~TasmeeSessionScreen() override;

    TasmeeSessionController& session() const { return *session_; }
    const PanelActions& actions() const { return actions_; }
    bool finishHandled() const { return finishHandled_; }
    bool sheetOpen() const { return sheetOpen_; }
    std::optional<qint64> pageOverride() const { return pageOverride_; }
    bool wide() const { return wide_; }
    // What the build made (null where the layout has none).
    QWidget* pageArea() const { return pageArea_; }
    TasmeePage* tasmeePage() const { return page_; }
    tasmee_session::WordsView* wordsView() const { return words_; }
    tasmee_session::TopBar* topBar() const { return topBar_; }
    tasmee_session::SidePanel* sidePanel() const { return side_; }
    RecordingPanel* bottomPanel() const { return bottom_; }
    // The result of the save the end of the session started; none before.
    const std::optional<QFuture<MasteryChange>>& saving() const { return saving_; }

    // The screen's actions.
    void mainAction();
    void endAction();
    QFuture<void> showFirstUse(bool markSeen);
    QFuture<void> showModelSheet();
    void showSummary();
    void openSettings();
    void touchTest();

Q_SIGNALS:
    // The screen asks the router to pop it.
    void leaving();
    // A summary sheet was opened.
    void summaryOpened();

protected:
    QWidget* build() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void afterFirstFrame();
    void changed();
    void updateParts();
    void leave();
    void again(const QList<VerseReport>& needingReview);
    QFuture<QVariant> openSheet(QWidget* content, const QString& key);
    qint64 shownPage() const;
    bool hintsOn() const;

    struct UpdaterHold;
    TasmeeSessionRequest request_;
    TasmeeSettings settings_;
    std::unique_ptr<UpdaterHold> hold_;
    std::unique_ptr<TasmeeSessionController> session_;
    PanelActions actions_;
    std::optional<qint64> pageOverride_;
    bool finishHandled_ = false;
    bool sheetOpen_ = false;
    bool started_ = false;
    bool wide_ = false;
    bool boxesMissing_ = false;
    std::optional<QFuture<MasteryChange>> saving_;
    std::optional<QList<SurahRow>> surahs_;
    Subscription editionWatch_;

    QPointer<QWidget> pageArea_;
    QPointer<TasmeePage> page_;
    QPointer<tasmee_session::WordsView> words_;
    QPointer<tasmee_session::TopBar> topBar_;
    QPointer<tasmee_session::SidePanel> side_;
    QPointer<RecordingPanel> bottom_;
};

void registerTasmeeSessionScreen();

}  // namespace norvex
