#pragma once

// One surah of the listening page: its number (or the playing mark), its name, the listen
// button and the download status. The row holds no state of its own beyond what it shows; it
// tells the page what was asked, and the page decides.

#include "features/audio/presentation/audio_downloads_view.h"

#include <QWidget>

class QLabel;

namespace norvex {

class AppLocalizations;
class KitIconButton;
class KitLabel;

// A small indeterminate ring (22 across, stroke 2, in the look's control colour) in a 48 box.
// Every ring shares one clock, and only rings on screen repaint.
class DownloadSpinner : public QWidget {
    Q_OBJECT
public:
    explicit DownloadSpinner(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QMetaObject::Connection tick_;
};

class ListenSurahRow : public QWidget {
    Q_OBJECT
public:
    ListenSurahRow(const AppLocalizations& l10n, const ListenRowView& view, QWidget* parent = nullptr);

    const ListenRowView& view() const { return view_; }
    // Shows `view`, touching only what differs from the row's present view.
    void setView(const AppLocalizations& l10n, const ListenRowView& view);

    KitIconButton* listenButton() const { return listen_; }
    // The download, delete or retry button; hidden while the spinner shows or without a source.
    KitIconButton* statusButton() const { return status_; }
    DownloadSpinner* spinner() const { return spinner_; }
    QWidget* leading() const { return leading_; }
    QLabel* title() const;
    QLabel* subtitle() const;

Q_SIGNALS:
    void listenRequested(qint64 surah);
    void downloadRequested(qint64 surah);
    void deleteRequested(qint64 surah);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void apply(const AppLocalizations& l10n);

    ListenRowView view_;
    QWidget* leading_ = nullptr;
    KitLabel* title_ = nullptr;
    KitLabel* subtitle_ = nullptr;
    KitIconButton* listen_ = nullptr;
    KitIconButton* status_ = nullptr;
    DownloadSpinner* spinner_ = nullptr;
};

}  // namespace norvex
