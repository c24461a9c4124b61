#pragma once

// The round picture of a muezzin. No muezzin pictures ship with the program yet, so every
// muezzin gets the initials disc that a reciter without a picture gets.

#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "features/prayer/services/adhan_downloads.h"

namespace norvex {

class MuezzinAvatar : public ReciterAvatar {
    Q_OBJECT
public:
    MuezzinAvatar(const Muezzin& muezzin, bool arabic, double size, QWidget* parent = nullptr);
    const QString& muezzinId() const { return muezzinId_; }

private:
    QString muezzinId_;
};

}  // namespace norvex
