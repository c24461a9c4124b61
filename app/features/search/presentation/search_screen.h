#pragma once

// The search screen of the route "/search": a search field in the top bar, the scope of words
// and root searches, the three modes, and the body of the mode in force (recent searches,
// results, or the meaning results). The mode and the recent searches are stored; the query and
// the scope live as long as the screen.

#include "core/async/clock.h"
#include "core/ui/kit/routed_page.h"
#include "features/search/data/root_search.h"
#include "features/search/domain/query_forms.h"
#include "features/search/presentation/search_rules.h"

#include <QFuture>
#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>

class QLineEdit;
class QStackedWidget;

namespace norvex {

class BottomSheet;
class KitIconButton;
class LiveLine;
class MeaningResults;
class ResultList;
class ScopeButton;
class SegmentedChoice;

// The time of the typing pause; tests put a ManualClock in.
inline const Provider<Clock*> searchClockProvider{"searchClockProvider",
                                                  [](Ref&) -> Clock* { return &SystemClock::instance(); }};

class SearchScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit SearchScreen(ProviderContainer& container, QWidget* parent = nullptr);
    ~SearchScreen() override;

    SearchMode mode() const { return mode_; }
    const QString& query() const { return query_; }
    const SearchScope& scope() const { return scope_; }
    QString fieldText() const { return fieldText_; }

    // The single way the screen opens a verse: remembers the field's text, waits for the verse's
    // page, then, while the screen lives, goes to it in the reader.
    QFuture<void> openVerse(qint64 surah, qint64 ayah);

    void chooseMode(SearchMode mode);
    void chooseScope(const SearchScope& scope);
    // The field's text as the user left it: searched once typing pauses.
    void typed(const QString& text);
    void submit();
    void clearField();
    void pickRecent(const QString& text);
    void clearHistory();
    // Opens the scope sheet; the scope chosen there is taken.
    void openScopeSheet(BottomSheet** opened = nullptr);

    QLineEdit* field() const { return field_; }
    ScopeButton* scopeButton() const { return scopeButton_; }
    KitIconButton* clearButton() const { return clearButton_; }
    SegmentedChoice* modes() const { return modes_; }
    ResultList* results() const { return results_; }
    MeaningResults* meaning() const { return meaning_; }
    LiveLine* summary() const { return summary_; }
    LiveLine* moreNote() const { return more_; }
    QWidget* history() const { return history_; }

protected:
    QWidget* build() override;
    void showEvent(QShowEvent* e) override;

private:
    void setQuery(const QString& query);
    void refresh();
    void refreshBar();
    void refreshResults();
    void followRoot();
    void readRoot(quint64 turn, const QString& key);
    std::optional<SurahRow> surahOf(qint64 surah) const;
    PreferenceStore& preferences() const;

    Clock& clock_;
    SearchMode mode_;
    QString fieldText_;
    QString query_;
    SearchScope scope_ = WholeMushaf{};
    std::unique_ptr<Timer> debounce_;

    std::shared_ptr<const QList<SurahRow>> surahs_;
    SurahNames names_;
    std::shared_ptr<const QHash<VerseKey, AyahRow>> verses_;

    QString rootKey_;
    Subscription rootWatch_;
    std::optional<RootLookup> rootLookup_;
    quint64 rootTurn_ = 0;

    QLineEdit* field_ = nullptr;
    ScopeButton* scopeButton_ = nullptr;
    KitIconButton* clearButton_ = nullptr;
    SegmentedChoice* modes_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* historyPage_ = nullptr;
    QWidget* history_ = nullptr;
    ResultList* results_ = nullptr;
    MeaningResults* meaning_ = nullptr;
    LiveLine* summary_ = nullptr;
    LiveLine* more_ = nullptr;
};

void registerSearchScreen();

}  // namespace norvex
