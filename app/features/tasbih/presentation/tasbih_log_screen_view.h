#pragma once

// The daily log's content: the introduction, then either the block that invites the first count
// or one group per day, newest first, each with a row per dhikr.

#include "features/tasbih/presentation/tasbih_log_screen_rules.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class KitButton;
class LookGroup;

struct TasbihLogViewInputs {
    TasbihLog log;  // empty while it loads, after a failure, or with nothing counted
    QHash<QString, QString> names;
    TasbihLogDays days;
    std::function<void()> onStart = {};
};

// The fonts of the log's rows and what they measure, shared by every row of one page: the same
// dhikr comes back day after day, so its lines are laid out once per width, and each text's line
// height (which asks for the faces that draw it) is found once.
class TasbihLogRowMetrics {
public:
    struct Fonts {
        QFont title, subtitle, count;
    };
    // The fonts of the theme in force at `widget`, read at the first use.
    const Fonts& fonts(const QWidget& widget);
    double lineHeight(const QString& text, const QFont& font);
    double countWidth(const QString& count, const QFont& font);
    // `title` broken into lines at `width`, at most `maxLines`, the last cut with an ellipsis.
    QStringList titleLines(const QString& title, const QFont& font, double width, bool rtl, int maxLines);
    // Forgets everything: the fonts changed.
    void clear();

private:
    std::optional<Fonts> fonts_;
    QHash<QString, double> titleHeights_, subtitleHeights_, countWidths_;
    QHash<QString, QStringList> lines_;
};

// One dhikr of one day: its text in up to four lines, the rounds below it, the count at the end.
// The count is a child of its own, read by assistive technology as a number of times.
class TasbihLogRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxTitleLines = 4;

    // Without `metrics` the row measures for itself.
    TasbihLogRow(TasbihLogRowTexts texts, QWidget* parent = nullptr,
                 std::shared_ptr<TasbihLogRowMetrics> metrics = nullptr);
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
    const TasbihLogRowMetrics::Fonts& fonts() const { return metrics_->fonts(*this); }
    double countWidth() const;
    double textWidth(double rowWidth) const;
    QStringList linesAt(double width) const;
    void placeCount();

    TasbihLogRowTexts texts_;
    QWidget* count_;
    std::shared_ptr<TasbihLogRowMetrics> metrics_;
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
