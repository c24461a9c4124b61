#pragma once

// The verse of a commentary page: the verse in the Quran face between two mosaic bands, under an
// ornamented heading, with a button that plays it (or pauses it while it plays), the words'
// progress while it plays, and a toggle that repeats it without end. In a riwaya edition the
// verse played is the narration's own verse that holds the Hafs verse shown.

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "features/mushaf/presentation/widgets/image_page/frame_images.h"

#include <QWidget>

namespace norvex {

class KitButton;
class ProgressLine;
class RunText;
class KitLabel;

// A band of the card: a plain strip in the border colour until the frame images are given, then
// their mosaic tile over its whole area. It repaints only for another images object.
class MosaicBand : public QWidget {
    Q_OBJECT
public:
    enum class Edge { top, bottom };
    MosaicBand(Edge edge, QWidget* parent = nullptr);
    void setImages(FrameImagesPtr images);
    const FrameImagesPtr& images() const { return images_; }
    QSize sizeHint() const override { return {100, 22}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Edge edge_;
    FrameImagesPtr images_;
};

class TafsirVerseCard : public QWidget {
    Q_OBJECT
public:
    TafsirVerseCard(ProviderContainer& container, AyahRow verse, QWidget* parent = nullptr);
    ~TafsirVerseCard() override;

    KitButton* playButton() const { return play_; }
    KitButton* repeatButton() const { return repeat_; }
    ProgressLine* progress() const { return progress_; }
    QList<MosaicBand*> bands() const { return {top_, bottom_}; }
    KitLabel* heading() const { return heading_; }
    RunText* verseText() const { return text_; }
    bool repeat() const { return repeatOn_; }

private:
    void refresh();
    void press();
    void flipRepeat();
    void playVerse();
    VerseKey countedVerse() const;
    void loadSurahName();
    void followFrameImages();

    ProviderContainer& container_;
    AyahRow verse_;
    int wordCount_ = 0;
    bool repeatOn_ = false;
    bool wasPlaying_ = false;
    QString surahName_;
    QWidget* frame_ = nullptr;
    MosaicBand* top_ = nullptr;
    MosaicBand* bottom_ = nullptr;
    KitLabel* heading_ = nullptr;
    RunText* text_ = nullptr;
    KitButton* play_ = nullptr;
    ProgressLine* progress_ = nullptr;
    KitButton* repeat_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

}  // namespace norvex
