#pragma once

// The cards and tile blocks the home screen places: the continue card (hero or framed), the
// today card with its ring, the memorisation journey with its juz ladder, the big actions of the
// elderly layout, the shadowed depth frame, the bento block of the wide page and the medallion
// grid of the narrow one, and the two rows of the what's-new sheet. They take ready values,
// read only the look, the language and the text scale in force, and act through the callbacks
// they are given. Keys are object names; what assistive technology reads is the accessible name.

#include "core/db/content/content_tables.h"
#include "core/ui/kit/kept_font.h"
#include "core/ui/kit/look_picture.h"
#include "core/ui/text_style.h"
#include "features/hifz/domain/hifz_progress.h"
#include "features/home/presentation/home_values.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace norvex {

struct Theme;
class LookCard;

namespace home {

// Sizes the cards scale by: the section scale (1.3 on a large window) and the text scale.
struct SectionScale {
    double s = 1.0;
    double text = 1.0;
    bool operator==(const SectionScale&) const = default;
};

// A painted paragraph: a text style from the theme, at most `maxLines` lines (0: any), the last
// one ending in an ellipsis when cut. It takes the height its width needs.
class LinesText : public QWidget {
    Q_OBJECT
public:
    LinesText(const QString& text, std::function<TextStyle(const Theme&)> style, int maxLines = 0,
              Qt::Alignment alignment = Qt::AlignLeading, QWidget* parent = nullptr,
              QAccessible::Role role = QAccessible::StaticText);
    const QString& text() const { return text_; }
    // The lines shown at `width`.
    QStringList linesAt(double width) const;
    // Shrinks the text (down to half its size) until its widest word fits the width: a tile's
    // one-word title reads whole on a narrow tile.
    void setShrinkToFit(bool on) { shrink_ = on; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    // The text laid out at one width: its font (shrunk to fit), lines and line height.
    struct Shape {
        QFont base;
        std::optional<double> height;
        double width = -1;
        QFont font;
        QStringList lines;
        double lineHeight = 0;
    };
    // Layout asks a few widths and each paint the last one again: the latest shapes are kept,
    // and another font from the theme lays the text out anew.
    const Shape& shapeAt(double width) const;
    double fitFactor(const QFont& base, double width) const;
    QFont font(double width = 0) const { return shapeAt(width).font; }
    double lineHeight(double width = 0) const { return shapeAt(width).lineHeight; }
    QString text_;
    std::function<TextStyle(const Theme&)> style_;
    int maxLines_;
    bool shrink_ = false;
    mutable KeptFont font_;
    Qt::Alignment alignment_;
    mutable std::array<Shape, 4> shapes_;
    mutable std::size_t nextShape_ = 0;
};

// A rounded frame casting the look's two soft shadows around its child. The shadows are one
// cached nine-patch picture, and the child repaints on its own. A child that takes no room
// leaves the frame hidden.
class Depth : public QWidget {
    Q_OBJECT
public:
    Depth(double radius, QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }
    double radius() const { return radius_; }
    // How often the shadow picture was drawn (once per look and radius).
    int shadowRenders() const { return shadowRenders_; }
    static QMargins shadowMargins();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const QPixmap& ninePatch();
    // The patch's eight outer pieces stretched around this frame's size.
    void paintFrame(QPainter& p, const QPixmap& pix) const;
    QWidget* child_;
    double radius_;
    QPixmap patch_;
    QString patchKey_;
    QImage frame_;
    QString frameKey_;
    int shadowRenders_ = 0;
};

// A custom-painted button: focusable, a pointing hand, repainted on hover, pressed by Enter or
// Space.
class PaintedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PaintedButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

// The pill of the continue card: book icon, text and a round badge with a forward arrow.
class ContinueButton : public PaintedButton {
    Q_OBJECT
public:
    ContinueButton(const QString& text, bool onHero, SectionScale scale, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont font() const;
    // Blends the pill's shadow onto `p` from kept pictures, drawn anew when the size, the pixel
    // ratio or the colour change.
    void paintShadow(QPainter& p, const QRectF& pill, const QColor& colour);
    bool onHero_;
    SectionScale scale_;
    // The shadow's rings, one picture each at the button's device pixels: a ring drawn alone
    // over transparency holds exactly what drawing it blends, so copying the rings in turn
    // gives the pixels drawing them gives; one picture of all four would round differently.
    std::array<QImage, 4> shadowRings_;
    QColor shadowColour_;
};

struct ContinueCardInputs {
    bool start = false;
    std::optional<double> fill{};
    std::optional<SurahRow> surahRow{};
    std::optional<QString> meta{};
    std::function<void()> onTap{};
};

// The hero of the home screen: where reading goes on. The framed variant in the makhtuta style,
// the arch otherwise.
class ContinueCard : public QWidget {
    Q_OBJECT
public:
    ContinueCard(ContinueCardInputs inputs, SectionScale scale, QWidget* parent = nullptr);
    const ContinueCardInputs& inputs() const { return inputs_; }
    bool framed() const { return framed_; }
    bool stacked() const { return stacked_; }
    ContinueButton* button() const { return button_; }
    // "Start reading" / "Continue reading".
    QString label() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QWidget* titleBlock(bool compact);
    ContinueCardInputs inputs_;
    SectionScale scale_;
    bool framed_ = false;
    bool stacked_ = false;
    QWidget* arch_ = nullptr;
    ContinueButton* button_ = nullptr;
};

// A square ring of today's progress with the percentage in its centre.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    ProgressRing(double progress, const QString& percent, double size, QWidget* parent = nullptr);
    // The ring's value: the progress clamped to 0..1.
    double value() const { return value_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double value_;
    QString percent_;
    double size_;
};

// A tappable card on the look's surface (today, journey): radius of the look, an outline only in
// dark or elderly looks.
class SurfaceButton : public PaintedButton {
    Q_OBJECT
public:
    using PaintedButton::PaintedButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

class TodayCard : public SurfaceButton {
    Q_OBJECT
public:
    TodayCard(const TodayValues& values, std::function<void()> onTap, SectionScale scale, QWidget* parent = nullptr);
    ProgressRing* ring() const { return ring_; }

private:
    ProgressRing* ring_;
};

// One bar of the juz ladder, named for assistive technology.
class LadderBar : public QWidget {
    Q_OBJECT
public:
    LadderBar(double memorized, double mastered, const QString& label, QWidget* parent = nullptr);
    double memorized() const { return memorized_; }
    double mastered() const { return mastered_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintBar(QPainter& p, const UiLook& look) const;
    double memorized_, mastered_;
    LookPicture picture_;
};

class JourneyCard : public SurfaceButton {
    Q_OBJECT
public:
    JourneyCard(const Journey& journey, const JuzLadder& ladder, std::function<void()> onTap, SectionScale scale,
                QWidget* parent = nullptr);
    QAbstractButton* header() const { return header_; }
    QList<LadderBar*> bars() const;
    QString summary() const { return summary_; }
    QString share() const { return share_; }

private:
    QAbstractButton* header_;
    QString summary_;
    QString share_;
};

// The elderly layout's one kind of control: a large row with an ornament, label, note, chevron.
class BigAction : public PaintedButton {
    Q_OBJECT
public:
    BigAction(const QString& icon, const QString& label, const std::optional<QString>& note, bool primary,
              std::function<void()> onTap, QWidget* parent = nullptr);
    bool primary() const { return primary_; }
    const std::optional<QString>& note() const { return note_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont labelFont() const;
    QFont noteFont() const;
    double textWidth(int width) const;
    QString icon_;
    QString label_;
    std::optional<QString> note_;
    bool primary_;
};

// The wide page's tiles: a big tile and a wide one over two small ones, then two rows of four.
class HomeBento : public QWidget {
    Q_OBJECT
public:
    HomeBento(QList<FeatureTile> tiles, std::optional<double> height, const QString& bigSubtitle,
              const QString& wideSubtitle, double textScale, QWidget* parent = nullptr);
    double unit() const { return unit_; }
    QList<LookCard*> cards() const { return cards_; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void place();
    double unit_;
    QList<LookCard*> cards_;
};

// The narrow page's tiles: medallions in rows of two or three.
class HomeMedallions : public QWidget {
    Q_OBJECT
public:
    HomeMedallions(QList<FeatureTile> tiles, double textScale, QWidget* parent = nullptr);
    int columnsAt(double width) const { return medallionColumns(width, textScale_); }
    QList<LookCard*> cards() const { return cards_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QList<int> rowHeights(int width) const;
    double textScale_;
    QList<LookCard*> cards_;
};

// A build's heading in the what's-new sheet: lines and separators around the text.
class BuildHeader : public QWidget {
    Q_OBJECT
public:
    explicit BuildHeader(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont font() const;
    QString text_;
};

// One item of the what's-new sheet.
class WhatsNewCard : public QWidget {
    Q_OBJECT
public:
    WhatsNewCard(const QString& icon, const QString& title, const QString& body, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icon_;
};

}  // namespace home
}  // namespace norvex
