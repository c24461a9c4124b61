/*
 * Gives the verses of a page widgets that assistive technology can name and operate. Rectangles
 * can first be merged to one per verse, then each becomes a child node that routes its activation
 * and named actions to the callbacks of the shared PageInteraction.
 */
#include "features/mushaf/presentation/widgets/page/verse_semantics.h"

#include "core/ui/kit/kit_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHash>

namespace norvex {

// Keeps verses in order of first appearance, with the hash holding each one's position in the
// result. Later rectangles grow the first to a bounding box: (0, 0, 100, 20) and (50, 20, 100, 20)
// give (0, 0, 150, 40), which may also cover parts of neighbouring verses.
QList<VerseRect> mergeVerseRects(const QList<VerseRect>& rects) {
    QList<VerseRect> merged;
    QHash<VerseKey, qsizetype> index;
    for (const VerseRect& r : rects) {
        const auto it = index.constFind(r.key);
        if (it == index.constEnd()) {
            index.insert(r.key, merged.size());
            merged.append(r);
        } else {
            merged[*it].rect = merged[*it].rect.united(r.rect);
        }
    }
    return merged;
}

// The interaction must not be null. Name, description, selected state and actions are read once
// here, so a change in any of them needs a new node.
VerseNode::VerseNode(std::shared_ptr<const PageInteraction> interaction, VerseKey key, const QRectF& rect,
                     VerseActionLabels labels, std::function<QPointF(QPointF)> toPage, QWidget* parent)
    : QWidget(parent),
      interaction_(std::move(interaction)),
      key_(key),
      rect_(rect),
      labels_(std::move(labels)),
      toPage_(std::move(toPage)) {
    // Pointer input goes to the widget beneath, which keeps handling real taps and drags.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("verse-%1:%2").arg(key.surah).arg(key.ayah));
    // Rounds outwards to whole pixels, while rect_ keeps the exact values for the centre used in
    // activate().
    setGeometry(rect.toAlignedRect());
    setAccessibleRole(this, QAccessible::Button);
    if (interaction_->verseLabel) setAccessibleName(interaction_->verseLabel(key));
    if (interaction_->verseValue) setAccessibleDescription(interaction_->verseValue(key));
    setAccessibleSelected(this, interaction_->selected.contains(key));
    setAccessibleActions(this, actionNames());
}

// Listen and tafsir are offered only when their callbacks are set. runAccessibleAction() compares
// against these same strings, so both must change together.
QStringList VerseNode::actionNames() const {
    QStringList names{QAccessibleActionInterface::showMenuAction(), labels_.readingMark};
    if (interaction_->onListen) names << labels_.listen;
    if (interaction_->onTafsir) names << labels_.tafsir;
    return names;
}

// A point tap handler takes precedence over everything else. Without one, a page with no masked
// verses treats activation as a long press, and a page with them reports a masked tap without
// checking whether this verse is among them.
void VerseNode::activate() {
    const PageInteraction& i = *interaction_;
    if (i.onPointTap) {
        // Page units, as a gesture tap reports them.
        const QPointF centre = rect_.center();
        i.onPointTap(toPage_ ? toPage_(centre) : centre, key_);
    } else if (!i.maskedVerses) {
        if (i.onVerseLongPress) i.onVerseLongPress(key_);
    } else if (i.onMaskedVerseTap) {
        i.onMaskedVerseTap(key_);
    }
}

void VerseNode::longPress() {
    if (interaction_->onVerseLongPress) interaction_->onVerseLongPress(key_);
}

void VerseNode::runAccessibleAction(const QString& name) {
    // Held: a callback may rebuild the page and replace this node's record.
    const std::shared_ptr<const PageInteraction> held = interaction_;
    if (name == QAccessibleActionInterface::showMenuAction())
        longPress();
    else if (name == labels_.readingMark && held->onMarkerTap)
        held->onMarkerTap(key_);
    else if (name == labels_.listen && held->onListen)
        held->onListen(key_);
    else if (name == labels_.tafsir && held->onTafsir)
        held->onTafsir(key_);
}

// Makes one node per rectangle without merging, so a verse listed twice gets two nodes. The parent
// owns the nodes and the returned list only points at them.
QList<VerseNode*> verseSemantics(const std::shared_ptr<const PageInteraction>& interaction,
                                 const QList<VerseRect>& rects, const VerseActionLabels& labels,
                                 const std::function<QPointF(QPointF)>& toPage, QWidget* parent) {
    QList<VerseNode*> nodes;
    if (!interaction || !interaction->verseLabel) return nodes;
    for (const VerseRect& r : rects) {
        auto* node = new VerseNode(interaction, r.key, r.rect, labels, toPage, parent);
        // A child added to a parent that is already visible stays hidden until shown.
        node->show();
        nodes.append(node);
    }
    return nodes;
}

}  // namespace norvex
