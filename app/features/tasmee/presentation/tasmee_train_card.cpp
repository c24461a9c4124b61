/*
 * Shows a card inviting the user to the training platform and opens that site in the browser. The
 * address is fixed at build time and checked; make reads it from the container and builds no card
 * when the check fails. The constructor lays out the heading, steps, privacy note and button, and
 * takes the opening action as a callback, so the widget itself knows nothing of the container. A
 * failed opening ends in a snack bar naming the host, for the user to open by hand.
 */
#include "features/tasmee/presentation/tasmee_train_card.h"

#include "core/errors/exception_text.h"
#include "core/platform/platform_plugins.h"
#include "core/ui/kit/expandable_card.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/tasmee/presentation/tasmee_sheet_parts.h"
#include "features/tasmee/presentation/tasmee_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace norvex {

// Gives an empty URL when the build defines no address or one that fails the check, so callers see
// a single "not configured" value. The macro must expand to a string literal.
QUrl trainingPlatformUrl() {
#ifdef NORVEX_TRAINING_PLATFORM_URL
    const QUrl url(QStringLiteral(NORVEX_TRAINING_PLATFORM_URL));
    return trainingPlatformConfigured(url) ? url : QUrl();
#else
    return {};
#endif
}

// Validity alone is not enough for QUrl: a relative path or an http address can be valid, and both
// are refused here.
bool trainingPlatformConfigured(const QUrl& url) {
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

// Folds every failure into false: no launcher, a launcher that reports failure, or an exception,
// which is logged. Callers therefore need no try block of their own.
bool openTasmeeExternal(ProviderContainer& container, const QUrl& url) {
    try {
        const std::shared_ptr<UrlLauncher>& launcher = container.read(platformPluginsProvider).urlLauncher;
        return launcher && launcher->launch(url);
    } catch (...) {
        qWarning().noquote() << "Tasmee: could not open" << url.toString() << exceptionText(std::current_exception());
        return false;
    }
}

namespace {

// A step's number in a small tinted circle.
class StepNumber final : public QWidget {
public:
    StepNumber(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
        setFixedSize(24, 24);
        // The digit is painted and not held by a label, so assistive technology learns it from
        // this name.
        setAccessibleName(text_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const UiLook look = lookOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tasmeeFaded(look.goldText, 0.14));
        p.drawEllipse(QRectF(rect()));
        QFont f = font();
        f.setPixelSize(12);
        f.setBold(true);
        drawKitText(p, QRectF(rect()), text_, f, look.goldText, isRtl(this), Qt::AlignCenter);
    }

private:
    QString text_;
};

}  // namespace

// Returns null when no platform is configured, so the caller must check before adding the card to
// a layout. The callback keeps a pointer to the container, which has to outlive the card.
TasmeeTrainCard* TasmeeTrainCard::make(ProviderContainer& container, QWidget* parent) {
    const QUrl url = container.read(trainingPlatformUrlProvider);
    if (!trainingPlatformConfigured(url)) return nullptr;
    ProviderContainer* c = &container;
    return new TasmeeTrainCard(
        url, [c](const QUrl& u) { return openTasmeeExternal(*c, u); }, parent);
}

TasmeeTrainCard::TasmeeTrainCard(QUrl url, Open open, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), openUrl_(std::move(open)) {
    setObjectName(QStringLiteral("tasmee-train-card"));
    // Language and look are read from the parent when there is one. The card's texts are picked
    // once, here in the constructor.
    QWidget* ctx = parent ? parent : this;
    const bool arabic = isArabic(ctx);
    const AppLocalizations& l10n = AppLocalizations::of(*ctx);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(10);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(
        new TasmeeIcon(
            QStringLiteral("volunteer_activism"), 24, [](const QWidget* w) { return lookOf(w).goldText; }, this),
        0, Qt::AlignTop);
    auto* heading = tasmeeTextLabel(pickText(tasmee_texts::cardHeading, arabic), this, [this](const Theme& t) {
        return t.text.titleMedium.withWeight(700).withColour(lookOf(this).goldText);
    });
    heading->setHeading(true);
    head->addWidget(heading, 1);
    v->addLayout(head);
    v->addWidget(tasmeeTextLabel(pickText(tasmee_texts::cardParagraph, arabic), this,
                                 [](const Theme& t) { return t.text.bodyMedium; }));

    auto* steps = new QWidget;
    auto* sv = new QVBoxLayout(steps);
    sv->setContentsMargins(12, 4, 12, 12);
    sv->setSpacing(8);
    int n = 0;
    for (const BilingualText& step :
         {tasmee_texts::step1, tasmee_texts::step2, tasmee_texts::step3, tasmee_texts::step4}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // The count is raised before it is formatted, so the first step shows 1, in the digits of
        // the current language.
        row->addWidget(new StepNumber(l10n.numbers()(++n), steps), 0, Qt::AlignTop);
        row->addWidget(tasmeeTextLabel(pickText(step, arabic), steps, [](const Theme& t) { return t.text.bodyMedium; }),
                       1);
        sv->addLayout(row);
    }
    auto* how = new ExpandableCard(pickText(tasmee_texts::cardSection, arabic), QString(), steps, false, this);
    how->setObjectName(QStringLiteral("tasmee-train-how"));
    v->addWidget(how);

    auto* privacy = new QHBoxLayout;
    privacy->setSpacing(8);
    privacy->addWidget(new TasmeeIcon(
                           QStringLiteral("lock"), 18, [](const QWidget* w) { return lookOf(w).muted; }, this),
                       0, Qt::AlignTop);
    privacy->addWidget(
        tasmeeTextLabel(pickText(tasmee_texts::privacy, arabic), this,
                        [this](const Theme& t) { return t.text.bodySmall.withColour(lookOf(this).muted); }),
        1);
    v->addLayout(privacy);

    open_ = new KitButton(ButtonKind::filled, pickText(tasmee_texts::cardButton, arabic), this);
    open_->setObjectName(QStringLiteral("tasmee-train-open"));
    // In a right-to-left layout onward is to the left, which is where the "back" arrow points.
    open_->setIconName(arabic ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"));
    open_->setMinimumHeight(48);
    connect(open_, &QAbstractButton::clicked, this, [this] {
        // An empty callback is treated like a failed opening: both fall through to the snack bar,
        // and success leaves without a message.
        if (openUrl_ && openUrl_(url_)) return;
        // The language is read afresh at the click instead of being captured when the card was
        // built.
        const bool ar = isArabic(this);
        showSnackBar(this, {.message = pickText(tasmee_texts::browserFailOpen, ar) + url_.host() +
                                       pickText(tasmee_texts::browserFailClose, ar),
                            .key = QStringLiteral("tasmee-train-snack")});
    });
    v->addWidget(open_);
    auto* host = tasmeeTextLabel(url_.host(), this,
                                 [this](const Theme& t) { return t.text.bodySmall.withColour(lookOf(this).muted); });
    // A host name reads left to right, so its label keeps that direction inside an Arabic card
    // too.
    host->setLayoutDirection(Qt::LeftToRight);
    host->setAlignment(Qt::AlignHCenter);
    v->addWidget(host);
}

void TasmeeTrainCard::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

}  // namespace norvex
