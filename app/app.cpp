#include "app.h"

#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace norvex {

NorvexApp::NorvexApp(ProviderContainer& container, QWidget* parent) : QWidget(parent), container_(container) {
    setAccessibleName(QStringLiteral("Norvex"));
    settingsSubscription_ = container_.listen(settingsProvider, this, [this] { applySettings(); });
    applySettings();
}

void NorvexApp::applySettings() {
    const AppSettings& settings = container_.read(settingsProvider).state();
    setLayoutDirection(settings.language == LanguageSetting::en ? Qt::LeftToRight : Qt::RightToLeft);
    QFont interfaceFont = font();
    interfaceFont.setFamilies(resolveFontFamilies(interfaceFontFallback(settings.uiFont)));
    setFont(interfaceFont);
    update();
}

void NorvexApp::paintEvent(QPaintEvent*) {
    const AppSettings& settings = container_.read(settingsProvider).state();
    const NorvexStyle& style = container_.read(themeRegistryProvider).byId(settings.styleId);
    const ModeTokens& tokens =
        style.modes[themeModeFor(settings.mode, palette().color(QPalette::Window).lightness() < 128)];

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), tokens.bg);

    const QSizeF cardSize(qMin(560.0, width() - 48.0), 220.0);
    const QRectF card(QPointF((width() - cardSize.width()) / 2, (height() - cardSize.height()) / 2), cardSize);
    QPainterPath path;
    path.addRoundedRect(card, style.radii.card, style.radii.card);
    painter.fillPath(path, tokens.paper);
    painter.setPen(QPen(tokens.border, 1));
    painter.drawPath(path);

    QFont title = font();
    title.setPixelSize(44);
    painter.setFont(title);
    painter.setPen(tokens.ink);
    const bool english = settings.language == LanguageSetting::en;
    painter.drawText(card.adjusted(0, 28, 0, -100), Qt::AlignCenter,
                     english ? QStringLiteral("Norvex") : QStringLiteral("نورفكس"));
    QFont subtitle = font();
    subtitle.setPixelSize(18);
    painter.setFont(subtitle);
    painter.setPen(tokens.muted);
    painter.drawText(card.adjusted(24, 130, -24, -24), Qt::AlignCenter | Qt::TextWordWrap,
                     english ? QStringLiteral("Read, hear, memorise and recite the Quran")
                             : QStringLiteral("اقرأ القرآن واستمع إليه واحفظه وسمّعه"));
}

}  // namespace norvex
