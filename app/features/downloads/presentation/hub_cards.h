#pragma once

// The two cards at the head of the downloads centre's hub: the storage the downloads take (a
// total, a bar of the three kinds and their legend) and the banner of the running downloads.

#include "features/downloads/presentation/centre_view.h"

#include <QColor>
#include <QList>
#include <QWidget>

namespace norvex {

struct UiLook;

namespace downloads_centre {

// The colour of a storage kind in the look, the same for its part of the bar and its dot.
QColor storageKindColour(const UiLook& look, StorageKind kind);

// The bar of the storage card: 10 high, rounded, one segment per kind with a flex weight above
// 0, from the start side; one empty track when there is none. Hidden from screen readers.
class StorageBar : public QWidget {
    Q_OBJECT
public:
    explicit StorageBar(QList<StorageShare> shares, QWidget* parent = nullptr);
    const QList<StorageShare>& shares() const { return shares_; }
    QSize sizeHint() const override { return {200, 10}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<StorageShare> shares_;
};

// Keyed "downloads-storage-card".
class StorageCard : public QWidget {
    Q_OBJECT
public:
    explicit StorageCard(const CatalogSections& sections, QWidget* parent = nullptr);
    // The sum of the sizes of the installed items of `of`.
    static qint64 sum(const CatalogSections& sections, const QList<DownloadsSection>& of) {
        return storageSum(sections, of);
    }
    const QString& totalText() const { return total_; }
    // The legend's texts, in kind order.
    const QStringList& legend() const { return legend_; }
    StorageBar* bar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString total_;
    QStringList legend_;
    StorageBar* bar_ = nullptr;
};

// Keyed "downloads-active-banner"; its button "downloads-active-show" asks for the running
// downloads page.
class ActiveBanner : public QWidget {
    Q_OBJECT
public:
    ActiveBanner(const ActiveSummary& summary, QWidget* parent = nullptr);
    const QString& text() const { return text_; }

Q_SIGNALS:
    void viewRequested();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
};

}  // namespace downloads_centre
}  // namespace norvex
