#pragma once

// The side rail: the program's main navigation on the desktop, collapsed to icons (80 wide) or
// expanded with labels and group headings (248 wide), on the band colour of the look with a
// faint lattice. It marks the selected destination; a tap on another one asks for it.

#include "core/ui/kit/rail_item.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace norvex {

// What the rail's destinations do, supplied by whoever owns the router.
struct RailNavigator {
    std::function<void(const QString&)> go{};    // replaces the location
    std::function<void(const QString&)> push{};  // on top of the current screen
    // The stored reading position (surah, verse), for the commentary destination.
    std::function<std::pair<std::optional<int>, std::optional<int>>()> readingPosition{};
    std::function<void()> openTasmeeSetup{};
};

// Runs the action of `item` with `navigator` (missing parts do nothing).
void runRailAction(RailItem item, const RailNavigator& navigator);

class Rail : public QWidget {
    Q_OBJECT
public:
    static constexpr int collapsedWidth = 80;
    static constexpr int expandedWidth = 248;

    Rail(std::optional<RailItem> selected, bool collapsed, bool hasToggle, QWidget* parent = nullptr);

    std::optional<RailItem> selected() const { return selected_; }
    bool collapsed() const { return collapsed_; }
    bool hasToggle() const { return hasToggle_; }
    // Rebuilds the rail for another state (the scaffold calls it on every layout pass).
    void configure(std::optional<RailItem> selected, bool collapsed, bool hasToggle);

    QAbstractButton* tile(RailItem item) const;
    QAbstractButton* toggleButton() const { return toggle_; }

Q_SIGNALS:
    void itemActivated(RailItem item);
    void toggleRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    void rebuild();

    std::optional<RailItem> selected_;
    bool collapsed_;
    bool hasToggle_;
    QWidget* content_ = nullptr;
    QAbstractButton* toggle_ = nullptr;
    QHash<int, QAbstractButton*> tiles_;
};

}  // namespace norvex
