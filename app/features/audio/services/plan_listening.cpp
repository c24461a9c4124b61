/*
 * Relays heard verses and listening changes to the plan service through one shared helper, which
 * discards the call's result and keeps a thrown std::exception from reaching the player.
 */
#include "features/audio/services/plan_listening.h"

#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/services/khatma_service.h"

#include <QDebug>

namespace norvex {

namespace {

class ServiceListening final : public PlanListening {
public:
    explicit ServiceListening(ProviderContainer& container) : container_(container) {}

    void onListenedAyah(qint64 surah, qint64 ayah) override {
        forward("verse", [&](KhatmaService& s) { return s.onListenedAyah(int(surah), int(ayah)); });
    }
    void onPlayerState(bool listening) override {
        forward("state", [&](KhatmaService& s) { return s.onPlayerState(listening); });
    }

private:
    // The provider read sits inside the try, so failing to build the service is logged like a
    // failing call.
    template <typename F>
    void forward(const char* what, F call) {
        // The service swallows its own failures; one that cannot even be made is only logged.
        try {
            (void)call(*container_.read(khatmaServiceProvider));
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("plan listening: %1 not counted (%2)")
                                      .arg(QString::fromLatin1(what), QString::fromUtf8(e.what()));
        }
    }

    // Not owned: the container must outlive this object, however long its shared_ptr is held.
    ProviderContainer& container_;
};

}  // namespace

std::shared_ptr<PlanListening> makePlanListening(Ref& ref) {
    return std::make_shared<ServiceListening>(ref.container());
}

}  // namespace norvex
