#pragma once

// What the first pages put inside their ornate frame.
// - CartoucheLines: the lines of a cartouche as meta texts, centred, each line 1.3 × its size
//   high, scaled down together (never up) to fit, in the ink of the mode where it stands (the
//   light mode's inside the opening picture's cream cartouches). One accessible node: a button
//   when it has a tap, offering its long press.
// - CoverBody: the title page's body: the title, the script line, the rule and the edition's
//   title, announced as a heading; or, for the Shamarly edition, its own cover. Colours are the
//   mode's, read when painting.

#include "core/settings/settings_enums.h"
#include "core/ui/kit/meta_text.h"
#include "features/mushaf/presentation/widgets/art/shamarly_cover.h"
#include "features/mushaf/presentation/widgets/frames/frame_parts.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace norvex {

struct CartoucheLine {
    QString text;
    double size = 15;
    bool bold = false;
    QString family;  // empty: KFGQPCAN

    bool operator==(const CartoucheLine&) const = default;
};

class CartoucheLines : public FrameTapTarget {
    Q_OBJECT
public:
    static constexpr double kLineHeight = 1.3;

    explicit CartoucheLines(QList<CartoucheLine> lines, std::function<void()> onTap = {},
                            std::function<void()> onLongPress = {}, QWidget* parent = nullptr);

    void setLines(QList<CartoucheLine> lines);
    const QList<CartoucheLine>& lines() const { return lines_; }
    // The texts drawn, one per line with text.
    QList<MetaText*> texts() const;
    // The ink the texts were set in, and the scale they are drawn at.
    QColor ink() const { return ink_; }
    double scale() const { return scale_; }
    QSizeF naturalSize() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    void build(double scale);
    void place();

    QList<CartoucheLine> lines_;
    QColor ink_;
    double scale_ = 0;
    QSizeF natural_;
    QList<QPointer<QWidget>> hosts_;
    QList<QPointer<MetaText>> texts_;
};

class CoverBody : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTitleSize = 54;
    static constexpr double kRuleWidth = 180;
    static constexpr double kRuleGap = 18;

    explicit CoverBody(MushafEdition edition, QWidget* parent = nullptr);

    MushafEdition edition() const { return edition_; }
    void setEdition(MushafEdition edition);
    // The Shamarly cover, for that edition (else null).
    ShamarlyCover* shamarlyCover() const { return shamarly_; }
    // The texts of the title column, top to bottom (empty for the Shamarly edition).
    QStringList lines() const;
    // The title's size at the current width: 54, or less where the title would not fit.
    double titleSize() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void buildShamarly();
    QString coloursKey() const;

    MushafEdition edition_;
    QPointer<ShamarlyCover> shamarly_;
    QString builtFor_;
};

}  // namespace norvex
