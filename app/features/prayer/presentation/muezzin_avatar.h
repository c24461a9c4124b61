#pragma once

// The round portrait of a muezzin: a disc in the accent colour at 15 % with the muezzin's portrait
// (the installed one, or one fetched to preview them), decoded at three times the diameter; while
// there is no portrait (waiting, none, or a file that does not decode), the first character of
// the name, bold and centred. It follows the recordings' changes, so a portrait that arrives
// shows at once. Hidden from screen readers: the name beside it is read.

#include "features/prayer/data/adhan_catalog.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace norvex {

class AdhanDownloads;

// The first user-perceived character of the trimmed name.
QString muezzinInitial(const QString& name);

class MuezzinAvatar : public QWidget {
    Q_OBJECT
public:
    // Without `downloads` no portrait is asked for: the initial shows.
    MuezzinAvatar(const Muezzin& muezzin, bool arabic, double size, QWidget* parent = nullptr,
                  AdhanDownloads* downloads = nullptr);

    const QString& muezzinId() const { return muezzin_.id; }
    double avatarSize() const { return size_; }
    // Whether a portrait is shown (else the initial).
    bool hasPicture() const { return !picture_.isNull(); }
    const QString& initial() const { return initial_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void lookUp();
    void show(const QImage& picture);

    Muezzin muezzin_;
    QString initial_;
    double size_;
    QPointer<AdhanDownloads> downloads_;
    QString file_;
    QImage picture_;
    int lookups_ = 0;
};

}  // namespace norvex
