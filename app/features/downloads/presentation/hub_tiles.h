#pragma once

// What the hub lists under its cards: a tile per section while nothing is searched, else the
// matching items of every section. Both open a section page of the centre; a result opens it
// already searched for the item's title.

#include "features/downloads/presentation/centre_view.h"

#include <QAbstractButton>
#include <QWidget>

namespace norvex::downloads_centre {

// One section: its icon on a tinted tile, its title and what it holds. Read as one button.
class Tile : public QAbstractButton {
    Q_OBJECT
public:
    Tile(DownloadsSection section, const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    DownloadsSection section() const { return section_; }
    const QString& subtitle() const { return subtitle_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DownloadsSection section_;
    QString subtitle_;
};

// The five tiles in section order, row by row, in 2 columns (1 above a text scale of 1.5).
class Tiles : public QWidget {
    Q_OBJECT
public:
    Tiles(const CatalogSections& sections, double textScale, QWidget* parent = nullptr);
    int columns() const { return columns_; }
    QList<Tile*> tiles() const;

private:
    int columns_ = 2;
};

// One matching item: the check-circle icon when installed, else its section's; its title with
// dashes for separators; where it is. At least 56 high.
class ResultCard : public QAbstractButton {
    Q_OBJECT
public:
    ResultCard(const CatalogItem& item, QWidget* parent = nullptr);
    const QString& storedTitle() const { return storedTitle_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString storedTitle_;
};

// The search results, or "No results" alone when no section matches.
class Results : public QWidget {
    Q_OBJECT
public:
    Results(const CatalogSections& sections, const QString& search, QWidget* parent = nullptr);
    static bool matches(const CatalogItem& item, const QString& query) { return matchesDownloadsQuery(item, query); }
};

}  // namespace norvex::downloads_centre
