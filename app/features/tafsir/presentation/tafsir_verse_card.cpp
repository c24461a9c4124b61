/*
 * Builds the card of one verse and keeps its play button, progress line and repeat toggle in step
 * with the shared recitation player. The constructor makes the widgets once; refresh() then
 * rewrites what changes, on news from the recitation provider, when the surah names arrive and
 * after the repeat toggle flips. The text shown is the Hafs verse, but countedVerse() decides
 * which verse is compared with the player's state and played. Clicks reach playVerse() through
 * press() and flipRepeat(). Callbacks hold a QPointer, so one that arrives after the card is gone
 * does nothing.
 */
#include "features/tafsir/presentation/tafsir_verse_card.h"

#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/async/when_finished.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/kit/run_text.h"
#include "core/ui/norvex_tokens.h"
#include "features/audio/services/recitation_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "features/tafsir/presentation/commentary_card_texts.h"
#include "features/tafsir/presentation/verse_card_rules.h"
#include "l10n/app_localizations.h"
#include "l10n/pick_by_locale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace norvex {

namespace {

constexpr double kRadius = 16;

// Gives default-constructed tokens when the theme carries none, so the painting code needs no null
// check of its own.
ModeTokens tokensAt(const QWidget* w) {
    const Theme& theme = ThemeScope::of(w);
    return theme.tokens ? theme.tokens->tokens : ModeTokens{};
}

// The card's ground and border, drawn behind its children; the bands keep inside its corners.
class VerseFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const ModeTokens tokens = tokensAt(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        // The half-pixel inset puts the 1-wide border on pixel centres, so the line stays sharp
        // and wholly inside the widget instead of losing its outer half.
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        p.fillPath(card, tokens.bg);
        p.setPen(QPen(tokens.border, 1));
        p.drawPath(card);
    }
};

}  // namespace

MosaicBand::MosaicBand(Edge edge, QWidget* parent) : QWidget(parent), edge_(edge) {
    setFixedHeight(22);
    setAccessibleHidden(this);
}

void MosaicBand::setImages(FrameImagesPtr images) {
    if (images == images_) return;
    images_ = std::move(images);
    update();
}

void MosaicBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The band's outer corners follow the card's: a rounded box reaching past its inner edge.
    QPainterPath clip;
    const QRectF r(rect());
    // Only the corners on the card's outside are to be round. The top band is 22 high and its box
    // reaches 16 further, to 38; with radius 15 the lower corners begin at 23, below the band, so
    // its inner edge is cut straight. The bottom band does the same upwards, from -16.
    const QRectF box = edge_ == Edge::top ? r.adjusted(0, 0, 0, kRadius) : r.adjusted(0, -kRadius, 0, 0);
    // The inset of 1 on the outer sides, with a radius smaller by 1, leaves the border line of
    // VerseFrame uncovered.
    clip.addRoundedRect(box.adjusted(1, edge_ == Edge::top ? 1 : 0, -1, edge_ == Edge::top ? 0 : -1), kRadius - 1,
                        kRadius - 1);
    p.setClipPath(clip);
    if (!images_) {
        p.fillRect(r, tokensAt(this).border);
        return;
    }
    MosaicPainter{images_}.paint(p, r.size());
}

TafsirVerseCard::TafsirVerseCard(ProviderContainer& container, AyahRow verse, QWidget* parent)
    : QWidget(parent), container_(container), verse_(std::move(verse)) {
    wordCount_ = verseWordCount(verse_.textWithoutMarker());
    const AppLocalizations& l10n = AppLocalizations::of(*this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    frame_ = new VerseFrame(this);
    frame_->setObjectName(QStringLiteral("tafsir-verse"));
    auto* column = new QVBoxLayout(frame_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    top_ = new MosaicBand(MosaicBand::Edge::top, frame_);
    column->addWidget(top_);

    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 14, 16, 16);
    inner->setSpacing(0);
    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(8);
    const auto ornament = [this] {
        auto* label = new QLabel(frame_);
        const auto assets = container_.read(themeArtAssetsProvider);
        const QString key = QStringLiteral("assets/ornaments/marker_16.png");
        QImage image;
        // Without the assets or the file the pixmap stays empty, but the label keeps its 20 by 20
        // size, so the heading has equal space on both sides.
        if (assets && assets->exists(key)) image = QImage::fromData(assets->load(key));
        label->setPixmap(QPixmap::fromImage(image.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        label->setFixedSize(20, 20);
        setAccessibleHidden(label);
        return label;
    };
    heading_ = new KitLabel(QString(), [](const Theme& t) {
        return TextStyle{}.withSize(13).withWeight(700).withColour(t.scheme.primary);
    });
    heading_->setObjectName(QStringLiteral("tafsir-verse-heading"));
    heading_->setAlignment(Qt::AlignCenter);
    headingRow->addStretch(1);
    headingRow->addWidget(ornament());
    headingRow->addWidget(heading_);
    headingRow->addWidget(ornament());
    headingRow->addStretch(1);
    inner->addLayout(headingRow);
    inner->addSpacing(6);

    const RunFormat quran{.families = {QString(fontfamily::uthmanicHafs)}, .size = 24};
    // The marker is a run of its own so that it can take the marker tone while sharing the verse's
    // face and size.
    RunFormat mark = quran;
    mark.tone = RunTone::marker;
    RunTextSpec spec;
    spec.paragraphs = {
        {StyledRun{verse_.textWithoutMarker() + QStringLiteral(" "), quran}, StyledRun{verse_.verseMarker(), mark}}};
    spec.direction = Qt::RightToLeft;
    spec.alignment = RunAlignment::centre;
    spec.lineHeight = 2.0;
    text_ = new RunText(spec, frame_);
    text_->setObjectName(QStringLiteral("tafsir-verse-text"));
    inner->addWidget(text_);
    column->addLayout(inner);
    bottom_ = new MosaicBand(MosaicBand::Edge::bottom, frame_);
    column->addWidget(bottom_);
    outer->addWidget(frame_);

    outer->addSpacing(12);
    play_ = new KitButton(ButtonKind::filled, QString(), this);
    play_->setObjectName(QStringLiteral("tafsir-play-verse"));
    play_->setMinimumHeight(48);
    play_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    outer->addWidget(play_);
    connect(play_, &QAbstractButton::clicked, this, &TafsirVerseCard::press);

    progress_ = new ProgressLine(this);
    progress_->setObjectName(QStringLiteral("tafsir-verse-progress"));
    progress_->setFixedHeight(3);
    outer->addSpacing(6);
    outer->addWidget(progress_);

    repeat_ = new KitButton(ButtonKind::text, l10n.pick(commentary_card_texts::repeatVerse), this);
    repeat_->setObjectName(QStringLiteral("tafsir-repeat-verse"));
    repeat_->setCheckable(true);
    repeat_->setMinimumSize(48, 48);
    outer->addWidget(repeat_, 0, Qt::AlignTrailing);
    connect(repeat_, &QAbstractButton::clicked, this, &TafsirVerseCard::flipRepeat);

    // From here on refresh() can run, and it writes to the heading, both buttons and the progress
    // line, so these calls must stay after all of those are made.
    subscriptions_.push_back(container_.listen(recitationProvider, this, [this] { refresh(); }));
    loadSurahName();
    followFrameImages();
    refresh();
}

TafsirVerseCard::~TafsirVerseCard() = default;

void TafsirVerseCard::loadSurahName() {
    const QPointer<TafsirVerseCard> self(this);
    whenFinished(container_.read(surahsProvider), this, [self](const QFuture<QList<SurahRow>>& done) {
        if (!self) return;
        // result() rethrows the error of a failed load. After a failure, or with a list that lacks
        // this surah, surahName_ stays empty and refresh() puts the surah's number in the heading.
        try {
            for (const SurahRow& row : done.result())
                if (row.id == self->verse_.surah) self->surahName_ = pickByLocale(*self, row);
        } catch (const std::exception&) {
            return;  // the number stands in for the name
        }
        self->refresh();
    });
}

void TafsirVerseCard::followFrameImages() {
    const FrameTint tint{tokensAt(this).artTint};
    const QPointer<TafsirVerseCard> self(this);
    // The global name is spelled out because the plain one would find this member function. What
    // the call returns is set at once below; images that come later go through the callback.
    const FrameImagesPtr now = ::norvex::followFrameImages(container_, tint, this, [self](FrameImagesPtr images) {
        if (!self) return;
        self->top_->setImages(images);
        self->bottom_->setImages(images);
    });
    top_->setImages(now);
    bottom_->setImages(now);
}

// Worked out on every call rather than stored, so refresh(), press() and playVerse() each go by
// the riwaya data held at that moment. Without such data the Hafs numbers are used as they are.
VerseKey TafsirVerseCard::countedVerse() const {
    if (const RiwayaDataPtr riwaya = riwayaNow(container_)) return riwaya->pageOfVerse(verse_.surah, verse_.number);
    return {verse_.surah, verse_.number};
}

void TafsirVerseCard::refresh() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QString label = surahName_.isEmpty() ? l10n.numbers()(verse_.surah)
                                               : l10n.pick(commentary_card_texts::surahPrefix) + surahName_;
    // The heading keeps the Hafs surah and number even when countedVerse() names another verse,
    // because it belongs to the text shown.
    heading_->setText(label + l10n.pick(commentary_card_texts::versePrefix) + l10n.numbers()(verse_.number));

    const RecitationState& state = *container_.read(recitationProvider).state();
    const VerseKey counted = countedVerse();
    const bool playing = versePlaying(state, counted);
    // Kept for flipRepeat(), which decides by it whether to start the verse again.
    wasPlaying_ = playing;
    play_->setText(l10n.pick(playing ? commentary_card_texts::pause : commentary_card_texts::playVerse));
    play_->setIconName(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));

    // No value hides the line instead of setting it to zero. The word count is that of the text
    // shown, taken once in the constructor.
    const std::optional<double> progress = wordProgress(state, counted, wordCount_, reduceMotion(this));
    progress_->setVisible(progress.has_value());
    if (progress) progress_->setValue(*progress);

    // A click has already flipped the checkable button by itself; setting it from repeatOn_ keeps
    // the two equal. setChecked() does not emit clicked, so this cannot loop back into
    // flipRepeat().
    repeat_->setChecked(repeatOn_);
    repeat_->setIconName(repeatOn_ ? QStringLiteral("repeat_on") : QStringLiteral("repeat"));
    setAccessibleChecked(repeat_, repeatOn_);
}

void TafsirVerseCard::press() {
    RecitationController& player = container_.read(recitationProvider);
    // Goes by the player's state at the moment of the click, not by wasPlaying_. When the rule
    // does not answer "pause", the press starts the verse through playVerse().
    if (pressPauses(*player.state(), countedVerse())) {
        (void)player.toggle();
        return;
    }
    playVerse();
}

void TafsirVerseCard::playVerse() {
    // In a riwaya edition the narration's count must be known before anything plays.
    const QPointer<TafsirVerseCard> self(this);
    whenFinished(container_.read(riwayaDataProvider), this, [self](const QFuture<RiwayaDataPtr>&) {
        if (!self) return;
        // Asked for inside the callback, because before the load ends countedVerse() could still
        // fall back to the Hafs numbers. The load's result is not looked at here.
        const VerseKey counted = self->countedVerse();
        PlayRequest request;
        request.from = counted.ayah;
        request.to = counted.ayah;
        // The range is a single verse, so 0 repeats that verse without end and 1 plays it once.
        // The toggle is read now and not at the click, so a flip made while the data loads still
        // counts.
        request.repeat = self->repeatOn_ ? 0 : 1;
        request.verseRepeat = 1;
        (void)self->container_.read(recitationProvider).play(counted.surah, request);
    });
}

void TafsirVerseCard::flipRepeat() {
    // Copied first, because refresh() overwrites wasPlaying_.
    const bool playing = wasPlaying_;
    repeatOn_ = !repeatOn_;
    refresh();
    announceNameChange(repeat_);
    // The repeat count travels in the play request, so a verse already playing is started again
    // with the new one; otherwise the flip waits for the next press.
    if (playing) playVerse();
}

}  // namespace norvex
