#include "features/mushaf/presentation/index/current_list.h"

#include "features/mushaf/presentation/index/index_test_support.h"

#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// A list of 40-high labels, each keyed by its text, in a 300 × 200 window (five in view).
struct KeyedList {
    std::unique_ptr<QWidget> window = test::kitWindow({.size = {300, 200}});
    CurrentList* list = new CurrentList(window.get());
    int builds = 0;

    KeyedList() {
        list->resize(300, 200);
        window->show();
        test::settleIndex();
    }
    void fill(const QList<int>& keys, std::optional<int> current, bool reuse) {
        list->setEntries(
            int(keys.size()), current, [](int) { return 40.0; },
            [this, keys](int i, bool isCurrent) -> QWidget* {
                ++builds;
                return new QLabel(QString::number(keys[i]) + (isCurrent ? QStringLiteral("*") : QString()));
            },
            [keys](int i) { return qint64(keys[i]); }, reuse);
    }
    // The texts of the shown rows from the top, and whether anything else is shown.
    QStringList shown() const {
        QList<QLabel*> labels;
        for (QLabel* l : list->viewport()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (!l->isHidden()) labels << l;
        std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
        QStringList texts;
        for (QLabel* l : labels) texts << QStringLiteral("%1@%2").arg(l->text()).arg(l->y());
        return texts;
    }
    QWidget* widgetOf(const QString& text) const {
        for (QWidget* w : list->built())
            if (qobject_cast<QLabel*>(w)->text() == text) return w;
        return nullptr;
    }
};

TEST(IndexScreenList, KeyedEntriesKeepTheirWidgetsAcrossAFilter) {
    KeyedList k;
    k.fill({1, 2, 3, 4}, std::nullopt, false);
    EXPECT_EQ(k.shown(), (QStringList{"1@0", "2@40", "3@80", "4@120"}));
    QWidget* two = k.widgetOf("2");
    QWidget* four = k.widgetOf("4");
    const struct {
        QList<int> keys;
        std::optional<int> current;
        bool reuse;
        QStringList shown;
        int newWidgets;
    } steps[] = {
        // Narrowed: the rows still listed move up; nothing is built.
        {{2, 4}, std::nullopt, true, {"2@0", "4@40"}, 0},
        {{}, std::nullopt, true, {}, 0},
        // Widened again: all four come back from what was kept.
        {{1, 2, 3, 4}, std::nullopt, true, {"1@0", "2@40", "3@80", "4@120"}, 0},
        // A row that becomes current is a different widget; the one it was stays kept.
        {{1, 2, 3, 4}, 1, true, {"1@0", "2*@40", "3@80", "4@120"}, 1},
        {{5, 2}, std::nullopt, true, {"5@0", "2@40"}, 1},
    };
    for (const auto& s : steps) {
        k.builds = 0;
        k.fill(s.keys, s.current, s.reuse);
        EXPECT_EQ(k.shown(), s.shown) << s.keys.size();
        EXPECT_EQ(k.builds, s.newWidgets) << s.keys.size();
    }
    EXPECT_EQ(k.widgetOf("2"), two);
    // Without reuse (what the keys stand for changed) every row is new.
    k.builds = 0;
    k.fill({2, 4}, std::nullopt, false);
    EXPECT_EQ(k.shown(), (QStringList{"2@0", "4@40"}));
    EXPECT_EQ(k.builds, 2);
    EXPECT_NE(k.widgetOf("4"), four);
}

TEST(IndexScreenList, KeptRowsFollowTheScroll) {
    KeyedList k;
    QList<int> keys;
    for (int i = 1; i <= 20; ++i) keys << i;
    k.fill(keys, std::nullopt, false);
    k.list->verticalScrollBar()->setValue(400);
    test::settleIndex();
    EXPECT_EQ(k.shown(), (QStringList{"11@0", "12@40", "13@80", "14@120", "15@160"}));
    k.builds = 0;
    k.list->verticalScrollBar()->setValue(0);
    k.fill({1, 2, 3, 14}, std::nullopt, true);
    EXPECT_EQ(k.shown(), (QStringList{"1@0", "2@40", "3@80", "14@120"}));
    EXPECT_EQ(k.builds, 0);
}

}  // namespace
}  // namespace norvex
