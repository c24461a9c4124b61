#pragma once

// The life of a screen the router shows. Its content is built from the providers when the page
// is first shown, inside the window, where the theme and the language are those in force; it is
// built again after a language or direction change, or when the page asks, so every text, colour
// and size follows the settings at once. A rebuild never runs inside the event that asked for it
// (that may be a click on a control the build replaces): it runs right after it, or at the next
// show while the page is hidden.
//
// A page without content of its own to keep derives from this, returns its content from
// `build()` and reads its route arguments once in its constructor. `titledPage` gives the
// common content: the routed top bar over a plain scroll area.

#include "core/providers/provider_container.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/rail.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace norvex {

class RoutedPage : public QWidget {
    Q_OBJECT
public:
    explicit RoutedPage(ProviderContainer& container, QWidget* parent = nullptr);

    // Builds the content again once the current event is over, or at the next show.
    void requestRebuild();

    // Whether the content has been built (the page was shown once).
    bool isBuilt() const { return content_ != nullptr; }
    // How many times the content has been built.
    int builds() const { return builds_; }
    ProviderContainer& container() const { return container_; }

protected:
    // The content in the language and look in force; the page owns it and drops the one before.
    virtual QWidget* build() = 0;
    // Called before the old content goes: views kept across builds leave it here.
    virtual void keepViews() {}

    // The content in force; none before the first show.
    QWidget* content() const { return content_; }

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

    ProviderContainer& container_;

private:
    void rebuild();

    QWidget* content_ = nullptr;
    bool dirty_ = true;
    bool scheduled_ = false;
    int builds_ = 0;
};

inline constexpr char kTitledPageScroll[] = "routed-page-scroll";

struct TitledPageOptions {
    LookScaffoldOptions scaffold{};
    // Where the rail's entries lead; none leaves the rail without one.
    std::optional<RailNavigator> navigator{};
    // A sideways scroll bar when the body is wider than the page.
    bool sidewaysScroll = false;
};

// A titled page: the routed top bar with `title` over a plain scroll area holding `body` (the
// look's ground shows through both), in the look's scaffold, a child of `page`. The scroll area
// is named by `kTitledPageScroll`.
LookScaffold* titledPage(RoutedPage* page, const QString& title, QWidget* body, const TitledPageOptions& options = {});

}  // namespace norvex
