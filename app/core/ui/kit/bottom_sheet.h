#pragma once

// The modal bottom sheet of the kit: a panel rising from the bottom edge in the theme's sheet
// values, with a drag handle; dragging it down far enough, Escape or a tap above it closes it.
// A draggable sheet has snap sizes (fractions of the window height): a drag moves its top and
// the release settles on the nearest size; dragging below the smallest closes it.

#include "core/ui/kit/modal_route.h"

#include <QList>

namespace norvex {

struct BottomSheetSpec {
    QString key{};                        // object name of the sheet
    QString label{};                      // name of the sheet for assistive technology
    QList<double> snapSizes{};            // empty: a plain modal sheet of its content's height
    double initialSize = 0.5;             // for draggable sheets: the starting snap size
    double maxHeightFraction = 9.0 / 16;  // plain sheets: the greatest share of the height
    bool showDragHandle = true;
    bool dismissible = true;
};

class BottomSheet : public ModalRoute {
    Q_OBJECT
public:
    // `content` is reparented into the sheet.
    BottomSheet(QWidget* context, QWidget* content, const BottomSheetSpec& spec);

    // The snap size in force (draggable sheets); 0 for plain ones.
    double currentSize() const { return size_; }
    QWidget* content() const { return content_; }
    // Moves the sheet's top by `dy` pixels as a drag does, then releases (for keyboard and tests).
    void dragBy(double dy);

protected:
    QRect panelGeometry(QSize size) const override;
    QColor barrierColour() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SheetPanel;
    void dragMoved(double dy);
    void dragEnded();
    int naturalHeight(int width) const;

    QWidget* content_;
    BottomSheetSpec spec_;
    double size_ = 0;
    double dragOffset_ = 0;  // pixels, downward positive
};

QFuture<QVariant> showBottomSheet(QWidget* context, QWidget* content, const BottomSheetSpec& spec = {},
                                  BottomSheet** opened = nullptr);

}  // namespace norvex
