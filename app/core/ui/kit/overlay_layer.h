#pragma once

// The in-window overlay of a top-level window: sheets, dialogs, snack bars and the global player
// bar are children of the window's own widget, stacked above its content (and above one another
// in the order they were added), never separate windows. The layer keeps full-size entries
// sized with the window and places anchored entries when the window resizes.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace norvex {

// Where an entry stands: persistent entries (the global player bar) stay above the content and
// beneath every modal entry (sheets, dialogs, snack bars), whatever the order they came in.
enum class OverlayLevel { persistent, modal };

class OverlayLayer : public QObject {
    Q_OBJECT
public:
    // The layer of the window `context` belongs to, made on first use.
    static OverlayLayer* of(QWidget* context);

    QWidget* host() const { return host_; }

    // Adds `entry` above everything of its level. `place` gives its geometry for a host size;
    // without it the entry covers the whole host. The entry leaves the layer when it is destroyed.
    void add(QWidget* entry, std::function<QRect(QSize)> place = {}, OverlayLevel level = OverlayLevel::modal);
    // Re-applies the placement of every entry (after an entry changed its size hint).
    void relayout();
    // The entries, bottom to top (persistent ones first).
    QList<QWidget*> entries() const;
    // The entries of one level, bottom to top.
    QList<QWidget*> entries(OverlayLevel level) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OverlayLayer(QWidget* host);
    struct Entry {
        QPointer<QWidget> widget;
        std::function<QRect(QSize)> place;
        OverlayLevel level = OverlayLevel::modal;
    };
    // Raises the visible entries, persistent ones first, so the stacking follows the levels.
    void restack();
    QWidget* host_;
    QList<Entry> entries_;
};

}  // namespace norvex
