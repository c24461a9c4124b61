/*
 * Builds the result sheet of a recitation check from one set of inputs: the accuracy, the counts
 * by kind, the verses to review and the closing buttons. The constructor does all the work once,
 * collecting the sections in a list that it hands to a sheet frame; sections without content are
 * left out or replaced by a short message. The small helpers above it turn the report into text,
 * and the private widgets paint the ring, chips and rows. The sheet decides nothing itself: taps
 * on a verse or a button are passed to the callbacks in the inputs.
 */
#include "features/tasmee/presentation/summary_sheet.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/tasmee/domain/last_tasmee.h"
#include "features/tasmee/presentation/tasmee_panel_text.h"
#include "features/tasmee/presentation/tasmee_sheet_frame.h"
#include "features/tasmee/presentation/tasmee_sheet_parts.h"
#include "features/tasmee/presentation/tasmee_state_colors.h"
#include "features/tasmee/presentation/tasmee_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

namespace tasmee_summary {

// An absent accuracy stays absent instead of becoming 0, so the ring can show a dash rather than a
// failed result.
std::optional<int> percentOf(const TasmeeReport& report) {
    const std::optional<double> accuracy = report.accuracy();
    if (!accuracy) return std::nullopt;
    return wholePercent(*accuracy);
}

// Joins the first four words of the verse, in list order. A verse of nine words gives four, one of
// two gives both, and a verse with no words in the list gives an empty string.
QString preview(const QList<ExpectedWord>& words, qint64 verseId) {
    QStringList texts;
    for (const ExpectedWord& w : words)
        if (w.verseId == verseId && texts.size() < 4) texts.append(w.text);
    return texts.join(QLatin1Char(' '));
}

// Part seconds are dropped and minutes are not carried into hours: 125,900 ms gives 2 and 5, and
// 3,700 s gives 61 and 40. The word count is passed both as a number and as formatted text.
QString metaLine(const QWidget* context, std::chrono::milliseconds elapsed, qint64 words) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    return l10n.durationAndWords(formatCount(context, seconds / 60), formatCount(context, seconds % 60), words,
                                 formatCount(context, words));
}

// An empty result tells the constructor to leave the line out altogether.
QString unsureLine(const QWidget* context, qint64 count) {
    if (count <= 0) return {};
    return AppLocalizations::of(*context).unsureWords(count, formatCount(context, count));
}

}  // namespace tasmee_summary

namespace {

// Shared by the ring's drawing, its accessible description and ringText, so that all three treat a
// missing accuracy alike.
QString percentText(const QWidget* context, std::optional<int> percent) {
    return percent ? formatPercent(context, *percent) : QStringLiteral("–");
}

// The ring, 84 across with a stroke of 7, filled to the percent, the percent and "accuracy"
// inside; one element for assistive technology.
class AccuracyRing final : public QWidget {
public:
    AccuracyRing(std::optional<int> percent, QWidget* parent) : QWidget(parent), percent_(percent) {
        setFixedSize(84, 84);
        setAccessibleRole(this, QAccessible::ProgressBar);
        setAccessibleName(pickText(tasmee_texts::accuracy, isArabic(parent)));
        setAccessibleDescription(percentText(parent, percent));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const UiLook look = lookOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset is half the stroke of 7, so the outer edge of the line just touches the
        // widget's bounds and is not clipped.
        const QRectF ring = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
        p.setPen(QPen(look.border, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(ring);
        // Without an accuracy, or at 0, only the plain track is drawn, since a round-capped arc
        // should not hint at progress.
        if (percent_ && *percent_ > 0) {
            p.setPen(QPen(look.goldText, 7, Qt::SolidLine, Qt::RoundCap));
            // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. The
            // arc therefore starts at 90 * 16, the top, and a negative span runs clockwise: 75
            // percent gives -(270 * 16) = -4320. The cap at 100 keeps it to one full turn.
            p.drawArc(ring, 90 * 16, -int(std::lround(std::min(*percent_, 100) / 100.0 * 360 * 16)));
        }
        QFont big = font();
        big.setPixelSize(20);
        big.setBold(true);
        const bool rtl = isRtl(this);
        drawKitText(p, QRectF(0, 18, width(), 28), percentText(this, percent_), big, look.ink, rtl, Qt::AlignCenter);
        QFont small = font();
        small.setPixelSize(11);
        drawKitText(p, QRectF(0, 46, width(), 18), pickText(tasmee_texts::accuracyCaption, isArabic(this)), small,
                    look.muted, rtl, Qt::AlignCenter);
    }

private:
    std::optional<int> percent_;
};

// A count with its name, on a pill faintly tinted with the same colour as its solid dot.
class Chip final : public QWidget {
public:
    Chip(QColor colour, const QString& text, QWidget* parent) : QWidget(parent), colour_(colour) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(10, 5, 12, 5);
        h->setSpacing(6);
        h->addWidget(new TasmeeDot(colour, 8, this), 0, Qt::AlignVCenter);
        h->addWidget(tasmeeTextLabel(text, this, [](const Theme& t) { return t.text.bodySmall; }));
        setAccessibleName(text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tasmeeFaded(colour_, 0.10));
        // Half the height as radius keeps the ends fully round whatever the text size makes the
        // height.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    QColor colour_;
};

// The verse number in a circle. It is hidden from assistive technology because the row's
// accessible name already contains the number.
class Badge final : public QWidget {
public:
    Badge(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        setFixedSize(30, 30);
        setAccessibleHidden(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ModeTokens tokens = tasmeeTokensAt(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(tokens.marker, 1.4));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        QFont f = font();
        f.setPixelSize(12);
        f.setBold(true);
        drawKitText(p, QRectF(rect()), text_, f, tokens.ink, isRtl(this), Qt::AlignCenter);
    }

private:
    QString text_;
};

// One verse to review; the whole row is one button.
class ReviewRow final : public QAbstractButton {
public:
    // Language, state colours and direction are read from the parent given here, once, so a row
    // does not follow a later change of language by itself.
    ReviewRow(const VerseReport& report, const QString& preview, std::function<void()> onTap, QWidget* parent)
        : QAbstractButton(parent) {
        setObjectName(QStringLiteral("tasmee-review-") + QString::number(report.verseId));
        setCursor(Qt::PointingHandCursor);
        const bool arabic = isArabic(parent);
        const TasmeeStateColors colours = TasmeeStateColors::of(parent);
        const QString percent = tasmee_panel::percentOr(report.accuracy(), arabic);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(12, 10, 12, 10);
        h->setSpacing(10);
        h->addWidget(new Badge(formatCount(parent, report.ayah), this), 0, Qt::AlignVCenter);
        auto* words = new QWidget(this);
        auto* wordsRow = new QHBoxLayout(words);
        wordsRow->setContentsMargins(0, 0, 0, 0);
        wordsRow->setSpacing(0);
        auto* text = tasmeeTextLabel(preview, words, [](const Theme& t) {
            TextStyle s = t.text.bodyLarge.withSize(17);
            s.family = QStringLiteral("KFGQPC Hafs Uthmanic Script");
            return s;
        });
        // The verse text runs right to left even when the interface is in a left-to-right
        // language.
        text->setLayoutDirection(Qt::RightToLeft);
        // Leaves room for two lines and a margin of 8; a longer preview cannot make the row grow
        // further.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 8);
        previewLabel_ = text;
        wordsRow->addWidget(text, 0);
        wordsRow->addWidget(
            tasmeeTextLabel(QStringLiteral(" …"), words,
                            [words](const Theme& t) { return t.text.bodyLarge.withColour(lookOf(words).muted); }),
            0);
        // The stretch takes the spare width, so the ellipsis stays next to the last word instead
        // of drifting to the far edge. With the container set right to left, it lands on the left
        // of the text.
        wordsRow->addStretch();
        words->setLayoutDirection(Qt::RightToLeft);
        h->addWidget(words, 1);
        // One dot for each kind that occurred, not for each word: 3 wrong, 0 skipped, 0 corrected
        // and 1 hinted give two dots. The order matches the chips at the top of the sheet.
        for (const auto& [count, colour] :
             {std::pair{report.wrong, colours.mistake}, std::pair{report.skipped, colours.skipped},
              std::pair{report.corrected, colours.corrected}, std::pair{report.hinted, colours.hinted}})
            if (count > 0) {
                auto* dot = new TasmeeDot(colour, 7, this);
                dot->setObjectName(QStringLiteral("tasmee-review-dot"));
                h->addWidget(dot, 0, Qt::AlignVCenter);
            }
        h->addWidget(tasmeeTextLabel(percent, this, [](const Theme& t) { return t.text.bodyMedium.withWeight(600); }),
                     0);
        // The chevron points onward in reading direction, so it is mirrored by choosing the other
        // icon.
        const bool rtl = isRtl(parent);
        h->addWidget(new TasmeeIcon(
                         rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20,
                         [](const QWidget* w) { return lookOf(w).muted; }, this),
                     0, Qt::AlignVCenter);
        setAccessibleRole(this, QAccessible::Button);
        // Being one button, the row has to speak for its children: the name joins the verse number
        // and the accuracy.
        setAccessibleName(pickText(tasmee_texts::versePrefix, arabic) + formatCount(parent, report.ayah) +
                          pickText(tasmee_texts::reviewAccuracy, arabic) + percent);
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
            if (onTap) onTap();
        });
    }
    QLabel* previewLabel() const { return previewLabel_; }

protected:
    // QAbstractButton leaves painting to its subclasses. Only the hover tint is drawn here; the
    // labels, dots and icons are child widgets that paint themselves on top.
    void paintEvent(QPaintEvent*) override {
        if (!underMouse()) return;
        QPainter p(this);
        p.fillRect(rect(), tasmeeFaded(lookOf(this).ink, 0.04));
    }
    // paintEvent depends on underMouse, so both entering and leaving must ask for a repaint or the
    // tint would lag behind the pointer.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QLabel* previewLabel_ = nullptr;
};

// The rounded frame around the review rows. It finds the rows among its direct children, so a row
// nested in another widget would get no separator.
class ReviewBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const UiLook look = lookOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(look.border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        // Thin lines between the rows.
        const QList<QAbstractButton*> rows = findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
        // Starting at the second row leaves the top edge to the frame: three rows get two lines,
        // each at the upper edge of its row. The positions are read at paint time and so follow
        // the layout.
        for (qsizetype i = 1; i < rows.size(); ++i)
            p.drawLine(QPointF(12, rows[i]->y()), QPointF(width() - 12, rows[i]->y()));
    }
};

}  // namespace

// Sections are built while most of them have no parent yet, so language, colours and number
// formats are taken from ctx, the parent if there is one and otherwise the sheet itself.
SummarySheet::SummarySheet(SummaryInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("tasmee-summary"));
    const bool arabic = isArabic(parent ? parent : this);
    QWidget* ctx = parent ? parent : this;
    const TasmeeReport& report = inputs_.report;
    const TasmeeStateColors colours = TasmeeStateColors::of(ctx);
    QList<QWidget*> children;

    auto* head = new QWidget;
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(16);
    // The ring needs ctx to read its language during construction; adding it to the row's layout
    // then moves it under head.
    headRow->addWidget(new AccuracyRing(tasmee_summary::percentOf(report), ctx), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* title = tasmeeTextLabel(pickText(tasmee_texts::summaryTitle, arabic), head,
                                  [](const Theme& t) { return t.text.titleLarge.withWeight(700); });
    title->setHeading(true);
    titles->addWidget(title);
    titles->addWidget(tasmeeTextLabel(inputs_.subtitle, head, [](const Theme& t) { return t.text.bodyMedium; }));
    titles->addWidget(
        tasmeeTextLabel(tasmee_summary::metaLine(ctx, inputs_.elapsed, inputs_.words.size()), head,
                        [head](const Theme& t) { return t.text.bodySmall.withColour(lookOf(head).muted); }));
    titles->addStretch();
    headRow->addLayout(titles, 1);
    children.append(head);

    auto* chips = new WrapBox(8, 8);
    chips->setObjectName(QStringLiteral("tasmee-summary-chips"));
    // Chips are added for zero counts too, so the four kinds always appear in the same order,
    // unlike the unsure line below.
    const auto chip = [&](const BilingualText& name, qint64 count, const QColor& colour) {
        chips->add(new Chip(colour, pickText(name, arabic) + QLatin1Char(' ') + formatCount(ctx, count), chips));
    };
    chip(tasmee_texts::chipMistake, report.totalWrong(), colours.mistake);
    chip(tasmee_texts::chipSkipped, report.totalSkipped(), colours.skipped);
    chip(tasmee_texts::chipCorrected, report.totalCorrected(), colours.corrected);
    chip(tasmee_texts::chipHinted, report.totalHinted(), colours.hinted);
    children.append(chips);

    const QString unsure = tasmee_summary::unsureLine(ctx, report.totalDoubtful());
    if (!unsure.isEmpty()) {
        auto* line = tasmeeTextLabel(unsure, nullptr,
                                     [ctx](const Theme& t) { return t.text.bodySmall.withColour(lookOf(ctx).muted); });
        line->setObjectName(QStringLiteral("tasmee-summary-unsure"));
        children.append(line);
    }
    // The note is optional, and its row with the check icon exists only when the caller supplied
    // one.
    if (inputs_.resultNote) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("tasmee-summary-result"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(new TasmeeIcon(
                         QStringLiteral("check_circle"), 20,
                         [](const QWidget* w) { return TasmeeStateColors::of(w).corrected; }, row),
                     0, Qt::AlignVCenter);
        h->addWidget(tasmeeTextLabel(*inputs_.resultNote, row, [](const Theme& t) { return t.text.bodyMedium; }), 1);
        children.append(row);
    }
    const QList<VerseReport> review = report.needingReview();
    if (!review.isEmpty()) {
        children.append(tasmeeSectionLabel(pickText(tasmee_texts::reviewSection, arabic)));
        auto* box = new ReviewBox;
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        for (const VerseReport& verse : review) {
            // The callback keeps its own copy of the verse, because the review list ends with this
            // constructor while the row lives on. An unset onVerse makes the tap do nothing.
            auto* row = new ReviewRow(
                verse, tasmee_summary::preview(inputs_.words, verse.verseId),
                [this, verse] {
                    if (inputs_.onVerse) inputs_.onVerse(verse);
                },
                ctx);
            // Built against ctx for its look, the row now moves into the box, whose paintEvent
            // needs it as a direct child.
            row->setParent(box);
            rows_.append(row);
            v->addWidget(row);
        }
        children.append(box);
    } else {
        children.append(tasmeeTextLabel(pickText(tasmee_texts::noReview, arabic), nullptr,
                                        [](const Theme& t) { return t.text.bodyMedium; }));
    }

    auto* buttons = new QWidget;
    auto* b = new QHBoxLayout(buttons);
    b->setContentsMargins(0, 4, 0, 0);
    b->setSpacing(10);
    done_ = new KitButton(ButtonKind::outlined, pickText(tasmee_texts::done, arabic), buttons);
    done_->setObjectName(QStringLiteral("tasmee-summary-done"));
    done_->setMinimumHeight(48);
    // The button does not close the sheet itself; whoever set onClose has to do that.
    connect(done_, &QAbstractButton::clicked, this, [this] {
        if (inputs_.onClose) inputs_.onClose();
    });
    b->addWidget(done_, 1);
    // Without a callback there is no second button, and done fills the whole row. With both, the
    // stretch factors 1 and 2 give reciting again about twice the width.
    if (inputs_.onAgain) {
        again_ = new KitButton(ButtonKind::filled, pickText(tasmee_texts::reciteAgain, arabic), buttons);
        again_->setObjectName(QStringLiteral("tasmee-summary-again"));
        again_->setIconName(QStringLiteral("replay"));
        again_->setMinimumHeight(48);
        connect(again_, &QAbstractButton::clicked, this, [this] {
            if (inputs_.onAgain) inputs_.onAgain();
        });
        b->addWidget(again_, 2);
    }
    children.append(buttons);
    auto* foot = tasmeeTextLabel(pickText(tasmee_texts::footnote, arabic), nullptr,
                                 [ctx](const Theme& t) { return t.text.bodySmall.withColour(lookOf(ctx).muted); });
    foot->setAlignment(Qt::AlignHCenter);
    children.append(foot);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TasmeeSheetFrame(children, 560, this));
}

// Worked out afresh from the stored report with the ring's own helpers, not read back from the
// ring widget.
QString SummarySheet::ringText() const {
    return percentText(this, tasmee_summary::percentOf(inputs_.report));
}

}  // namespace norvex
