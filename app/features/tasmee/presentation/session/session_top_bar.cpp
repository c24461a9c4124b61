/*
 * Builds the session's header row and the thin progress strip beneath it. Clicks on the two
 * buttons are passed on to callbacks given at construction, so the bar knows nothing of routes or
 * sheets. Progress flows the other way: the screen sets a fraction on the bar, which stores it,
 * updates the text for screen readers and asks the strip to repaint. The strip keeps no number of
 * its own and reads the bar's value while painting.
 */
#include "features/tasmee/presentation/session/session_top_bar.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/tasmee/domain/last_tasmee.h"
#include "features/tasmee/presentation/tasmee_sheet_parts.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"
#include "features/tasmee/presentation/tasmee_texts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex::tasmee_session {

namespace {

// Holds a plain pointer to the bar that is also its parent, so the bar is there for as long as the
// strip can be painted.
class ProgressStrip final : public QWidget {
public:
    ProgressStrip(const TopBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
        setFixedHeight(3);
        setAccessibleRole(this, QAccessible::ProgressBar);
        setAccessibleName(pickText(tasmee_texts::rangeRecited, isArabic(parent)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const UiLook look = lookOf(this);
        const ModeTokens tokens = tasmeeTokensAt(this);
        QPainter p(this);
        p.fillRect(rect(), tokens.border);
        // The stored fraction is not limited, so it is clamped here: 0.25 on a strip 800 wide
        // fills 200, and 1.2 fills 800.
        const double w = width() * std::clamp(bar_->progress(), 0.0, 1.0);
        const QColor fill = look.style == InterfaceStyle::handasi ? look.control : tokens.frame;
        // The filled part begins at the reading side; in a right-to-left layout those 200 of 800
        // start at x = 600.
        const QRectF r = isRtl(this) ? QRectF(width() - w, 0, w, height()) : QRectF(0, 0, w, height());
        p.fillRect(r, fill);
    }

private:
    const TopBar* bar_;
};

}  // namespace

TopBar::TopBar(const QString& title, const QString& subtitle, std::function<void()> onClose,
               std::function<void()> onHelp, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tasmee-top-bar"));
    const bool arabic = isArabic(parent ? parent : this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(8);
    close_ = new KitIconButton(QStringLiteral("close"), pickText(tasmee_texts::close, arabic), this);
    close_->setObjectName(QStringLiteral("tasmee-close"));
    // An empty std::function throws when it is called, so a bar made without a callback has to be
    // checked for here.
    connect(close_, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
    row->addWidget(close_, 0, Qt::AlignVCenter);
    auto* texts = new QWidget(this);
    auto* tv = new QVBoxLayout(texts);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(1);
    // The style is given as a function of the theme, not as a fixed value; it reads look and
    // language from the text block at the time it is called.
    auto* titleLabel = tasmeeTextLabel(title, texts, [texts](const Theme&) {
        const UiLook look = lookOf(texts);
        return lookTitleStyle(look, isArabic(texts), look.style == InterfaceStyle::handasi ? 18.0 : 22.0);
    });
    // Limits a long title to the height of two lines plus 12, measured with the font the label has
    // at this moment.
    titleLabel->setMaximumHeight(titleLabel->fontMetrics().lineSpacing() * 2 + 12);
    title_ = titleLabel;
    tv->addWidget(title_);
    subtitle_ = tasmeeTextLabel(subtitle, texts,
                                [texts](const Theme& t) { return t.text.bodySmall.withColour(lookOf(texts).muted); });
    tv->addWidget(subtitle_);
    // Title and subtitle are announced together, as a header.
    setAccessibleRole(texts, QAccessible::Heading);
    // Built from the constructor's arguments, so the spoken header is one phrase even though the
    // texts sit in two labels.
    texts->setAccessibleName(title + QStringLiteral(", ") + subtitle);
    row->addWidget(texts, 1);
    help_ = new KitIconButton(QStringLiteral("help_outline"), pickText(tasmee_texts::help, arabic), this);
    help_->setObjectName(QStringLiteral("tasmee-help"));
    connect(help_, &QAbstractButton::clicked, this, [onHelp = std::move(onHelp)] {
        if (onHelp) onHelp();
    });
    row->addWidget(help_, 0, Qt::AlignVCenter);
    v->addLayout(row);
    // The first argument is the source of the progress, the second the parent; here they are the
    // same widget.
    bar_ = new ProgressStrip(this, this);
    bar_->setObjectName(QStringLiteral("tasmee-progress"));
    v->addWidget(bar_);
}

void TopBar::setProgress(double fraction) {
    // Session changes often leave the fraction as it was; stopping here saves a repaint and a new
    // description.
    if (fraction == progress_) return;
    // Stored as given, so progress() returns the raw value; the clamping is done where it is
    // spoken or painted.
    progress_ = fraction;
    bar_->setAccessibleDescription(QString::number(wholePercent(std::clamp(fraction, 0.0, 1.0))) + QLatin1Char('%'));
    // The strip has to be told to repaint, since it looks at the stored value during painting and
    // not before.
    bar_->update();
}

QString TopBar::title() const {
    return title_->text();
}

QString TopBar::subtitle() const {
    return subtitle_->text();
}

void TopBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), lookOf(this).bg);
}

}  // namespace norvex::tasmee_session
