#include "features/audio/services/plan_listening.h"

#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/services/khatma_service.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

class HeardKhatma : public KhatmaService {
public:
    QList<std::pair<int, int>> verses;
    QList<bool> states;
    QFuture<void> onPlayerState(bool playing) override {
        states.append(playing);
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> onListenedAyah(int surah, int ayah) override {
        verses.append({surah, ayah});
        return QtFuture::makeReadyFuture();
    }
};

// What the player reports reaches the container's plan service, whichever service that is.
TEST(PlanListening, ThePlayersReportsReachThePlanService) {
    auto khatma = std::make_shared<HeardKhatma>();
    ProviderContainer container(
        {overrideValue(khatmaServiceProvider, std::static_pointer_cast<KhatmaService>(khatma))});
    PlanListening& listening = *container.read(planListeningProvider);
    listening.onPlayerState(true);
    listening.onListenedAyah(2, 255);
    listening.onPlayerState(false);
    EXPECT_EQ(khatma->states, (QList<bool>{true, false}));
    EXPECT_EQ(khatma->verses, (QList<std::pair<int, int>>{{2, 255}}));
}

}  // namespace
}  // namespace norvex
