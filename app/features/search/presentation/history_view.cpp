/*
 * Builds the recent-search page in one pass: a help text for an empty list, otherwise a header
 * with a clear button above one row for each entry. A row keeps its query as the button text and
 * paints it itself, without child labels. Clicks run copies of the caller's callbacks, so the
 * HistoryActions passed in need not outlive the call. Later changes to the list show only after
 * another call.
 */
#include "features/search/presentation/history_view.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/search/presentation/runs_text.h"
#include "features/search/presentation/search_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex {

namespace {
constexpr int kRowHeight = 48;
constexpr int kRowIcon = 22;
}  // namespace

HistoryRow::HistoryRow(const QString& text, QWidget* parent) : CardButton(parent) {
    setText(text);
    setAccessibleName(text);
    // Replaces the height-for-width policy set by CardButton: a row has no layout to measure, so
    // its height is the one sizeHint gives.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HistoryRow::sizeHint() const {
    // The vertical policy is fixed, so this is the exact height: 48 at a text scale of 1, 72 at
    // 1.5. The width is only a hint that the expanding policy stretches.
    return {320, int(kRowHeight * textScaleOf(this))};
}

void HistoryRow::paintEvent(QPaintEvent*) {
    const Theme& theme = ThemeScope::of(this);
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At rest nothing is filled and the page shows through. The 2 px inset at top and bottom keeps
    // the fills of neighbouring rows 4 px apart, as the column itself has no spacing.
    if (underMouse() || isDown() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(look.raised);
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 8, 8);
    }
    const bool rtl = isRtl(this);
    // Mirrored by hand for right-to-left. In a row 320 wide the icon spans 16 to 38 and the text
    // 54 to 304; right-to-left the icon starts at 282 and the text spans 16 to 266.
    const double iconX = rtl ? width() - 16 - kRowIcon : 16;
    paintIcon(p, QRectF(iconX, (height() - kRowIcon) / 2.0, kRowIcon, kRowIcon), QStringLiteral("history"),
              tokenMuted(theme));
    const double start = 16 + kRowIcon + 16;
    const QRectF box =
        rtl ? QRectF(16, 0, width() - start - 16, height()) : QRectF(start, 0, width() - start - 16, height());
    drawKitText(p, box, text(), theme.font(theme.text.bodyLarge), tokenInk(theme), rtl);
}

QWidget* historyView(const QStringList& entries, const HistoryActions& actions, QWidget* parent) {
    const AppLocalizations& l10n = AppLocalizations::of(*parent);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(0);
    if (entries.isEmpty()) {
        column->addSpacing(24);
        auto* help = new RunsText({.text = l10n.pick(search_texts::wordsHelp),
                                   .style = ThemeScope::of(parent).text.bodyLarge,
                                   .lineHeight = 1.7,
                                   .direction = parent->layoutDirection(),
                                   .alignment = Qt::AlignHCenter,
                                   .colour = RunsColour::muted},
                                  body);
        help->setObjectName(QStringLiteral("search-help"));
        column->addWidget(help);
        column->addStretch(1);
        return plainScrollArea(body, parent);
    }
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 4);
    auto* title = new KitLabel(
        l10n.pick(search_texts::recent),
        [](const Theme& t) { return t.text.titleSmall.withWeight(600).withColour(tokenMuted(t)); }, body);
    title->setTextFormat(Qt::PlainText);
    header->addWidget(title, 1);
    auto* clear = new KitButton(ButtonKind::text, l10n.pick(search_texts::clearHistory), body);
    clear->setObjectName(QStringLiteral("search-history-clear"));
    // An empty std::function throws when called, so both callbacks are tested first. With body as
    // context the connection ends when the page goes.
    QObject::connect(clear, &QAbstractButton::clicked, body, [clear = actions.clear] {
        if (clear) clear();
    });
    header->addWidget(clear);
    column->addLayout(header);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto* row = new HistoryRow(entries[i], body);
        row->setObjectName(QStringLiteral("search-history-") + QString::number(i));
        QObject::connect(row, &QAbstractButton::clicked, body, [pick = actions.pick, text = entries[i]] {
            if (pick) pick(text);
        });
        column->addWidget(row);
    }
    column->addStretch(1);
    return plainScrollArea(body, parent);
}

}  // namespace norvex
