/*
 * Drives a StandInPager directly through resize and setPage, with no event loop running, and reads
 * back which items exist, where they lie and which of them are spreads. The builder callback names
 * its widgets, so later checks can tell them apart.
 */
#include "core/ui/pager/stand_in_pager.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(StandInPager, KeepsOneItemEachSideBuiltInARowStackedInIndexOrder) {
    for (const bool rtl : {false, true}) {
        StandInPager pager(6, [](int index, PagerPosition*) {
            auto* w = new QWidget;
            w->setObjectName(QString::number(index));
            return w;
        });
        pager.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_FALSE(pager.position()->hasPosition());
        EXPECT_FALSE(pager.position()->page().has_value());
        pager.resize(100, 50);
        EXPECT_TRUE(pager.position()->hasPosition());

        // Between items 2 and 3, both are in view, so with one more on each side items 1 to 4
        // exist.
        pager.setPage(2.25);
        // A widget given to deleteLater stays among its parent's children until this event is
        // delivered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(pager.itemAt(i) != nullptr, i >= 1 && i <= 4) << i;
        EXPECT_EQ(*pager.position()->page(), 2.25);
        const int x3 = pager.itemAt(3)->x();
        // Item 3 lies 3 - 2.25 = 0.75 of the 100 pixel width from the origin, mirrored when right
        // to left.
        EXPECT_EQ(x3, rtl ? -75 : 75);
        // Children are painted in list order: ascending indexes.
        QList<int> order;
        for (QObject* child : pager.children())
            if (auto* w = qobject_cast<QWidget*>(child)) order << w->objectName().toInt();
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

        // Past the end, the page is clamped to the last of the six items.
        pager.setPage(99);
        EXPECT_EQ(pager.page(), 5);
    }
}

TEST(StandInPager, AnswersWhichItemsAreSpreadsAndShowsTheirFacingPages) {
    StandInPager pager(
        3,
        [](int index, PagerPosition*) -> QWidget* {
            if (index == 0) return new QWidget;
            auto* right = new QWidget;
            auto* left = new QWidget;
            right->setObjectName(QStringLiteral("right"));
            left->setObjectName(QStringLiteral("left"));
            return StandInPager::facingPages(right, left);
        },
        nullptr, [](int index) { return index != 0; });
    EXPECT_EQ(StandInPager::of(pager.position()), &pager);
    EXPECT_EQ(StandInPager::of(nullptr), nullptr);
    const StandInPager::IsSpread test = pager.spreadTest();
    // The callback alone would say true for -1, 3 and 7; the pager's test also rejects indexes
    // outside its three items.
    for (const int index : {-1, 0, 3, 7}) EXPECT_FALSE(test(index)) << index;
    EXPECT_TRUE(test(1));
    EXPECT_TRUE(pager.isSpread(2));

    // The first page on the right half, whatever the direction.
    pager.setLayoutDirection(Qt::RightToLeft);
    // An odd width cannot be halved evenly: the left page gets 150 pixels and the right one 151.
    pager.resize(301, 100);
    pager.show();
    pager.setPage(1);
    QWidget* spread = pager.itemAt(1);
    ASSERT_TRUE(spread);
    const auto* right = spread->findChild<QWidget*>(QStringLiteral("right"));
    const auto* left = spread->findChild<QWidget*>(QStringLiteral("left"));
    EXPECT_EQ(left->geometry(), QRect(0, 0, 150, 100));
    EXPECT_EQ(right->geometry(), QRect(150, 0, 151, 100));
}

}  // namespace
}  // namespace norvex
