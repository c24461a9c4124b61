#pragma once

// The results area of the city picker: a progress ring while the list is read, a message when it
// cannot be read or nothing matches, else one row per place.

#include "features/prayer/data/cities.h"

#include <QAbstractButton>
#include <QWidget>

class QVBoxLayout;

namespace norvex {

// The row's second line: the country's name (or its code when the list names none); in an
// Arabic interface, for a place with an Arabic name, the Latin name, " · " and the country.
QString cityRowSubtitle(const PrayerPlace& place, const CityList& list, bool arabic);

// One place, at least 56 high: its name in the interface language over the subtitle.
class CityRow : public QAbstractButton {
    Q_OBJECT
public:
    CityRow(PrayerPlace place, const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    const PrayerPlace& place() const { return place_; }
    const QString& subtitle() const { return subtitle_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, 56}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    PrayerPlace place_;
    QString subtitle_;
};

class CityPickerResults : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, unreadable, empty, rows };

    explicit CityPickerResults(QWidget* parent = nullptr);

    // What the area shows: the list's state and the query.
    void show(const AppCityList& cities, const QString& query);
    State state() const { return state_; }
    QList<CityRow*> rows() const;

Q_SIGNALS:
    void chosen(const PrayerPlace& place);

private:
    void replace(QWidget* content);

    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    State state_ = State::loading;
};

}  // namespace norvex
