/*
 * Lays out the side panel of the wide session screen: the recording controls on top and a
 * scrolling list of verse rows below. The rows are made once, from the request's words in order,
 * and keep their verse id. After that, rebuild() takes a fresh report from the session and hands
 * each row its percent and whether it is the current verse; the row stores these and repaints
 * itself. The panel refers to the session without owning it, so the session has to be there
 * whenever rebuild() runs.
 */
#include "features/tasmee/presentation/session/session_side_panel.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/ui_look.h"
#include "features/tasmee/domain/last_tasmee.h"
#include "features/tasmee/presentation/tasmee_panel_text.h"
#include "features/tasmee/presentation/tasmee_sheet_frame.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"
#include "features/tasmee/presentation/tasmee_texts.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex::tasmee_session {

namespace {

// "Verse n", the verse's bar and its percent ("–" while it has none).
class VerseRow final : public QWidget {
public:
    // The verse id is the key that rebuild() looks up in the report, while the ayah is the number
    // shown to the reader.
    VerseRow(qint64 verseId, qint64 ayah, QWidget* parent) : QWidget(parent), verseId_(verseId), ayah_(ayah) {
        setObjectName(QStringLiteral("tasmee-verse-row-") + QString::number(verseId));
        setFixedHeight(44);
        setAccessibleRole(this, QAccessible::StaticText);
    }
    void set(std::optional<int> percent, bool current) {
        percent_ = percent;
        current_ = current;
        // The spoken name carries the percent, so it has to be renewed together with the painted
        // value.
        setAccessibleName(label() + QStringLiteral(", ") + percentText());
        update();
    }
    qint64 verseId() const { return verseId_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const ModeTokens tokens = tasmeeTokensAt(this);
        const bool rtl = isRtl(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = font();
        f.setPixelSize(int(std::lround(13 * textScaleOf(this))));
        f.setBold(current_);
        // The row is 44 high: the text line takes 4 to 22 and the bar 28 to 33, both inset by 8 at
        // the sides.
        const QRectF text(8, 4, width() - 16, 18);
        drawKitText(p, text, label(), f, current_ ? tokens.goldText : tokens.ink, rtl,
                    Qt::AlignVCenter | Qt::AlignLeading);
        f.setBold(false);
        drawKitText(p, text, percentText(), f, percent_ ? tokens.ink : tokens.muted, rtl,
                    Qt::AlignVCenter | Qt::AlignTrailing);
        const QRectF track(8, 28, width() - 16, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens.border);
        p.drawRoundedRect(track, 2.5, 2.5);
        // Without a percent, or at 0, the empty track is all that shows; the text above still
        // tells the two apart, as a dash or as zero percent.
        if (percent_ && *percent_ > 0) {
            // A track 300 wide at 45 percent is filled for 135; values above 100 are held to the
            // full track.
            const double w = track.width() * std::min(*percent_, 100) / 100.0;
            // 90 and up take the gold colour, 89 and below the one used for skipped words.
            p.setBrush(*percent_ > 89 ? tokens.goldText : TasmeeStateColors::ofTokens(tokens).skipped);
            // In a right-to-left layout the fill keeps its right end fixed and grows to the left.
            p.drawRoundedRect(rtl ? QRectF(track.right() - w, track.top(), w, track.height())
                                  : QRectF(track.left(), track.top(), w, track.height()),
                              2.5, 2.5);
        }
    }

private:
    QString label() const { return pickText(tasmee_texts::versePrefix, isArabic(this)) + formatCount(this, ayah_); }
    QString percentText() const { return percent_ ? formatPercent(this, *percent_) : QStringLiteral("–"); }

    qint64 verseId_;
    qint64 ayah_;
    std::optional<int> percent_;
    bool current_ = false;
};

}  // namespace

SidePanel::SidePanel(TasmeeSessionController& session, const PanelActions& actions, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(RecordingPanel::kPanelName);
    setFixedWidth(340);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    panel_ = new RecordingPanel(session, actions, true, this);
    panel_->setObjectName(QStringLiteral("tasmee-recording-panel"));
    v->addWidget(panel_);
    v->addWidget(tasmeeSectionLabel(pickText(tasmee_texts::versesLabel, isArabic(parent ? parent : this)), this));
    // Created without a parent because it becomes the content of the scroll area made below.
    auto* list = new QWidget;
    auto* lv = new QVBoxLayout(list);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    // A row starts whenever the verse id differs from the word before, so ids 8, 8, 8, 9 give two
    // rows. This relies on a verse's words standing together, and on no verse having the id -1.
    qint64 previous = -1;
    for (const ExpectedWord& w : session.request().words) {
        if (w.verseId == previous) continue;
        previous = w.verseId;
        auto* row = new VerseRow(w.verseId, w.ayah, list);
        rows_.append(row);
        lv->addWidget(row);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    lv->addStretch();
    v->addWidget(plainScrollArea(list, this), 1);
    // Fills the rows before the first paint; until then they hold no percent and no current mark.
    rebuild();
}

// The report is taken once and used for all rows, so they agree with each other.
void SidePanel::rebuild() {
    const TasmeeReport report = session_.report();
    const qint64 current = session_.currentVerse();
    for (QWidget* w : rows_) {
        // The cast holds because the constructor, which fills this list, puts nothing but VerseRow
        // widgets in it.
        auto* row = static_cast<VerseRow*>(w);
        std::optional<int> percent;
        // A verse missing from the report and a verse without an accuracy both leave the percent
        // empty, which the row shows as a dash and not as 0.
        if (const std::optional<VerseReport> verse = report.forVerse(row->verseId()))
            if (const std::optional<double> accuracy = verse->accuracy()) percent = wholePercent(*accuracy);
        row->set(percent, row->verseId() == current);
    }
}

void SidePanel::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    const ModeTokens tokens = tasmeeTokensAt(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool makhtuta = look.style == InterfaceStyle::makhtuta;
    const double width = makhtuta ? 1.4 : 1.0;
    p.setPen(QPen(makhtuta ? tokens.frame : tokens.border, width));
    p.setBrush(tokens.paper);
    // The outline is drawn centred on its path, so the rectangle is pulled in by half the pen: 0.7
    // for a pen of 1.4. Otherwise the outer half would be cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), look.radius, look.radius);
}

}  // namespace norvex::tasmee_session
