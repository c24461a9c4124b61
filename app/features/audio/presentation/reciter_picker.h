#pragma once

// The listening page's reciter picker: one group per reading, each a heading (and, for the
// readings other than the open edition's, a note) over a horizontally scrolling row of
// reciters. Choosing a reciter only tells the page; nothing is stored and the player is not
// touched.

#include "features/audio/presentation/audio_downloads_view.h"

#include <QAbstractButton>
#include <QScrollArea>

#include <functional>

namespace norvex {

class AppLocalizations;

// The name of a reciter as the picker sets it under the picture: the first line that fits
// `width`, and the rest on a second line, cut with an ellipsis when it is longer.
QStringList nameLines(const QString& name, const QFont& font, double width);

// One reciter: the avatar (50) in a ring of 2.5 drawn in the control colour for the shown
// reciter, the name below in at most two lines. One button for screen readers, selected when
// shown, named with the reciter's title and reading.
class ReciterPickerItem : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kWidth = 76;
    ReciterPickerItem(const AppLocalizations& l10n, const ReciterRow& reciter, Riwaya riwaya, bool shown,
                      QWidget* parent = nullptr);
    const ReciterRow& reciter() const { return reciter_; }
    bool shown() const { return shown_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ReciterRow reciter_;
    QString name_;
    bool shown_;
};

class ReciterPicker : public QScrollArea {
    Q_OBJECT
public:
    ReciterPicker(const AppLocalizations& l10n, const QList<ReciterGroup>& groups, qint64 shownId,
                  std::function<void(const ReciterRow&)> choose, QWidget* parent = nullptr);

    const QList<ReciterGroup>& groups() const { return groups_; }
    qint64 shownId() const { return shownId_; }
    QList<ReciterPickerItem*> items() const;
    // At most `height` high; shorter when the groups need less.
    void setLargestHeight(int height);
    QSize sizeHint() const override;

private:
    QList<ReciterGroup> groups_;
    qint64 shownId_;
    int largest_ = 0;
};

}  // namespace norvex
