#pragma once

// The sixth first-run step: who recites. It shows the current reciter of the edition's reading,
// lets the user choose another from the reading's reciters, and offers to download the whole
// mushaf in that voice: the primary button starts the download and moves on, and the download
// goes on in the background. Coming back while that reciter's download is followed, the step
// shows its progress and no "Skip". Without a reciter (still loading, or none for the reading)
// the card is left out and the button reads "Continue".

#include "core/db/content/content_tables.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "features/onboarding/presentation/onboarding_step_screen.h"
#include "features/onboarding/presentation/reciter_list.h"
#include "features/onboarding/presentation/reciter_step_view.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace norvex {

class OnboardingReciterScreen : public OnboardingStepScreen {
    Q_OBJECT
public:
    explicit OnboardingReciterScreen(ProviderContainer& container, QWidget* parent = nullptr);

    bool showList() const { return showList_; }
    const ReciterStepView& view() const { return view_; }
    // The reciter card and its second line, while there is a reciter.
    QWidget* reciterCard() const { return card_; }
    KitLabel* cardLine() const { return line_; }
    KitButton* otherReciterButton() const { return other_; }
    ReciterList* reciterList() const { return list_; }

protected:
    OnboardingFrameFields buildFields() override;

private:
    // Reads the current reciter and the reading's reciters, following what has not arrived.
    void readReciters();
    void onAudioChanged();
    std::optional<FullMushafAudio> audioState() const;
    void choose(qint64 reciterId);
    void startDownload();
    void next();

    bool showList_ = false;
    std::optional<ReciterRow> reciter_;
    QList<ReciterRow> reciters_;
    ReciterStepView view_;  // as last built
    QPointer<QWidget> card_;
    QPointer<KitLabel> line_;
    QPointer<KitButton> other_;
    QPointer<ReciterList> list_;
    Subscription current_;
    Subscription all_;
    Subscription audio_;
};

}  // namespace norvex
