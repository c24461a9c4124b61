#pragma once

// The small parts every page frame is built from, and the plain frame.
// - FrameLabel: a label its row may scale down (never up) so the row fits its box.
// - FrameTapTarget: the input and accessibility of a label: a tap, and a long press by
//   press-and-hold (timed on the page-turn flag's clock, so tests advance time), a right click
//   or the menu key. One accessible node: a button only with a tap action, offering the tap and
//   the long press (the menu action); what it draws is not announced.
// - FrameTap (and SmallTap, its compact form): a text label of the frame. FrameStar: the star
//   between labels. LabelBlock: rows of labels in reading order, centred, scaled to fit.
// - Cartouche: a rounded plate with an ornament at both ends. PageNumber: the round number.
// - PlainFrame: a header bar with the surah, juz and hizb, the page, and the page number.
// Colours left unset are the mode's tokens, read when painting, so a new theme needs no
// rebuild.

#include "core/async/clock.h"
#include "core/ui/text_style.h"
#include "features/mushaf/data/frame_info.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

// Hides a part and deletes it after the event in hand (a label's own callback may be what rebuilds
// the frame), and forgets it.
template <typename T>
void retireFramePart(QPointer<T>& part) {
    if (part) {
        part->hide();
        part->deleteLater();
    }
    part = nullptr;
}

class AppLocalizations;
class PageGround;

// What a frame's labels and banners do; each may be empty.
struct FrameCallbacks {
    std::function<void()> onJuzTap;
    std::function<void()> onHizbTap;
    std::function<void()> onSurahTap;
    std::function<void()> onSurahLongPress;
    std::function<void()> onPageTap;
    std::function<void(qint64 surah)> onBannerLongPress;
};

// "Juz 3" / "الجزء ٣", "Hizb 5" / "الحزب ٥" and the page number, in the interface's digits.
QString juzLabel(const AppLocalizations& l10n, qint64 juz);
QString hizbLabel(const AppLocalizations& l10n, qint64 hizb);
// What the page number is spoken as: "Page 12" / "الصفحة 12", digits always Western.
QString spokenPageLabel(const AppLocalizations& l10n, qint64 page);

class FrameLabel : public QWidget {
    Q_OBJECT
public:
    explicit FrameLabel(QWidget* parent = nullptr);
    // The size at scale 1.
    virtual QSizeF naturalSize() const = 0;
    void setLabelScale(double scale);
    double labelScale() const { return scale_; }
    QSize sizeHint() const override;

private:
    double scale_ = 1;
};

class FrameTapTarget : public FrameLabel {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    static constexpr int kTapSlop = 8;

    FrameTapTarget(std::function<void()> onTap, std::function<void()> onLongPress, const QString& label,
                   QWidget* parent = nullptr);
    ~FrameTapTarget() override;

    bool hasTap() const { return bool(onTap_); }
    bool hasLongPress() const { return bool(onLongPress_); }
    bool isPressed() const { return pressed_; }

public Q_SLOTS:
    void activate();  // the tap, also assistive technology's press action
    void runAccessibleAction(const QString& name);

protected:
    // Whether a press at `point` lands on the target (the whole box unless narrowed).
    virtual bool hits(QPointF point) const;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void longPress();
    std::function<void()> onTap_;
    std::function<void()> onLongPress_;
    std::unique_ptr<Timer> hold_;
    bool pressed_ = false;
    bool held_ = false;  // the long press fired: the release is no tap
    QPoint pressAt_;
};

class FrameTap : public FrameTapTarget {
    Q_OBJECT
public:
    FrameTap(const QString& text, std::function<void()> onTap = {}, std::function<void()> onLongPress = {},
             bool bold = false, const std::optional<QString>& semanticLabel = std::nullopt,
             std::optional<double> fontSize = std::nullopt, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // The surrounding text style (family, size, weight, colour, line height); bold and the
    // label's own size win over it.
    void setBaseStyle(const TextStyle& style);
    TextStyle textStyle() const;
    QSizeF naturalSize() const override;

protected:
    FrameTap(const QString& text, std::function<void()> onTap, std::function<void()> onLongPress, bool bold,
             const std::optional<QString>& semanticLabel, std::optional<double> fontSize, double padding,
             double minSide, QWidget* parent);
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    bool bold_;
    std::optional<double> fontSize_;
    double padding_;
    double minSide_;
    TextStyle base_;
    // The text's advance in the font it was last measured in.
    mutable std::optional<std::pair<QFont, double>> advance_;
};

// The compact tap label of the theme-art frames: 4 of padding, no minimum box.
class SmallTap : public FrameTap {
    Q_OBJECT
public:
    SmallTap(const QString& text, double fontSize, std::function<void()> onTap = {},
             std::function<void()> onLongPress = {}, bool bold = false, QWidget* parent = nullptr);
};

class FrameStar : public FrameLabel {
    Q_OBJECT
public:
    static constexpr double kSize = 10;
    // No colour: the mode's marker.
    explicit FrameStar(std::optional<QColor> colour = std::nullopt, QWidget* parent = nullptr);
    QColor colour() const;
    QSizeF naturalSize() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<QColor> colour_;
};

// Rows of labels, each row side by side in the interface language's reading direction (also
// inside a page that runs right to left) and centred, the rows
// stacked and centred, all scaled down together (never up) when they do not fit.
class LabelBlock : public QWidget {
    Q_OBJECT
public:
    explicit LabelBlock(QList<QList<FrameLabel*>> rows, QWidget* parent = nullptr);
    // One row.
    explicit LabelBlock(QList<FrameLabel*> row, QWidget* parent = nullptr);
    QList<FrameLabel*> labels() const;
    QSizeF naturalSize() const;
    double scale() const { return scale_; }
    QSize sizeHint() const override { return naturalSize().toSize(); }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void place();
    QList<QList<FrameLabel*>> rows_;
    double scale_ = 1;
};

class Cartouche : public QWidget {
    Q_OBJECT
public:
    // No fill: the mode's paper. The child is laid over the plate.
    Cartouche(double width, double height, std::optional<QColor> fill, QImage ornament, QWidget* child,
              QWidget* parent = nullptr);
    // The whole view: the plate plus room for an ornament at each end, whether or not there is one.
    QSizeF viewSize() const;
    QRectF plateRect() const;
    QWidget* child() const { return child_; }
    void setOrnament(QImage ornament);
    // A plate of another size (frames whose cartouches follow the box); the view resizes.
    void setPlateSize(double width, double height);
    QSize sizeHint() const override { return viewSize().toSize(); }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    double width_;
    double height_;
    std::optional<QColor> fill_;
    QImage ornament_;
    QWidget* child_;
};

class PageNumber : public FrameTapTarget {
    Q_OBJECT
public:
    static constexpr double kDiameter = 34;
    PageNumber(const QString& shown, const QString& label, std::function<void()> onTap = {}, QWidget* parent = nullptr);
    const QString& shown() const { return shown_; }
    QSizeF naturalSize() const override { return {kDiameter, kDiameter}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString shown_;
};

class PlainFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFooterHeight = 44;
    static constexpr int kBodyInset = 10;

    // Takes the page view.
    PlainFrame(std::optional<FrameInfo> info, QWidget* body, FrameCallbacks callbacks, QWidget* parent = nullptr);

    void setInfo(std::optional<FrameInfo> info);
    const std::optional<FrameInfo>& info() const { return info_; }
    QWidget* body() const { return body_; }
    // The header bar (null while the frame information loads) and the page number.
    QWidget* header() const { return header_; }
    PageNumber* pageNumber() const { return pageNumber_; }
    QRect bodyRect() const;
    QRect footerRect() const;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    void place();

    std::optional<FrameInfo> info_;
    QWidget* body_;
    FrameCallbacks callbacks_;
    PageGround* ground_;
    QPointer<QWidget> header_;
    QPointer<PageNumber> pageNumber_;
};

}  // namespace norvex
