#include "features/search/presentation/place_card.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"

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
    row->setContentsMargins(kIconInset, 12, 16, 12);
    row->setSpacing(12);
    auto* icon = new PlaceIcon(this);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    row->addLayout(column, 1);
    title_ = new KitLabel(
        title, [](const Theme& t) { return t.text.titleMedium.withWeight(600).withColour(tokenInk(t)); }, this);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    auto* sub = new KitLabel(
        subtitle, [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); }, this);
    sub->setTextFormat(Qt::PlainText);
    column->addWidget(title_);
    column->addWidget(sub);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

}  // namespace norvex
