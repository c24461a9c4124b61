#include "core/ui/kit/meta_text.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/painters/ornament_paths.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace norvex {

const QRegularExpression& metaSeparatorPattern() {
    static const QRegularExpression re(QStringLiteral("\\s*[\u00B7\u2022\u2219\u22C5\u30FB]\\s*"));
    return re;
}

QString withDashSeparators(const QString& text) {
    QString out = text;
    return out.replace(metaSeparatorPattern(), QStringLiteral(" \u2013 "));
}

QString joinMetaSeparator(const QString& text) {
    const bool arabic = std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'\u0600' && c <= u'\u06FF'; });
    QString out = text;
    return out.replace(metaSeparatorPattern(), arabic ? QStringLiteral("\u060C ") : QStringLiteral(", "));
}

QStringList metaPieces(const QString& text) {
    return text.split(metaSeparatorPattern());
}

MetaText::MetaText(const QString& text, const QColor& colour, double fontSize, QWidget* parent)
    : QWidget(parent), text_(text), colour_(colour), size_(fontSize) {
    setAccessibleRole(this, QAccessible::StaticText);
    setAccessibleName(joinMetaSeparator(text));
}

QFont MetaText::font() const {
    const Theme& t = ThemeScope::of(this);
    TextStyle s = t.text.bodyMedium;
    if (size_ > 0) s.size = size_;
    return t.font(s);
}

QSize MetaText::sizeHint() const {
    const QFont f = font();
    const QFontMetricsF m(f);
    const double star = f.pixelSize() * (0.55 + 0.7);
    const QStringList pieces = metaPieces(text_);
    double w = 0;
    for (const QString& piece : pieces) w += m.horizontalAdvance(piece);
    w += star * double(pieces.size() - 1);
    return QSize(int(std::ceil(w)) + 2, int(std::ceil(m.height())));
}

void MetaText::paintEvent(QPaintEvent*) {
    const QFont f = font();
    const QFontMetricsF m(f);
    const double fs = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
    const QStringList pieces = metaPieces(text_);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(f);
    p.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    const double star = 0.55 * fs;
    const double gap = 0.35 * fs;
    const QColor gold = lookOf(this).goldText;
    double x = rtl ? width() : 0;
    const double baseline = (height() + m.ascent() - m.descent()) / 2;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            const double sx = rtl ? x - gap - star : x + gap;
            p.fillPath(starPath(QPointF(sx + star / 2, height() / 2.0), star / 2), gold);
            x = rtl ? x - star - 2 * gap : x + star + 2 * gap;
        }
        const double pw = m.horizontalAdvance(pieces[i]);
        p.setPen(colour_.isValid() ? colour_ : lookOf(this).muted);
        p.drawText(QPointF(rtl ? x - pw : x, baseline), pieces[i]);
        x = rtl ? x - pw : x + pw;
    }
}

}  // namespace norvex
