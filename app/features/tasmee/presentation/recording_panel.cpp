/*
 * Builds the panel's widgets once and refills them from the session on every rebuild. The
 * session's changed signal leads to RecordingPanel::rebuild, which shows either the microphone
 * notice or the normal content, and for the latter passes the session to the build methods of the
 * status row and the controls and reconfigures the bars. Presses travel the other way, through the
 * action functions: the row and the controls refer to the panel's own set, while the microphone
 * notice copies the two it needs. Colours, texts and button states are worked out from the
 * session's phase at each build, so little state is kept here beyond which banner is up.
 */
#include "features/tasmee/presentation/recording_panel.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/ui_look.h"
#include "features/tasmee/domain/last_tasmee.h"
#include "features/tasmee/presentation/spectrum_bars.h"
#include "features/tasmee/presentation/tasmee_panel_text.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"
#include "features/tasmee/presentation/tasmee_texts.h"
#include "features/tasmee/presentation/tasmee_widgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvex {

namespace {

// A small painted mark: the status dot, or an icon with an optional tooltip.
class TasmeePanelMark final : public QWidget {
public:
    TasmeePanelMark(int size, QWidget* parent) : QWidget(parent) { setFixedSize(size, size); }
    // Leaving out the icon name turns the mark into a filled dot; with a name, the icon is painted
    // in the colour.
    void set(QColor colour, QString icon = {}) {
        colour_ = std::move(colour);
        icon_ = std::move(icon);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (icon_.isEmpty()) {
            p.setPen(Qt::NoPen);
            p.setBrush(colour_);
            // Inset by one pixel so that the smoothed edge is not cut off at the widget's border:
            // a mark of 10 draws a dot 8 wide.
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        } else {
            paintIcon(p, QRectF(rect()), icon_, colour_);
        }
    }

private:
    QColor colour_;
    QString icon_;
};

// The size is in unscaled pixels and is multiplied by the text scale at the parent, once, when the
// label is made.
QLabel* panelLabel(QWidget* parent, double px, int weight = QFont::Normal) {
    auto* label = new QLabel(parent);
    QFont f = label->font();
    // Rounded to whole pixels, as a font needs: 14 at a scale of 1.3 is 18.2 and becomes 18. The
    // floor of 1 is there because Qt rejects a pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(px * textScaleOf(parent)))));
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    widget->setPalette(pal);
}

// Changes the accessible name of a live region and tells assistive technology.
void announce(QWidget* widget, const QString& name) {
    // Builds run on every notification, so without this check the same text would be announced
    // again and again. The name is set before the announcement, so that whoever reacts to it reads
    // the new one.
    if (widget->accessibleName() == name) return;
    widget->setAccessibleName(name);
    announceNameChange(widget);
}

}  // namespace

namespace tasmee_panel {

// --- Status row ---

StatusRow::StatusRow(const PanelActions& actions, QWidget* parent) : QWidget(parent), actions_(actions) {
    // The column holds the status line; a banner is later inserted above it, and one of the two is
    // shown at a time.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    line_ = new QWidget(this);
    auto* row = new QHBoxLayout(line_);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(8);
    auto* dot = new TasmeePanelMark(10, line_);
    // The dot and the timer icon are not kept in members; build() finds them by these object
    // names, so a name must be changed in both places.
    dot->setObjectName(QStringLiteral("tasmee-status-dot"));
    row->addWidget(dot, 0, Qt::AlignVCenter);
    status_ = panelLabel(line_, 14, QFont::Medium);
    status_->setWordWrap(true);
    // At most two lines of the label's own font; the font must already be set, since the height is
    // measured from it.
    status_->setMaximumHeight(status_->fontMetrics().lineSpacing() * 2);
    setAccessibleRole(status_, QAccessible::StaticText);
    row->addWidget(status_, 1);
    auto* error = new TasmeePanelMark(18, line_);
    error_ = error;
    row->addWidget(error_, 0, Qt::AlignVCenter);
    auto* timer = new TasmeePanelMark(16, line_);
    timer->setObjectName(QStringLiteral("tasmee-timer-icon"));
    setAccessibleHidden(timer);
    row->addWidget(timer, 0, Qt::AlignVCenter);
    time_ = panelLabel(line_, 13);
    // Keeps the time running left to right when the rest of the row is mirrored for Arabic.
    time_->setLayoutDirection(Qt::LeftToRight);
    time_->setAccessibleName(QString());
    row->addWidget(time_, 0, Qt::AlignVCenter);
    layout->addWidget(line_);
}

void StatusRow::showBanner(bool correction, const QColor& colour, const QString& icon, const QString& text) {
    // A correction banner has a skip button and a verse banner has none, which is settled when the
    // banner is made. So a change of kind needs a new banner, while the same kind only gets new
    // content below.
    if (banner_ && bannerIsCorrection_ != correction) {
        delete banner_;
        banner_ = nullptr;
    }
    if (!banner_) {
        banner_ = correction ? new TasmeeBanner(
                                   colour, icon, text, pickText(tasmee_texts::skipIt, isArabic(this)),
                                   [this] {
                                       // Looked up at the moment of the press; the button is
                                       // present even when no skip action was given, and then does
                                       // nothing.
                                       if (actions_.onSkip) actions_.onSkip();
                                   },
                                   this)
                             : new TasmeeBanner(colour, icon, text, std::nullopt, {}, this);
        bannerIsCorrection_ = correction;
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, banner_);
    } else {
        banner_->setContent(colour, icon, text);
    }
    banner_->show();
    line_->hide();
}

// The order of the checks is the priority: a pending correction hides a verse result, and either
// one hides the status line.
void StatusRow::build(const TasmeeSessionController& session) {
    const bool arabic = isArabic(this);
    const TasmeeStateColors colours = TasmeeStateColors::of(this);
    const ModeTokens tokens = tasmeeTokensAt(this);
    if (session.awaitingCorrection()) {
        return showBanner(true, colours.mistake, QStringLiteral("replay"), pickText(tasmee_texts::rereadWord, arabic));
    }
    // Once the session is finished, the last verse's result no longer holds the row, and the
    // status line shows the phase instead.
    if (session.verseResult() && session.phase() != TasmeePhase::finished) {
        const VerseReport& verse = *session.verseResult();
        const bool good = goodVerse(verse);
        return showBanner(false, good ? colours.corrected : colours.skipped,
                          good ? QStringLiteral("check_circle") : QStringLiteral("error"),
                          verseResultText(verse, arabic));
    }
    // Hidden but kept, so that the next banner of the same kind can reuse it.
    if (banner_) banner_->hide();
    line_->show();
    const bool listening = session.phase() == TasmeePhase::listening;
    // The mark class has no Q_OBJECT, so it cannot be searched for by its own type; it is found as
    // a QWidget by name and cast back.
    static_cast<TasmeePanelMark*>(line_->findChild<QWidget*>(QStringLiteral("tasmee-status-dot")))
        ->set(listening ? colours.mistake : tokens.muted);
    const QString text = phaseText(phaseInputOf(session), arabic);
    status_->setText(text);
    setTextColour(status_, tokens.ink);
    // Compared with the name last announced, not with what was last visible: if the text is the
    // same after a banner as before it, nothing is announced.
    announce(status_, text);
    auto* error = static_cast<TasmeePanelMark*>(error_);
    error->set(colours.mistake, QStringLiteral("error"));
    // Without an error the icon goes away, and its tooltip and accessible name are emptied, so
    // that no old message stays behind.
    error->setVisible(session.errorText().has_value());
    error->setToolTip(session.errorText().value_or(QString()));
    error->setAccessibleName(session.errorText().value_or(QString()));
    static_cast<TasmeePanelMark*>(line_->findChild<QWidget*>(QStringLiteral("tasmee-timer-icon")))
        ->set(tokens.muted, QStringLiteral("timer"));
    time_->setText(elapsedText(session.elapsed(), arabic));
    setTextColour(time_, tokens.muted);
    // The name says what the number is and the description carries the value. The time does not go
    // through announce(), unlike the status.
    time_->setAccessibleName(pickText(tasmee_texts::time, arabic));
    time_->setAccessibleDescription(time_->text());
}

void StatusRow::paintEvent(QPaintEvent*) {}

// --- Controls ---

Controls::Controls(const PanelActions& actions, bool inSidePanel, bool large, QWidget* parent)
    : QWidget(parent), actions_(actions) {
    // The large sizes count only outside the side panel: with large set, the main button is 72 in
    // the bottom bar but 62 in the side panel.
    const bool big = large && !inSidePanel;
    // The ring at the start, the main button in the middle, hint and end at the end side: the
    // two sides share the width evenly so that the main button stays centred.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setHorizontalSpacing(8);
    ring_ = new VerseRing(1, std::nullopt, false, big ? 54 : 46, this);
    grid->addWidget(ring_, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
    main_ = new TasmeeRoundButton(QStringLiteral("mic"), QString(), true, big ? 72 : 62, this);
    main_->setObjectName(QStringLiteral("tasmee-main"));
    grid->addWidget(main_, 0, 1, Qt::AlignCenter);
    // Hint and end share one grid cell, so hiding the hint leaves the end button at the outer edge
    // and the main button where it was.
    auto* end = new QWidget(this);
    auto* endRow = new QHBoxLayout(end);
    endRow->setContentsMargins(0, 0, 0, 0);
    endRow->setSpacing(6);
    hint_ = new TasmeeRoundButton(QStringLiteral("lightbulb"), QString(), false, big ? 56 : 46, end);
    hint_->setObjectName(QStringLiteral("tasmee-hint"));
    end_ = new TasmeeRoundButton(QStringLiteral("stop"), QString(), false, big ? 56 : 46, end);
    end_->setObjectName(QStringLiteral("tasmee-end"));
    endRow->addWidget(hint_);
    endRow->addWidget(end_);
    grid->addWidget(end, 0, 2, Qt::AlignTrailing | Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

void Controls::build(const TasmeeSessionController& session) {
    const bool arabic = isArabic(this);
    const TasmeePhase phase = session.phase();
    const bool finished = phase == TasmeePhase::finished;
    const TasmeeReport report = session.report();
    // The whole recitation's accuracy once finished, before that the current verse's. It stays
    // empty when the report has no such verse or no accuracy for it yet, which is not the same as
    // 0 percent.
    std::optional<int> percent;
    if (finished) {
        if (const std::optional<double> a = report.accuracy()) percent = wholePercent(*a);
    } else if (const std::optional<VerseReport> verse = report.forVerse(session.currentVerse())) {
        if (const std::optional<double> a = verse->accuracy()) percent = wholePercent(*a);
    }
    const std::optional<ExpectedWord> word = session.currentWord();
    // With no current word the ring falls back to verse 1.
    ring_->setValues(word ? word->ayah : 1, percent, finished);

    const ButtonFace face = tasmee_panel::mainButton(phase, session.request().mode);
    main_->setFace(face.icon, pickText(face.label, arabic));
    const bool mainOn = phase != TasmeePhase::loading && phase != TasmeePhase::finishing;
    // An empty function takes the press away, here while loading or finishing; the hint and end
    // buttons below are switched off in the same manner.
    main_->setOnPressed(mainOn ? actions_.onMain : std::function<void()>());

    // Two separate rules: the hint is hidden when hints are off or the session is finished, and is
    // visible but inactive when there is no word to hint at or the model is still needed.
    hint_->setVisible(bool(actions_.onHint) && !finished);
    hint_->setFace(QStringLiteral("lightbulb"), pickText(tasmee_texts::hint, arabic));
    const bool hintOn = session.hintCandidate().has_value() && phase != TasmeePhase::needsModel;
    hint_->setOnPressed(hintOn ? actions_.onHint : std::function<void()>());

    end_->setFace(finished ? QStringLiteral("close") : QStringLiteral("stop"),
                  pickText(finished ? tasmee_texts::close : tasmee_texts::finish, arabic));
    // The same action serves both faces, so whoever supplies onEnd gets it for stopping a running
    // session and for closing a finished one.
    end_->setOnPressed(phase != TasmeePhase::finishing ? actions_.onEnd : std::function<void()>());
}

// --- Microphone refused ---

MicDenied::MicDenied(const PanelActions& actions, bool large, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tasmee-mic-denied"));
    const bool arabic = isArabic(parent ? parent : this);
    const ModeTokens tokens = tasmeeTokensAt(parent ? parent : this);
    auto* layout = new QVBoxLayout(this);
    // The top margin leaves room for the painted icon circle, which is no child widget: it spans
    // 12 to 68, and 76 leaves a gap of 8 above the title. Change it together with iconBox().
    layout->setContentsMargins(12, 76, 12, 8);
    layout->setSpacing(6);
    auto* title = panelLabel(this, 16, QFont::DemiBold);
    title->setText(pickText(tasmee_texts::micOffTitle, arabic));
    title->setAlignment(Qt::AlignHCenter);
    setTextColour(title, tokens.ink);
    layout->addWidget(title);
    auto* body = panelLabel(this, 13);
    body->setText(pickText(tasmee_texts::micOffText, arabic));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignHCenter);
    setTextColour(body, tokens.muted);
    layout->addWidget(body);
    auto* settings = new KitButton(ButtonKind::filled, pickText(tasmee_texts::openSettings, arabic), this);
    settings->setObjectName(QStringLiteral("tasmee-open-settings"));
    settings->setIconName(QStringLiteral("settings"));
    if (large) settings->setMinimumHeight(56);
    // The action is copied into the connection, so the button does not depend on the caller's
    // PanelActions staying alive.
    connect(settings, &QAbstractButton::clicked, this, [onOpen = actions.onOpenSettings] {
        if (onOpen) onOpen();
    });
    settings->setEnabled(bool(actions.onOpenSettings));
    layout->addWidget(settings);
    auto* touch = new KitButton(ButtonKind::text, pickText(tasmee_texts::touchTest, arabic), this);
    touch->setObjectName(QStringLiteral("tasmee-touch-test"));
    connect(touch, &QAbstractButton::clicked, this, [onTouch = actions.onTouchTest] {
        if (onTouch) onTouch();
    });
    touch->setEnabled(bool(actions.onTouchTest));
    layout->addWidget(touch, 0, Qt::AlignHCenter);
}

QRectF MicDenied::iconBox() const {
    // Centred across the width: at a width of 400 the circle runs from 172 to 228.
    return QRectF(width() / 2.0 - 28, 12, 56, 56);
}

void MicDenied::paintEvent(QPaintEvent*) {
    const QColor mistake = TasmeeStateColors::of(this).mistake;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(mistake, 0.12));
    p.drawEllipse(iconBox());
    // Fourteen off each side of the 56 circle leaves a 28 icon in its middle.
    paintIcon(p, iconBox().adjusted(14, 14, -14, -14), QStringLiteral("mic_off"), mistake);
}

}  // namespace tasmee_panel

// --- Panel ---

RecordingPanel::RecordingPanel(TasmeeSessionController& session, PanelActions actions, bool inSidePanel,
                               QWidget* parent)
    : QWidget(parent), session_(&session), actions_(std::move(actions)), inSidePanel_(inSidePanel) {
    // Only the bottom bar carries the name; a search for kPanelName does not find a side panel.
    if (!inSidePanel_) setObjectName(kPanelName);
    auto* outer = new QVBoxLayout(this);
    // Below the bar's shadow and rounded top; the system's bottom inset is the screen's.
    outer->setContentsMargins(inSidePanel_ ? QMargins(0, 2, 0, 2) : QMargins(12, 18, 12, 8));
    content_ = new QWidget(this);
    outer->addWidget(content_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const bool large = lookOf(this).elderly;
    // The row and the controls keep a reference to what they are given, so it must be the member
    // actions_: the constructor's parameter has already been moved from and ends with the call.
    status_ = new tasmee_panel::StatusRow(actions_, content_);
    bars_ = new SpectrumBars(&session.spectrum(), stripHeight(), false, content_);
    controls_ = new tasmee_panel::Controls(actions_, inSidePanel_, large, content_);
    column->addWidget(status_);
    column->addWidget(bars_);
    column->addWidget(controls_);
    // Only the shown one counts in the panel's size.
    micDenied_ = new tasmee_panel::MicDenied(actions_, large, this);
    micDenied_->hide();
    outer->addWidget(micDenied_);
    connect(&session, &TasmeeSessionController::changed, this, &RecordingPanel::rebuild);
    // Fills the panel at once, without waiting for the first notification.
    rebuild();
}

// Asked again on each rebuild, so the bars take up a changed look then; in the side panel the
// height does not depend on the look.
int RecordingPanel::stripHeight() const {
    if (inSidePanel_) return 56;
    return lookOf(this).elderly ? 44 : 36;
}

void RecordingPanel::rebuild() {
    // The pointer turns null when the session is destroyed. A rebuild can still arrive then, from
    // a language change or the screen, and so can one for a disposed session.
    if (!session_ || session_->disposed()) return;
    const bool denied = session_->phase() == TasmeePhase::micDenied;
    content_->setVisible(!denied);
    micDenied_->setVisible(denied);
    // The hidden content is left as it was; the first rebuild after the refusal ends refreshes it.
    if (denied) return;
    status_->build(*session_);
    bars_->configure(&session_->spectrum(), stripHeight(), session_->phase() == TasmeePhase::listening);
    controls_->build(*session_);
}

void RecordingPanel::changeEvent(QEvent* event) {
    // The texts are chosen during the build, so a new language or direction shows only after
    // another one.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) rebuild();
    QWidget::changeEvent(event);
}

void RecordingPanel::paintEvent(QPaintEvent*) {
    const ModeTokens tokens = tasmeeTokensAt(this);
    if (inSidePanel_) {
        // No frame: the side panel's surface, which the bars' canvas matches.
        QPainter(this).fillRect(rect(), tokens.paper);
        return;
    }
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr double kShadow = 6;
    constexpr double kRadius = 18;
    for (int i = 0; i < int(kShadow); ++i) {
        p.setPen(QPen(withOpacity(QColor(Qt::black), 0.035 * (kShadow - i) / kShadow), 1));
        // The half pixel puts each line in the middle of a pixel row, which keeps it sharp, and
        // the ends stop short of the rounded corners.
        p.drawLine(QPointF(kRadius, i + 0.5), QPointF(width() - kRadius, i + 0.5));
    }
    // The bar gives up its top 6 pixels to the shadow: at a height of 200 it spans 6 to 200.
    const QRectF bar(0, kShadow, width(), height() - kShadow);
    QPainterPath path;
    path.moveTo(bar.left(), bar.bottom());
    path.lineTo(bar.left(), bar.top() + kRadius);
    // The square corner serves as the curve's control point, which rounds it; the bottom corners
    // stay square.
    path.quadTo(bar.topLeft(), QPointF(bar.left() + kRadius, bar.top()));
    path.lineTo(bar.right() - kRadius, bar.top());
    path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + kRadius));
    path.lineTo(bar.bottomRight());
    path.closeSubpath();
    p.fillPath(path, tokens.paper);
    // A second, open path, so that the outline follows only the top edge and its corners and not
    // the sides or the bottom.
    QPainterPath top;
    top.moveTo(bar.left(), bar.top() + kRadius);
    top.quadTo(bar.topLeft(), QPointF(bar.left() + kRadius, bar.top()));
    top.lineTo(bar.right() - kRadius, bar.top());
    top.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + kRadius));
    p.setPen(QPen(look.style == InterfaceStyle::handasi ? tokens.border : look.gold, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(top);
}

}  // namespace norvex
