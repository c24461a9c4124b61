#pragma once

// The home screen's next-prayer card: the next of the five prayers with its adhan time and a
// countdown over a painted sky, or a face that asks for a city. It arrives with its own feature;
// until then it is an empty view that takes no room, so the home screen places it already.

#include "core/providers/provider_container.h"

#include <QWidget>

namespace norvex {

class NextPrayerCard : public QWidget {
    Q_OBJECT
public:
    explicit NextPrayerCard(ProviderContainer& container, QWidget* parent = nullptr) : QWidget(parent) {
        (void)container;
        setObjectName(QStringLiteral("next-prayer-card"));
        setFixedSize(0, 0);
    }
    QSize sizeHint() const override { return {0, 0}; }
};

}  // namespace norvex
