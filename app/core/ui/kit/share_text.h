#pragma once

// Handing a text to the system's way of sharing. The desktop has no share sheet, so the
// program's own sharing puts the text on the clipboard and says so in a snack bar; a host with
// a real share sheet overrides `textSharingProvider`.

#include "core/providers/provider_container.h"

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>

namespace norvex {

class TextSharing {
public:
    virtual ~TextSharing() = default;
    // Completes when the text has been taken; fails with what the platform reports.
    virtual QFuture<void> shareText(const QString& text) = 0;
};

// The clipboard with a "copied" snack bar over the active window (none when no window is
// active).
class ClipboardTextSharing : public TextSharing {
public:
    QFuture<void> shareText(const QString& text) override;
};

inline const Provider<std::shared_ptr<TextSharing>> textSharingProvider{
    "textSharingProvider",
    [](Ref&) -> std::shared_ptr<TextSharing> { return std::make_shared<ClipboardTextSharing>(); }};

// The one operation that shares a text: callers read it once and call it.
using ShareTextOperation = std::function<QFuture<void>(const QString&)>;

inline const Provider<ShareTextOperation> shareTextProvider{
    "shareTextProvider", [](Ref& ref) {
        std::shared_ptr<TextSharing> sharing = ref.watch(textSharingProvider);
        return ShareTextOperation([sharing](const QString& text) { return sharing->shareText(text); });
    }};

}  // namespace norvex
