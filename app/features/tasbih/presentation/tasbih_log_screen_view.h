#pragma once

// The daily log's content: the introduction, then either the block that invites the first count
// or one group per day, newest first, each with a row per dhikr.

#include "features/tasbih/presentation/tasbih_log_screen_rules.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace norvex {

class KitButton;
class LookGroup;

struct TasbihLogViewInputs {
    TasbihLog log;  // empty while it loads, after a failure, or with nothing counted
    QHash<QString, QString> names;
    TasbihLogDays days;
    std::function<void()> onStart = {};
};

// One dhikr of one day: its text in up to four lines, the rounds below it, the count at the end.
// The count is a child of its own, read by assistive technology as a number of times.
class TasbihLogRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTitleLines = 4;

    TasbihLogRow(TasbihLogRowTexts texts, QWidget* parent = nullptr);
    const TasbihLogRowTexts& texts() const { return texts_; }
    QWidget* countView() const { return count_; }
    // The title's lines as drawn at the row's width, the last one cut with an ellipsis.
    QStringList titleLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    struct Fonts {
        QFont title, subtitle, count;
    };
    Fonts fonts() const;
    double countWidth() const;
    QStringList linesAt(double width) const;
    void placeCount();

    TasbihLogRowTexts texts_;
    QWidget* count_;
    mutable double linesWidth_ = -1;
    mutable QStringList lines_;
};

class TasbihLogView : public QWidget {
    Q_OBJECT
public:
    explicit TasbihLogView(TasbihLogViewInputs inputs, QWidget* parent = nullptr);

    // The "Start counting" button of the empty log; none when there are days.
    KitButton* startButton() const { return start_; }
    const QList<LookGroup*>& days() const { return days_; }
    // The rows of the day at `index`.
    QList<TasbihLogRow*> rowsOf(int index) const;
    // The label of the day at `index`.
    QString dayTitle(int index) const;

private:
    KitButton* start_ = nullptr;
    QList<LookGroup*> days_;
    QStringList titles_;
};

}  // namespace norvex
