#pragma once

// The bookmarks of the reading screen, part of MushafScreen: the bookmark rows turned into
// ribbon marks (placed on the page of their verse in the edition in use, or the stored page
// while that loads) and verse tints, the bookmark layers around the pager's items, the folded
// strip of the bookmarks on pages not shown, a bookmark's action sheet and the placing of the
// four fixed marks. Bookmark names are the user's own text: they are drawn and announced, never
// logged.

#include "core/db/user/bookmark_tables.h"
#include "core/db/user/user_database.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_look.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"
#include "features/mushaf/presentation/widgets/fasil/folded_fawasil.h"

#include <QColor>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <map>
#include <optional>

namespace norvex {

class AppLocalizations;
class MushafScreen;
struct BilingualText;

// The ribbon and tab marks of the rows, in row order: every row whose own style (or, without
// one, the look's) is not a tint. A look or cloth name that names none counts as absent.
QList<FasilMark> fasilMarksOf(const QList<BookmarkSetRow>& rows, const FasilLook& look,
                              const std::function<int(const BookmarkSetRow&)>& pageOf);
// The tinted verses: verse -> colour of every tint row whose verse maps to one (none: no tint);
// a later row on a verse wins.
QHash<VerseKey, QColor> fasilTintsOf(const QList<BookmarkSetRow>& rows, const FasilLook& look,
                                     const std::function<std::optional<VerseKey>(const BookmarkSetRow&)>& verseOf);
// Same marks, position by position, with the same times of change.
bool sameFasilMarks(const QList<FasilMark>& next, const QList<FasilMark>& old);

const BilingualText& markKindLabel(MarkKind kind);
// "Bookmark " + name + ", page " + page, the page in the interface's digits.
QString foldedFasilLabel(const AppLocalizations& l10n, const FasilMark& mark);

class MushafScreenBookmarks : public QObject {
    Q_OBJECT
public:
    MushafScreenBookmarks(MushafScreen& screen, ProviderContainer& container);
    ~MushafScreenBookmarks() override;

    // The build step: the marks and tints from the rows as they stand; new marks reach every
    // bookmark layer; the folded strip follows the shown pages.
    void rebuild();

    // The bookmark layer around a pager item showing `pages` (one page, or a spread's two).
    QWidget* wrap(QWidget* item, const QList<int>& pages);

    const QList<FasilMark>& marks() const { return marks_; }
    const QHash<VerseKey, QColor>& tints() const { return tints_; }
    const FasilLook& look() const { return look_; }
    // The marks of one page, from the cache (filled on first use).
    QList<FasilMark> fawasilOn(int page);
    const std::map<int, QList<FasilMark>>& markCache() const { return markCache_; }
    FoldedFawasil* folded() const { return folded_; }

    // The action sheet of the bookmark of `mark`; nothing when it is gone meanwhile.
    void fasilActions(const FasilMark& mark);
    // Places the fixed mark of `kind` at `verse` (the page's own numbering) on `page`; `automatic`
    // is the marker tap's reading mark. Completes when the placing has ended, however it ended.
    QFuture<void> placeMark(MarkKind kind, const VerseKey& verse, int page, bool automatic = false);

Q_SIGNALS:
    // A rebuild found other tints: the pages draw them on their markers. A bookmark placed or
    // removed rebuilds the bookmarks alone, not the screen.
    void tintsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row's page in the edition in use; its stored page while that loads or when the row
    // names no verse.
    int pageOfRow(const BookmarkSetRow& row);
    // The row's verse in the edition's numbering; none when the row names no verse.
    std::optional<VerseKey> verseOfRow(const BookmarkSetRow& row);
    // False also while the surah list loads.
    bool rowNamesVerse(const BookmarkSetRow& row);
    // One more rebuild once `future` is ready; asked once per `what` while it runs.
    template <typename T>
    void rebuildAfter(const QString& what, const QFuture<T>& future);
    void applyMarks();
    void applyMarks(QWidget* layer, const QList<int>& pages);
    void placeFolded();

    MushafScreen& screen_;
    ProviderContainer& container_;
    QList<FasilMark> marks_;
    QHash<VerseKey, QColor> tints_;
    FasilLook look_;
    bool focusMode_ = false;
    std::map<int, QList<FasilMark>> markCache_;
    QList<std::pair<QPointer<QWidget>, QList<int>>> wrapped_;
    QPointer<FoldedFawasil> folded_;
    QSet<QString> awaited_;  // what a rebuild waits for, asked once
    std::vector<Subscription> subscriptions_;
};

}  // namespace norvex
