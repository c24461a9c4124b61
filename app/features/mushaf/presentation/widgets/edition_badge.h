#pragma once

// Two small views about the page packs of the editions. `DownloadAllButton` leads to the
// downloads centre while some edition's pack is missing and says how many megabytes are still
// to be had; it takes no space when every pack is on the device. `EditionBadge` says under an
// edition's card whether its pack is on the device or how large its download is. Both follow
// the installed editions, so they change as soon as a pack is installed.

#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"

#include <QList>
#include <QWidget>

namespace norvex {

class KitButton;
class MetaText;

// Bytes as whole decimal megabytes, halves away from zero.
qint64 wholeMegabytes(qint64 bytes);

// The editions, in catalogue order, whose pack is not in `installed`.
QList<MushafEdition> missingEditions(const QList<MushafEdition>& installed);

class DownloadAllButton : public QWidget {
    Q_OBJECT
public:
    explicit DownloadAllButton(ProviderContainer& container, QWidget* parent = nullptr);

    // The button while some pack is missing, else null.
    KitButton* button() const { return button_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* e) override;

private:
    void refresh();

    ProviderContainer& container_;
    KitButton* button_ = nullptr;
    bool hiddenForNone_ = false;
    Subscription installed_;
};

class EditionBadge : public QWidget {
    Q_OBJECT
public:
    EditionBadge(ProviderContainer& container, MushafEdition edition, QWidget* parent = nullptr);

    MushafEdition edition() const { return edition_; }
    bool installed() const { return installed_; }
    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void refresh();
    void placeText();
    QRectF boxRect() const;
    QColor colour() const;

    ProviderContainer& container_;
    MushafEdition edition_;
    bool installed_ = false;
    QString text_;
    MetaText* meta_ = nullptr;
    QColor metaColour_;
    Subscription subscription_;
};

}  // namespace norvex
