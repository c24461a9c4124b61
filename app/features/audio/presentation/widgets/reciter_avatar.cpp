#include "features/audio/presentation/widgets/reciter_avatar.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/text_style.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <cmath>

namespace norvex {

namespace {

// Reciters whose picture is another reciter's.
qint64 pictureIdOf(qint64 reciterId) {
    switch (reciterId) {
        case 101:
        case 111:
        case 121:
            return 2;
        case 106:
            return 3;
        case 131:
            return 112;
        default:
            return reciterId;
    }
}

QString firstGrapheme(const QString& word) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? word.left(end) : word;
}

// Decodes `file` scaled so that it covers a square of `side` pixels, then cuts the centre.
QImage decodeCovering(const QString& file, int side) {
    if (side <= 0) return {};
    QImageReader reader(file);
    const QSize stored = reader.size();
    if (stored.isValid() && !stored.isEmpty()) {
        const double scale = double(side) / std::min(stored.width(), stored.height());
        reader.setScaledSize(QSize(std::max(side, int(std::lround(stored.width() * scale))),
                                   std::max(side, int(std::lround(stored.height() * scale)))));
    } else {
        reader.setScaledSize(QSize(side, side));
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.width() != side || image.height() != side) {
        image = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    }
    return image;
}

}  // namespace

QString reciterAvatarAsset(qint64 reciterId) {
    return QStringLiteral("assets/reciters/%1.webp").arg(pictureIdOf(reciterId));
}

QColor reciterInitialsColour(const ModeTokens& tokens) {
    return ensureContrast(tokens.muted, readableOn(tokens.accent), {tokens.accent}, 3.0);
}

QString reciterInitials(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i) initials += firstGrapheme(words[i]);
    return initials;
}

ReciterAvatar::ReciterAvatar(qint64 reciterId, QString name, double size, QWidget* parent,
                             std::shared_ptr<const AssetBundle> assets)
    : QWidget(parent),
      reciterId_(reciterId),
      name_(std::move(name)),
      size_(size),
      assets_(assets ? std::move(assets)
                     : std::make_shared<const AssetBundle>(AssetBundle::forApplication().rootDir())) {
    const int side = int(std::ceil(size_));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleHidden(this);
}

QSize ReciterAvatar::sizeHint() const {
    const int side = int(std::ceil(size_));
    return {side, side};
}

bool ReciterAvatar::hasPicture() {
    return !picture().isNull();
}

const QImage& ReciterAvatar::picture() {
    const qreal ratio = devicePixelRatioF();
    if (ratio != decodedRatio_) {
        decodedRatio_ = ratio;
        const int side = int(std::lround(size_ * ratio));
        picture_ = decodeCovering(assets_->filePath(reciterAvatarAsset(reciterId_)), side);
        if (!picture_.isNull()) picture_.setDevicePixelRatio(ratio);
    }
    return picture_;
}

void ReciterAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(0, 0, size_, size_);
    QPainterPath circle;
    circle.addEllipse(square);
    p.setClipPath(circle);
    const QImage& image = picture();
    if (!image.isNull()) {
        p.drawImage(square, image);
        return;
    }
    const ModeTokens& tokens = NorvexTokens::of(ThemeScope::of(this)).tokens;
    p.fillPath(circle, tokens.accent);
    const QString initials = reciterInitials(name_);
    if (initials.isEmpty()) return;
    const Theme& theme = ThemeScope::of(this);
    TextStyle style;
    style.size = 0.38 * size_;
    style.weight = 700;
    style.height = 1.0;
    p.setFont(theme.font(style));
    p.setPen(reciterInitialsColour(tokens));
    p.drawText(square, Qt::AlignCenter, initials);
}

}  // namespace norvex
