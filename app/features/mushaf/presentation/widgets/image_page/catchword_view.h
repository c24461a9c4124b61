#pragma once

// The catchword beside a page (the reading bar shows it): in the Shamarly edition the word cut
// out of the next page's scan, in the mode's ink; otherwise, and while the cut loads or when
// there is none, the word written as text in the reading bar's style (in a riwaya edition's
// own face once that font is loaded). Nothing (a 0 × 0 box) without a text, or when the cut
// failed.

#include "core/providers/provider_container.h"
#include "core/ui/text_style.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace norvex {

// Draws the cut picture into its box, every pixel in `colour` (its alpha kept).
struct CatchwordPainter {
    QImage picture;
    QColor colour;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const CatchwordPainter& old) const {
        return picture.cacheKey() != old.picture.cacheKey() || colour != old.colour;
    }
};

// The cut picture at its own size, shrunk to fit its space when needed, never enlarged.
class CatchwordImage : public QWidget {
    Q_OBJECT
public:
    CatchwordImage(QImage picture, QColor colour, QWidget* parent = nullptr);
    QSize sizeHint() const override { return painter_.picture.size(); }
    // Where the picture is drawn inside the widget.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    CatchwordPainter painter_;
};

class CatchwordView : public QWidget {
    Q_OBJECT
public:
    CatchwordView(ProviderContainer& container, int page, std::optional<QString> text, TextStyle style,
                  QWidget* parent = nullptr);
    ~CatchwordView() override;

    // The cut picture shown, or null (text or nothing).
    CatchwordImage* image() const { return image_; }
    // The text shown, or null.
    QLabel* label() const { return label_; }
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* e) override;

private:
    enum class Shown { text, picture, nothing };
    void show(Shown what, const QImage& picture = {});
    void relabel();

    ProviderContainer& container_;
    int page_;
    std::optional<QString> text_;
    TextStyle style_;
    Shown shown_ = Shown::text;
    QPointer<QLabel> label_;
    QPointer<CatchwordImage> image_;
};

}  // namespace norvex
