#pragma once

// The editor of one bookmark's own look: its style, its cloth (only while it is drawn as a
// ribbon) and its colour, each departing from the global look of the settings; "Follow the
// default" drops the own style and cloth. Every pick is written at once and the editor follows
// the watched row, so it stays open and shows what was written.

#include "core/db/user/bookmark_tables.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_enums.h"

#include <QFuture>
#include <QVariant>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace norvex {

class BottomSheet;
class ChoiceChip;
class FasilSwatch;
class KitButton;

QString fasilStyleName(FasilStyle style, bool english);
QString fasilClothName(FasilMaterial material, bool english);

class FasilStyleEditor : public QWidget {
    Q_OBJECT
public:
    FasilStyleEditor(ProviderContainer& container, qint64 id, QWidget* parent = nullptr);

    qint64 id() const { return id_; }
    // The views of the current build; chips by key ("fasil-own-look-ribbon", …).
    ChoiceChip* chip(const QString& key) const;
    const QList<FasilSwatch*>& swatches() const { return swatches_; }
    KitButton* followDefault() const { return follow_; }
    bool showsCloth() const;

    // Writes the own style and cloth (none: follow the global one).
    QFuture<bool> set(std::optional<FasilStyle> style, std::optional<FasilMaterial> material);
    QFuture<bool> setColour(quint32 colour);

private:
    void rebuild();
    template <typename E>
    void choices(QVBoxLayout* column, const QString& label, std::optional<E> own, E effectiveDefault,
                 const QString& keyPrefix, std::function<void(std::optional<E>)> onPick);

    ProviderContainer& container_;
    qint64 id_;
    QWidget* body_ = nullptr;
    QList<ChoiceChip*> chips_;
    QList<FasilSwatch*> swatches_;
    KitButton* follow_ = nullptr;
    std::optional<BookmarkSetRow> row_;
    Subscription sets_;
    Subscription settings_;
};

// The editor as a bottom sheet with a drag handle; completes when the sheet closes.
QFuture<QVariant> showFasilStyleEditor(QWidget* context, ProviderContainer& container, const BookmarkSetRow& row,
                                       BottomSheet** opened = nullptr);

}  // namespace norvex
