/*
 * Maps a volume between 0 and 1 to slider steps 0 to 10 and back, and shows it as a percentage. A
 * move of the slider updates the label and then calls the volume action, while a volume set from
 * outside updates both without calling it. The button calls stop or preview by the last state
 * given to setPlaying, so the owner has to report the player's state back.
 */
#include "features/prayer/presentation/settings/prayer_volume_row.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_slider.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/number_formatter.h"
#include "core/ui/theme.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include <cmath>

namespace norvex {

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kVolumeSteps = 10;

// Rounds to the nearest step: 0.74 gives 7, 0.75 gives 8. NaN and infinity give 0 before the
// clamp, which would let NaN through to lround.
int volumeStepOf(double volume) {
    return std::isfinite(volume) ? int(std::lround(std::clamp(volume, 0.0, 1.0) * kVolumeSteps)) : 0;
}

}  // namespace

QString adhanVolumeLabel(bool arabic, double volume) {
    const double level = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0.0;
    return NumberFormatter(arabic)(std::llround(level * 100)) + u"٪"_s;
}

PrayerVolumeRow::PrayerVolumeRow(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(4, 0, 4, 0);
    line->setSpacing(8);
    slider_ = new KitSlider(l10n.pick(prayer_texts::adhanVolume), this);
    slider_->setObjectName(u"prayer-volume"_s);
    slider_->setRange(0, kVolumeSteps);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setOrientation(Qt::Horizontal);
    line->addWidget(slider_, 1);
    value_ = new KitLabel(
        {}, [](const Theme& t) { return t.text.bodyLarge.withWeight(600).withColour(tokenInk(t)); }, this);
    value_->setObjectName(u"prayer-volume-label"_s);
    value_->setMinimumWidth(48);
    value_->setAlignment(Qt::AlignCenter);
    setAccessibleHidden(value_);  // the slider says it
    line->addWidget(value_);
    preview_ = new KitIconButton(u"volume_up"_s, l10n.pick(prayer_texts::previewVolume), this);
    preview_->setObjectName(u"prayer-volume-preview"_s);
    line->addWidget(preview_);
    connect(slider_, &QAbstractSlider::valueChanged, this, [this](int step) {
        showValue(step);
        if (actions_.volume) actions_.volume(double(step) / kVolumeSteps);
    });
    connect(preview_, &QAbstractButton::clicked, this, [this] {
        // Chosen at the moment of the click; the click itself leaves playing_ as it is.
        const auto& act = playing_ ? actions_.stop : actions_.preview;
        if (act) act();
    });
}

void PrayerVolumeRow::setVolume(double volume) {
    const int step = volumeStepOf(volume);
    // An empty label marks the first call, which must fill it even when the slider already stands
    // at the right step.
    if (step != slider_->value() || value_->text().isEmpty()) {
        // Unblocked, the change would call the volume action with the rounded value, so 0.74 would
        // come back as 0.7. Blocking also skips the slot that updates the label, hence the direct
        // call to showValue.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(step);
        showValue(step);
    }
}

void PrayerVolumeRow::showValue(int step) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const QString label = adhanVolumeLabel(l10n.isArabicLocale(), double(step) / kVolumeSteps);
    if (value_->text() == label) return;
    value_->setText(label);
    slider_->setAccessibleName(l10n.pick(prayer_texts::adhanVolume) + u" "_s + label);
    announceNameChange(slider_);
}

void PrayerVolumeRow::setPlaying(bool playing) {
    if (playing == playing_ && !preview_->toolTip().isEmpty()) return;
    playing_ = playing;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    preview_->setIcon(playing ? u"stop"_s : u"volume_up"_s);
    const QString tip = l10n.pick(playing ? prayer_texts::stopAdhan : prayer_texts::previewVolume);
    preview_->setToolTip(tip);
    preview_->setAccessibleName(tip);
}

}  // namespace norvex
