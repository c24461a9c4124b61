/*
 * Draws two kinds of choice button by hand, each with its name wrapped and centred under a
 * picture. Wrapping and line spacing come from two shared helpers; the muezzin button uses them
 * for its size hint as well as its painting, so the height it asks for matches the lines it draws.
 * Selection is read afresh on each paint and decides the ink, the font weight and the outline or
 * ring.
 */
#include "features/prayer/presentation/prayer_alert_sheet_choices.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/prayer/presentation/muezzin_avatar.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>

namespace norvex {

namespace {

using namespace Qt::Literals::StringLiterals;

// The ring lies outside the portrait, so together they take 56 + 2 * 3 = 62 of the 84 pixels
// across.
constexpr int kChoiceAvatar = 56;
constexpr int kChoiceRing = 3;
constexpr int kChoiceWidth = 84;
constexpr int kChoiceLabelLines = 4;

// The lines of `text` wrapped to `width`, at most `maxLines`, the last one elided when more
// would follow.
QStringList choiceLabelLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    // A single word wider than the button is broken inside the word instead of running past the
    // edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line's start and length are read, and before the next
        // line is created where this one ends.
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text, not just its own share, so
        // elidedText adds an ellipsis only when that rest is too wide. With maxLines 2, the first
        // pass adds a plain line and the second adds the rest and stops.
        if (lines.size() == maxLines - 1) {
            lines << QFontMetricsF(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// The step between the lines of a short label: the faces' own line height (tall in the Arabic
// faces) spreads a two-word name over two lines far apart.
double choiceLineHeight(const QFont& font) {
    // QFontInfo describes the font really in use, which may differ from the one asked for. At 12
    // pixels the cap is 16.8: a face 24 high steps by 16.8, one 15 high keeps its 15.
    const QFontInfo info(font);
    return std::min(QFontMetricsF(font).height(), info.pixelSize() * 1.4);
}

}  // namespace

QString alertSoundIcon(AlertSound sound) {
    switch (sound) {
        case AlertSound::silent:
            return u"notifications_none"_s;
        case AlertSound::tone:
            return u"music_note"_s;
        case AlertSound::adhan:
            // Leaves the switch for the mosque below, which also serves as the result for a value
            // outside the enum.
            break;
    }
    return u"mosque"_s;
}

SoundChoice::SoundChoice(AlertSound sound, const QString& name, bool selected, QWidget* parent)
    : PrayerButton(name, selected, parent), sound_(sound) {
    setMinimumSize(48, 64);
}

QSize SoundChoice::sizeHint() const {
    const Theme& t = ThemeScope::of(this);
    // Measured in the bold weight even when not selected, so selecting a sound does not change the
    // size asked for. The 16 added to the width covers the 12 that painting keeps free at the
    // sides; the height has room for two lines, 16 high giving 68.
    const QFontMetricsF metrics(t.font(t.text.labelMedium.withWeight(700)));
    return {std::max(48, int(metrics.horizontalAdvance(text())) + 16), std::max(64, int(metrics.height() * 2 + 36))};
}

void SoundChoice::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = selected() ? 2 : 1;
    // A pen is centred on its path, so the box moves in by half the border; otherwise the outer
    // half of the stroke would be clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(QPen(selected() ? look.accent : t.scheme.outline, border));
    p.setBrush(selected() ? withOpacity(look.accent, 0.10) : QColor(Qt::transparent));
    p.drawRoundedRect(box, 16, 16);
    paintStateTint(p, box, 16);
    const QColor ink = selected() ? look.accent : tokenInk(t);
    const QFont font = t.font(selected() ? t.text.labelMedium.withWeight(700) : t.text.labelMedium);
    const double lineHeight = choiceLineHeight(font);
    const QStringList lines = choiceLabelLines(text(), font, width() - 12, 2);
    // Icon, gap and lines are centred as one block: two lines of 16 make 58, so in a height of 68
    // the icon starts at 5 and the text at 31.
    const double total = 20 + 6 + lineHeight * lines.size();
    double top = (height() - total) / 2;
    paintIcon(p, QRectF((width() - 20) / 2.0, top, 20, 20), alertSoundIcon(sound_), ink);
    top += 26;
    for (const QString& line : lines) {
        drawKitText(p, QRectF(6, top, width() - 12, lineHeight), line, font, ink, isRtl(this), Qt::AlignCenter);
        top += lineHeight;
    }
}

MuezzinChoice::MuezzinChoice(const Muezzin& muezzin, const QString& label, bool selected, AdhanDownloads* downloads,
                             QWidget* parent)
    : PrayerButton(label, selected, parent) {
    setFixedWidth(kChoiceWidth);
    avatar_ = new MuezzinAvatar(muezzin, isArabic(parent), kChoiceAvatar, this, downloads);
    // The portrait covers part of the button; without this it would receive the presses meant for
    // the button beneath.
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    avatar_->setFixedSize(kChoiceAvatar, kChoiceAvatar);
    // Puts the portrait at 14, 7, which leaves the ring its 3 pixels above and a margin of 4.
    avatar_->move((kChoiceWidth - kChoiceAvatar) / 2, 4 + kChoiceRing);
}

QFont MuezzinChoice::labelFont() const {
    const Theme& t = ThemeScope::of(this);
    TextStyle style = t.text.labelSmall.withSize(12);
    // Bold text can wrap into more lines, so measuring and painting must both take the font from
    // here.
    if (selected()) style = style.withWeight(700);
    return t.font(style);
}

QRectF MuezzinChoice::labelBox() const {
    // The name starts at 4 + 56 + 6 + 4 = 70, below the ring's lower edge at 66.
    const double top = 4 + kChoiceAvatar + 2 * kChoiceRing + 4;
    return {2, top, double(kChoiceWidth - 4), height() - top};
}

QSize MuezzinChoice::sizeHint() const {
    const QFont font = labelFont();
    const qsizetype lines =
        std::max<qsizetype>(1, choiceLabelLines(text(), font, kChoiceWidth - 4, kChoiceLabelLines).size());
    // Only the top of the label box is used, since its height depends on the button's current
    // height. Three lines of 16 give 70 + 48 + 4 = 122.
    return {kChoiceWidth, int(labelBox().top() + choiceLineHeight(font) * double(lines) + 4)};
}

void MuezzinChoice::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintStateTint(p, QRectF(rect()).adjusted(1, 1, -1, -1), 12);
    if (selected()) {
        // Growing the portrait's box by 1.5 and drawing with a pen 3 wide makes the ring's inner
        // edge touch the portrait without covering it.
        const QRectF ring = QRectF(avatar_->geometry())
                                .adjusted(-kChoiceRing / 2.0, -kChoiceRing / 2.0, kChoiceRing / 2.0, kChoiceRing / 2.0);
        p.setPen(QPen(look.accent, kChoiceRing));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring);
    }
    const QFont font = labelFont();
    const QColor ink = selected() ? look.accent : tokenInk(t);
    const double lineHeight = choiceLineHeight(font);
    const QRectF box = labelBox();
    double top = box.top();
    for (const QString& line : choiceLabelLines(text(), font, box.width(), kChoiceLabelLines)) {
        drawKitText(p, QRectF(box.left(), top, box.width(), lineHeight), line, font, ink, isRtl(this), Qt::AlignCenter);
        top += lineHeight;
    }
}

}  // namespace norvex
