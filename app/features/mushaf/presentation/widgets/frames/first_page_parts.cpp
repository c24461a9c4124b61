#include "features/mushaf/presentation/widgets/frames/first_page_parts.h"

#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/meta_text.h"
#include "features/mushaf/packs/edition_title.h"
#include "features/mushaf/presentation/widgets/art/shamarly_cover.h"
#include "features/mushaf/presentation/widgets/frames/banner_parts.h"
#include "features/mushaf/presentation/widgets/frames/first_pages_texts.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// A line's height: 1.3 × its size, or the face's own height where that is taller (the
// mushaf faces reach far below the line), so that no mark is cut off.
double lineBox(const MetaText* text, double scale) {
    return std::max(CartoucheLines::kLineHeight * text->property("lineSize").toDouble() * scale,
                    double(text->sizeHint().height()));
}

QString spokenLines(const QList<CartoucheLine>& lines) {
    QStringList texts;
    for (const CartoucheLine& line : lines)
        if (!line.text.isEmpty()) texts << joinMetaSeparator(line.text);
    return texts.join(QStringLiteral(". "));
}

}  // namespace

// ----- CartoucheLines -------------------------------------------------------------------------

CartoucheLines::CartoucheLines(QList<CartoucheLine> lines, std::function<void()> onTap,
                               std::function<void()> onLongPress, QWidget* parent)
    : FrameTapTarget(std::move(onTap), std::move(onLongPress), spokenLines(lines), parent), lines_(std::move(lines)) {
    rebuild();
}

void CartoucheLines::setLines(QList<CartoucheLine> lines) {
    if (lines == lines_) return;
    lines_ = std::move(lines);
    setAccessibleName(spokenLines(lines_));
    announceNameChange(this);
    rebuild();
}

QList<MetaText*> CartoucheLines::texts() const {
    QList<MetaText*> out;
    for (const QPointer<MetaText>& text : texts_)
        if (text) out << text.data();
    return out;
}

QSizeF CartoucheLines::naturalSize() const {
    return natural_;
}

void CartoucheLines::rebuild() {
    ink_ = frameTokensAt(this).ink;
    scale_ = 0;
    // The size at scale 1 is measured from the texts themselves (their face is the theme's).
    build(1);
    natural_ = QSizeF();
    for (qsizetype i = 0; i < texts_.size(); ++i) {
        const QSize hint = texts_[i]->sizeHint();
        natural_.setWidth(std::max(natural_.width(), double(hint.width())));
        natural_.setHeight(natural_.height() + lineBox(texts_[i], 1));
    }
    updateGeometry();
    place();
}

void CartoucheLines::build(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    for (QPointer<QWidget>& host : hosts_) delete host.data();
    hosts_.clear();
    texts_.clear();
    for (const CartoucheLine& line : lines_) {
        if (line.text.isEmpty()) continue;
        QWidget* host = metaFamilyHost(line.family.isEmpty() ? QString(fontfamily::kfgqpcAn) : line.family, this);
        MetaTextOptions options;
        options.alignment = Qt::AlignHCenter;
        options.maxLines = 1;
        options.textScale = scale;
        options.fontWeight = line.bold ? 700 : 400;
        options.textDirection = MetaTextDirection::language;
        auto* text = new MetaText(line.text, ink_, line.size, options, host);
        text->setProperty("lineSize", line.size);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleHidden(text);  // the block speaks for its lines
        hosts_ << host;
        texts_ << text;
        host->show();
        text->show();
    }
}

void CartoucheLines::place() {
    double k = 1;
    if (natural_.width() > width()) k = std::min(k, width() / natural_.width());
    if (natural_.height() > height()) k = std::min(k, height() / natural_.height());
    // A scale of 0 would fall back to the full size; the smallest drawn scale stands in.
    build(std::max(0.01, k));
    double total = 0;
    for (const QPointer<MetaText>& text : texts_) total += lineBox(text, scale_);
    // From the top when the lines fill the block: a half pixel of rounding must not lift the
    // first line out of it.
    double y = std::max(0.0, (height() - total) / 2);
    for (qsizetype i = 0; i < texts_.size(); ++i) {
        const double box = lineBox(texts_[i], scale_);
        const int hint = texts_[i]->sizeHint().height();
        placeMetaLine(hosts_[i], texts_[i], width(), width(), int(std::floor(y + (box - hint) / 2)));
        y += box;
    }
}

void CartoucheLines::resizeEvent(QResizeEvent*) {
    place();
}

void CartoucheLines::showEvent(QShowEvent*) {
    // Moved into another look (the cream cartouches of the opening picture): its ink.
    if (frameTokensAt(this).ink != ink_) rebuild();
}

void CartoucheLines::paintEvent(QPaintEvent*) {
    // A theme installed above changes the ink without telling the block.
    if (frameTokensAt(this).ink != ink_)
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// ----- CoverBody ------------------------------------------------------------------------------

namespace {

QFont coverFace(QLatin1String family, double size, bool bold) {
    QFont font;
    font.setFamilies(resolveFontFamilies({QString(family)}));
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

constexpr double kTitleLine = 1.4;
constexpr double kScriptSize = 18;
constexpr double kEditionSize = 12;
constexpr int kWrap = Qt::AlignHCenter | Qt::TextWordWrap;

}  // namespace

CoverBody::CoverBody(MushafEdition edition, QWidget* parent) : QWidget(parent), edition_(edition) {
    setAccessibleRole(this, QAccessible::Heading);
    setEdition(edition);
}

void CoverBody::setEdition(MushafEdition edition) {
    edition_ = edition;
    if (edition_ == MushafEdition::shamarly) {
        buildShamarly();
        return;
    }
    if (shamarly_) {
        shamarly_->hide();
        shamarly_->deleteLater();
    }
    shamarly_ = nullptr;
    setAccessibleName(lines().join(QStringLiteral(". ")));
    update();
}

QStringList CoverBody::lines() const {
    if (edition_ == MushafEdition::shamarly) return {};
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    return {l10n.pick(first_pages_texts::title), l10n.pick(first_pages_texts::script), editionTitle(l10n, edition_)};
}

double CoverBody::titleSize() const {
    if (edition_ == MushafEdition::shamarly) return 0;
    const QFont face = coverFace(fontfamily::vorelRuqaa, kTitleSize, true);
    const QString title = lines().value(0);
    const QFontMetricsF metrics(face);
    // The calligraphic face's swashes may reach past the advance: the wider of the two fits.
    const double natural = std::max(metrics.horizontalAdvance(title), metrics.tightBoundingRect(title).width());
    if (natural <= width() || natural <= 0) return kTitleSize;
    // Whole pixels, rounded down, so the face drawn is never wider than the page.
    return std::floor(kTitleSize * std::max(0.0, double(width())) / natural);
}

QString CoverBody::coloursKey() const {
    const ModeTokens tokens = frameTokensAt(this);
    return QStringLiteral("%1|%2|%3").arg(tokens.ink.rgba()).arg(tokens.muted.rgba()).arg(tokens.marker.rgba());
}

void CoverBody::buildShamarly() {
    const ModeTokens tokens = frameTokensAt(this);
    builtFor_ = coloursKey();
    if (shamarly_) {
        shamarly_->hide();
        shamarly_->deleteLater();
    }
    // The edition's sources credit no calligrapher: the cover names none.
    shamarly_ = new ShamarlyCover(tokens.ink, tokens.muted, tokens.marker, std::nullopt, this);
    shamarly_->setGeometry(rect());
    shamarly_->show();
    setAccessibleName(shamarly_->accessibleName());
}

void CoverBody::resizeEvent(QResizeEvent*) {
    if (shamarly_) shamarly_->setGeometry(rect());
}

void CoverBody::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange && edition_ != MushafEdition::shamarly)
        setAccessibleName(lines().join(QStringLiteral(". ")));
    QWidget::changeEvent(e);
}

void CoverBody::paintEvent(QPaintEvent*) {
    if (edition_ == MushafEdition::shamarly) {
        // The Shamarly cover holds its colours: a new mode gives a new one.
        if (coloursKey() != builtFor_)
            QMetaObject::invokeMethod(
                this, [this] { buildShamarly(); }, Qt::QueuedConnection);
        return;
    }
    const ModeTokens tokens = frameTokensAt(this);
    const QStringList texts = lines();
    const QFont title = coverFace(fontfamily::vorelRuqaa, titleSize(), true);
    const QFont script = coverFace(fontfamily::kfgqpcAn, kScriptSize, false);
    const QFont edition = coverFace(fontfamily::kfgqpcAn, kEditionSize, false);
    const double titleHeight = kTitleLine * title.pixelSize();
    // The smaller lines wrap on a narrow page rather than run past its sides.
    const auto wrapped = [this](const QFont& font, const QString& text) {
        return QFontMetricsF(font).boundingRect(QRectF(0, 0, width(), 1e6), kWrap, text).height();
    };
    const double scriptHeight = wrapped(script, texts[1]);
    const double editionHeight = wrapped(edition, texts[2]);
    const double total = titleHeight + scriptHeight + 2 * kRuleGap + 1 + editionHeight;
    double y = (height() - total) / 2;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(languageDirection(this));
    const auto line = [&](const QString& text, const QFont& font, const QColor& colour, double lineHeight) {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRectF(0, y, width(), lineHeight), kWrap | Qt::AlignVCenter | Qt::TextDontClip, text);
        y += lineHeight;
    };
    line(texts[0], title, tokens.ink, titleHeight);
    line(texts[1], script, tokens.ink, scriptHeight);
    y += kRuleGap;
    p.fillRect(QRectF(std::round((width() - kRuleWidth) / 2), std::round(y), kRuleWidth, 1), tokens.marker);
    y += 1 + kRuleGap;
    line(texts[2], edition, tokens.muted, editionHeight);
}

}  // namespace norvex
