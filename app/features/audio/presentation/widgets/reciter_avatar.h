#pragma once

// The small round picture beside a reciter's name. The picture is an asset
// ("assets/reciters/<id>.webp", several reciters sharing one through a fixed map), decoded at
// the displayed pixel size only; a reciter without a readable picture gets a disc in the mode's
// accent colour with the initials of the name. Either way it is hidden from screen readers,
// since the name beside it is read.

#include "core/assets/asset_bundle.h"
#include "core/theme/mode_tokens.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

namespace norvex {

// "assets/reciters/<id>.webp", with the ids that share another reciter's picture mapped.
QString reciterAvatarAsset(qint64 reciterId);

// The first user-perceived character of each of the first two words of the trimmed name.
QString reciterInitials(const QString& name);

// The initials' colour on the accent disc: the mode's muted text colour, moved toward black or
// white (whichever reads on the accent) just as far as it takes to reach 3:1 (large bold text),
// since in some modes the two tokens are nearly the same lightness.
QColor reciterInitialsColour(const ModeTokens& tokens);

class ReciterAvatar : public QWidget {
    Q_OBJECT
public:
    // `assets` defaults to the program's own.
    ReciterAvatar(qint64 reciterId, QString name, double size, QWidget* parent = nullptr,
                  std::shared_ptr<const AssetBundle> assets = nullptr);

    qint64 reciterId() const { return reciterId_; }
    const QString& name() const { return name_; }
    double avatarSize() const { return size_; }
    // Whether the picture was read (else the initials disc shows).
    bool hasPicture();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Decodes the picture for the current device pixel ratio once per ratio.
    const QImage& picture();

    qint64 reciterId_;
    QString name_;
    double size_;
    std::shared_ptr<const AssetBundle> assets_;
    QImage picture_;
    qreal decodedRatio_ = 0;
};

}  // namespace norvex
