/*
 * Turns the state of the city list and a query into one content widget and swaps it into the area.
 * show() decides between ring, message and rows, builds the widget and hands it to replace(), the
 * one place where the old content goes and the new comes in. A clicked row leaves through chosen()
 * with its own copy of the place. Found rows are built anew each time, so a pointer taken from
 * rows() must not be kept across a later show().
 */
#include "features/prayer/presentation/city_picker_results.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/prayer/presentation/city_picker_texts.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

QString cityRowSubtitle(const PrayerPlace& place, const CityList& list, bool arabic) {
    const QString country = list.countryName(place.countryCode);
    if (arabic && !place.nameAr.isEmpty()) return place.name + u" · "_s + country;
    return country;
}

CityRow::CityRow(PrayerPlace place, const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), place_(std::move(place)), subtitle_(subtitle) {
    setObjectName(u"city-row"_s);
    setText(title);
    setAccessibleRole(this, QAccessible::Button);
    // The subtitle is painted by hand and is not part of the button's text, so the spoken name has
    // to join both lines; otherwise two cities of one name would sound alike.
    setAccessibleName(title + u", "_s + subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(56);
}

QSize CityRow::sizeHint() const {
    // The height grows with the text scale but never falls under 64: a scale of 1.5 gives 96, one
    // of 0.8 still gives 64.
    return {320, std::max(64, int(64 * textScaleOf(this)))};
}

void CityRow::keyPressEvent(QKeyEvent* e) {
    // An activation key clicks on the press and stops here, so the base class does not handle the
    // same press a second time.
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void CityRow::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus()) {
        p.setPen(Qt::NoPen);
        // Pressed wins over focused, and focused over hovered: a focused row under the pointer is
        // tinted at 0.08, not 0.05.
        p.setBrush(withOpacity(t.scheme.onSurface, isDown() ? 0.1 : hasFocus() ? 0.08 : 0.05));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
    }
    const QFont title = t.font(t.text.bodyLarge);
    const QFont subtitle = t.font(t.text.bodySmall.withSize(13));
    // Each line centred on its own height around the middle, close together, so that the country
    // reads with its name and not with the next row's, whatever height the font's line boxes have.
    const double middle = height() / 2.0;
    // Sixteen pixels stay free on each side; a row narrower than 32 gets a width of zero instead
    // of a negative one.
    const double w = std::max(0, width() - 32);
    const double th = QFontMetricsF(title).height();
    const double sh = QFontMetricsF(subtitle).height();
    drawKitText(p, QRectF(16, middle - 10 - th / 2, w, th), text(), title, tokenInk(t), rtl);
    drawKitText(p, QRectF(16, middle + 10 - sh / 2, w, sh), subtitle_, subtitle, tokenMuted(t), rtl);
}

CityPickerResults::CityPickerResults(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
}

QList<CityRow*> CityPickerResults::rows() const {
    return content_ ? content_->findChildren<CityRow*>() : QList<CityRow*>();
}

void CityPickerResults::replace(QWidget* content) {
    // The old content may hold the row whose click led here, so it is deleted only once control is
    // back in the event loop. Hiding it takes it out of the layout's reckoning until then.
    if (content_) content_->deleteLater();
    if (content_) content_->hide();
    content_ = content;
    layout_->addWidget(content_);
    content_->show();  // a widget added to a shown parent stays hidden until told
}

void CityPickerResults::show(const AppCityList& cities, const QString& query) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const auto centred = [this](QWidget* inner, const QString& key) {
        auto* box = new QWidget(this);
        box->setObjectName(key);
        auto* column = new QVBoxLayout(box);
        // The stretches of 1 and 2 put a third of the spare height above and two thirds below, so
        // the content stands a little over the middle.
        column->addStretch(1);
        column->addWidget(inner, 0, Qt::AlignHCenter);
        column->addStretch(2);
        return box;
    };
    const auto message = [&](const BilingualText& text, const QString& key) {
        auto* label =
            new KitLabel(l10n.pick(text), [](const Theme& t) { return t.text.bodyLarge.withColour(tokenMuted(t)); });
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        return centred(label, key);
    };
    // The value is tested before the loading flag: a list that has been read stays on show
    // whatever else its state says.
    if (!cities.value()) {
        if (cities.loading()) {
            // Typing during the load calls show() again, and the ring already there is kept. The
            // content is tested too because state_ starts as loading, when nothing has been built
            // yet.
            if (state_ == State::loading && content_) return;
            state_ = State::loading;
            auto* ring = new ProgressRing;
            ring->setValue(-1);
            ring->setAccessibleName(l10n.pick(city_picker_texts::title));
            replace(centred(ring, u"city-results-loading"_s));
        } else {
            state_ = State::unreadable;
            replace(message(city_picker_texts::unreadable, u"city-results-unreadable"_s));
        }
        return;
    }
    const CityList& list = *cities.value();
    const QList<PrayerPlace> found = list.search(query);
    if (found.isEmpty()) {
        state_ = State::empty;
        replace(message(city_picker_texts::noCity, u"city-results-empty"_s));
        return;
    }
    state_ = State::rows;
    const bool arabic = !l10n.isEnglish();
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 4, 0, 16);
    rows->setSpacing(0);
    for (const PrayerPlace& place : found) {
        auto* row = new CityRow(place, place.nameFor(arabic), cityRowSubtitle(place, list, arabic), column);
        // The place is captured by value, since the list of matches ends with this call while the
        // row can be clicked much later.
        connect(row, &QAbstractButton::clicked, this, [this, place] { Q_EMIT chosen(place); });
        rows->addWidget(row);
    }
    // Takes up the height left over, so that a few matches stay together at the top.
    rows->addStretch(1);
    QScrollArea* scroll = plainScrollArea(column, this);
    scroll->setObjectName(u"city-results"_s);
    replace(scroll);
}

}  // namespace norvex
