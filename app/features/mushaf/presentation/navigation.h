#pragma once

// How the index and every other screen open the reading screen at a page or verse, and the
// scope that turns the index into a verse picker.

#include "core/router/route_enums.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class ProviderContainer;

// The reading screen's location: "/mushaf?page=P[&s=S&a=A][&entry=E]&v=N". N comes from one
// counter for the run, raised by every call, so asking again for the page already shown still
// jumps.
QString mushafLocation(qint64 page, std::optional<qint64> surah = std::nullopt,
                       std::optional<qint64> ayah = std::nullopt, EntryPoint entry = EntryPoint::other);

// Placed by another screen above an index screen: the index's open operations hand the verse
// (surah, ayah) to `pick` instead of navigating. Nothing below is rebuilt when the operation
// is replaced.
class IndexPickScope : public QWidget {
    Q_OBJECT
public:
    using Pick = std::function<void(qint64 surah, qint64 ayah)>;
    IndexPickScope(Pick pick, QWidget* child, QWidget* parent = nullptr);

    void setPick(Pick pick) { pick_ = std::move(pick); }
    void pick(qint64 surah, qint64 ayah) const;
    QWidget* child() const { return child_; }

    // The nearest scope among the ancestors of `context` (itself included), found by walking
    // the parents; none when the view stands in no scope.
    static IndexPickScope* of(const QWidget* context);

private:
    Pick pick_;
    QWidget* child_;
};

// Picks (surah, ayah) in a scope; otherwise waits for the verse's page in the current edition
// and, while `context` is still shown, replaces the stack with that page's location (page and
// entry only). A failed lookup fails the future and navigates nowhere.
QFuture<void> openVerseFromIndex(QWidget* context, ProviderContainer& container, qint64 ayah, qint64 surah,
                                 EntryPoint entry = EntryPoint::other);

// Navigates to the page alone; in a scope, picks the page's first verse (nothing for a page
// without verses) while `context` is still shown.
QFuture<void> openPageFromIndex(QWidget* context, ProviderContainer& container, qint64 page);

}  // namespace norvex
