#pragma once

// "About this mushaf" at "/mushaf/about": where every text, recording, font, model and picture
// the program uses comes from, with version and licence. The page holds no state of its own: it
// follows its inputs (source rows, review count, the dhikr counter's document, reciters, the
// installed speech model, the adhan catalogue) and lays its cards out anew from
// `aboutMushafView` whenever one of them changes; every card starts folded.

#include "core/assets/asset_bundle.h"
#include "core/providers/provider_container.h"
#include "features/about/presentation/about_mushaf_view.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;

namespace norvex {

class ExpandableCard;

// Where the shipped reciter photos are looked for: the program's own assets unless overridden.
inline const Provider<std::shared_ptr<const AssetBundle>> reciterPhotoAssetsProvider{
    "reciterPhotoAssetsProvider",
    [](Ref&) { return std::make_shared<const AssetBundle>(AssetBundle::forApplication().rootDir()); }};

class AboutMushafScreen : public QWidget {
    Q_OBJECT
public:
    explicit AboutMushafScreen(ProviderContainer& container, QWidget* parent = nullptr);

    const AboutInputs& inputs() const { return inputs_; }
    const AboutView& view() const { return view_; }
    // The card of that id ("source-<key>", "about-photos", …) while shown, else null.
    ExpandableCard* card(const QString& id) const;
    // The cards shown, top to bottom.
    QList<ExpandableCard*> cards() const;
    // No input is being read and the cards show what was read.
    bool settled() const { return pending_ == 0 && !buildPending_; }

Q_SIGNALS:
    void rebuilt();

protected:
    void changeEvent(QEvent* e) override;

private:
    void follow();
    void readAll();
    void readLocal();
    void scheduleBuild();
    void build();
    template <typename P>
    void followOrLog(const P& provider, const char* what, std::function<void()> onChange);
    template <typename T, typename Apply>
    void readInto(const FutureProvider<T>& provider, const char* what, Apply apply);

    ProviderContainer& container_;
    AboutInputs inputs_;
    AboutView view_;
    qint64 round_ = 0;
    int pending_ = 0;
    bool buildPending_ = false;
    bool languageChanged_ = false;
    QWidget* body_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

// Registers the page under "AboutMushafScreen"; once per process.
void registerAboutMushafScreen();

}  // namespace norvex
