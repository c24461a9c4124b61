#include "features/prayer/presentation/muezzin_avatar.h"

namespace norvex {

namespace {
// No reciter has this id, so no reciter's picture is ever shown for a muezzin.
constexpr qint64 kNoPicture = -1;
}  // namespace

MuezzinAvatar::MuezzinAvatar(const Muezzin& muezzin, bool arabic, double size, QWidget* parent)
    : ReciterAvatar(kNoPicture, muezzin.name(arabic), size, parent), muezzinId_(muezzin.id) {}

}  // namespace norvex
