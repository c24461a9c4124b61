/*
 * Decides whether the privacy prompt is due, shows it as a blocking dialog and acts on the answer.
 * maybeShowStorePrivacyPrompt checks the stored acceptance and queues showPrompt on a zero-length
 * timer; showPrompt opens a StorePrivacyDialog, whose two answer buttons close it with true or
 * false. True is written to the preference store, anything else flushes that store and destroys
 * the window. The `pending` flag covers the stretch from queueing to the answer, so every way out
 * of it has to clear the flag. The container is held by reference throughout and must outlive both
 * the queued call and the dialog.
 */
#include "core/privacy/store_privacy_prompt.h"

#include "core/platform/platform_plugins.h"
#include "core/prefs/preference_store.h"
#include "core/privacy/store_privacy_texts.h"
#include "core/settings/settings_controller.h"
#include "core/ui/contrast.h"
#include "core/ui/kit/dialog_panel.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/look_cards.h"
#include "core/ui/kit/modal_route.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#ifndef NORVEX_WEBSITE
#error "NORVEX_WEBSITE (the maker's website) is a setting of the build"
#endif

namespace norvex {

namespace {

// Scheduled or showing: screens rebuild often and must not stack a second prompt.
bool pending = false;

// A text button led by an icon (the link to the policy page).
class LinkButton : public KitButton {
public:
    LinkButton(const QString& icon, const QString& text, QWidget* parent)
        : KitButton(ButtonKind::text, text, parent), icon_(icon) {}

    QSize sizeHint() const override {
        const QSize base = KitButton::sizeHint();
        // The extra 26 is the 18 of the icon plus the 8 of the gap that paintEvent() lays out; the
        // three numbers change together.
        return {base.width() + 26, base.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& t = ThemeScope::of(this);
        const QColor fg = t.textButton.foreground.value_or(t.scheme.primary);
        const double radius = t.textButton.radius.value_or(12);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset keeps the focus ring inside the widget: its 2-wide pen runs 1 outside this box
        // and so reaches 2 beyond it, the whole of the side inset.
        const QRectF box = QRectF(rect()).adjusted(2, 4, -2, -4);
        p.setPen(Qt::NoPen);
        if (isDown() || underMouse()) {
            p.setBrush(withOpacity(fg, isDown() ? 0.14 : 0.08));
            p.drawRoundedRect(box, radius, radius);
        }
        if (hasFocus()) {
            p.setPen(QPen(withOpacity(t.scheme.onSurface, 0.6), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
        }
        const QFont font = t.font(t.textButton.label.value_or(t.text.labelLarge).withWeight(600));
        const double textW = QFontMetricsF(font).horizontalAdvance(text());
        const double iconS = 18, gap = 8;
        // When the button is too narrow the row is cut to the box; the icon and gap keep their
        // size and the text box takes the loss.
        const double rowW = std::min(box.width(), iconS + gap + textW);
        const bool rtl = isRtl(this);
        // The icon leads in the reading direction.
        const double start = box.center().x() - rowW / 2;
        // With the box centred on 100 and a text 100 wide, the row is 126 and starts at 37. Left
        // to right, the icon spans 37 to 55 and the text 63 to 163; right to left, the text spans
        // 37 to 137 and the icon 145 to 163.
        const QRectF iconBox(rtl ? start + rowW - iconS : start, box.center().y() - iconS / 2, iconS, iconS);
        const QRectF textBox(rtl ? start : start + iconS + gap, box.top(), rowW - iconS - gap, box.height());
        paintIcon(p, iconBox, icon_, fg);
        drawKitText(p, textBox, text(), font, fg, rtl, Qt::AlignCenter);
    }

private:
    QString icon_;
};

class StorePrivacyDialog : public ModalRoute {
public:
    // `context` is dereferenced for its localizations and so must not be null;
    // maybeShowStorePrivacyPrompt turns null away before this point.
    StorePrivacyDialog(QWidget* context, ProviderContainer& container) : ModalRoute(context) {
        setObjectName(QStringLiteral("storePrivacyDialog"));
        // Neither a tap outside nor the back action closes it: only an answer does.
        setDismissible(false);
        const AppLocalizations& l10n = AppLocalizations::of(*context);
        const UiLook look = lookOf(context);
        const Theme& theme = ThemeScope::of(this);
        const int buttonHeight = look.elderly ? 56 : 48;

        auto* panel = new DialogPanel(this);
        panel->setAccessibleName(l10n.pick(store_privacy_texts::title));
        setPanel(panel);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(24, 24, 24, 20);
        column->setSpacing(10);

        scroll_ = new QScrollArea(panel);
        scroll_->setFrameShape(QFrame::NoFrame);
        // The content follows the width of the viewport, so the message wraps instead of running
        // off the side, where no scroll bar would reach it.
        scroll_->setWidgetResizable(true);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->viewport()->setAutoFillBackground(false);
        content_ = new QWidget;
        content_->setAutoFillBackground(false);
        auto* inner = new QVBoxLayout(content_);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(12);
        inner->addWidget(new LookSheetHeader(l10n.pick(store_privacy_texts::title), QStringLiteral("privacy_tip")));
        message_ = new QLabel;
        message_->setObjectName(QStringLiteral("storePrivacyText"));
        message_->setTextFormat(Qt::RichText);
        message_->setWordWrap(true);
        // Lines 1.6 times the type size apart.
        const TextStyle body = theme.dialog.content.value_or(theme.text.bodyMedium);
        // The label shows rich text, so the message is escaped before it is wrapped in markup. The
        // line height is in whole pixels: a size of 14 gives 22.4, rounded to 22.
        message_->setText(QStringLiteral("<p style=\"line-height:%1px\">").arg(qRound(body.size * 1.6)) +
                          l10n.pick(store_privacy_texts::message).toHtmlEscaped() + QStringLiteral("</p>"));
        message_->setFont(theme.font(body));
        QPalette palette = message_->palette();
        palette.setColor(QPalette::WindowText, look.muted);
        message_->setPalette(palette);
        inner->addWidget(message_);
        auto* read = new LinkButton(QStringLiteral("open_in_new"), l10n.pick(store_privacy_texts::read), content_);
        read->setObjectName(QStringLiteral("storePrivacyRead"));
        read->setFixedHeight(buttonHeight);
        const QString url = privacyPolicyUrl(l10n.localeName());
        // The address is copied into the handler, since the local is gone by the time of a click.
        connect(read, &QAbstractButton::clicked, this, [&container, url] {
            // The dialog stays open: the answer is still to be given.
            (void)container.read(platformPluginsProvider).urlLauncher->launch(QUrl(url));
        });
        inner->addWidget(read, 0, Qt::AlignHCenter);
        scroll_->setWidget(content_);
        content_->setAutoFillBackground(false);  // setWidget turns it on
        column->addWidget(scroll_, 1);

        accept_ = new KitButton(ButtonKind::filled, l10n.pick(store_privacy_texts::accept), panel);
        accept_->setObjectName(QStringLiteral("storePrivacyAccept"));
        accept_->setFixedHeight(buttonHeight);
        // The value given to close() arrives at the `closed` handler in showPrompt, which treats
        // whatever does not read as true as a wish to leave.
        connect(accept_, &QAbstractButton::clicked, this, [this] { close(true); });
        column->addWidget(accept_);
        auto* exit = new KitButton(ButtonKind::outlined, l10n.pick(store_privacy_texts::exit), panel);
        exit->setObjectName(QStringLiteral("storePrivacyExit"));
        exit->setFixedHeight(buttonHeight);
        connect(exit, &QAbstractButton::clicked, this, [this] { close(false); });
        column->addWidget(exit);
    }

    KitButton* acceptButton() const { return accept_; }

protected:
    // Reads content_ and accept_, so it works only once the constructor has built both. A window
    // 400 wide gives a panel of 352, one 1000 wide stops at 520, and one 300 wide still gets 280.
    QRect panelGeometry(QSize size) const override {
        const int w = std::min(520, std::max(280, size.width() - 48));
        const int innerW = w - 48;
        // A wrapped label grows taller as it narrows, so the height is asked for at the real inner
        // width (the panel less its two side margins of 24); the plain size hint may assume
        // another width.
        const int contentH = content_->layout()->hasHeightForWidth() ? content_->layout()->heightForWidth(innerW)
                                                                     : content_->sizeHint().height();
        // Counts accept_ twice because the exit button has the same fixed height; the two 10s are
        // the column's spacing. A button or gap added to the column must be added here too.
        const int buttons = 2 * accept_->height() + 2 * 10;
        // With 48-high buttons and content of 300 this asks for 464. In a window 480 high it is
        // cut to 432, and the scroll area, the one stretching item, absorbs the difference.
        const int h = std::min(24 + contentH + buttons + 20 + 4, size.height() - 48);
        // The panel starts 24 lower and rises into place: entrance() at 0 gives 24, at 0.5 gives
        // 12, at 1 gives 0.
        const int lift = int((1 - entrance()) * 24);
        return QRect((size.width() - w) / 2, (size.height() - h) / 2 + lift, w, h);
    }
    QColor barrierColour() const override {
        const Theme& t = ThemeScope::of(this);
        return t.dialog.barrier.value_or(withOpacity(t.scheme.scrim, 0.54));
    }
    // The two keys are accepted without acting on them, which also keeps them from travelling on
    // to a parent widget.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
            e->accept();
            return;
        }
        ModalRoute::keyPressEvent(e);
    }

private:
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* message_ = nullptr;
    KitButton* accept_ = nullptr;
};

// Leaves the way closing the window does: the preferences on disk first, then the window
// destroyed, which ends the program.
void exitCleanly(ProviderContainer& container) {
    // flush() is not const while the container hands out a const store, hence the cast. It blocks
    // this thread until the saves already started have finished, so it must come before the window
    // goes.
    const_cast<PreferenceStore&>(container.read(sharedPreferencesProvider)).flush();
    const std::shared_ptr<WindowManager>& window = container.read(platformPluginsProvider).windowManager;
    window->setPreventClose(false);
    window->destroy();
}

void showPrompt(QWidget* context, ProviderContainer& container) {
    auto* dialog = new StorePrivacyDialog(context, container);
    // Covers a dialog destroyed without an answer, for instance along with its parent; otherwise
    // `pending` would stay set and block the prompt for the rest of the run.
    QObject::connect(dialog, &QObject::destroyed, [] { pending = false; });
    QObject::connect(dialog, &ModalRoute::closed, dialog, [&container](const QVariant& answer) {
        pending = false;
        // setBool() changes memory before it saves, so storePromptNeeded() turns false at once,
        // without waiting for the disk.
        if (answer.toBool()) {
            // A failed write only means the prompt returns at the next start.
            (void)const_cast<PreferenceStore&>(container.read(sharedPreferencesProvider))
                .setBool(kStorePromptAcceptedKey, true);
            return;
        }
        exitCleanly(container);
    });
    dialog->open(dialog->acceptButton());
}

}  // namespace

// getBool() gives nothing for a missing key and also for a value of another type, so a stored text
// "true" or integer 1 still counts as not accepted.
bool storePromptNeeded(const PreferenceStore& prefs, bool wanted) {
    return wanted && !prefs.getBool(kStorePromptAcceptedKey).value_or(false);
}

bool storePrivacyPromptNeeded(ProviderContainer& container) {
    return storePromptNeeded(container.read(sharedPreferencesProvider), container.read(storePrivacyPromptProvider));
}

void maybeShowStorePrivacyPrompt(QWidget* context, ProviderContainer& container) {
    if (pending || !context) return;
    if (!storePrivacyPromptNeeded(container)) return;
    // Set before queueing, so a second call made ahead of the timer returns at the first check.
    pending = true;
    // After the current frame; the screen may be gone by then.
    QTimer::singleShot(0, QCoreApplication::instance(), [screen = QPointer<QWidget>(context), &container] {
        // The QPointer turns null when the screen is destroyed. Clearing the flag lets the next
        // screen ask instead.
        if (!screen) {
            pending = false;
            return;
        }
        showPrompt(screen, container);
    });
}

bool storePrivacyPromptPending() {
    return pending;
}

// "ar" and "ar_EG" both give the site plus "/privacy", while "fr" gives "/privacy/en". The site
// setting has to be a string literal, and without a closing slash, because the paths bring their
// own.
QString privacyPolicyUrl(const QString& languageCode) {
    const QString site = QStringLiteral(NORVEX_WEBSITE);
    // QLocale reads legacy and regional codes as their language.
    const bool arabic = QLocale(languageCode).language() == QLocale::Arabic;
    return site + (arabic ? QStringLiteral("/privacy") : QStringLiteral("/privacy/en"));
}

}  // namespace norvex
