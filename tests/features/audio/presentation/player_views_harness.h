#pragma once

// The listening views over the recitation harness (fixture content, scripted audio, manual
// clock, in-memory preferences) in a kit window of either language. The player records every
// play request and can be shown a state of the test's making (a standalone clip) on top of the
// real one.

#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/wrap_box.h"
#include "features/audio/support/recitation_harness.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>

#include <memory>

namespace norvex::audio_test {

class RecordingController : public RecitationController {
public:
    using RecitationController::RecitationController;
    struct Play {
        qint64 surah = 0;
        PlayRequest request;
        bool operator==(const Play&) const = default;
    };
    QList<Play> plays;
    QFuture<void> play(qint64 surah, const PlayRequest& request) override {
        plays.append({surah, request});
        return RecitationController::play(surah, request);
    }
    void show(const RecitationState::Changes& changes) { setState(state()->copyWith(changes)); }
};

inline HarnessOptions recordingPlayer(HarnessOptions options = {}) {
    options.more.push_back(overrideFactory(recitationProvider, [](Ref& ref) -> std::shared_ptr<RecitationController> {
        return std::make_shared<RecordingController>(ref);
    }));
    return options;
}

class ViewHarness {
public:
    explicit ViewHarness(bool arabic = false, HarnessOptions options = {}) : rec(recordingPlayer(std::move(options))) {
        window = test::kitWindow({.arabic = arabic, .size = {720, 1000}});
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    ~ViewHarness() {
        window.reset();  // sheets go before the container they read
        QCoreApplication::processEvents();
    }

    ProviderContainer& container() { return *rec.container; }
    RecordingController& player() { return static_cast<RecordingController&>(rec.player()); }
    void settle() { testing::spinFor(30); }

    // The open sheet named `key`, or none.
    BottomSheet* sheet(const QString& key) {
        for (BottomSheet* s : window->findChildren<BottomSheet*>(key))
            if (!s->isClosed()) return s;
        return nullptr;
    }
    int openSheets(const QString& key) {
        int n = 0;
        for (BottomSheet* s : window->findChildren<BottomSheet*>(key)) n += s->isClosed() ? 0 : 1;
        return n;
    }

    // The texts of the labels under `root`, in order.
    static QStringList texts(const QWidget* root) {
        QStringList all;
        for (const QLabel* label : root->findChildren<QLabel*>()) all.append(label->text());
        return all;
    }
    static WrapBox* group(const QWidget* root, const QString& key) { return root->findChild<WrapBox*>(key); }
    static QStringList labels(const WrapBox* wrap) {
        QStringList all;
        for (QWidget* w : wrap->items()) all.append(static_cast<ChoiceChip*>(w)->text());
        return all;
    }
    // The label of the selected chip of a group, empty when none is.
    static QString selected(const WrapBox* wrap) {
        if (!wrap) return QStringLiteral("<absent>");
        for (QWidget* w : wrap->items())
            if (static_cast<ChoiceChip*>(w)->isChecked()) return static_cast<ChoiceChip*>(w)->text();
        return {};
    }
    static ChoiceChip* chip(const WrapBox* wrap, const QString& label) {
        for (QWidget* w : wrap->items())
            if (static_cast<ChoiceChip*>(w)->text() == label) return static_cast<ChoiceChip*>(w);
        return nullptr;
    }

    // Saves a picture when NORVEX_SCREENSHOT_DIR names a folder.
    static void keep(QWidget& what, const QString& name) {
        const QString folder = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (folder.isEmpty()) return;
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
        QDir().mkpath(folder);
        what.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    RecitationHarness rec;
    std::unique_ptr<QWidget> window;
};

}  // namespace norvex::audio_test
