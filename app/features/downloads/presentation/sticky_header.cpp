/*
 * Keeps a group's header in sight while its views scroll past. The header lies outside the group's
 * layout, whose top margin reserves its place, so it can be moved freely. pinGroupHeaders turns
 * the scroll position into each group's own coordinates, and pin() holds the header inside its
 * group.
 */
#include "features/downloads/presentation/sticky_header.h"

#include "core/ui/kit/kit_context.h"
#include "features/downloads/presentation/centre_view.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/meta_text.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace norvex::downloads_centre {

namespace {

constexpr double kTitleSize = 15;
constexpr int kSideMargin = 16;

}  // namespace

StickyHeader::StickyHeader(StickyHeaderSpec spec, QWidget* parent) : QWidget(parent), spec_(std::move(spec)) {
    setObjectName(QStringLiteral("downloads-header-") + spec_.groupKey);
    buildTitle();
}

void StickyHeader::buildTitle() {
    // Deleting the old title also takes it out of the layout, so the new one takes its place
    // there.
    delete title_;
    setFixedHeight(spec_.height);
    title_ =
        new MetaText(spec_.title, spec_.text, kTitleSize,
                     MetaTextOptions{.alignment = Qt::AlignLeading, .maxLines = 2, .fontWeight = QFont::Bold}, this);
    setAccessibleRole(title_, QAccessible::Heading);
    // A widget can hold one layout, so a rebuild reuses the one made on the first call.
    auto* box = layout() ? static_cast<QVBoxLayout*>(layout()) : new QVBoxLayout(this);
    box->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    box->addWidget(title_, 0, Qt::AlignVCenter);
    // Creating a child under a parent that is already visible does not show it.
    title_->show();
}

void StickyHeader::setSpec(const StickyHeaderSpec& spec) {
    if (spec == spec_) return;
    spec_ = spec;
    setObjectName(QStringLiteral("downloads-header-") + spec_.groupKey);
    buildTitle();
    update();
}

void StickyHeader::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), spec_.background);
}

PinnedGroup::PinnedGroup(StickyHeaderSpec header, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("downloads-group-") + header.groupKey);
    // Read before the header spec is moved from on the next line.
    const int height = header.height;
    header_ = new StickyHeader(std::move(header), this);
    views_ = new QVBoxLayout(this);
    views_->setContentsMargins(kSideMargin, height + 4, kSideMargin, 4);
    views_->setSpacing(8);
}

void PinnedGroup::add(QWidget* view) {
    views_->addWidget(view);
}

void PinnedGroup::pin(int top) {
    top_ = top;
    const int h = header_->height();
    // For a group 300 high with a header of 48, a top of -20 gives 0, 100 stays 100, and 290 gives
    // 252, so the next group pushes the header out. The inner max keeps the upper bound from going
    // below 0 when the group is lower than its header.
    header_->setGeometry(0, std::clamp(top, 0, std::max(0, height() - h)), width(), h);
    // Views added after the header would otherwise be stacked above it.
    header_->raise();
}

void PinnedGroup::resizeEvent(QResizeEvent*) {
    pin(top_);
}

void PinnedGroup::showEvent(QShowEvent*) {
    const int height = stickyHeaderHeight(textScaleOf(this));
    if (height == header_->spec().height) return;
    StickyHeaderSpec spec = header_->spec();
    spec.height = height;
    header_->setSpec(spec);
    const QMargins margins = views_->contentsMargins();
    views_->setContentsMargins(margins.left(), height + 4, margins.right(), margins.bottom());
    // The header's new height changes how far down it may go.
    pin(top_);
}

void pinGroupHeaders(QScrollArea* scroll) {
    const auto place = [scroll] {
        QWidget* content = scroll->widget();
        if (!content) return;
        const int top = scroll->verticalScrollBar()->value();
        for (PinnedGroup* group : content->findChildren<PinnedGroup*>(Qt::FindDirectChildrenOnly))
            group->pin(top - group->y());
    };
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, scroll, place);
    // Content that grows or shrinks can move the groups while the scroll value stays the same.
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, scroll, place);
}

}  // namespace norvex::downloads_centre
