/*
 * Renders the bead chain in the light and the night mode and saves the pictures as PNG files. The
 * writer loads the shared bead program first, since both the real chains and the joint strip
 * depend on it, then grabs one window for each material and render, copies each grab at half size
 * onto a comparison sheet, and adds the joint strip. The chains come from a live MisbahaView,
 * while the strip drives the motion and the painter directly, without a widget. Each save that
 * succeeds adds one to the count returned.
 */
#include "beads_page.h"

#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/util/enum_names.h"
#include "features/tasbih/presentation/styles/bead_shader.h"
#include "features/tasbih/presentation/styles/misbaha_chain.h"
#include "features/tasbih/presentation/styles/misbaha_glow.h"
#include "features/tasbih/presentation/styles/misbaha_view.h"
#include "features/tasbih/presentation/styles/real_misbaha_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <cstdio>

namespace norvex {

namespace {

// Several rounds, because handling one batch of events can post more, such as a layout that asks
// for a repaint.
void settleBeads() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// One chain at 600x600 on the mode's surface at the start of a round, the imam in front.
QImage chainPicture(const Theme& theme, BeadMaterial material, MisbahaRender render) {
    QWidget window;
    // The theme is installed before the view is made, so the view finds it in its parent from the
    // start.
    ThemeScope::install(&window, theme);
    window.setAutoFillBackground(true);
    window.setPalette(toPalette(theme));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new MisbahaView({.material = material, .render = render, .count = 0, .target = 33}, &window);
    layout->addWidget(view);
    window.resize(600, 600);
    window.show();
    settleBeads();
    return window.grab().toImage();
}

// Eight frames of the joint bead crossing the gap, side by side.
QImage jointStrip(const Theme& theme, BeadMaterial material) {
    const QSize frame(300, 300);
    QImage strip(QSize(frame.width() * 8, frame.height()), QImage::Format_ARGB32_Premultiplied);
    strip.fill(theme.scheme.surface);
    const std::shared_ptr<BeadProgram> program = BeadShader::instance().program();
    // Without the program the strip is given back as plain surface colour, and it is still saved.
    if (!program) return strip;
    MisbahaMotion motion(true, 32, false);
    // Starts the motion, then ticks it forward to where the joint step begins; the loop also stops
    // if the tween ends first.
    motion.step();
    while (motion.tweening() && !motion.jointStep()) motion.tick(1.0 / 60);
    MisbahaGlow glow;
    const RealMisbahaPainter painter{.glow = &glow,
                                     .motion = &motion,
                                     .look = &beadLookOf(material),
                                     .color = theme.scheme.onSurface,
                                     .program = program};
    QPainter p(&strip);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(i * frame.width(), 0);
        // Keeps each frame's drawing, glow included, out of its neighbours.
        p.setClipRect(QRect(QPoint(0, 0), frame));
        (void)program->drawFrame(p, frame, [&](QPainter& q) { painter.paint(q, frame); });
        p.restore();
        // Six small ticks carry the motion to the next frame. Eight frames have seven gaps of 0.65
        // / 7, about 0.093, so the last one stands 0.65 after the first.
        for (int k = 0; k < 6; ++k) motion.tick(0.65 / 7 / 6);
    }
    return strip;
}

}  // namespace

int writeBeadsPictures(const QString& out, const NorvexStyle& style) {
    BeadShader& shader = BeadShader::instance();
    shader.load();
    settleBeads();
    // An answer that is still unknown after settling counts as not available.
    const bool available = shader.available().value_or(false);
    std::printf("beads: real available=%s\n", available ? "true" : "false");
    int written = 0;
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        const Theme theme = appTheme(false, InterfaceStyle::handasi, mode, style, UiFont::plex);
        const QString suffix = mode == ThemeModeId::night ? QStringLiteral("-night") : QString();
        // Every picture of the mode at half size on one sheet too, to compare the materials.
        QImage sheet(QSize(6 * 300, 2 * 300), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(theme.scheme.surface);
        QPainter sheetPainter(&sheet);
        sheetPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        int column = 0;
        for (const BeadMaterial material : allValues<BeadMaterial>()) {
            int row = 0;
            for (const MisbahaRender render : {MisbahaRender::real, MisbahaRender::suggested}) {
                const QString name =
                    QStringLiteral("%1/beads-%2-%3%4.png").arg(out, toName(render), toName(material), suffix);
                const QImage picture = chainPicture(theme, material, render);
                written += picture.save(name) ? 1 : 0;
                // Materials run across and renders down: column 2 in the second row lands at 600,
                // 300. The sheet has room for six columns, so a seventh material needs a wider
                // one.
                sheetPainter.drawImage(QRectF(column * 300, row * 300, 300, 300), picture);
                ++row;
            }
            ++column;
        }
        // Ended before the save, so that no painter is still active on the image.
        sheetPainter.end();
        written += sheet.save(QStringLiteral("%1/beads-sheet%2.png").arg(out, suffix)) ? 1 : 0;
        written +=
            jointStrip(theme, BeadMaterial::amber).save(QStringLiteral("%1/beads-joint-strip%2.png").arg(out, suffix))
                ? 1
                : 0;
    }
    return written;
}

}  // namespace norvex
