#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kept_text_layouts.h"
#include "core/ui/kit/theme_generation.h"

#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextOption>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace norvex {

namespace {

// The theme rides on the host as a child object, so it lives and dies with the host.
// A derived holder keeps its result until the theme it was derived from may have changed.
class ThemeHolder;

// Hosts and their holders. A theme is looked up for nearly every paint and build, walking up
// through every ancestor; searching each ancestor's children for the holder made that cost grow
// with the number of siblings (a list of rows, a grid of tiles).
// Never destroyed: widgets held in statics may go after it at exit.
QHash<const QObject*, ThemeHolder*>& holders() {
    static auto* byHost = new QHash<const QObject*, ThemeHolder*>;
    return *byHost;
}

class ThemeHolder : public QObject {
public:
    explicit ThemeHolder(QObject* parent, const Theme& t) : QObject(parent), host(parent), theme(t) {
        holders().insert(parent, this);
    }
    ~ThemeHolder() override {
        const auto found = holders().constFind(host);
        if (found != holders().constEnd() && found.value() == this) holders().erase(found);
    }
    const QObject* host;
    Theme theme;
    std::function<Theme(const Theme&)> derive;
    quint64 derivedAt = 0;
    const Theme* derivedFrom = nullptr;
};

// Bumped by every install, so derived themes know to recompute.
quint64 themeGeneration = 1;

constexpr const char* kReduceMotion = "norvexReduceMotion";

const Theme& fallbackTheme() {
    static const Theme fallback = Theme::material(false);
    return fallback;
}

ThemeHolder* holderOn(const QWidget* w) {
    return holders().value(w, nullptr);
}

}  // namespace

void ThemeScope::install(QWidget* host, const Theme& theme) {
    ++themeGeneration;
    if (ThemeHolder* h = holderOn(host)) {
        h->theme = theme;
        h->derive = nullptr;
    } else {
        new ThemeHolder(host, theme);
    }
    host->update();
    for (QWidget* child : host->findChildren<QWidget*>()) child->update();
}

const Theme& ThemeScope::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        ThemeHolder* h = holderOn(w);
        if (!h) continue;
        if (h->derive) {
            const Theme& base = w->parentWidget() ? of(w->parentWidget()) : fallbackTheme();
            if (h->derivedAt != themeGeneration || h->derivedFrom != &base) {
                h->theme = h->derive(base);
                h->derivedAt = themeGeneration;
                h->derivedFrom = &base;
            }
        }
        return h->theme;
    }
    return fallbackTheme();
}

quint64 ThemeScope::generation() {
    return themeGeneration;
}

void ThemeScope::installDerived(QWidget* host, std::function<Theme(const Theme&)> derive) {
    ++themeGeneration;
    ThemeHolder* h = holderOn(host);
    if (!h) h = new ThemeHolder(host, Theme::material(false));
    h->derive = std::move(derive);
    h->derivedAt = 0;
    host->update();
    for (QWidget* child : host->findChildren<QWidget*>()) child->update();
}

void ThemeScope::setReduceMotion(QWidget* host, bool on) {
    host->setProperty(kReduceMotion, on);
}

UiLook lookOf(const QWidget* widget) {
    return UiLook::of(ThemeScope::of(widget));
}

bool reduceMotion(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kReduceMotion);
        if (v.isValid()) return v.toBool();
    }
    return false;
}

bool isArabic(const QWidget* widget) {
    return AppLocalizations::of(*widget).isArabicLocale();
}

void drawKitText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour, bool rtl,
                 Qt::Alignment align, bool wrap, bool elide) {
    p.save();
    p.setFont(font);
    p.setPen(colour);
    QTextOption option;
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    Qt::Alignment h = align & Qt::AlignHorizontal_Mask;
    const Qt::Alignment v = align & Qt::AlignVertical_Mask;
    // Leading/trailing resolved here, then absolute, so the option's direction cannot swap them.
    if (h & Qt::AlignHCenter)
        h = Qt::AlignHCenter;
    else if (h & Qt::AlignTrailing)
        h = Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight);
    else
        h = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    option.setAlignment(h | v);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    KeptTextLayouts::draw(p, box, text, font, option, elide && !wrap);
    p.restore();
}

double naturalLineHeight(const QString& text, const QFont& font) {
    // Qt spaces every line by the first family's metrics whichever faces draw it, so the faces
    // are found here: the first family of the list holding each character, as fallback picks it.
    QStringList families = font.families();
    if (families.isEmpty()) families = {font.family()};
    // Metrics answer for a face with its system fallbacks; the raw font is the face alone.
    std::vector<std::pair<QRawFont, double>> faces;
    faces.reserve(families.size());
    for (const QString& family : families) {
        QFont single = font;
        single.setFamilies({family});
        faces.emplace_back(QRawFont::fromFont(single), QFontMetricsF(single).height());
    }
    double height = 0;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control ||
            QChar::category(c) == QChar::Other_Format)
            continue;
        for (const auto& [face, faceHeight] : faces)
            if (face.isValid() && face.supportsCharacter(c)) {
                height = std::max(height, faceHeight);
                break;
            }
    }
    return height > 0 ? height : QFontMetricsF(font).height();
}

}  // namespace norvex
