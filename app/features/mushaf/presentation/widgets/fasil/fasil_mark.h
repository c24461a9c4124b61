#pragma once

// One bookmark as the page views draw it: a bookmark set of the user database standing on a
// page, with its own style and cloth where it has them.

#include "core/settings/settings_enums.h"

#include <QColor>
#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

namespace norvex {

struct FasilMark {
    qint64 id = 0;  // the bookmark set's id; the look preview uses -1
    QString name{};
    QColor color{};
    int page = 0;
    std::optional<QDateTime> updatedAt{};  // when it was last placed or changed
    std::optional<FasilStyle> style{};     // overrides the look's style
    std::optional<FasilMaterial> material{};

    // `updatedAt` takes no part: a mark that was only touched again is the same mark.
    bool operator==(const FasilMark& other) const {
        return id == other.id && name == other.name && color == other.color && page == other.page &&
               style == other.style && material == other.material;
    }
};

size_t qHash(const FasilMark& mark, size_t seed = 0);

}  // namespace norvex
