// The auto-scroll strip over the shipped Hafs pages in their illuminated frames, built the way the
// reader builds them: each page view made before it has a parent, then placed in the strip.

#include "core/db/content/content_database.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/ui_test_support.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/pages/svg_compiler.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/presentation/auto_scroll.h"
#include "features/mushaf/presentation/page_view_test_support.h"
#include "features/mushaf/presentation/pager_items.h"
#include "features/mushaf/presentation/widgets/art/raster_frame.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/page_bake.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::plainInteraction;

// Counts the paints a page view gets before it has its baked picture: each is a drawing of the
// whole page from its outlines.
class UnbakedPaints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !static_cast<MushafPage*>(watched)->isBaked()) ++count;
        return false;
    }
};

class AutoScrollPagesTest : public testing::BuiltPagesFixture {
protected:
    void SetUp() override {
        BuiltPagesFixture::SetUp();
        raster_testing::resetRasterCaches();
    }
    void TearDown() override {
        raster_testing::resetRasterCaches();
        BuiltPagesFixture::TearDown();
    }
};

// Held out of view, the pages bake as soon as they load, and on the paper of the look they stand
// in: a frame left with the look it chose without a parent would change the paper at its first
// paint, and the page would bake a second time, drawn from its outlines meanwhile.
TEST_F(AutoScrollPagesTest, TheStripsPagesBakeOnceOnTheirFramesPaperAndAreNeverDrawnFromOutlines) {
    for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
        BakedPageCache::instance().clear();
        QWidget window;
        ThemeScope::install(&window, appTheme(false, InterfaceStyle::handasi, mode, test::sampleStyle(), UiFont::plex));
        window.resize(600, 900);
        window.show();
        UnbakedPaints unbaked;
        auto* strip = new AutoScrollStrip(
            0, 604, 50,
            [&](int page, QWidget* parent) {
                auto* view = new MushafPage(*container, page, plainInteraction());
                view->installEventFilter(&unbaked);
                auto* frame = new IlluminatedFrame(*container, view, std::nullopt, {}, {});
                frame->setParent(parent);
                bakeOnLoad(frame);
                return frame;
            },
            whenPagesDrawn, &window);
        strip->setGeometry(window.rect());
        strip->show();
        ASSERT_TRUE(waitUntil([strip] { return !strip->held(); })) << int(mode);
        for (int i = 0; i < 20; ++i) {
            window.grab();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        EXPECT_EQ(unbaked.count, 0) << int(mode);
        const QString paper =
            QStringLiteral("|paper:") + QString::number(QColor(test::sampleTokens(mode).paper.rgb()).rgba());
        const QStringList keys = BakedPageCache::instance().keys();
        EXPECT_EQ(keys.size(), 2) << keys.join(u'\n').toStdString();  // pages 50 and 51, once each
        for (const QString& key : keys) EXPECT_TRUE(key.endsWith(paper)) << key.toStdString();
    }
}

}  // namespace
}  // namespace norvex
