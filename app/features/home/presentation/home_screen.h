#pragma once

// The screen at "/": continue reading, today's portion of the active plan, the memorisation
// journey, the next prayer and the twelve feature tiles, in a wide two-column page, a narrow
// one-column page, or the larger, simpler page of the elderly mode. It owns no data: it builds
// its page from the providers it watches and builds it again when one of them changes. Each
// build also decides whether one of the one-off notices is due (privacy prompt, what's new,
// crash-report consent) and shows at most one of them after the current frame.

#include "core/providers/provider_container.h"
#include "core/ui/deferred_build.h"
#include "features/home/presentation/home_sections.h"
#include "features/home/presentation/home_values.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace norvex {

class BackTwiceToExit;
class LookScaffold;

namespace home {

enum class HomeLayout { wide, narrow, elderly };

// Reports its own height after each layout that changed it, by a queued call, so the report
// never runs inside the layout and the rebuild it causes comes with the next pass.
class Measured : public QWidget {
    Q_OBJECT
public:
    Measured(QWidget* child, std::function<void(double)> onHeight, QWidget* parent = nullptr);
    void setOnHeight(std::function<void(double)> onHeight) { onHeight_ = std::move(onHeight); }
    std::optional<double> lastReported() const { return last_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    std::function<void(double)> onHeight_;
    std::optional<double> last_;
};

// The wide page's two columns: the hero and the cards below it (5 parts), a gap of 32 and the
// tiles (6 parts), which are built again for the left column's measured height so both end
// level.
class WideColumns : public QWidget {
    Q_OBJECT
public:
    WideColumns(std::function<QWidget*(std::optional<double>)> hero, QWidget* below,
                std::function<QWidget*(std::optional<double>)> side, QWidget* parent = nullptr);
    std::optional<double> reportedHeight() const { return height_; }
    // How often the right column was built (1 on the first pass).
    int passes() const { return passes_; }
    QWidget* left() const { return left_; }
    QWidget* side() const { return side_; }

private:
    void buildSide();
    std::function<QWidget*(std::optional<double>)> sideBuilder_;
    std::optional<double> height_;
    Measured* left_;
    QWidget* side_ = nullptr;
    int passes_ = 0;
};

// The top bar: the title on a large window, else the wordmark in the style's form; then Search
// and Open settings.
class TopBar : public QWidget {
    Q_OBJECT
public:
    TopBar(bool showTitle, double sectionScale, std::function<void(const QString&)> go, QWidget* parent = nullptr);
    bool showsTitle() const { return showTitle_; }

private:
    bool showTitle_;
};

}  // namespace home

class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(ProviderContainer& container, QWidget* parent = nullptr);
    ~HomeScreen() override;

    int builds() const { return rebuild_.count(); }
    BackTwiceToExit* wrapper() const { return wrapper_; }
    LookScaffold* scaffold() const { return scaffold_; }
    // The layout in force; none before the page has its width.
    std::optional<home::HomeLayout> layout() const { return layout_; }
    // The twelve tiles of the last build.
    const QList<FeatureTile>& tiles() const { return tiles_; }

    // The continue action of the hero card (`card` gives the origin rectangle) and of the
    // elderly "Continue reading".
    void continueReading(QWidget* card, bool elderly);
    // Builds the page again now (the screen does so itself on every change it watches).
    void rebuild() { build(); }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class HomeBody;
    void scheduleBuild();
    void build();
    void runNotices();
    void readValues();
    void followSurahs();
    void go(const QString& location);
    void push(const QString& location);
    void openToday();
    void openPlan();
    // The page content for the width the body has.
    QWidget* content(home::HomeLayout layout, double windowWidth);
    QWidget* wideContent(double windowWidth);
    QWidget* narrowContent(double windowWidth);
    QWidget* elderlyContent(double width);
    QWidget* hero(std::optional<double> fill, home::SectionScale scale);
    void addCards(QVBoxLayout* cards, QWidget* parent, home::SectionScale scale);
    QList<FeatureTile> makeTiles();

    ProviderContainer& container_;
    BackTwiceToExit* wrapper_;
    LookScaffold* scaffold_ = nullptr;
    std::vector<Subscription> subscriptions_;
    DeferredBuild rebuild_{this, [this] { build(); }};
    std::optional<home::HomeLayout> layout_;
    int scrollValue_ = 0;
    QPointer<QScrollArea> scroll_;
    QFuture<int> surahsWait_;

    // Values of the last build.
    std::optional<ReadingPositionRow> position_;
    std::optional<QList<SurahRow>> surahs_;
    std::optional<KhatmaStatus> status_;
    std::optional<WirdProgress> progress_;
    Journey journey_;
    JuzLadder ladder_;
    qint64 tasbihToday_ = 0;
    bool elderly_ = false;
    QList<FeatureTile> tiles_;
};

// Registers the screen under "HomeScreen".
void registerHomeScreen();

}  // namespace norvex
