/*
 * Presents today's portion as a button: a hand-painted pill with an icon, two texts and sometimes
 * a chip, or, when compact, a text child with just a focus ring painted here. `refresh` copies the
 * latest value into the fields that sizing, painting and click handling read. Painting and clicks
 * both take the chip's place from `chipRect`, so the area drawn is the area that responds. A click
 * on the chip confirms the portion; a click elsewhere or an activation key opens the plan.
 */
#include "features/khatma/presentation/wird_indicator.h"

#include "core/async/follow_future.h"
#include "core/router/app_router.h"
#include "core/router/route_enums.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/data/reader_wird_provider.h"
#include "features/khatma/presentation/prompt_parts.h"
#include "features/khatma/presentation/reader_prompt_texts.h"
#include "features/khatma/services/khatma_service.h"
#include "features/mushaf/presentation/control_parts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <cmath>

namespace norvex {

// The sizes and fonts for one pass of sizing or painting. They are built on demand and not stored,
// so a change of font or text scale leaves nothing stale behind.
struct WirdIndicator::Metrics {
    int height;
    int icon;
    QFont portion;
    QFont status;
    QFont chip;
};

namespace {

int textWidth(const QFont& font, const QString& text) {
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

}  // namespace

// The text scale multiplies the font sizes alone: 14 at a scale of 1.5 becomes 21 px, while the
// icon stays at 18 and the height at 40, or 56 in elderly mode.
WirdIndicator::Metrics WirdIndicator::metrics() const {
    const bool elderly = elderlyAt(this);
    const double scale = textScaleOf(this);
    const auto fontOf = [this, scale](int px, QFont::Weight weight) {
        QFont f = font();
        f.setPixelSize(int(std::lround(px * scale)));
        f.setWeight(weight);
        return f;
    };
    return {elderly ? 56 : 40, 18, fontOf(elderly ? 17 : 14, QFont::DemiBold),
            fontOf(elderly ? 17 : 13, QFont::DemiBold), fontOf(elderly ? 14 : 11, QFont::Bold)};
}

WirdIndicator::WirdIndicator(ProviderContainer& container, bool compact, QWidget* parent)
    : QWidget(parent),
      container_(container),
      compact_(compact),
      value_(container, readerWirdProvider, this, [this] { refresh(); }) {
    setObjectName(compact ? QStringLiteral("wird-indicator-compact") : QStringLiteral("wird-indicator"));
    setAccessibleRole(this, QAccessible::Button);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    if (compact_) {
        // The surrounding text style, at most two lines, a gap of 4 around.
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 4, 4, 4);
        // `QFontInfo` gives a pixel size even for a font set in points, where `QFont::pixelSize`
        // returns -1.
        compactText_ = new PromptText(QFontInfo(font()).pixelSize(), QFont::Normal, this);
        compactText_->setMaxLines(2);
        row->addWidget(compactText_);
    }
    refresh();
}

void WirdIndicator::refresh() {
    // Two kinds of absence become one here: no value has arrived yet, or it arrived without a
    // portion. Either way the indicator hides, and `open` and `confirmPortion` do nothing.
    wird_ = value_.value() ? *value_.value() : std::nullopt;
    if (!wird_) {
        setVisible(false);
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool arabic = !l10n.isEnglish();
    done_ = wird_->done();
    // The chip needs the wide form, an unfinished portion and a plan counted by confirmation. When
    // this is false `chipRect` is empty, which takes the chip out of the painting, the text room
    // and the click test together.
    chip_ = !compact_ && !done_ && wird_->status.khatmah().counting == CountingMode::wirdConfirm;
    portion_ = norvex::portionText(wird_->read, wird_->total, arabic);
    status_ = l10n.pick(done_ ? reader_prompt_texts::wirdDone : reader_prompt_texts::continueKhatma);
    chipText_ = l10n.pick(reader_prompt_texts::confirmWird);
    if (compactText_) compactText_->setText(portion_);
    const QString label = wirdIndicatorLabel(wird_->read, wird_->total, arabic);
    // A language or direction change and each new value run through here, so the comparison keeps
    // a screen reader from announcing an unchanged label again.
    if (accessibleName() != label) {
        setAccessibleName(label);
        announceNameChange(this);
    }
    setVisible(true);
    updateGeometry();
    update();
}

QSize WirdIndicator::sizeHint() const {
    if (compact_) return QWidget::sizeHint();
    const Metrics m = metrics();
    const int gap = 8;
    // Fractional advances, rounded up: whole-pixel ones can fall short of the shaped text, which
    // then elides inside a pill sized for it.
    int width = 16 + m.icon + gap + textWidth(m.portion, portion_) + gap + textWidth(m.status, status_) + 16;
    // The chip is a 14 px icon, a gap of 4, its text and 10 of padding on either side. A text of
    // 60 px makes a chip of 98 and, with the gap before it, widens the pill by 106. `chipRect`
    // repeats this sum, so the two must change together.
    if (chip_) width += gap + 14 + 4 + textWidth(m.chip, chipText_) + 20;
    return {width, m.height};
}

QSize WirdIndicator::minimumSizeHint() const {
    if (compact_) return QWidget::minimumSizeHint();
    // Far narrower than the hint, so a layout may squeeze the pill; the texts are then elided. At
    // 120 px without a chip, 120 - 42 - 16 = 62 px remain for both.
    return {120, metrics().height};
}

// The two texts as the pill has room for them: the portion first, the state in what is left.
WirdIndicator::Shown WirdIndicator::shownTexts(const Metrics& m) const {
    const double lead = 16 + m.icon + 8;
    const QRect chip = chipRect();
    // Without a chip the rectangle is empty and the trailing side is the plain margin of 16. With
    // one, it is the chip, its margin of 12 and a gap of 8.
    const double trailing = chip.isEmpty() ? 16 : chip.width() + 12 + 8;
    // At the hinted width without a chip, this comes to exactly the two texts and the gap of 8
    // between them, so neither is cut. The lower bound of 0 covers a pill too narrow for its icon
    // and chip.
    const double room = std::max(0.0, width() - lead - trailing);
    const auto fit = [](const QFont& font, const QString& text, double width) {
        const QFontMetricsF metrics(font);
        return metrics.horizontalAdvance(text) <= width ? text : metrics.elidedText(text, Qt::ElideRight, width);
    };
    Shown out;
    out.portionWidth = std::min<double>(textWidth(m.portion, portion_), room);
    // With a room of 100 and a portion of 70, the state gets 100 - 70 - 8 = 22. If the portion
    // takes 95, nothing is left and the width is held at 0 instead of going negative.
    out.statusWidth = std::max(0.0, std::min<double>(textWidth(m.status, status_), room - out.portionWidth - 8));
    out.portion = fit(m.portion, portion_, out.portionWidth);
    out.status = fit(m.status, status_, out.statusWidth);
    return out;
}

QString WirdIndicator::shownPortionText() const {
    return compact_ ? portion_ : shownTexts(metrics()).portion;
}
QString WirdIndicator::shownStatusText() const {
    return compact_ ? QString() : shownTexts(metrics()).status;
}

// The chip sits 12 px from the trailing edge: at a widget width of 400, a chip of 98 starts at x =
// 290 left to right and at 12 right to left. With no chip the empty rectangle contains no point,
// so callers need no separate check before a hit test.
QRect WirdIndicator::chipRect() const {
    if (!chip_) return {};
    const Metrics m = metrics();
    const int w = 14 + 4 + textWidth(m.chip, chipText_) + 20;
    const int h = QFontMetrics(m.chip).height() + 10;
    const int x = layoutDirection() == Qt::RightToLeft ? 12 : width() - 12 - w;
    return {x, (height() - h) / 2, w, h};
}

void WirdIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PromptColours colours = promptColours(this);
    if (compact_) {
        if (hasFocus()) {
            p.setPen(QPen(colours.accent, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        }
        return;
    }
    const Metrics m = metrics();
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = pill.height() / 2;
    p.setPen(QPen(hasFocus() ? colours.accent : colours.border, hasFocus() ? 1.5 : 1));
    p.setBrush(colours.paper);
    p.drawRoundedRect(pill, radius, radius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Lays boxes out in the reading direction from the leading edge.
    double lead = 16;
    // Each call moves `lead` past the box and a gap of 8. After the icon it stands at 16 + 18 + 8
    // = 42, the same lead that `shownTexts` subtracts; if one changes, the other has to follow.
    // Right to left, the icon in a width of 400 starts at 400 - 16 - 18 = 366.
    const auto place = [&](double w) {
        const QRectF box(rtl ? width() - lead - w : lead, 0, w, height());
        lead += w + 8;
        return box;
    };
    const QRectF iconBox = place(m.icon);
    paintIcon(p, QRectF(iconBox.x(), (height() - m.icon) / 2.0, m.icon, m.icon),
              done_ ? QStringLiteral("check_circle") : QStringLiteral("menu_book"), colours.accent);

    const Shown shown = shownTexts(m);
    const QRectF portionBox = place(shown.portionWidth);
    const QRectF statusBox = place(shown.statusWidth);
    const QRect chip = chipRect();
    const int align = int(Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    p.setPen(colours.ink);
    p.setFont(m.portion);
    p.drawText(portionBox, align, shown.portion);
    p.setPen(done_ ? colours.accent : colours.muted);
    p.setFont(m.status);
    p.drawText(statusBox, align, shown.status);

    if (!chip.isEmpty()) {
        QColor fill = colours.accent;
        fill.setAlphaF(0.12);
        QColor edge = colours.accent;
        edge.setAlphaF(0.35);
        p.setPen(QPen(edge, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        const QRectF check(rtl ? chip.right() - 10 - 14 : chip.left() + 10, chip.center().y() - 7, 14, 14);
        paintIcon(p, check, QStringLiteral("check"), colours.accent);
        // What remains after padding, icon and gap is the measured text width, 98 - 38 = 60 in the
        // example above, so the chip's text is drawn without eliding.
        const QRectF text(rtl ? chip.left() + 10 : check.right() + 4, chip.top(), chip.width() - 14 - 4 - 20,
                          chip.height());
        p.setPen(colours.accent);
        p.setFont(m.chip);
        p.drawText(text, align, chipText_);
    }
}

void WirdIndicator::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the indicator cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The chip lies inside the pill, so it has to be tested first.
    if (chipRect().contains(event->position().toPoint()))
        confirmPortion();
    else
        open();
}

void WirdIndicator::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        open();
        return;
    }
    // The base class ignores the key, which lets it travel on to the parent.
    QWidget::keyPressEvent(event);
}

void WirdIndicator::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) refresh();
}

// The route is not built here: the plan's id goes into a link, the service resolves that link, and
// navigation waits for its future.
void WirdIndicator::open() {
    if (!wird_) return;
    QUrl link;
    link.setScheme(QStringLiteral("norvex"));
    link.setHost(QStringLiteral("khatmah"));
    // The leading slash is required, because a `QUrl` with a host and a path that does not begin
    // with one is invalid.
    link.setPath(u'/' + wird_->status.khatmah().uuid + QStringLiteral("/continue"));
    QFuture<std::optional<QString>> route;
    try {
        route = container_.read(khatmaServiceProvider)->routeForLink(link, EntryPoint::khatmahContinue);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("The plan could not be opened:") << e.what();
        return;
    }
    followFuture(
        route, this,
        [this](const std::optional<QString>& location) {
            // An empty answer means there is nowhere to go, and the reader stays on the current
            // page.
            if (location) container_.read(appRouterProvider)->go(*location);
        },
        [](const std::exception_ptr&) { qWarning().noquote() << QStringLiteral("The plan could not be opened"); });
}

// Success shows the snack bar but changes no field here. The state text, icon and chip follow when
// `readerWirdProvider` delivers a new value and `refresh` runs.
void WirdIndicator::confirmPortion() {
    if (!wird_) return;
    QFuture<void> done;
    try {
        done = container_.read(khatmaServiceProvider)->confirmWird(wird_->status.khatmah().uuid);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("The portion could not be confirmed:") << e.what();
        return;
    }
    followFuture(
        done, this, [this] { showWirdConfirmedSnack(this, 3000); },
        [](const std::exception_ptr&) {
            qWarning().noquote() << QStringLiteral("The portion could not be confirmed");
        });
}

}  // namespace norvex
