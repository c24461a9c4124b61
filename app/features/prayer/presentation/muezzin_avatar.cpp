/*
 * Paints a muezzin's portrait in a circle, or the initial of the name until there is one. lookUp()
 * works in two asynchronous steps, first asking the service for the file and then decoding it, and
 * show() puts the result on screen. Each change of the downloads starts the chain again, and a
 * running number lets only the newest chain have an effect.
 */
#include "features/prayer/presentation/muezzin_avatar.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/theme/mode_tokens.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/text_style.h"
#include "features/prayer/services/adhan_downloads.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>

#include <cmath>

namespace norvex {

namespace {

// The portrait at `width` pixels across, its height in proportion; null when it does not decode.
QImage decodePortrait(const QString& file, int width) {
    QImageReader reader(file);
    const QSize stored = reader.size();
    // The scaled size has to be set before reading. A portrait of 600 by 800 at width 132 is read
    // as 132 by 176; the lower bound of 1 keeps a very flat picture from getting no height. When
    // the file does not tell its size, it is read unscaled.
    if (stored.isValid() && !stored.isEmpty() && width > 0)
        reader.setScaledSize(
            QSize(width, std::max(1, int(std::lround(double(stored.height()) * width / stored.width())))));
    return reader.read();
}

}  // namespace

QString muezzinInitial(const QString& name) {
    const QString trimmed = name.trimmed();
    // Cutting at a grapheme keeps a letter with its combining marks, or a surrogate pair, in one
    // piece. An empty name gives an empty initial.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? trimmed.left(end) : trimmed;
}

MuezzinAvatar::MuezzinAvatar(const Muezzin& muezzin, bool arabic, double size, QWidget* parent,
                             AdhanDownloads* downloads)
    : QWidget(parent),
      muezzin_(muezzin),
      initial_(muezzinInitial(muezzin.name(arabic))),
      size_(size),
      downloads_(downloads) {
    // Rounded up so that a fractional diameter fits: 44.5 needs a widget of 45.
    const int side = int(std::ceil(size_));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleHidden(this);
    setObjectName(QStringLiteral("muezzin-initial-") + muezzin_.id);
    if (downloads_) {
        connect(downloads_, &AdhanDownloads::changed, this, [this] { lookUp(); });
        lookUp();
    }
}

QSize MuezzinAvatar::sizeHint() const {
    const int side = int(std::ceil(size_));
    return {side, side};
}

void MuezzinAvatar::lookUp() {
    if (!downloads_) return;
    // Taking a new number makes every answer still under way outdated.
    const int lookup = ++lookups_;
    const int width = int(std::lround(size_ * 3));
    // The service keeps the lookup: asking again on every change fetches nothing twice.
    (void)(downloads_->photoFor(muezzin_.id) | thenOn(this, [this, lookup, width](const std::optional<QString>& file) {
               if (lookup != lookups_) return;
               if (!file) {
                   // Forgetting the path lets the same file be decoded again if it comes back
                   // later.
                   file_.clear();
                   show({});
                   return;
               }
               // The path alone is not enough: a decode of the same file may have failed or been
               // outdated by this lookup, and then it has to run again.
               if (*file == file_ && !picture_.isNull()) return;
               file_ = *file;
               const QString path = *file;
               (void)(runAsync(nullptr, [path, width] { return decodePortrait(path, width); }) |
                      thenOn(this, [this, lookup](const QImage& image) {
                          // Checked a second time because another lookup may have begun during the
                          // decoding.
                          if (lookup == lookups_) show(image);
                      }));
           }));
}

void MuezzinAvatar::show(const QImage& picture) {
    picture_ = picture;
    setObjectName((picture_.isNull() ? QStringLiteral("muezzin-initial-") : QStringLiteral("muezzin-photo-")) +
                  muezzin_.id);
    update();
}

void MuezzinAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(0, 0, size_, size_);
    QPainterPath circle;
    circle.addEllipse(square);
    const ModeTokens& tokens = NorvexTokens::of(ThemeScope::of(this)).tokens;
    QColor disc = tokens.accent;
    disc.setAlphaF(0.15);
    p.fillPath(circle, disc);
    if (!picture_.isNull()) {
        p.setClipPath(circle);
        // Covering the circle, centred.
        const QSizeF scaled = QSizeF(picture_.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        // A portrait of 132 by 176 in a circle of 44 is drawn 44 by 58.7, so about 7.3 is cut off
        // above and below.
        p.drawImage(QRectF(square.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), picture_);
        return;
    }
    if (initial_.isEmpty()) return;
    TextStyle style;
    style.size = 0.42 * size_;
    style.weight = 700;
    style.height = 1.0;
    p.setFont(ThemeScope::of(this).font(style));
    p.setPen(tokens.accent);
    p.drawText(square, Qt::AlignCenter, initial_);
}

}  // namespace norvex
