/*
 * Lays out a bookmark icon beside a title above a muted subtitle, inside a single card-wide
 * button. The text widgets take style and direction once, at construction, while the icon looks up
 * its colour at each paint. The card repeats both texts as its own accessible name and
 * description, so it can be announced as one control.
 */
#include "features/search/presentation/place_card.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/search/presentation/runs_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

namespace {
constexpr int kIconBox = 24;
constexpr int kIconInset = 16;

// The bookmark outline in the gold of the text.
class PlaceIcon : public QWidget {
public:
    explicit PlaceIcon(QWidget* parent) : QWidget(parent) {
        setFixedSize(kIconBox, kIconBox);
        // A press on the icon goes through to the card, which is the actual button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, QRectF(rect()), QStringLiteral("bookmark_border"), tokenGoldText(ThemeScope::of(this)));
    }
};

}  // namespace

PlaceCard::PlaceCard(const QString& title, const QString& subtitle, QWidget* parent) : CardButton(parent) {
    setObjectName(QStringLiteral("search-place"));
    auto* row = new QHBoxLayout(this);
    // Left and right margins are both 16, so the row looks the same when mirrored for
    // right-to-left.
    row->setContentsMargins(kIconInset, 12, 16, 12);
    row->setSpacing(12);
    auto* icon = new PlaceIcon(this);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    // The stretch of 1 gives the texts the width the icon leaves, and they wrap within it.
    row->addLayout(column, 1);
    const Theme& theme = ThemeScope::of(parent ? parent : this);
    const Qt::LayoutDirection direction = (parent ? parent : this)->layoutDirection();
    title_ = new RunsText(
        {.text = title, .style = theme.text.titleMedium.withWeight(600), .lineHeight = 1.4, .direction = direction},
        this);
    auto* sub = new RunsText({.text = subtitle,
                              .style = theme.text.bodyMedium,
                              .lineHeight = 1.4,
                              .direction = direction,
                              .colour = RunsColour::muted},
                             this);
    column->addWidget(title_);
    column->addWidget(sub);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

}  // namespace norvex
