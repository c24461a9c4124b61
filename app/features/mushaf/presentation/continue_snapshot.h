#pragma once

// The continue-reading picture: the key it is kept under and the one store that keeps it. The
// store's body arrives with continue reading; until then it holds nothing and takes nothing.

#include "core/json/json.h"
#include "core/providers/provider_container.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace norvex {

// Equal only when all six fields are equal.
struct SnapshotKey {
    QString edition;
    int page = 0;
    QString look;
    bool landscape = false;  // the logical width is greater than the height
    int width = 0;           // logical size, rounded
    int height = 0;
    bool operator==(const SnapshotKey&) const = default;

    // The members "edition", "page", "look", "landscape", "width", "height", in this order.
    Json toJson() const;
};

class ContinueSnapshots {
public:
    virtual ~ContinueSnapshots() = default;
    // The key and picture the home screen's continue card asked for, if any.
    virtual std::optional<std::pair<SnapshotKey, QImage>> requestedPicture() { return std::nullopt; }
    virtual void clearRequest() {}
    // Takes the picture of `boundary` (already painted) under `key`.
    virtual void capture(const SnapshotKey& key, QWidget* boundary, double devicePixelRatio) {
        (void)key, (void)boundary, (void)devicePixelRatio;
    }
};

inline const Provider<std::shared_ptr<ContinueSnapshots>> continueSnapshotsProvider{
    "continueSnapshotsProvider", [](Ref&) { return std::make_shared<ContinueSnapshots>(); }};

}  // namespace norvex
