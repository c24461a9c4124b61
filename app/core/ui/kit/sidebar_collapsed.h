#pragma once

// Whether the side rail is collapsed: the user's choice, kept under "ui.sidebarCollapsed".
// Without a preference store (its provider not overridden) the choice lasts until the program
// ends.

#include "core/providers/provider_container.h"

#include <QObject>

namespace norvex {

class PreferenceStore;

class SidebarCollapsed : public QObject {
    Q_OBJECT
public:
    static inline const QString key = QStringLiteral("ui.sidebarCollapsed");

    explicit SidebarCollapsed(PreferenceStore* store);

    bool state() const { return collapsed_; }
    // Flips the state and stores it (the write is not awaited).
    void toggle();

Q_SIGNALS:
    void changed();

private:
    PreferenceStore* store_;
    bool collapsed_ = false;
};

std::shared_ptr<SidebarCollapsed> makeSidebarCollapsed(Ref& ref);

inline const NotifierProvider<SidebarCollapsed> sidebarCollapsedProvider{"sidebarCollapsedProvider",
                                                                         makeSidebarCollapsed};

}  // namespace norvex
