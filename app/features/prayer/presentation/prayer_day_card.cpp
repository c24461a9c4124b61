/*
 * Builds a fixed column of prayer rows once, then only rewrites their contents: setMarks stores
 * the day's view and refresh turns it into row specs, the enabled state and the error text.
 * Presses travel the other way, each row's click leaving the card as rowPressed with its prayer.
 */
#include "features/prayer/presentation/prayer_day_card.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "core/util/enum_names.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/prayed_sheet.h"
#include "features/prayer/presentation/prayer_mark_row.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

namespace {

// A hairline in the mode's border colour.
class DayCardLine : public QWidget {
public:
    explicit DayCardLine(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& t = ThemeScope::of(this);
        // The theme is looked up on each paint, and its tokens may be null, in which case the
        // border colour comes from UiLook.
        QPainter(this).fillRect(rect(), t.tokens ? t.tokens->tokens.border : UiLook::of(t).border);
    }
};

}  // namespace

PrayerDayCard::PrayerDayCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tracker-day"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    for (std::size_t i = 0; i < kFivePrayers.size(); ++i) {
        if (i > 0) {
            // A line goes in before each row but the first, so there is one fewer than the rows:
            // row 1 stores its line at index 0.
            lines_[i - 1] = new DayCardLine(this);
            column->addWidget(lines_[i - 1]);
        }
        const PrayerKind kind = kFivePrayers[i];
        // Rows start with an empty spec; even their titles appear only once refresh has run.
        rows_[i] = new PrayerMarkRow({}, this);
        rows_[i]->setObjectName(QStringLiteral("tracker-row-") + toName(kind));
        // The kind is captured by value because the loop variable is gone by the time of a click.
        connect(rows_[i], &QAbstractButton::clicked, this, [this, kind] { Q_EMIT rowPressed(kind); });
        column->addWidget(rows_[i]);
    }
    error_ = new KitLabel(
        QString(), [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); }, this);
    error_->setObjectName(QStringLiteral("tracker-day-error"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    error_->setContentsMargins(8, 8, 8, 8);
    error_->hide();
    column->addWidget(error_);
}

PrayerMarkRow* PrayerDayCard::row(PrayerKind kind) const {
    // Rows sit at the same index as their prayer in kFivePrayers. A kind outside that list gives
    // null, so callers must be ready for it.
    for (std::size_t i = 0; i < kFivePrayers.size(); ++i)
        if (kFivePrayers[i] == kind) return rows_[i];
    return nullptr;
}

void PrayerDayCard::setMarks(const std::optional<DayMarksView>& view) {
    view_ = view;
    refresh();
}

void PrayerDayCard::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // Without a view the card does not count as failed: rows stay enabled and show just their
    // titles.
    const bool failed = view_ && view_->failed();
    for (std::size_t i = 0; i < kFivePrayers.size(); ++i) {
        const PrayerKind kind = kFivePrayers[i];
        // A new spec for each row, so a mark from the previous view cannot linger.
        PrayerMarkRowSpec spec{.title = prayerName(l10n, kind)};
        // Absence is kept as nullopt, since value() alone would turn a missing mark into a default
        // one.
        const std::optional<PrayedHow> how =
            view_ && view_->marks.contains(kind) ? std::optional(view_->marks.value(kind)) : std::nullopt;
        // A mark in the view is shown first; "not marked" needs a view that was read without
        // failure, so an unknown day is never presented as an unmarked one.
        if (how) {
            spec.trailingText = prayedHowLabel(l10n, *how);
            spec.trailingIcon = prayedHowIcon(*how);
            spec.trailingTint = MarkTint::gold;
        } else if (view_ && !failed) {
            spec.trailingText = l10n.pick(prayer_texts::notMarked);
            spec.trailingIcon = QStringLiteral("radio_button_unchecked");
            spec.trailingTint = MarkTint::muted;
        }
        rows_[i]->setSpec(spec);
        // Nothing to mark against while the log cannot be read.
        rows_[i]->setEnabled(!failed);
    }
    error_->setText(failed ? l10n.pick(prayer_texts::couldNotRead) : QString());
    // Hidden, the label takes no room in the column, and the card shrinks back to its rows.
    error_->setVisible(failed);
}

void PrayerDayCard::paintEvent(QPaintEvent*) {
    // A parent paints before its children, so the card lies behind the rows and lines.
    paintPaperCard(this);
}

}  // namespace norvex
