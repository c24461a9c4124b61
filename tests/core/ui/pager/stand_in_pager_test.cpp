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

        pager.setPage(2.25);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(pager.itemAt(i) != nullptr, i >= 1 && i <= 4) << i;
        EXPECT_EQ(*pager.position()->page(), 2.25);
        const int x3 = pager.itemAt(3)->x();
        EXPECT_EQ(x3, rtl ? -75 : 75);
        // Children are painted in list order: ascending indexes.
        QList<int> order;
        for (QObject* child : pager.children())
            if (auto* w = qobject_cast<QWidget*>(child)) order << w->objectName().toInt();
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));

        pager.setPage(99);
        EXPECT_EQ(pager.page(), 5);
    }
}

}  // namespace
}  // namespace norvex
