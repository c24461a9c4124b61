#pragma once

// A DesktopNotifier that keeps what it was asked to show and close, and clicks on request.

#include "core/platform/desktop_notifier.h"

#include <QList>

namespace norvex::testing {

class RecordingDesktopNotifier final : public DesktopNotifier {
public:
    void show(const DesktopNotice& notice) override { shown.append(notice); }
    void close(int id) override { closed.append(id); }
    void click(int id) { Q_EMIT activated(id); }

    QList<DesktopNotice> shown;
    QList<int> closed;
};

}  // namespace norvex::testing
