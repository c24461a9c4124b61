#pragma once

// The start-test sheet: the user states what to recite or memorise (a page, a hizb quarter or a
// surah, by its number) and the sheet answers with the memorisation unit that covers it in the
// current edition. The form opens on the page last read; Begin stays disabled until the field
// holds a number the kind accepts.

#include "core/providers/provider_container.h"
#include "features/hifz/domain/hifz_unit.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class BottomSheet;
class KitButton;
class KitDropdown;
class KitTextField;
class SegmentedChoice;

class StartTestForm : public QWidget {
    Q_OBJECT
public:
    // `done` gets the unit the lookup found (none when no verse matches), once, while the form
    // lives.
    StartTestForm(ProviderContainer& container, std::function<void(std::optional<HifzUnit>)> done,
                  QWidget* parent = nullptr);

    HifzUnitKind kind() const { return kind_; }
    qint64 surah() const { return surah_; }
    void setKind(HifzUnitKind kind);
    // The number Begin would use now, or none (Begin is disabled then).
    std::optional<qint64> chosenNumber() const;

    SegmentedChoice* kindChoice() const { return kindChoice_; }
    KitTextField* numberField() const { return field_; }
    KitDropdown* surahChoice() const { return surahs_; }
    KitButton* beginButton() const { return begin_; }

private:
    void refresh();
    void fillSurahs();
    void begin();

    ProviderContainer& container_;
    std::function<void(std::optional<HifzUnit>)> done_;
    HifzUnitKind kind_ = HifzUnitKind::page;
    qint64 surah_ = 1;
    QList<qint64> surahNumbers_;
    bool looking_ = false;
    SegmentedChoice* kindChoice_ = nullptr;
    KitTextField* field_ = nullptr;
    KitDropdown* surahs_ = nullptr;
    KitButton* begin_ = nullptr;
};

// Opens the form in a scroll-controlled bottom sheet; gives the chosen unit, or none when the
// sheet is dismissed or no verse matches.
QFuture<std::optional<HifzUnit>> showStartTestSheet(QWidget* context, ProviderContainer& container,
                                                    BottomSheet** opened = nullptr);

}  // namespace norvex
