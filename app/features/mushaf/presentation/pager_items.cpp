#include "features/mushaf/presentation/pager_items.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/pager/stand_in_pager.h"
#include "core/util/enum_names.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "l10n/app_localizations.h"

#include <QPainter>

namespace norvex {

QString pageViewKey(MushafEdition edition, int page) {
    return toName(edition) + u'/' + QString::number(page);
}

namespace {
// Stands in for the image editions' page views until they are in the tree: the paper with the
// page number.
class PageStandIn : public QWidget {
public:
    explicit PageStandIn(int page) : page_(page) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& theme = ThemeScope::of(this);
        QPainter p(this);
        const QColor paper = theme.tokens ? theme.tokens->tokens.bg : palette().color(QPalette::Base);
        const QColor ink = theme.tokens ? theme.tokens->tokens.muted : palette().color(QPalette::Text);
        p.fillRect(rect(), paper);
        if (page_ < 1) return;  // the cover: paper alone until its own view is built
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, AppLocalizations::of(*this).numbers()(page_));
    }

private:
    int page_;
};
}  // namespace

QWidget* makePageView(ProviderContainer& container, MushafEdition edition, int page, PageInteraction interaction) {
    // The vector editions draw their pages; the image editions' views come with their loaders.
    // The cover item (page 0) has no drawing of its own in the page store.
    const bool vector = page >= 1 && edition != MushafEdition::shamarly && edition != MushafEdition::madina1405;
    QWidget* view =
        vector ? static_cast<QWidget*>(new MushafPage(container, page, std::move(interaction))) : new PageStandIn(page);
    view->setObjectName(pageViewKey(edition, page));
    return view;
}

QWidget* makePagerItem(const PageSpreads& spreads, int index, const std::function<QWidget*(int page)>& pageOf) {
    const QList<int> pages = spreads.pagesAt(index);
    if (pages.size() == 1) return pageOf(pages.first());
    // The first page on the right half, the second on the left, whatever the interface's direction
    // (which the pages keep for their own labels).
    QWidget* row = StandInPager::facingPages(pageOf(pages.first()), pageOf(pages.last()));
    row->setObjectName(QStringLiteral("spread-") + QString::number(pages.first()));
    return row;
}

}  // namespace norvex
