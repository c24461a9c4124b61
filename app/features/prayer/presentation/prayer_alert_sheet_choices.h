#pragma once

// The two kinds of choice button of the prayer alert sheet: a sound (an icon over its name, in a
// rounded outline that the selection thickens and tints) and a muezzin (the portrait in a ring
// that shows the selection, over a name of up to four lines).

#include "features/prayer/data/adhan_catalog.h"
#include "features/prayer/domain/prayer_settings.h"

#include "features/prayer/presentation/settings/prayer_settings_rows.h"

namespace norvex {

class AdhanDownloads;
class MuezzinAvatar;

// The icon of a sound: a bell outline, a music note, a mosque.
QString alertSoundIcon(AlertSound sound);

class SoundChoice : public PrayerButton {
    Q_OBJECT
public:
    SoundChoice(AlertSound sound, const QString& name, bool selected, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {48, 64}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    AlertSound sound_;
};

class MuezzinChoice : public PrayerButton {
    Q_OBJECT
public:
    MuezzinChoice(const Muezzin& muezzin, const QString& label, bool selected, AdhanDownloads* downloads,
                  QWidget* parent = nullptr);
    MuezzinAvatar* avatar() const { return avatar_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont labelFont() const;
    QRectF labelBox() const;

    MuezzinAvatar* avatar_ = nullptr;
};

}  // namespace norvex
