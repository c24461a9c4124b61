/*
 * Checks how the misbaha is drawn, both as a shaded loop and as a flat chain. The loop painter
 * projects the motion's bead positions through a camera and hands each piece to a bead program as
 * a list of uniforms; a recording program stands in for GL in most tests, so those uniforms can be
 * checked by index. The loader that supplies the real program is a shared singleton, tested for
 * its single load and its failures. The flat chain takes no program, so its geometry, layers and
 * pixels are checked directly.
 */
#include "core/util/scene_random.h"
#include "features/tasbih/misbaha_support.h"
#include "features/tasbih/presentation/styles/bead_look.h"
#include "features/tasbih/presentation/styles/misbaha_chain.h"
#include "features/tasbih/presentation/styles/misbaha_glow.h"
#include "features/tasbih/presentation/styles/real_misbaha_painter.h"
#include "features/tasbih/presentation/styles/suggested_misbaha_painter.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace norvex {
namespace {

using testing::RecordingBeadProgram;

// A new QImage holds uninitialised memory, so the fill is what gives isBlank a meaningful starting
// point.
QImage blank(QSize size = QSize(300, 300)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Looks at alpha alone and stops at the first pixel that is not fully transparent.
bool isBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

// Takes one 8-bit channel as 0 to 1: shift 16 is red, 8 green and 0 blue. For 0xDB8E24, shift 16
// gives 219 / 255, about 0.859.
float channel(QRgb rgb, int shift) {
    return float((rgb >> shift) & 0xFF) / 255.0F;
}

TEST(BeadLook, EachMaterialHasItsOwnLookInTheSettingsOrder) {
    for (const BeadMaterial material : allValues<BeadMaterial>())
        EXPECT_EQ(beadLookOf(material).index, static_cast<int>(material));
    EXPECT_EQ(beadLookOf(BeadMaterial::amber).baseColor, QColor::fromRgba(0xFFC77A1C));
    EXPECT_EQ(beadLookOf(BeadMaterial::yusr).threadColor, QColor::fromRgba(0xFFCBCDCE));
    // The same object comes back each time, which lets the painters hold a look by its address.
    EXPECT_EQ(&beadLookOf(BeadMaterial::pearl), &beadLookOf(BeadMaterial::pearl));
}

// Pins the uniform layout that the painter tests below index into. Twelve head values fill 0 to
// 11, with shape at 5, material at 10 and seed at 11. Fourteen finish values follow at 12, then
// the light and camera values at 26, the two neighbours at 31 and 34, and a closing 1 at 37,
// making 38 in all.
TEST(BeadLook, UniformsOfABeadAndOfAMetalPieceComeInTheProgramsOrder) {
    const BeadLook& amber = beadLookOf(BeadMaterial::amber);
    using Values = std::vector<double>;
    const auto rgb = [](QRgb c) { return Values{channel(c, 16), channel(c, 8), channel(c, 0)}; };
    const auto join = [](std::initializer_list<Values> parts) {
        Values all;
        for (const Values& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Colours, finish, deep colour and glow: the look's for a bead, fixed ones for metal.
    const Values beadFinish = join({rgb(0xDB8E24), rgb(0xA5570E), {0.1, 1.0, 0.05, 1.3}, rgb(0x6B2A00), {0.45}});
    // Metal ignores the look passed in: the cap and the joint are given amber, yet expect these
    // values and material 6 instead of amber's 1.
    const Values metalFinish = join({rgb(0xE5CF91), rgb(0xE5CF91), {0.28, 0, 0.3, 1}, {0, 0, 0}, {0}});
    struct Case {
        const char* name;
        BeadUniformExtras extras;
        Values head;  // centre, far end, radius, shape, ratio, axis, material, seed
        Values finish;
        Values neighbours;
    };
    const Case cases[] = {
        {"bead",
         {.n1 = {1, 0, 0}, .n2 = {0, 0.5, 0}},
         {10, 20, 0, 0, 7, 0, 1, 0.1, 0.2, 0.3, 0, 1.618},
         beadFinish,
         {1, 0, 0, 0, 0.5, 0}},
        {"cap",
         {.b = {30, 40}, .metal = true, .shape = 2},
         {10, 20, 30, 40, 7, 2, 1, 0.1, 0.2, 0.3, 6, 1.618},
         metalFinish,
         {0, 0, 0, 0, 0, 0}},
        {"joint",
         {.metal = true, .ratio = 0.48, .shape = 3},
         {10, 20, 0, 0, 7, 3, 0.48, 0.1, 0.2, 0.3, 6, 1.618},
         metalFinish,
         {0, 0, 0, 0, 0, 0}},
    };
    RecordingBeadProgram program;
    // One instance serves all the cases in turn, so each call has to overwrite what the last one
    // left. The joint expects 0, 0 for its far end right after the cap has set 30, 40.
    const auto instance = program.makeInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBeadUniforms(*instance, amber, {10, 20}, {0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, 7, 1.618, c.extras);
        const Values expected =
            join({c.head, c.finish, {0.4, 0.5, 0.6, MisbahaCamera::kSinE, MisbahaCamera::kCosE}, c.neighbours, {1}});
        // The loop below indexes both lists, so a difference in length has to stop the test here.
        ASSERT_EQ(expected.size(), instance->u.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(instance->u[i], expected[i], 1e-6) << "index " << i;
    }
}

TEST(BeadLook, TheCameraKeepsTheLoopsProportionsInATallArea) {
    const MisbahaCamera camera(QSizeF(200, 1000));
    EXPECT_NEAR(camera.extent(), 241.57, 0.005);
    // The point the camera looks at lands in the middle.
    const auto p = camera.project(0, 0, 0.5);
    // The middle of a 200 by 1000 area is (100, 500), and the depth there is exactly the camera's
    // distance.
    EXPECT_NEAR(p.point.x(), 100, 1e-9);
    EXPECT_NEAR(p.point.y(), 500, 1e-9);
    EXPECT_NEAR(p.depth, MisbahaCamera::kDist, 1e-9);
    // Nearer points are bigger; points to the right land to the right.
    EXPECT_GT(camera.project(0, 0, 1).scale, camera.project(0, 0, -1).scale);
    EXPECT_GT(camera.project(0.3, 0, 0.5).point.x(), 100);
    // The camera looks down at an angle, so the world's up direction splits into a cosine part
    // along the view's up axis and a sine part along its depth axis.
    const Vec3 up = MisbahaCamera::toCamera({0, 1, 0});
    EXPECT_NEAR(up.y, MisbahaCamera::kCosE, 1e-12);
    EXPECT_NEAR(up.z, MisbahaCamera::kSinE, 1e-12);
}

// Holds what a painter borrows. The painter takes glow and motion by pointer, so they must outlive
// it, and it shares the program and the pool. Each call to painter() builds a new one, as for a
// new frame, while the pool carries the instances over between them.
class BeadShaderPainterTest : public ::testing::Test {
protected:
    RealMisbahaPainter painter(bool pending = false) {
        return {.glow = &glow,
                .motion = &motion,
                .look = &beadLookOf(BeadMaterial::wood),
                .color = Qt::white,
                .program = program,
                .pending = pending,
                .pool = pool};
    }
    // Finds a piece by shape and seed, since the order of the fills depends on depth. The seed is
    // compared with a tolerance because bead seeds are products such as 12 * 1.618. The result
    // points into the recorded fills, so look pieces up after painting has finished; null means no
    // such piece was drawn.
    const RecordingBeadProgram::Fill* fillOf(int shape, double seed) const {
        for (const auto& f : program->fills)
            if (int(f.u[5]) == shape && std::abs(f.u[11] - seed) < 1e-4) return &f;
        return nullptr;
    }
    MisbahaGlow glow;
    // Has the joint and nothing counted yet, so bead numbers and places on the loop coincide. The
    // lookups by seed rely on this.
    MisbahaMotion motion{true, 0, false};
    std::shared_ptr<RecordingBeadProgram> program = std::make_shared<RecordingBeadProgram>();
    std::shared_ptr<BeadInstancePool> pool = std::make_shared<BeadInstancePool>();
};

TEST_F(BeadShaderPainterTest, DrawsNothingWhileTheProgramIsUnknownOrTheAreaIsEmpty) {
    struct Case {
        bool pending;
        QSizeF size;
    };
    // The first case has a usable program and a good size, so pending alone must stop the drawing.
    // The other two have an empty and a negative side.
    for (const Case c : {Case{true, {300, 300}}, Case{false, {0, 300}}, Case{false, {300, -2}}}) {
        QImage image = blank();
        {
            // The inner scope ends the painter before the image is read.
            QPainter p(&image);
            painter(c.pending).paint(p, c.size);
        }
        EXPECT_TRUE(isBlank(image));
        EXPECT_TRUE(program->fills.empty());
    }
}

TEST_F(BeadShaderPainterTest, EveryPieceTakesItsOwnPooledInstance) {
    QImage image = blank();
    for (int frame = 0; frame < 2; ++frame) {
        // Lives for one turn of the loop, because an image can have only one active painter at a
        // time.
        QPainter p(&image);
        painter().paint(p, QSizeF(300, 300));
    }
    // 34 beads, the imam's body, its ball and its cap, each frame; instances made once.
    EXPECT_EQ(program->fills.size(), 74u);
    // One frame fills 34 + 3 = 37 pieces and two fill 74, so a count still at 37 shows that the
    // second frame reused the instances of the first.
    EXPECT_EQ(program->made, 37);
    EXPECT_FALSE(isBlank(image));
    // A new program starts a new pool.
    auto other = std::make_shared<RecordingBeadProgram>();
    // This painter still shares the old pool, whose 37 instances belong to the first program. The
    // other program must make its own set rather than be handed those.
    RealMisbahaPainter next = painter();
    next.program = other;
    QPainter p(&image);
    next.paint(p, QSizeF(300, 300));
    EXPECT_EQ(other->made, 37);
}

// Slots 31 to 33 hold the neighbour before a bead and 34 to 36 the one after; all zeros means
// there is none. The gap lies between place 33 and place 0, so the joint lacks the first, bead 33
// lacks the second, and bead 12 in the middle has both.
TEST_F(BeadShaderPainterTest, NoNeighbourAcrossTheGap) {
    QImage image = blank();
    QPainter p(&image);
    painter().paint(p, QSizeF(300, 300));
    const auto zero = [](const RecordingBeadProgram::Fill& f, int at) {
        return f.u[at] == 0 && f.u[at + 1] == 0 && f.u[at + 2] == 0;
    };
    // With nothing crossed yet, place 0 is the joint bead (slot 0) and place 33 is bead 33.
    const auto* first = fillOf(3, 0);
    const auto* crossing = fillOf(0, 33 * 1.618);
    const auto* middle = fillOf(0, 12 * 1.618);
    ASSERT_TRUE(first && crossing && middle);
    EXPECT_TRUE(zero(*first, 31));
    EXPECT_FALSE(zero(*first, 34));
    EXPECT_FALSE(zero(*crossing, 31));
    EXPECT_TRUE(zero(*crossing, 34));
    EXPECT_FALSE(zero(*middle, 31));
    EXPECT_FALSE(zero(*middle, 34));
    // The joint is metal; the cap is metal and turned, spanning two ends.
    EXPECT_EQ(first->u[10], 6);
    // The cap and the joint both have seed 0, so the shape, 2 against 3, tells them apart.
    const auto* cap = fillOf(2, 0);
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->u[10], 6);
    // The filled rectangle has to cover both projected ends, or part of the cap would be cut off.
    EXPECT_TRUE(cap->rect.contains(QPointF(cap->u[0], cap->u[1])));
    EXPECT_TRUE(cap->rect.contains(QPointF(cap->u[2], cap->u[3])));
    EXPECT_EQ(middle->u[10], beadLookOf(BeadMaterial::wood).index);
}

// There is no depth buffer behind a QPainter, so nearer pieces cover farther ones only if they are
// painted later.
TEST_F(BeadShaderPainterTest, PiecesAreDrawnFarthestFirst) {
    QImage image = blank();
    QPainter p(&image);
    painter().paint(p, QSizeF(300, 300));
    // Farther beads sit higher on the screen: their centres come down as the frame goes on,
    // give or take the pieces of the imam at the front.
    std::vector<float> ys;
    // Keeps the round beads and leaves out the piece seeded 5.1. No bead of the loop shares that
    // seed: bead 3 has 4.854 and bead 4 has 6.472. The comparison is exact, and 5.1 rounded to
    // float is not the same number as the double 5.1.
    for (const auto& f : program->fills)
        if (int(f.u[5]) == 0 && f.u[11] != float(5.1)) ys.push_back(f.u[1]);
    // Equal heights pass as well, so beads level with each other on the two sides of the loop do
    // not fail the check.
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
}

TEST(BeadLook, TheTasselIsTheSameOnEveryRun) {
    const auto& strands = tasselStrands();
    ASSERT_EQ(strands.size(), 22u);
    // The ranges are half open because they come from draws in [0, 1): a length is 3.6 + 1.2 times
    // a draw, and an angle is 0.36 times a draw less a half.
    for (const TasselStrand& s : strands) {
        EXPECT_GE(s.length, 3.6);
        EXPECT_LT(s.length, 4.8);
        EXPECT_GE(s.angle, -0.18);
        EXPECT_LT(s.angle, 0.18);
        EXPECT_GE(s.shade, -0.5);
        EXPECT_LT(s.shade, 0.5);
    }
    // Drawn from a fresh generator seeded with 7, in the order length, angle, shade.
    SceneRandom random = sceneRandom();
    // Each draw advances the generator, so these two lines must stay in this order. An extra draw
    // ahead of them in the real code would change the strands that follow.
    EXPECT_DOUBLE_EQ(strands[0].length, 3.6 + 1.2 * random.nextDouble());
    EXPECT_DOUBLE_EQ(strands[0].angle, 0.36 * (random.nextDouble() - 0.5));
}

// The loader is one object for the whole process. Resetting it after each test keeps a fake
// compiler or a finished load from reaching the next one.
class BeadShaderTest : public ::testing::Test {
protected:
    void TearDown() override { BeadShader::instance().resetForTesting(); }
};

TEST_F(BeadShaderTest, LoadsOnceAndNeverRetries) {
    int compiles = 0;
    testing::restartBeadShader(std::make_shared<RecordingBeadProgram>(), &compiles);
    BeadShader& shader = BeadShader::instance();
    int told = 0;
    // The connection ends with this object at the close of the test body. TearDown resets the
    // shader after that, when told no longer exists, so the lambda must not be called by then.
    QObject listener;
    QObject::connect(&shader, &BeadShader::availableChanged, &listener, [&] { ++told; });
    shader.load();
    shader.load();
    // Availability has three states: unset while the load runs, then true or false. Two calls so
    // far have started one load.
    EXPECT_FALSE(shader.available().has_value());
    testing::finishBeadShaderLoad();
    // A load after the result is known must neither compile nor signal again, which the counts of
    // 1 below confirm.
    shader.load();
    testing::finishBeadShaderLoad();
    EXPECT_EQ(compiles, 1);
    EXPECT_EQ(shader.loadsStarted(), 1);
    EXPECT_EQ(shader.available(), true);
    EXPECT_NE(shader.program(), nullptr);
    EXPECT_EQ(told, 1);
}

TEST_F(BeadShaderTest, AMissingOrBrokenProgramIsUnavailable) {
    QTemporaryDir empty;
    struct Case {
        const char* name;
        bool missing;
        bool throws;
    };
    for (const Case c :
         {Case{"missing asset", true, false}, Case{"does not compile", false, false}, Case{"throws", false, true}}) {
        SCOPED_TRACE(c.name);
        int compiles = 0;
        // The null program makes the counting compiler report a failed compile. This has to come
        // before the overrides below, which replace the asset folder or that compiler for one
        // case.
        testing::restartBeadShader(nullptr, &compiles);
        BeadShader& shader = BeadShader::instance();
        if (c.missing) shader.setAssetRoot(empty.path());
        if (c.throws)
            shader.setCompilerForTesting(
                [](const QByteArray&) -> std::shared_ptr<BeadProgram> { throw std::runtime_error("no context"); });
        shader.load();
        testing::finishBeadShaderLoad();
        EXPECT_EQ(shader.available(), false);
        EXPECT_EQ(shader.program(), nullptr);
        // Only the middle case reaches the counting compiler. A missing asset leaves nothing to
        // compile, and the throwing compiler does not count.
        EXPECT_EQ(compiles, 0 + (c.missing || c.throws ? 0 : 1));
    }
}

// The offscreen platform has no GL and the shipped program is unavailable there; under a
// display with GL (xvfb-run with Mesa) it compiles and draws the loop.
TEST_F(BeadShaderTest, TheShippedProgramDrawsWhereThereIsGl) {
    BeadShader& shader = BeadShader::instance();
    shader.resetForTesting();
    shader.setAssetRoot(QStringLiteral(NORVEX_SOURCE_DIR));
    shader.load();
    testing::finishBeadShaderLoad();
    ASSERT_TRUE(shader.available().has_value());
    EXPECT_EQ(*shader.available(), shader.program() != nullptr);
    // Without GL the test ends here, having checked that the load finished and that availability
    // agrees with the program.
    if (!shader.program()) return;
    MisbahaMotion motion(true, 0, false);
    MisbahaGlow glow;
    const RealMisbahaPainter painter{.glow = &glow,
                                     .motion = &motion,
                                     .look = &beadLookOf(BeadMaterial::turquoise),
                                     .color = Qt::white,
                                     .program = shader.program()};
    QImage image = blank();
    QPainter p(&image);
    // The painting goes through q, the painter that drawFrame hands to the callback, and not
    // through p directly.
    ASSERT_TRUE(shader.program()->drawFrame(p, QSizeF(300, 300), [&](QPainter& q) { painter.paint(q, {300, 300}); }));
    p.end();
    // The front bead of the loop, shaded in the stone's colour.
    const MisbahaCamera camera(QSizeF(300, 300));
    // Bead 1 rests just past the gap, near the viewer. Its centre is projected from one bead
    // radius above the track, so the pixel read lies inside the bead and not on its edge.
    const auto front = MisbahaTrack::instance().sampleAt(motion.positions()[1]);
    const QPointF at = camera.project(front.x, MisbahaTrack::instance().radius(), front.z).point;
    const QColor bead = image.pixelColor(at.toPoint());
    EXPECT_EQ(bead.alpha(), 255);
    EXPECT_GT(bead.green(), bead.red());
}

// The gap gets what is left of 0.92 of the height after two bead radii and eleven pitches. In a
// short area that remainder can fall to zero or below, so it is held at 1 or more and positions
// along the gap stay usable.
TEST(SuggestedMisbahaGeometry, AShortAreaKeepsAGapOfAtLeastOnePixel) {
    for (const QSizeF size : {QSizeF(100, 50), QSizeF(300, 10), QSizeF(0, 0)})
        EXPECT_GE(FlatChainGeometry(size).gapLength, 1.0) << size.width() << "x" << size.height();
    const FlatChainGeometry tall(QSizeF(300, 1000));
    EXPECT_NEAR(tall.gapLength, 0.92 * 1000 - 2 * tall.beadRadius - 11 * tall.pitch, 1e-9);
}

TEST(SuggestedMisbahaPainter, HalfWayThroughACountTheBeadIsHalfWayDownTheGap) {
    MisbahaMotion motion(false, 0, true);
    // Reduced motion settles each step at once, so the twelve steps leave nothing animating, and
    // dragging by 0.5 puts the position at exactly 12.5.
    for (int i = 0; i < 12; ++i) motion.step();
    motion.beginDrag();
    motion.dragTo(0.5);
    ASSERT_DOUBLE_EQ(motion.position(), 12.5);
    std::vector<long long> asked;
    const SuggestedMisbahaPainter painter{
        .motion = &motion,
        .look = &beadLookOf(BeadMaterial::pearl),
        .color = Qt::gray,
        .terminalTest = std::make_shared<const std::function<bool(long long)>>([&](long long i) {
            // Records each index it is asked about, which shows that the test runs once per bead
            // and in order. The list is captured by reference and so is declared before the
            // painter.
            asked.push_back(i);
            return false;
        })};
    const QSizeF size(100, 1000);
    const FlatChainGeometry g(size);
    const auto beads = painter.beadsFor(size);
    std::vector<long long> indices;
    for (const auto& bead : beads) indices.push_back(bead.index);
    std::vector<long long> expected;
    // Beads 0 to 11 are already counted and 12 is on its way. The visible range is therefore 7
    // counted beads, 5 to 11, the moving one, and 9 waiting, 13 to 21.
    for (long long i = 5; i <= 21; ++i) expected.push_back(i);
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(indices, expected);
    const auto twelve = std::find_if(beads.begin(), beads.end(), [](const auto& b) { return b.index == 12; });
    ASSERT_NE(twelve, beads.end());
    EXPECT_NEAR(twelve->centre.y(), g.base + g.gapLength / 2, 1e-9);
    // The sideways position follows the chain's curve at the bead's own height, so a moving bead
    // stays on the thread.
    EXPECT_NEAR(twelve->centre.x(), g.chainX(g.base + g.gapLength / 2), 1e-9);
}

TEST(SuggestedMisbahaPainter, DrawsNothingInAnEmptyArea) {
    MisbahaMotion motion(false, 0, false);
    const SuggestedMisbahaPainter painter{
        .motion = &motion, .look = &beadLookOf(BeadMaterial::wood), .color = Qt::gray};
    for (const QSizeF size : {QSizeF(0, 300), QSizeF(300, 0), QSizeF(-5, 300)}) {
        QImage image = blank();
        QPainter p(&image);
        painter.paint(p, size);
        p.end();
        EXPECT_TRUE(isBlank(image));
        EXPECT_TRUE(painter.beadsFor(size).empty());
    }
}

TEST(SuggestedMisbahaGlow, RisesAndFallsOnceOverTheClock) {
    struct Case {
        double value;
        int centreAlpha;
    };
    // The glow is clear at both ends of the clock and peaks half way, at alpha 204 or 0.8 of 255.
    // Values outside 0 to 1 draw nothing, rather than being carried on past the ends.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0.5, 204}, Case{-1, 0}, Case{2, 0}}) {
        SCOPED_TRACE(c.value);
        QImage image = blank(QSize(100, 100));
        QPainter p(&image);
        drawGlow(p, QPointF(50, 50), 40, c.value);
        p.end();
        EXPECT_NEAR(qAlpha(image.pixel(50, 50)), c.centreAlpha, 6);
        if (c.centreAlpha == 0) {
            EXPECT_TRUE(isBlank(image));
        }
    }
}

// The layers are listed in painting order, so the shadow lies under the body and the highlight on
// top. The flag decides whether there is a shadow, and the look decides on the inner glow.
TEST(SuggestedMisbahaBead, HasAnInnerGlowOnlyWhereTheLookGlows) {
    EXPECT_EQ(flatBeadLayers(beadLookOf(BeadMaterial::wood), true),
              (std::vector{FlatBeadLayer::shadow, FlatBeadLayer::body, FlatBeadLayer::highlight}));
    EXPECT_EQ(flatBeadLayers(beadLookOf(BeadMaterial::amber), false),
              (std::vector{FlatBeadLayer::body, FlatBeadLayer::innerGlow, FlatBeadLayer::highlight}));
    // A terminal bead is a darker version of the same material, with a glow of 0.75 * 0.6 = 0.45
    // for amber. Its thread colour is unchanged, because one thread runs through all the beads.
    const BeadLook terminal = terminalLook(beadLookOf(BeadMaterial::amber));
    EXPECT_DOUBLE_EQ(terminal.glowAmount, 0.75 * 0.6);
    EXPECT_LT(terminal.baseColor.lightness(), beadLookOf(BeadMaterial::amber).baseColor.lightness());
    EXPECT_EQ(terminal.threadColor, beadLookOf(BeadMaterial::amber).threadColor);
}

TEST(SuggestedMisbahaBead, IsDrawnWhereAsked) {
    QImage image = blank(QSize(100, 100));
    QPainter p(&image);
    drawBead(p, QPointF(40, 40), beadLookOf(BeadMaterial::turquoise), 20);
    // A size of zero must draw nothing and leave the bead beneath it whole, so the centre is still
    // opaque below. The other pixel checked is about 65 pixels from the centre, well clear of the
    // bead.
    drawBead(p, QPointF(40, 40), beadLookOf(BeadMaterial::turquoise), 0);
    p.end();
    EXPECT_EQ(qAlpha(image.pixel(40, 40)), 255);
    EXPECT_EQ(qAlpha(image.pixel(95, 5)), 0);
}

}  // namespace
}  // namespace norvex
