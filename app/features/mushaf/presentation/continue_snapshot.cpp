#include "features/mushaf/presentation/continue_snapshot.h"

#include "core/json/json.h"

namespace norvex {

Json SnapshotKey::toJson() const {
    Json j = Json::object();
    j["edition"] = edition.toStdString();
    j["page"] = page;
    j["look"] = look.toStdString();
    j["landscape"] = landscape;
    j["width"] = width;
    j["height"] = height;
    return j;
}

}  // namespace norvex
