#pragma once

// The page of a route whose screen is not built yet: the screen's name, the location and the
// arguments read from it, in the scaffold with the side rail. Also the router's error page.

#include "core/router/screen_registry.h"

#include <QWidget>

class QLabel;

namespace norvex {

class LookScaffold;

class PlaceholderScreen : public QWidget, public RoutedScreen {
    Q_OBJECT
public:
    PlaceholderScreen(const RouteMatch& match, ProviderContainer* container, QWidget* parent = nullptr);
    void setMatch(const RouteMatch& match) override;
    const RouteMatch& match() const { return match_; }
    // The lines shown: one per argument, "name: value" (absent ones marked).
    QStringList argumentLines() const;
    LookScaffold* scaffold() const { return scaffold_; }
    // Builds the scaffold again under the theme in force (the scaffold takes the theme of its
    // ancestors when it is made): on the first show and after the root's theme changed.
    void rebuildScaffold();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void refresh();

    RouteMatch match_;
    ProviderContainer* container_;
    LookScaffold* scaffold_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* location_ = nullptr;
    QLabel* arguments_ = nullptr;
    bool shownOnce_ = false;
};

}  // namespace norvex
