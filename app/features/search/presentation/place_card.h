#pragma once

// The card a typed verse place shows above the words results: a bookmark, "Surah <name>" with
// the verse when one was typed, and "Go to this place". One button that opens the place.

#include "features/search/presentation/card_button.h"

#include <QString>

namespace norvex {

class RunsText;

class PlaceCard : public CardButton {
    Q_OBJECT
public:
    PlaceCard(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    RunsText* title() const { return title_; }

private:
    RunsText* title_;
};

}  // namespace norvex
