/*
 * Decides whether the notice is due, and builds and opens its sheet. The automatic path runs from
 * maybeShowWhatsNew, which checks and stores the tag, through a zero-delay timer to showWhatsNew;
 * a direct call to showWhatsNew skips the check and leaves the tag alone. Both paths share the
 * `showing` flag, which goes up when the sheet is scheduled or opened and must come down on every
 * way out, since whatsNewShowing reports it to the rest of the program.
 */
#include "features/home/presentation/whats_new.h"

#include "core/async/then_on.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/look_cards.h"
#include "core/ui/theme.h"
#include "features/home/presentation/home_sections.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace norvex {

namespace {

// Serves both as the heading inside the sheet and as the sheet's own label.
constexpr BilingualText kHeader{.ar = u"ما الجديد", .en = u"What's new"};
constexpr BilingualText kIntro{.ar = u"ما أضفناه وحسّنّاه في التحديثات الأخيرة.",
                               .en = u"What we added and improved in the latest updates."};
// Ends in a space because the formatted build number is appended directly, as in "Build 42".
constexpr BilingualText kBuild{.ar = u"التحديث ", .en = u"Build "};
constexpr BilingualText kOk{.ar = u"حسنا", .en = u"OK"};

// Scheduled or open.
bool showing = false;

}  // namespace

// The list is built on the first call and kept for the life of the process, so the returned
// reference stays valid. showWhatsNew lays the builds and their items out in the order written
// here.
const QList<WhatsNewBuild>& whatsNewBuilds() {
    // Editing this content does not make the notice due again; that depends on kWhatsNewTag alone.
    static const QList<WhatsNewBuild> builds{
        {42,
         {{{.ar = u"فواصل على ذوقك", .en = u"Fawasil your way"},
           {.ar = u"لكل فاصل شكله وخامته ولونه، وتتسع الصفحة لثمانية فواصل؛ فإن أضفت تاسعًا عرضنا عليك نقل أحدها أو "
                  u"حذفه.",
            .en = u"Each fasil keeps its own look, cloth and colour, up to eight in all; adding a ninth offers to move "
                  u"or delete one."},
           "bookmark_border"},
          {{.ar = u"الفواصل في الفهرس", .en = u"Fawasil in the Index"},
           {.ar = u"انقل أي فاصل إلى سورة وآية أو إلى صفحة، وأعد تسميته أو ترتيبه، واحذفه مع إمكان التراجع.",
            .en = u"Move any fasil to a surah and verse or a page, rename or reorder it, and delete it with undo."},
           "list"},
          {{.ar = u"أشرطة في الهامش", .en = u"Ribbons in the margin"},
           {.ar = u"تتدلى الأشرطة في هامش الصفحة بجوار النص كشريط المصحف، ولا تغطي سطرًا أبدًا.",
            .en = u"Ribbons hang in the page margin beside the text, like a mushaf's ribbon, never over a line."},
           "bookmarks"},
          {{.ar = u"ليلي وأسود متمايزان", .en = u"Distinct night and black"},
           {.ar = u"صار الوضعان الليلي والأسود مختلفين بوضوح، والأسود أسود خالص يناسب شاشات OLED.",
            .en = u"Night and black modes now look clearly different, and black is true black for OLED screens."},
           "dark_mode"},
          {{.ar = u"تذكير سورة الكهف", .en = u"Surah al-Kahf reminder"},
           {.ar = u"تذكير يوم الجمعة بقراءة سورة الكهف، مفعّل افتراضيًا ويمكنك إيقافه من الإعدادات.",
            .en = u"A Friday reminder to read Surah al-Kahf, on by default; turn it off in Settings."},
           "notifications"},
          {{.ar = u"اختصارات Siri وGoogle Assistant", .en = u"Siri and Google Assistant"},
           {.ar = u"افتح المصحف أو ورد اليوم أو المسبحة بصوتك.",
            .en = u"Open the mushaf, today's portion or the misbaha with your voice."},
           "mic"},
          {{.ar = u"التلاوة على شاشة القفل", .en = u"Recitation on the lock screen"},
           {.ar = u"نشاط مباشر وجزيرة ديناميكية على iPhone يعرضان التلاوة وتقدّم السورة، مع الانتقال إلى الآية "
                  u"السابقة والتالية.",
            .en = u"A Live Activity and Dynamic Island on iPhone show the recitation and the surah's progress, with "
                  u"previous and next verse."},
           "lock_clock"},
          {{.ar = u"نورفكس على Windows وLinux", .en = u"Norvex on Windows and Linux"},
           {.ar = u"تطبيقان لسطح المكتب، يُنزَّلان من موقع نورفكس.",
            .en = u"Desktop apps, downloaded from the Norvex website."},
           "desktop_windows"},
          {{.ar = u"تقليب أسلس", .en = u"Smoother page turns"},
           {.ar = u"صار تقليب الصفحات أخف وأسرع، وتنفتح الصفحة من الفهرس ومن الشاشة الرئيسية في الحال.",
            .en = u"Pages turn lighter and faster, and a page opens at once from the Index or the home screen."},
           "speed"},
          {{.ar = u"تقارير أعطال مجهولة الهوية", .en = u"Anonymous crash reports"},
           {.ar = u"بإذنك وحده: تقارير لا تحمل اسمك ولا جهازك ولا ما تكتبه، تعيننا على إصلاح الأخطاء أسرع، ويمكنك "
                  u"تغييرها من الإعدادات.",
            .en = u"Only if you agree: reports without your name, device or anything you type help us fix errors "
                  u"faster. Change it any time in Settings."},
           "volunteer_activism"}}},
        {41,
         {{{.ar = u"وضع الحفظ", .en = u"Memorization mode"},
           {.ar = u"يخفي المصحف الكلمات لتستظهرها، بخمسة أنماط للإخفاء، وتنكشف الكلمة بلمسة أو مع تلاوتك.",
            .en = u"The mushaf hides words for you to recite from memory, in five styles; a word shows with a tap or "
                  u"as you recite."},
           "visibility_off"},
          {{.ar = u"الختمة الجماعية", .en = u"Group khatma"},
           {.ar = u"أنشئ ختمة وشارك رابطها، فيختار كل مشارك جزءًا باسمه، بلا حساب ولا بريد.",
            .en = u"Create a khatma and share its link; each person claims a part under their name. No account, no "
                  u"e-mail."},
           "groups"},
          {{.ar = u"التقرير الأسبوعي", .en = u"Weekly report"},
           {.ar = u"دقائق قراءتك واستماعك وصفحات أسبوعك وتقدّم ختماتك، بملاحظات هادئة لا تقارن بين الأسابيع.",
            .en = u"Your reading and listening minutes, pages and khatma progress for the week, with calm notes that "
                  u"never compare weeks."},
           "insights"},
          {{.ar = u"المزامنة بين أجهزتك", .en = u"Sync across your devices"},
           {.ar = u"تنتقل فواصلك وختماتك ومسبحتك وإعداداتك بين أجهزتك عبر iCloud أو Google Drive الخاص بك، دون خادم "
                  u"لنورفكس.",
            .en = u"Your fawasil, khatmas, misbaha and settings move between your devices through your own iCloud or "
                  u"Google Drive, with no Norvex server."},
           "sync"},
          {{.ar = u"الساعة", .en = u"Watch"},
           {.ar = u"ورد اليوم والمسبحة على Apple Watch وWear OS، مع إضافات لواجهة الساعة.",
            .en = u"Today's portion and the misbaha on Apple Watch and Wear OS, with watch face complications."},
           "watch"},
          {{.ar = u"المشاركة مقطعًا مرئيًا", .en = u"Share as video"},
           {.ar = u"شارك آيات بتلاوة القارئ الذي تختاره في مقطع رأسي يُصنع على جهازك، بلا موسيقى ولا مؤثرات.",
            .en = u"Share verses in your chosen reciter's recitation as a vertical clip made on your device, with no "
                  u"music or sound effects."},
           "movie"},
          {{.ar = u"إمكانية الوصول", .en = u"Accessibility"},
           {.ar = u"تقليل الحركة، وقراءة رقم الآية لقارئ الشاشة، ونص أكبر حتى الضعف دون تداخل.",
            .en = u"Reduce motion, verse numbers read by screen readers, and text up to twice the size without "
                  u"overlaps."},
           "accessibility_new"}}},
        {40,
         {{{.ar = u"المسبحة", .en = u"Misbaha"},
           {.ar = u"زر التصفير والضغط المطوّل يستجيبان كما ينبغي، ولكل ذكر من الأذكار المعدّة وصف قصير.",
            .en = u"The reset button and long press respond as they should, and every preset dhikr has a short "
                  u"description."},
           "touch_app"}}},
    };
    return builds;
}

bool whatsNewDue(const PreferenceStore& prefs) {
    // A missing onboarding value counts as not done, so someone still in the first-run steps is
    // not shown the notice.
    return prefs.getBool(QStringLiteral("settings.onboardingDone")).value_or(false) &&
           prefs.getString(kWhatsNewSeenKey) != kWhatsNewTag;
}

// Stores the current tag under the key that whatsNewDue reads, which makes that function return
// false from here on.
void markWhatsNewSeen(PreferenceStore& prefs) {
    (void)prefs.setString(kWhatsNewSeenKey, kWhatsNewTag);
}

bool whatsNewShowing() {
    return showing;
}

void maybeShowWhatsNew(QWidget* context, ProviderContainer& container, std::function<void()> closed) {
    // The store is shared for writing; the provider hands it out as a constant value.
    auto& prefs = const_cast<PreferenceStore&>(container.read(sharedPreferencesProvider));
    // Returning here leaves the flag untouched and does not run `closed`.
    if (!whatsNewDue(prefs)) return;
    // Stored before anything shows: later builds no longer find it due, however it is closed.
    markWhatsNewSeen(prefs);
    // Raised before the timer fires, so that whatsNewShowing already answers true in the gap
    // between this call and the sheet.
    showing = true;
    QPointer<QWidget> screen = context;
    // A zero delay runs the lambda once control is back in the event loop. With `context` as the
    // timer's receiver, the lambda is dropped if that widget is destroyed first, which is why the
    // flag is also lowered from the destroyed signal below.
    QTimer::singleShot(0, context, [screen, closed = std::move(closed)] {
        // The screen may have been hidden while the timer was pending. No sheet opens then, so the
        // flag has to be lowered here, and `closed` does not run.
        if (!screen || !screen->isVisible()) {
            showing = false;
            return;
        }
        // The continuation is tied to the screen, so the caller's function may use that widget.
        showWhatsNew(screen) | thenOn(screen.data(), [closed] {
            if (closed) closed();
        });
    });
    // A screen gone before the frame takes its pending notice with it.
    QObject::connect(context, &QObject::destroyed, [] { showing = false; });
}

// Builds the whole content first, then hands it to the bottom sheet. The returned future finishes
// after the sheet has closed and the flag is down.
QFuture<void> showWhatsNew(QWidget* context) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    const NumberFormatter n = l10n.numbers();
    // Already true when coming from maybeShowWhatsNew; a direct call needs it set here.
    showing = true;

    auto* list = new QScrollArea(context);
    list->setObjectName(QStringLiteral("whatsNewList"));
    list->setFrameShape(QFrame::NoFrame);
    // Makes the body follow the viewport's width, so the cards are laid out to the sheet's width
    // and just the height scrolls.
    list->setWidgetResizable(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hides the bar without turning scrolling off.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Left unfilled so that the sheet's own background shows behind the cards.
    list->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(list);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 0, 20, 24);
    column->setSpacing(10);
    column->addWidget(new LookSheetHeader(l10n.pick(kHeader), QStringLiteral("auto_awesome")));
    // The style is passed as a function of the theme rather than as a fixed value, so its size and
    // muted colour are worked out from whichever theme it is given.
    column->addWidget(new home::LinesText(l10n.pick(kIntro), [](const Theme& t) {
        TextStyle s = t.text.bodyMedium.withSize(14).withColour(UiLook::of(t).muted);
        s.height = 1.5;
        return s;
    }));
    for (const WhatsNewBuild& build : whatsNewBuilds()) {
        // Adds to the layout's regular spacing, which sets each build apart from the cards of the
        // one before.
        column->addSpacing(6);
        // The number goes through the locale's formatter, like the other numbers on the home
        // screen.
        column->addWidget(new home::BuildHeader(l10n.pick(kBuild) + n(build.build)));
        for (const WhatsNewItem& item : build.items)
            column->addWidget(
                new home::WhatsNewCard(QString::fromLatin1(item.icon), l10n.pick(item.title), l10n.pick(item.body)));
    }
    column->addSpacing(8);
    auto* ok = new KitButton(ButtonKind::filled, l10n.pick(kOk));
    ok->setObjectName(QStringLiteral("whatsNewDone"));
    // The elderly look gets a taller button, 56 pixels instead of 48.
    ok->setFixedHeight(lookOf(context).elderly ? 56 : 48);
    ok->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(ok);
    // Takes up spare height, so the content stays at the top when the sheet is taller than it.
    column->addStretch(1);
    // The scroll area takes ownership of the body here. The layout has to be in place by now,
    // because a layout added after setWidget would leave the body unseen.
    list->setWidget(body);
    // Must come after setWidget, which switches the body's background filling on; set earlier,
    // this would be undone.
    body->setAutoFillBackground(false);

    // Filled in by showBottomSheet through its last argument, so that the OK button has a sheet to
    // close.
    BottomSheet* opened = nullptr;
    // Opens at three quarters of the available size and can also snap to the full size. The future
    // it returns reports the closing, whether by the button or otherwise.
    QFuture<QVariant> closed = showBottomSheet(context, list,
                                               {.key = QStringLiteral("whats-new"),
                                                .label = l10n.pick(kHeader),
                                                .snapSizes = {0.75, 1.0},
                                                .initialSize = 0.75},
                                               &opened);
    // A guarded pointer, as the click handler may outlive the sheet object; it reads as null once
    // the sheet is gone.
    QPointer<BottomSheet> sheet = opened;
    QObject::connect(ok, &QAbstractButton::clicked, ok, [sheet] {
        if (sheet) sheet->close();
    });
    // Returns the future of this continuation, not `closed` itself, so whoever waits on it runs
    // after the flag is lowered. The function given to maybeShowWhatsNew therefore finds
    // whatsNewShowing false.
    return closed.then([](const QVariant&) { showing = false; });
}

}  // namespace norvex
