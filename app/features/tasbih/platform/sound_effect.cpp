// The one file of the program that uses Qt Multimedia. It is built apart from the rest of the
// application module (app/CMakeLists.txt), so Qt Multimedia's compile flags reach no other file.

#include "features/tasbih/platform/tasbih_platform.h"

#include <QPointer>
#include <QPromise>
#include <QSoundEffect>
#include <QUrl>

namespace norvex {

namespace {

class SoundEffect final : public ShortSound {
public:
    explicit SoundEffect(QSoundEffect* effect) : effect_(effect) {}
    ~SoundEffect() override {
        if (effect_) effect_->deleteLater();
    }
    bool isPlaying() const override { return effect_ && effect_->isPlaying(); }
    // QSoundEffect has no position: stopping rewinds it, and play() starts from the beginning.
    void seekToStart() override {
        if (effect_ && effect_->isPlaying()) effect_->stop();
    }
    void start() override {
        if (effect_ && !effect_->isPlaying()) effect_->play();
    }

private:
    QPointer<QSoundEffect> effect_;
};

}  // namespace

QFuture<std::shared_ptr<ShortSound>> loadSoundEffect(const QString& file, QObject* owner) {
    auto promise = std::make_shared<QPromise<std::shared_ptr<ShortSound>>>();
    promise->start();
    QFuture<std::shared_ptr<ShortSound>> future = promise->future();
    auto* effect = new QSoundEffect(owner);
    auto settle = [promise, effect] {
        const QSoundEffect::Status status = effect->status();
        if (status == QSoundEffect::Ready) {
            promise->addResult(std::make_shared<SoundEffect>(effect));
        } else if (status == QSoundEffect::Error) {
            effect->deleteLater();
            promise->addResult(std::shared_ptr<ShortSound>());
        } else {
            return;
        }
        promise->finish();
        QObject::disconnect(effect, &QSoundEffect::statusChanged, nullptr, nullptr);
    };
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, settle);
    effect->setSource(QUrl::fromLocalFile(file));
    if (!future.isFinished()) settle();
    return future;
}

}  // namespace norvex
