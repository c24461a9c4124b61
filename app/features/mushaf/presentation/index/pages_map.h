#pragma once

// The pages map, the index's fourth tab: the legend, a rule and every page of the edition as a
// numbered cell in juz groups. Only the groups in view exist as widgets; a tap on a cell opens
// its page. It follows pagesMapProvider and shows "Loading…" until the map has a value.

#include "features/hifz/domain/strength.h"
#include "features/mushaf/presentation/index/pages_map_data.h"

#include <QAbstractButton>
#include <QWidget>

#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace norvex {

class CurrentList;
class WrapBox;

// The read tint over the surface: the accent at 0.16 (0.30 in the black mode).
QColor pageCellTint(const QColor& surface, const QColor& accent, bool black);

// The spoken label of a cell: "Page N", then what applies of current, read, strength and
// bookmark, joined by "، " in both languages.
QString pageCellLabel(qint64 page, bool current, const PageMark& mark, bool english, const QString& pageNumber,
                      const QString& strengthName);

// The header text on the far end: "R of T read" / "قُرئ R من T" (digits given formatted).
QString juzReadCountText(bool english, const QString& read, const QString& total);

class PageCell : public QAbstractButton {
    Q_OBJECT
public:
    PageCell(qint64 page, bool current, PageMark mark, const QString& label, QWidget* parent = nullptr);
    qint64 page() const { return page_; }
    bool isCurrent() const { return current_; }
    const PageMark& mark() const { return mark_; }
    // The colours it is painted with in the look in force.
    QColor fillColour() const;
    QColor numberColour() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    qint64 page_;
    bool current_;
    PageMark mark_;
};

class JuzHeader : public QWidget {
    Q_OBJECT
public:
    JuzHeader(QString title, QString range, QString count, QWidget* parent = nullptr);
    const QString& count() const { return count_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString title_, range_, count_;
};

class PagesMap : public QWidget {
    Q_OBJECT
public:
    PagesMap(ProviderContainer& container, std::optional<qint64> currentPage, QWidget* parent = nullptr);

    bool showsLoading() const;
    const std::optional<PagesMapData>& data() const { return data_; }
    CurrentList* list() const { return list_; }
    WrapBox* legend() const { return legend_; }
    const PagesGrid& grid() const { return grid_; }
    const QList<JuzGroup>& groups() const { return groups_; }
    // The cell of `page` while its group is built, else null.
    PageCell* cell(qint64 page) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void showData(const PagesMapData& data);
    void buildLegend();
    void relayout();
    QWidget* buildGroup(int index);

    ProviderContainer& container_;
    std::optional<qint64> current_;
    std::optional<PagesMapData> data_;
    QList<JuzGroup> groups_;
    PagesGrid grid_;
    int gridWidth_ = -1;
    int generation_ = 0;
    QStackedWidget* stack_;
    QWidget* loading_;
    WrapBox* legend_;
    QVBoxLayout* legendPad_;
    CurrentList* list_ = nullptr;
    Subscription subscription_;
};

}  // namespace norvex
