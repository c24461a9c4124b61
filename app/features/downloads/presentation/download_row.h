#pragma once

// The common row of every download list: an optional leading view, the title, a progress bar,
// the subtitle and the trailing action views, on one card. The title and subtitle are one live
// region for screen readers, so a row that is given new texts announces them.

#include "core/ui/kit/progress_indicators.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace norvex {

struct DownloadRowSpec {
    bool hideBar = false;
    // Owned by the row once given; hidden from screen readers.
    QWidget* leading = nullptr;
    QString title{};
    QString subtitle{};
    // 0..1 (clamped), or none for a bar that runs without a value.
    std::optional<double> fraction{};
    // Owned by the row once given, in reading order.
    QList<QWidget*> trailing{};
    QString key{};
};

// The label screen readers hear for the title and subtitle.
QString downloadRowLiveLabel(const QString& title, const QString& subtitle);

// A fraction as a row shows it: clamped to 0..1; a value that is not a number is none.
std::optional<double> clampedFraction(std::optional<double> fraction);

// The bar of a row: 6 high; without a value a segment runs along the track (standing still when
// motion is to be skipped).
class DownloadBar : public ProgressLine {
    Q_OBJECT
public:
    explicit DownloadBar(QWidget* parent = nullptr);
    void setFraction(std::optional<double> fraction);
    std::optional<double> fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void follow();
    std::optional<double> fraction_ = 0.0;
    QTimer tick_;
    double phase_ = 0;
};

// The small spinning circle of a busy download without a pause action: 22 wide, stroke 2.
class DownloadRowSpinner : public QWidget {
    Q_OBJECT
public:
    explicit DownloadRowSpinner(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QTimer tick_;
    double angle_ = 0;
};

// The check mark of a finished download, read as `label`.
class DownloadCheckMark : public QWidget {
    Q_OBJECT
public:
    explicit DownloadCheckMark(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

// The leading tile of a pack row: one icon on a rounded tile, 40 by 40.
class IconTile : public QWidget {
    Q_OBJECT
public:
    explicit IconTile(QString icon, QWidget* parent = nullptr);
    const QString& icon() const { return icon_; }
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icon_;
};

// An icon button of a download row, named and tooltipped by `label`, calling `action` on a press.
QWidget* downloadActionButton(const QString& icon, const QString& label, std::function<void()> action);

// A 48-wide slot holding `control` centred, or nothing.
QWidget* downloadControlSlot(QWidget* control);

class DownloadRow : public QWidget {
    Q_OBJECT
public:
    explicit DownloadRow(DownloadRowSpec spec, QWidget* parent = nullptr);

    // Replaces the row's content; the live region announces a changed label.
    void setSpec(DownloadRowSpec spec);

    const QString& title() const { return title_; }
    const QString& subtitle() const { return subtitle_; }
    bool barShown() const { return !hideBar_; }
    std::optional<double> fraction() const { return fraction_; }
    QWidget* liveRegion() const { return column_; }
    DownloadBar* bar() const { return bar_; }
    const QList<QWidget*>& trailing() const { return trailing_; }
    QWidget* leading() const { return leading_; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void buildTexts();

    QHBoxLayout* row_ = nullptr;
    QWidget* column_ = nullptr;
    QVBoxLayout* columnLayout_ = nullptr;
    QWidget* leading_ = nullptr;
    QWidget* leadingGap_ = nullptr;
    QWidget* titleView_ = nullptr;
    QWidget* subtitleView_ = nullptr;
    DownloadBar* bar_ = nullptr;
    QList<QWidget*> trailing_;
    QString title_;
    QString subtitle_;
    std::optional<double> fraction_;
    bool hideBar_ = false;
    QColor textsInk_;
    bool textsRtl_ = false;
};

}  // namespace norvex
