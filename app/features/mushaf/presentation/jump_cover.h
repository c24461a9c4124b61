#pragma once

// A jump to a page far away (go to page, the index, the slider, a link) builds that page's item
// afresh, and its text arrives a moment later: shown at once, the frame would stand empty for
// that moment. The pager's last picture covers it instead, until every page of the new item has
// its text (or has failed to load), a scroll begins, or a short deadline passes.

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace norvex {

class PagerController;
class PagerView;

class JumpCover : public QWidget {
public:
    // The longest the old picture stays over the new page.
    static constexpr int kDeadlineMs = 1500;

    JumpCover(QImage picture, PagerController* pager, PagerView* view, int index);

    // Whether every page of the item at the cover's index has settled (shown with its text, or
    // failed); false while the item is not built yet.
    bool settled();
    // Takes the cover off the pages.
    void release();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void check();

    QImage picture_;
    QPointer<PagerView> view_;
    int index_;
    QSet<const QObject*> finished_;  // pages whose load ended, loaded or not
    QSet<const QObject*> followed_;  // pages whose end of load is followed
    QTimer poll_;
};

// Jumps `pager` to `index`; when that moves to another item, covers the view with the picture
// of the item it showed until the new one has its text.
void jumpCovered(PagerController* pager, PagerView* view, int index);

}  // namespace norvex
