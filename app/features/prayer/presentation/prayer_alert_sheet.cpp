/*
 * Shows one prayer's alert settings and rebuilds the whole content whenever a value on show
 * changes. Settings, downloads and the native player each call refresh(), which takes a snapshot,
 * stops if it equals the last one, and otherwise lets build() lay out a new body from it. The
 * controls do not alter widgets themselves: they write settings, and the change comes back through
 * refresh(). The snapshot must therefore be stored before build() runs, and the opener forces the
 * first refresh once the sheet has its place under the theme.
 */
#include "features/prayer/presentation/prayer_alert_sheet.h"

#include "core/router/router_providers.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/wrap_box.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "core/util/enum_names.h"
#include "features/prayer/domain/prayer_window.h"
#include "features/prayer/presentation/adhan_library_row.h"
#include "features/prayer/presentation/adhan_library_texts.h"
#include "features/prayer/presentation/muezzin_avatar.h"
#include "features/prayer/presentation/prayer_alert_sheet_choices.h"
#include "features/prayer/presentation/prayer_alert_sheet_scroll.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "features/prayer/presentation/settings/prayer_adhan_test.h"
#include "features/prayer/presentation/settings/prayer_settings_rows.h"
#include "features/prayer/presentation/settings/prayer_settings_write.h"
#include "features/prayer/services/prayer_providers.h"
#include "features/prayer/services/prayer_runtime.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex {

namespace sheet_texts = prayer_texts;
using namespace Qt::Literals::StringLiterals;

namespace {

// 0 stands for no reminder. A stored value outside this list, such as 20, leaves every chip
// unselected.
constexpr std::array<int, 5> kSheetReminderMinutes{0, 5, 10, 15, 30};

// The general muezzin's tile: tinted with the accent at 8 %, rounded.
class GeneralMuezzinTile : public PrayerListRow {
public:
    using PrayerListRow::PrayerListRow;

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            // The inner block ends this painter before the base class paints the row over the
            // tint; two painters must not be active on one widget at once.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(UiLook::of(ThemeScope::of(this)).accent, 0.08));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        }
        PrayerListRow::paintEvent(e);
    }
};

// The key becomes the object name, by which refresh() finds the focused control again after a
// rebuild, so it must stay the same from one build to the next and be unique in the body.
KitButton* sheetWideButton(ButtonKind kind, const QString& key, const QString& icon, const QString& text, int height,
                           QWidget* parent) {
    auto* button = new KitButton(kind, text, parent);
    button->setObjectName(key);
    button->setIconName(icon);
    button->setMinimumHeight(height);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// A text whose changes assistive technology reads out as they happen.
KitLabel* sheetLiveText(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent) {
    auto* label = new KitLabel(text, std::move(style), parent);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    return label;
}

}  // namespace

// Only the installed phase has a wording of its own here; the other phases read as they do in the
// adhan library.
QString adhanPackStateText(const AdhanState& state, bool arabic) {
    if (state.phase == AdhanPhase::installed) return pickText(adhan_library_texts::downloaded, arabic);
    return adhanLibraryStateText(state, arabic);
}

QFuture<void> openPrayerAlertSheet(QWidget* context, ProviderContainer& container, PrayerKind kind) {
    auto* sheet = new PrayerAlertSheet(container, kind);
    sheet->setLayoutDirection(context->layoutDirection());
    // Made under `context`, so that the sheet's texts take its language and the theme it will wear.
    auto* content = new LookTheme(new PrayerAlertSheetScroll(sheet), context);
    // Forced, because the first body must be built whatever the comparison says. It comes after
    // the wrapping above, since build() takes its language from the widget's surroundings.
    sheet->refresh(true);
    BottomSheet* shown = nullptr;
    const QFuture<QVariant> closed = showBottomSheet(context, content,
                                                     {.key = u"prayer-alert-sheet"_s,
                                                      .label = prayerName(AppLocalizations::of(*context), kind),
                                                      .maxHeightFraction = 1.0,
                                                      .showDragHandle = true},
                                                     &shown);
    // The bottom sheet exists only once it is shown, so it is handed over afterwards; closeSheet()
    // works through this pointer.
    sheet->setSheet(shown);
    // Drops the sheet's value: callers learn when it closed, not with what.
    return QFuture<void>(closed);
}

// Only sets up the outer layout and the three sources of change. No content is built here, so the
// widget stays empty until the first refresh().
PrayerAlertSheet::PrayerAlertSheet(ProviderContainer& container, PrayerKind kind, QWidget* parent)
    : QWidget(parent),
      container_(container),
      kind_(kind),
      settings_(container.read(prayerSettingsProvider)),
      downloads_(container.read(adhanDownloadsProvider)),
      native_(container.read(prayerNativeProvider)) {
    setObjectName(u"prayer-alert-sheet-"_s + toName(kind));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    settingsWatch_ = container.listen(prayerSettingsProvider, this, [this] { refresh(); });
    connect(&downloads_, &AdhanDownloads::changed, this, [this] { refresh(); });
    connect(&native_, &PrayerNative::changed, this, [this] { refresh(); });
}

// Gathers what the content depends on into one comparable value. A muezzin that the catalogue does
// not know leaves its download state at the default.
PrayerAlertSheet::View PrayerAlertSheet::currentView() const {
    const PrayerSettings& s = settings_.state();
    View view{.settings = s, .playing = native_.playing()};
    const AdhanCatalog& catalog = AdhanCatalog::current();
    if (const std::optional<Muezzin> general = catalog.muezzinById(s.muezzin))
        view.general = downloads_.stateOf(general->id);
    // The effective state belongs to the muezzin this prayer would use. With the general recording
    // installed and the prayer's own still downloading, general is installed and effective is
    // downloading; without a muezzin of its own the two are equal.
    if (s.custom.contains(kind_) && s.custom.value(kind_).muezzin) {
        if (const std::optional<Muezzin> own = catalog.muezzinById(*s.custom.value(kind_).muezzin))
            view.effective = downloads_.stateOf(own->id);
    } else {
        view.effective = view.general;
    }
    return view;
}

void PrayerAlertSheet::refresh(bool force) {
    View view = currentView();
    // A signal may concern something not on show, such as another muezzin's download. Skipping
    // equal views spares the rebuild, which would replace the controls under the user's hand.
    if (!force && shown_ == view) return;
    shown_ = std::move(view);
    // The control that had the focus keeps it in the new content.
    QWidget* focused = focusWidget();
    // Read before the old body is hidden, since hiding a widget takes the focus from it. Only the
    // name is kept, because the control itself is about to go.
    const QString focusKey = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    if (body_) {
        // The refresh can be running inside a click of a button in this very body, so the body is
        // hidden at once but deleted only when control is back in the event loop.
        body_->hide();
        body_->deleteLater();
    }
    build();
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    body_->show();
    ++builds_;
    // Only the new body is searched, as the old one still exists with the same names. A control
    // that has no successor, such as the download button once its download runs, does not get the
    // focus back.
    if (!focusKey.isEmpty())
        if (auto* again = body_->findChild<QWidget*>(focusKey)) again->setFocus(Qt::OtherFocusReason);
}

// Lays out the body from top to bottom out of the stored snapshot, not the live settings, so that
// what is drawn matches what the next refresh() compares against. An empty own means that the
// prayer follows the general settings, and this decides which sections appear.
void PrayerAlertSheet::build() {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const PrayerSettings& s = shown_->settings;
    const std::optional<PrayerAdhan> own =
        s.custom.contains(kind_) ? std::optional<PrayerAdhan>(s.custom.value(kind_)) : std::nullopt;
    // A prayer that follows the general settings counts as adhan here, so the trial button below
    // is offered to it as well; an own choice of silent or tone removes the button.
    const AlertSound effectiveSound = own ? own->sound : AlertSound::adhan;
    const std::optional<Muezzin> general = AdhanCatalog::current().muezzinById(s.muezzin);

    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(20, 4, 20, 20);
    column->setSpacing(8);
    addHeader(*column);

    // 2. Following the general settings, or a choice of its own.
    const auto setOwn = [this](std::optional<PrayerAdhan> adhan) { write(settings_.setCustom(kind_, adhan)); };
    column->addWidget(prayerChips({{.key = u"prayer-mode-general"_s,
                                    .label = l10n.pick(sheet_texts::followGeneral),
                                    .selected = !own,
                                    .choose =
                                        [setOwn, has = own.has_value()] {
                                            // Choosing the chip that is already selected writes
                                            // nothing.
                                            if (has) setOwn(std::nullopt);
                                        }},
                                   {.key = u"prayer-mode-custom"_s,
                                    .label = l10n.pick(sheet_texts::custom),
                                    .selected = own.has_value(),
                                    .choose =
                                        [setOwn, has = own.has_value()] {
                                            // The check matters more here: without it a second tap
                                            // on the selected chip would replace the prayer's own
                                            // sound, muezzin and length with a fresh adhan choice.
                                            if (!has) setOwn(PrayerAdhan{.sound = AlertSound::adhan});
                                        }}},
                                  body_));

    // 3. Its own sound.
    if (own) {
        column->addWidget(prayerLabel(l10n.pick(sheet_texts::soundWhenTimeComes), body_));
        auto* sounds = new QHBoxLayout;
        sounds->setSpacing(8);
        for (const AlertSound sound : {AlertSound::silent, AlertSound::tone, AlertSound::adhan}) {
            // The name lookup takes a different enum from the one stored in the settings, so each
            // value is translated first.
            const auto shared = sound == AlertSound::silent ? AlertSoundChoice::Sound::silent
                                : sound == AlertSound::tone ? AlertSoundChoice::Sound::tone
                                                            : AlertSoundChoice::Sound::adhan;
            auto* choice = new SoundChoice(sound, alertSoundName(l10n, shared), sound == effectiveSound, body_);
            choice->setObjectName(u"prayer-sound-choice-"_s + toName(sound));
            connect(choice, &QAbstractButton::clicked, this,
                    [this, sound] { write(settings_.setSound(kind_, sound)); });
            sounds->addWidget(choice, 1);
        }
        column->addLayout(sounds);
        // 4. Its own muezzin and length.
        if (own->sound == AlertSound::adhan) addOwnAdhan(*column, *own);
    }

    // 5 and 6. The general muezzin, while the prayer follows the general settings.
    if (!own) {
        // Needs a general muezzin whose recording is not installed. Without any muezzin the note
        // is left out, and the tile's subtitle tells that there are no recordings.
        if (general && shown_->general.phase != AdhanPhase::installed)
            column->addWidget(prayerNote(l10n.pick(sheet_texts::untilDownloadedGeneral), body_));
        addGeneralTile(*column);
    }

    // 7. The trial, or stopping the adhan that plays.
    if (effectiveSound == AlertSound::adhan) {
        // The playing state is the player's as a whole, so the stop button also appears for an
        // adhan that this sheet did not start. The player's change signal brings the rebuild that
        // swaps the two buttons.
        KitButton* button = shown_->playing
                                ? sheetWideButton(ButtonKind::outlined, u"prayer-own-stop"_s, u"stop"_s,
                                                  l10n.pick(sheet_texts::stopAdhan), 48, body_)
                                : sheetWideButton(ButtonKind::outlined, u"prayer-own-try"_s, u"play_arrow"_s,
                                                  l10n.pick(sheet_texts::tryIt), 48, body_);
        if (shown_->playing)
            connect(button, &QAbstractButton::clicked, this, [this] { native_.stop(); });
        else
            connect(button, &QAbstractButton::clicked, this, [this] { startTrial(); });
        column->addSpacing(4);
        column->addWidget(button);
    }

    addReminder(*column);
    addOffset(*column);

    // 10. Everything of this prayer to the five.
    auto* apply = sheetWideButton(ButtonKind::outlined, u"prayer-apply-all"_s, u"done_all"_s,
                                  l10n.pick(sheet_texts::applyToAll), 52, body_);
    connect(apply, &QAbstractButton::clicked, this, [this] { applyToAll(); });
    column->addSpacing(8);
    column->addWidget(apply);
    // The cast relies on the QVBoxLayout set in the constructor. The old body may still be in that
    // layout, but being hidden it takes no room.
    static_cast<QVBoxLayout*>(layout())->addWidget(body_);
}

void PrayerAlertSheet::addHeader(QVBoxLayout& column) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const PrayerSettings& s = shown_->settings;
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* name = new KitLabel(
        prayerName(l10n, kind_),
        [](const Theme& t) {
            return t.text.headlineSmall.withSize(28).withWeight(700).withColour(UiLook::of(t).accent);
        },
        body_);
    name->setObjectName(u"prayer-alert-name"_s);
    name->setHeading(true);
    header->addWidget(name);
    // Times are computed for a place; without one the header shows the name alone.
    if (s.place) {
        const QDateTime now = (*container_.read(prayerClockProvider)).now();
        // The day is the place's, not the computer's: at 23:30 on a computer set to UTC, a place
        // three hours ahead is already at 02:30 of the next day, and that day's time is shown.
        const QDateTime at = computePrayerDay(*s.place, s.place->localDate(now), s)[kind_];
        auto* time = new KitLabel(
            placeTime(l10n, at, s.place->location()),
            [](const Theme& t) { return t.text.bodyLarge.withSize(15).withColour(tokenMuted(t)); }, body_);
        time->setObjectName(u"prayer-alert-time"_s);
        header->addWidget(time, 0, Qt::AlignBaseline);
    }
    header->addStretch(1);
    column.addLayout(header);
}

// Adds the muezzin strip, the download state and the length chips for a prayer with its own adhan.
// Clicks go through changeOwn(), which alters one field of the current choice and keeps the
// others.
void PrayerAlertSheet::addOwnAdhan(QVBoxLayout& column, const PrayerAdhan& own) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool arabic = l10n.isArabicLocale();
    const PrayerSettings& s = shown_->settings;
    const AdhanCatalog& catalog = AdhanCatalog::current();
    const std::optional<Muezzin> general = catalog.muezzinById(s.muezzin);

    // 4.1 The muezzin: the general one, or one of the catalogue.
    column.addWidget(prayerLabel(l10n.pick(sheet_texts::muezzin), body_));
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QString same = l10n.pick(sheet_texts::sameAsGeneral);
    // Without any muezzin in the catalogue the general choice shows the initial of its own label.
    const Muezzin generalFace = general.value_or(Muezzin{.nameAr = same, .nameEn = same});
    const auto addChoice = [&](const Muezzin& face, const QString& label, bool selected, const QString& key,
                               std::optional<QString> id) {
        // The choice gets the download source itself, besides the face and label fixed at build
        // time.
        auto* choice = new MuezzinChoice(face, label, selected, &downloads_, strip);
        choice->setObjectName(key);
        connect(choice, &QAbstractButton::clicked, this, [this, id] {
            // The new value is wrapped in a function so that an empty one can be told from a field
            // left out: an empty id means the general muezzin again, whereas an omitted field
            // keeps its value.
            changeOwn([id](const PrayerAdhan& a) { return a.copyWith({.muezzin = [id] { return id; }}); });
        });
        row->addWidget(choice, 0, Qt::AlignTop);
    };
    addChoice(generalFace, same, !own.muezzin, u"prayer-own-muezzin-general"_s, std::nullopt);
    // An id that the catalogue does not hold matches none of these, and then no choice in the
    // strip is selected.
    for (const Muezzin& m : catalog.muezzins)
        addChoice(m, m.name(arabic), own.muezzin == m.id, u"prayer-own-muezzin-"_s + m.id, m.id);
    row->addStretch(1);
    auto* list = new QScrollArea(body_);
    list->setObjectName(u"prayer-own-muezzin"_s);
    list->setFrameShape(QFrame::NoFrame);
    list->setWidgetResizable(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->viewport()->setAutoFillBackground(false);
    list->setWidget(strip);
    strip->setAutoFillBackground(false);
    // Vertical scrolling is off, so the list must be tall enough for the strip. A hint of 100
    // makes 112 and is raised to 118; a hint of 120 makes 132.
    list->setMinimumHeight(std::max(118, strip->sizeHint().height() + 12));
    column.addWidget(list);

    // 4.2 The effective muezzin's recording, while it is not on this computer.
    const std::optional<Muezzin> effective = own.muezzin ? catalog.muezzinById(*own.muezzin) : general;
    // The muezzin is picked by the same rule as the effective state in currentView(); the two must
    // stay in step, or the line would pair one muezzin's name with another's download.
    if (effective && shown_->effective.phase != AdhanPhase::installed) {
        const QString name = effective->name(arabic);
        auto* line = sheetLiveText(
            name + u" · "_s + adhanPackStateText(shown_->effective, arabic),
            [](const Theme& t) { return t.text.bodyMedium.withColour(tokenInk(t)); }, body_);
        line->setObjectName(u"prayer-own-state"_s);
        column.addWidget(line);
        // While the download runs the state line stands alone, so a second one cannot be started
        // from here.
        if (shown_->effective.phase != AdhanPhase::downloading) {
            auto* download = sheetWideButton(ButtonKind::filled, u"prayer-own-download"_s, u"download"_s,
                                             l10n.pick(sheet_texts::downloadPrefix) + name, 48, body_);
            // A download that fails shows in the state line, with this button back.
            connect(download, &QAbstractButton::clicked, this,
                    [this, id = effective->id, name] { (void)downloads_.download(id, name); });
            column.addWidget(download);
        }
        column.addWidget(prayerNote(l10n.pick(sheet_texts::untilDownloadedOwn), body_));
    }

    // 4.3 Its length.
    column.addWidget(prayerLabel(l10n.pick(sheet_texts::adhanLength), body_));
    // Two optionals are compared for the selection, so the general chip is selected exactly when
    // the prayer has no length of its own. The length is captured by value because the click comes
    // long after this function has returned.
    const auto lengthChip = [&](const QString& key, const BilingualText& label, std::optional<AdhanLength> length) {
        return PrayerChip{.key = u"prayer-own-length-"_s + key,
                          .label = l10n.pick(label),
                          .selected = own.length == length,
                          .choose = [this, length] {
                              changeOwn([length](const PrayerAdhan& a) {
                                  return a.copyWith({.length = [length] { return length; }});
                              });
                          }};
    };
    column.addWidget(prayerChips({lengthChip(u"general"_s, sheet_texts::sameAsGeneral, std::nullopt),
                                  lengthChip(u"full"_s, sheet_texts::fullAdhan, AdhanLength::full),
                                  lengthChip(u"short"_s, sheet_texts::shortAdhan, AdhanLength::short_)},
                                 body_));
    // The volume of a prayer's own is a phone's: this desktop plays every adhan at the general volume.
}

void PrayerAlertSheet::addGeneralTile(QVBoxLayout& column) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const bool arabic = l10n.isArabicLocale();
    // Empty when the catalogue does not hold the chosen id; the subtitle then says so instead of
    // naming a muezzin and its state.
    const std::optional<Muezzin> general = AdhanCatalog::current().muezzinById(shown_->settings.muezzin);
    const QString subtitle = general ? general->name(arabic) + u" · "_s + adhanPackStateText(shown_->general, arabic)
                                     : l10n.pick(sheet_texts::noRecordings);
    auto* tile = new GeneralMuezzinTile(
        {.title = l10n.pick(sheet_texts::muezzin), .subtitle = subtitle, .minimumHeight = 60}, body_);
    tile->setObjectName(u"prayer-muezzin"_s);
    connect(tile, &QAbstractButton::clicked, this, [this] {
        // Read before closing, because closing may take this widget and its members down. The
        // local shared pointer keeps the router usable for the push that follows.
        const std::shared_ptr<AppRouter> router = container_.read(appRouterProvider);
        closeSheet();
        (void)router->push(u"/prayer/library"_s);
    });
    column.addWidget(tile);
}

void PrayerAlertSheet::addReminder(QVBoxLayout& column) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // A prayer without an entry counts as 0, which selects the chip for no reminder.
    const int reminder = shown_->settings.reminders.value(kind_, 0);
    column.addWidget(prayerLabel(l10n.pick(sheet_texts::reminderBefore), body_));
    QList<PrayerChip> chips;
    for (const int minutes : kSheetReminderMinutes)
        chips.append({.key = u"prayer-reminder-"_s + QString::number(minutes),
                      .label = minutes == 0 ? l10n.pick(sheet_texts::none)
                                            : l10n.numbers()(minutes) + l10n.pick(sheet_texts::minutesTail),
                      .selected = reminder == minutes,
                      .choose = [this, minutes] { write(settings_.setReminder(kind_, minutes)); }});
    column.addWidget(prayerChips(chips, body_));
}

void PrayerAlertSheet::addOffset(QVBoxLayout& column) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const int offset = shown_->settings.offsetFor(kind_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 8, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(prayerLabel(l10n.pick(prayer_texts::adjustByHand), body_));
    texts->addWidget(prayerNote(l10n.pick(prayer_texts::matchMosque), body_));
    row->addLayout(texts, 1);
    auto* less = new KitIconButton(u"remove"_s, l10n.pick(prayer_texts::minuteEarlier), body_);
    less->setObjectName(u"prayer-offset-less"_s);
    // Together with the other button this keeps the steps within -30..30: at -29 one more step
    // down is allowed, at -30 the button is off, and at 30 the other one is.
    less->setEnabled(offset >= -29);
    auto* value = sheetLiveText(
        signedNumber(l10n, offset) + l10n.pick(prayer_texts::minutesTail),
        [](const Theme& t) { return t.text.titleMedium.withWeight(700).withColour(tokenInk(t)); }, body_);
    value->setObjectName(u"prayer-offset-value"_s);
    value->setAlignment(Qt::AlignCenter);
    // The buttons on both sides hold still while the number changes, as long as its text is
    // narrower than this.
    value->setMinimumWidth(72);
    auto* more = new KitIconButton(u"add"_s, l10n.pick(prayer_texts::minuteLater), body_);
    more->setObjectName(u"prayer-offset-more"_s);
    more->setEnabled(offset < 30);
    // The click steps from the offset this body was built with. With +3 on show it writes 2, and
    // the rebuild that follows gives the new buttons 2 to start from.
    connect(less, &QAbstractButton::clicked, this, [this, offset] { write(settings_.setOffset(kind_, offset - 1)); });
    connect(more, &QAbstractButton::clicked, this, [this, offset] { write(settings_.setOffset(kind_, offset + 1)); });
    row->addWidget(less, 0, Qt::AlignVCenter);
    row->addWidget(value, 0, Qt::AlignVCenter);
    row->addWidget(more, 0, Qt::AlignVCenter);
    column.addLayout(row);
}

// Applies a change to the prayer's own alert as it stands in the live settings, not in the
// snapshot, so that fields written since the last build are kept.
void PrayerAlertSheet::changeOwn(const std::function<PrayerAdhan(const PrayerAdhan&)>& change) {
    const PrayerSettings& s = settings_.state();
    // The prayer may have gone back to the general settings in the meantime. Without this check a
    // default alert would be changed and stored, giving the prayer a choice of its own again.
    if (!s.custom.contains(kind_)) return;
    write(settings_.setCustom(kind_, change(s.custom.value(kind_))));
}

// All settings writes of the sheet pass through here, so they are followed in one and the same
// way, with this widget as the context.
void PrayerAlertSheet::write(const QFuture<void>& future) {
    followPrayerSettingsWrite(this, future);
}

void PrayerAlertSheet::closeSheet() {
    // Does nothing while no sheet is set.
    if (sheet_) sheet_->close();
}

void PrayerAlertSheet::startTrial() {
    // The window is looked up before closing, since the trial goes on without the sheet and needs
    // a host that stays.
    QWidget* host = window();
    closeSheet();
    startPrayerAdhanTest(container_, settings_.state(), kind_, host);
}

void PrayerAlertSheet::applyToAll() {
    write(settings_.applyToAllPrayers(kind_));
    // The message takes its language and its place from this widget, so it is shown only while the
    // widget is on screen.
    if (isVisible())
        showSnackBar(this, {.message = AppLocalizations::of(*this).pick(sheet_texts::appliedToAll),
                            .key = u"prayer-applied-to-all"_s});
}

}  // namespace norvex
