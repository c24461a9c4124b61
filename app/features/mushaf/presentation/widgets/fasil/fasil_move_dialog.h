#pragma once

// The dialog that moves one bookmark set (named or fixed) to a place the user names: where they
// are reading (offered only when a reading position exists), a surah and verse, or a page. An
// entry that names no place says "Not a valid place" and keeps the dialog open; nothing is
// written until a place is found. Numbers may be typed in ASCII, Arabic-Indic or Persian digits.

#include "core/db/user/bookmark_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"

#include <QFuture>
#include <QWidget>

#include <optional>

namespace norvex {

class ContentDialog;
class FasilPlaces;
class KitDropdown;
class KitLabel;
class KitTextField;
class RadioTile;

enum class FasilMoveBy { current, verse, page };

// The first verse of a page of the current edition in Hafs numbering; none for a page without
// verses.
QFuture<std::optional<VerseKey>> firstVerseOfPage(ProviderContainer& container, QObject* context, qint64 page);

// Finds the target's page in the current edition and moves the set there.
QFuture<qint64> moveBookmarkTo(ProviderContainer& container, QObject* context, const BookmarkSetRow& row,
                               VerseKey target);

class FasilMoveDialog : public QWidget {
    Q_OBJECT
public:
    FasilMoveDialog(ProviderContainer& container, const BookmarkSetRow& row, QWidget* parent = nullptr);

    FasilMoveBy selected() const;
    void choose(FasilMoveBy way);
    void chooseSurah(qint64 surah);
    qint64 surah() const { return surah_; }
    const QString& error() const { return error_; }
    void setError(const QString& error);

    // Null when not offered now.
    RadioTile* option(FasilMoveBy way) const;
    KitDropdown* surahBox() const { return surahBox_; }
    KitTextField* ayahField() const { return ayah_; }
    KitTextField* pageField() const { return page_; }

    // The place the entry names, none when it names none.
    QFuture<std::optional<VerseKey>> target();

Q_SIGNALS:
    void submitRequested();

private:
    void refresh();

    ProviderContainer& container_;
    BookmarkSetRow row_;
    FasilPlaces* places_;
    std::optional<FasilMoveBy> chosen_;
    QString error_;
    qint64 surah_;
    RadioTile* current_;
    RadioTile* verse_;
    RadioTile* pageWay_;
    QWidget* verseBox_;
    KitDropdown* surahBox_ = nullptr;
    KitTextField* ayah_;
    QWidget* pageBox_;
    KitTextField* page_;
    KitLabel* errorLabel_;
    Subscription position_;
};

// Opens the dialog for `row` and stores the move; true when the bookmark moved. A failed write
// is said and gives false.
QFuture<bool> pickAndMoveBookmark(QWidget* context, ProviderContainer& container, const BookmarkSetRow& row,
                                  ContentDialog** opened = nullptr);

}  // namespace norvex
