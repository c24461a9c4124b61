/*
 * Shows the prayer settings as a column of sections and reports what the user does through
 * callbacks, without changing the settings itself. setInputs takes a new value, updates the volume
 * row directly and lets sameSection decide which sections differ from the value before.
 * buildSection makes such a section afresh and swaps it into the old one's place. The add methods
 * read inputs_ and parent their widgets to host_, so both must be set before they run. A change
 * made by the user shows in the rebuilt sections once the owner passes new inputs.
 */
#include "features/prayer/presentation/settings/prayer_settings_list.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/kit_switch.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/kit/segmented_choice.h"
#include "core/ui/kit/wrap_box.h"
#include "core/util/enum_names.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/muezzin_avatar.h"
#include "features/prayer/presentation/prayer_alert_sheet_row.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "features/prayer/presentation/settings/prayer_method_dialog.h"
#include "features/prayer/presentation/settings/prayer_settings_rows.h"
#include "features/prayer/presentation/settings/prayer_volume_row.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QVBoxLayout>

#include <array>

namespace norvex {

namespace list_texts = prayer_texts;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::array<int, 5> kRamadanReminderMinutes{5, 10, 15, 20, 30};
// The position in this array is the segment's index in the Hijri choice, so the order matters in
// both directions: index 0 stands for -2 and index 2 for no shift.
constexpr std::array<int, 5> kHijriOffsetDays{-2, -1, 0, 1, 2};

}  // namespace

// A method chosen by the user wins. Otherwise the default is worked out from the place's country
// code, or from no country at all while no place is set.
QString methodSubtitle(const AppLocalizations& l10n, const PrayerSettings& settings) {
    if (settings.method) return calcMethodLabel(l10n, *settings.method);
    const std::optional<QString> country =
        settings.place ? std::optional<QString>(settings.place->countryCode) : std::nullopt;
    return byCountryLabel(l10n, defaultCalcMethod(country));
}

QString muezzinSubtitle(const AppLocalizations& l10n, const PrayerSettingsInputs& inputs) {
    if (!inputs.general) return l10n.pick(list_texts::noRecordings);
    return inputs.general->name(l10n.isArabicLocale()) + u" · "_s +
           l10n.pick(inputs.generalInstalled ? list_texts::downloaded : list_texts::notDownloaded);
}

// Any action may be left empty, as each is tested before it is called. The downloads pointer is
// only kept and passed on to the muezzin's picture; nothing here deletes it.
PrayerSettingsList::PrayerSettingsList(PrayerSettingsActions actions, AdhanDownloads* downloads, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), downloads_(downloads) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 4, 16, 32);
    outer->setSpacing(4);
    // Made once and kept for the life of the list. It starts as a hidden child of the list,
    // because the adhan section that will hold it is not built until the first setInputs.
    volume_ = new PrayerVolumeRow({.volume = [this](double v) { store({.adhanVolume = v}); },
                                   .preview =
                                       [this] {
                                           if (actions_.preview) actions_.preview();
                                       },
                                   .stop =
                                       [this] {
                                           if (actions_.stop) actions_.stop();
                                       }},
                                  this);
    volume_->hide();
}

// Passes on a change that names just the field the user touched, as in {.asr = ...}.
void PrayerSettingsList::store(const PrayerSettings::Change& change) const {
    if (actions_.store) actions_.store(change);
}

// Compares what a section shows, field by field. A section that comes to show another value must
// have that value compared here too, or it will keep showing the old one after setInputs.
bool PrayerSettingsList::sameSection(Section section, const PrayerSettingsInputs& a, const PrayerSettingsInputs& b) {
    const PrayerSettings& x = a.settings;
    const PrayerSettings& y = b.settings;
    switch (section) {
        case Section::alerts:
            return x.enabled == y.enabled;
        case Section::location:
            // The Arabic name is compared on its own besides the place, since the row may show it.
            // Reading y.place is sound here: the places have already compared equal, so if one is
            // set the other is.
            return x.place == y.place && (!x.place || x.place->nameAr == y.place->nameAr);
        case Section::calculation:
            // Of the place only the country code counts, as it decides the automatic method's
            // label. Moving between two cities with the same code leaves this section alone, and
            // no place compares like an empty code.
            return x.method == y.method && x.asr == y.asr && x.hijriOffset == y.hijriOffset &&
                   (x.place ? x.place->countryCode : QString()) == (y.place ? y.place->countryCode : QString());
        case Section::adhan:
            // The volume row follows the volume by itself.
            return a.general == b.general && a.generalInstalled == b.generalInstalled && a.dua == b.dua &&
                   a.playing == b.playing && x.length == y.length && x.duaAfter == y.duaAfter;
        case Section::eachPrayer:
            return x.custom == y.custom;
        case Section::moreAlerts:
            return x.shuruqAlert == y.shuruqAlert && x.duhaAlert == y.duhaAlert && x.suhoorAlert == y.suhoorAlert &&
                   x.suhoorMinutes == y.suhoorMinutes && x.iftarAlert == y.iftarAlert &&
                   x.iftarMinutes == y.iftarMinutes;
        case Section::desktop:
            // This section shows nothing from the inputs, so it is built the first time and after
            // that only with force.
            return true;
    }
    // Reached only by a value outside the enumeration, which then counts as changed.
    return false;
}

void PrayerSettingsList::setInputs(const PrayerSettingsInputs& inputs, bool force) {
    // Copied before inputs_ is overwritten, since the comparison below needs the old value and
    // buildSection reads the new one. It is empty on the first call, which therefore builds every
    // section.
    const std::optional<PrayerSettingsInputs> before = inputs_;
    inputs_ = inputs;
    // The volume row is brought up to date on each call, whether or not the adhan section is
    // rebuilt, so a change of volume alone builds nothing.
    volume_->setVolume(inputs.settings.adhanVolume);
    volume_->setPlaying(inputs.playing);
    for (std::size_t i = 0; i < kSectionCount; ++i) {
        const auto section = Section(i);
        if (force || !before || !sameSection(section, *before, inputs)) buildSection(section);
    }
}

void PrayerSettingsList::buildSection(Section section) {
    // A reference to the stored pointer, so that assigning to it further down records the new
    // section.
    QWidget*& slot = sections_[std::size_t(section)];
    QWidget* focused = focusWidget();
    // Remembers the focused control by its object name, and only when it lies inside the section
    // about to be replaced. The widget itself will be gone, so a control needs the same name in
    // the new build to get the focus back.
    const QString focusKey = focused && slot && slot->isAncestorOf(focused) ? focused->objectName() : QString();
    // Takes the volume row out of the old section first. As a child of that section it would be
    // destroyed along with it, leaving volume_ dangling.
    if (section == Section::adhan) {
        volume_->hide();
        volume_->setParent(this);
    }
    auto* fresh = new QWidget(this);
    auto* column = new QVBoxLayout(fresh);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // From here on the add methods hang their widgets on the new section, not on the one still in
    // the layout.
    host_ = fresh;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    switch (section) {
        case Section::alerts:
            column->addWidget(new PrayerSwitchRow(
                u"prayer-enabled"_s, l10n.pick(list_texts::prayerAlerts), {}, inputs_->settings.enabled,
                [this](bool on) {
                    if (actions_.alerts) actions_.alerts(on);
                },
                fresh));
            break;
        case Section::location:
            addLocation(*column, l10n);
            break;
        case Section::calculation:
            addCalculation(*column, l10n);
            break;
        case Section::adhan:
            addAdhan(*column, l10n);
            break;
        case Section::eachPrayer:
            addEachPrayer(*column, l10n);
            break;
        case Section::moreAlerts:
            addMoreAlerts(*column, l10n);
            break;
        case Section::desktop: {
            // The desktop's own choices (closing, the tray, starting at login) come in this
            // section's slot; it stays empty until the program has them.
            column->addWidget(prayerHeading(l10n.pick(list_texts::desktop), fresh));
            auto* empty = new QWidget(fresh);
            empty->setObjectName(u"prayer-desktop-slot"_s);
            column->addWidget(empty);
            break;
        }
    }
    auto* outer = static_cast<QVBoxLayout*>(layout());
    if (slot) {
        // Replacing in place keeps the section's position in the column, whichever section is
        // rebuilt.
        outer->replaceWidget(slot, fresh);
        slot->hide();
        // Deleted later, not at once: if the click of a control in the old section led to this
        // build, that control must outlive its own signal. Hiding it first keeps it from being
        // seen until then.
        slot->deleteLater();
    } else {
        // The section's number is its position in the layout. This holds because the first
        // setInputs builds all sections in ascending order, so those before it are already there.
        outer->insertWidget(int(section), fresh);
    }
    slot = fresh;
    // Made while the list may already be shown: shown now, not at the next turn of the loop.
    fresh->show();
    ++builds_;
    if (!focusKey.isEmpty())
        if (auto* again = fresh->findChild<QWidget*>(focusKey)) again->setFocus(Qt::OtherFocusReason);
}

void PrayerSettingsList::addLocation(QVBoxLayout& column, const AppLocalizations& l10n) {
    const PrayerSettings& s = inputs_->settings;
    column.addWidget(prayerHeading(l10n.pick(list_texts::location), host_));
    // Without a place the row's title becomes the invitation to choose a city; a click calls the
    // same action either way.
    const QString name = s.place ? s.place->nameFor(l10n.isArabicLocale()) : l10n.pick(list_texts::chooseCity);
    auto* place = new PrayerListRow({.title = name, .leadingIcon = u"place"_s}, host_);
    place->setObjectName(u"prayer-settings-place"_s);
    connect(place, &QAbstractButton::clicked, this, [this] {
        if (actions_.place) actions_.place();
    });
    column.addWidget(place);
}

void PrayerSettingsList::addCalculation(QVBoxLayout& column, const AppLocalizations& l10n) {
    const PrayerSettings& s = inputs_->settings;
    column.addWidget(prayerHeading(l10n.pick(list_texts::calculation), host_));
    auto* method = new PrayerListRow({.title = l10n.pick(list_texts::calculationMethod),
                                      .subtitle = methodSubtitle(l10n, s),
                                      .leadingIcon = u"calculate"_s},
                                     host_);
    method->setObjectName(u"prayer-settings-method"_s);
    connect(method, &QAbstractButton::clicked, this, [this] {
        if (actions_.method) actions_.method();
    });
    column.addWidget(method);

    column.addWidget(prayerLabel(l10n.pick(list_texts::asrCalculation), host_));
    // The order of the labels fixes the meaning of the index: 0 is the majority rule and 1 the
    // Hanafi one, both here and in the handler below.
    auto* asr = new SegmentedChoice({l10n.pick(list_texts::asrMajority), l10n.pick(list_texts::asrHanafi)},
                                    s.asr == AsrRule::hanafi ? 1 : 0, host_);
    asr->setObjectName(u"prayer-asr"_s);
    asr->segments().at(0)->setObjectName(u"prayer-asr-shafii"_s);
    asr->segments().at(1)->setObjectName(u"prayer-asr-hanafi"_s);
    connect(asr, &SegmentedChoice::selectionChanged, this,
            [this](int index) { store({.asr = index == 1 ? AsrRule::hanafi : AsrRule::shafii}); });
    column.addWidget(asr);

    column.addWidget(prayerLabel(l10n.pick(list_texts::hijriAdjustment), host_));
    column.addWidget(prayerNote(l10n.pick(list_texts::hijriAdjustmentNote), host_));
    QStringList labels;
    for (const int days : kHijriOffsetDays) labels << signedNumber(l10n, days);
    // Turns the stored days into a segment index: an offset of 1 is found at index 3. A value that
    // is not in the array selects index 2, the segment for 0, without storing anything.
    const auto selected = std::find(kHijriOffsetDays.begin(), kHijriOffsetDays.end(), s.hijriOffset);
    auto* hijri = new SegmentedChoice(
        labels, selected == kHijriOffsetDays.end() ? 2 : int(selected - kHijriOffsetDays.begin()), host_);
    hijri->setObjectName(u"prayer-hijri"_s);
    for (qsizetype i = 0; i < hijri->segments().size(); ++i) {
        QAbstractButton* segment = hijri->segments().at(i);
        // Segments and days run in the same order, so the index of one serves the other; the first
        // segment is named prayer-hijri--2, with the minus sign of its number.
        segment->setObjectName(u"prayer-hijri-"_s + QString::number(kHijriOffsetDays.at(std::size_t(i))));
        segment->setToolTip(labels.at(i) + l10n.pick(list_texts::daysTail));
    }
    connect(hijri, &SegmentedChoice::selectionChanged, this,
            [this](int index) { store({.hijriOffset = kHijriOffsetDays.at(std::size_t(index))}); });
    column.addWidget(hijri);
}

void PrayerSettingsList::addAdhan(QVBoxLayout& column, const AppLocalizations& l10n) {
    const PrayerSettingsInputs& in = *inputs_;
    const PrayerSettings& s = in.settings;
    const bool arabic = l10n.isArabicLocale();
    column.addWidget(prayerHeading(l10n.pick(list_texts::adhanHeading), host_));
    PrayerListRowSpec muezzin{.title = l10n.pick(list_texts::muezzin),
                              .subtitle = muezzinSubtitle(l10n, in),
                              .leadingIcon = u"record_voice_over"_s};
    // Made without a parent, because the row does not exist yet; the row's constructor adopts it.
    // With no general muezzin the row falls back to its icon.
    if (in.general) muezzin.leading = new MuezzinAvatar(*in.general, arabic, 40, nullptr, downloads_);
    auto* row = new PrayerListRow(muezzin, host_);
    row->setObjectName(u"prayer-settings-muezzin"_s);
    connect(row, &QAbstractButton::clicked, this, [this] {
        if (actions_.muezzin) actions_.muezzin();
    });
    column.addWidget(row);

    column.addWidget(prayerLabel(l10n.pick(list_texts::adhanLength), host_));
    // The tiles get a container of their own because auto-exclusive buttons exclude their
    // siblings: under the section itself they would share a group with any other such button
    // there.
    auto* lengths = new QWidget(host_);
    auto* lengthColumn = new QVBoxLayout(lengths);
    lengthColumn->setContentsMargins(0, 0, 0, 0);
    lengthColumn->setSpacing(0);
    for (const auto& [length, label] : {std::pair{AdhanLength::full, list_texts::fullAdhan},
                                        std::pair{AdhanLength::short_, list_texts::shortAdhan}}) {
        auto* tile = new RadioTile(l10n.pick(label), {}, lengths);
        tile->setObjectName(u"prayer-length-"_s + toName(length));
        tile->setCheckable(true);
        tile->setAutoExclusive(true);
        tile->setChecked(s.length == length);
        // Uses clicked, not toggled: choosing one tile also unchecks the other, and toggled would
        // then report both. Only the tile pressed stores its length.
        connect(tile, &QAbstractButton::clicked, this, [this, length] { store({.length = length}); });
        lengthColumn->addWidget(tile);
    }
    column.addWidget(lengths);

    column.addWidget(prayerLabel(l10n.pick(list_texts::adhanVolume), host_));
    // Moves the one lasting volume row into the new section. Changing a widget's parent hides it,
    // and buildSection hid it before that, so it has to be shown again explicitly.
    volume_->setParent(host_);
    column.addWidget(volume_);
    volume_->show();
    column.addWidget(prayerNote(l10n.pick(list_texts::volumeNote), host_));

    // Without a known reciter the dua has no recording to add.
    if (in.dua)
        column.addWidget(new PrayerSwitchRow(
            u"prayer-dua"_s, l10n.pick(list_texts::duaAfter),
            l10n.pick(list_texts::duaByOpen) + (arabic ? in.dua->nameAr : in.dua->nameEn) +
                l10n.pick(list_texts::duaByClose),
            s.duaAfter,
            [this](bool on) {
                // Switching the dua has an action of its own and does not go through store, so the
                // owner decides what is stored.
                if (actions_.dua) actions_.dua(on);
            },
            host_));

    auto* button = new KitButton(ButtonKind::outlined,
                                 l10n.pick(in.playing ? list_texts::stopAdhan : list_texts::tryAdhan), host_);
    button->setObjectName(in.playing ? u"prayer-stop-adhan"_s : u"prayer-test-adhan"_s);
    button->setIconName(in.playing ? u"stop"_s : u"play_arrow"_s);
    button->setMinimumHeight(48);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The handler keeps the state the button was built with, so label, icon and action always
    // agree. When playing changes, sameSection reports a difference and a new button is built.
    const bool playing = in.playing;
    connect(button, &QAbstractButton::clicked, this, [this, playing] {
        const auto& act = playing ? actions_.stop : actions_.test;
        if (act) act();
    });
    column.addSpacing(8);
    column.addWidget(button);
}

void PrayerSettingsList::addEachPrayer(QVBoxLayout& column, const AppLocalizations& l10n) {
    column.addWidget(prayerHeading(l10n.pick(list_texts::eachPrayersAdhan), host_));
    column.addWidget(prayerNote(l10n.pick(list_texts::eachPrayerNote), host_));
    // Each row hands its own prayer to the one shared action, so the kind is captured by value.
    for (const PrayerKind kind : kFivePrayers)
        column.addWidget(new PrayerAdhanRow(
            kind, l10n, inputs_->settings,
            [this, kind] {
                if (actions_.openPrayer) actions_.openPrayer(kind);
            },
            host_));
}

void PrayerSettingsList::addMoreAlerts(QVBoxLayout& column, const AppLocalizations& l10n) {
    const PrayerSettings& s = inputs_->settings;
    column.addWidget(prayerHeading(l10n.pick(list_texts::moreAlerts), host_));
    column.addWidget(new PrayerSwitchRow(
        u"prayer-shuruq"_s, l10n.pick(list_texts::sunriseAlert), {}, s.shuruqAlert,
        [this](bool on) { store({.shuruqAlert = on}); }, host_));
    column.addWidget(new PrayerSwitchRow(
        u"prayer-duha"_s, l10n.pick(list_texts::duhaAlert), l10n.pick(list_texts::duhaNote), s.duhaAlert,
        [this](bool on) { store({.duhaAlert = on}); }, host_));

    column.addWidget(prayerHeading(l10n.pick(list_texts::ramadan), host_));
    column.addWidget(prayerNote(l10n.pick(list_texts::ramadanNote), host_));
    // A switch row and, while it is on, the minutes to choose from.
    const auto minutesRow = [&](const QString& key, const BilingualText& title, bool on, int minutes,
                                std::function<void(bool)> toggle, std::function<void(int)> choose) {
        column.addWidget(new PrayerSwitchRow(key, l10n.pick(title), {}, on, std::move(toggle), host_));
        // While the reminder is off the minutes are left out altogether. Switching it on changes a
        // field sameSection compares, so the next inputs rebuild the section with the chips.
        if (!on) return;
        QList<PrayerChip> chips;
        for (const int n : kRamadanReminderMinutes)
            chips.append({.key = key + u"-"_s + QString::number(n),
                          .label = l10n.numbers()(n) + l10n.pick(list_texts::minutesTail),
                          .selected = n == minutes,
                          .choose = [choose, n] { choose(n); }});
        WrapBox* wrap = prayerChips(chips, host_);
        wrap->setObjectName(key + u"-minutes"_s);
        column.addWidget(wrap);
    };
    minutesRow(
        u"prayer-suhoor"_s, list_texts::suhoorReminder, s.suhoorAlert, s.suhoorMinutes,
        [this](bool on) { store({.suhoorAlert = on}); }, [this](int n) { store({.suhoorMinutes = n}); });
    minutesRow(
        u"prayer-iftar"_s, list_texts::iftarReminder, s.iftarAlert, s.iftarMinutes,
        [this](bool on) { store({.iftarAlert = on}); }, [this](int n) { store({.iftarMinutes = n}); });
}

}  // namespace norvex
