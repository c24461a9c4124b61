/*
 * Paints the three-dimensional chain in layers from the floor up: halo, cast shadows, contact
 * shadows, string, then the solid pieces and last the glow. World points go through one
 * `MisbahaCamera`, whose scale at each point sets line widths and bead sizes. The solid pieces are
 * collected as closures with a depth and run farthest first, because nothing but the painting
 * order hides one behind another. Beads, body, ball and cap are filled by the shader program, each
 * with its own uniform block taken from `BeadInstancePool`; shadows, threads and tassel are
 * ordinary QPainter work.
 */
#include "features/tasbih/presentation/styles/real_misbaha_painter.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/soft_shadow.h"
#include "core/util/scene_random.h"
#include "features/tasbih/presentation/styles/misbaha_chain.h"
#include "features/tasbih/presentation/styles/misbaha_glow.h"
#include "features/tasbih/presentation/styles/suggested_misbaha_painter.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace norvex {

namespace {

// Unit vector pointing toward the light. The five constants below are derived from it and must
// change with it.
constexpr Vec3 kLight{-0.4017, 0.8399, 0.3651};
// Floor shift of a shadow per unit of height, -x/y and -z/y of the light: 0.4017 / 0.8399 = 0.478.
constexpr double kShadowX = 0.47827122276461487;
constexpr double kShadowZ = -0.4346946065007739;
// The same shift scaled to length 1: the direction in which shadows lengthen.
constexpr double kAxisX = 0.7400150908532113;
constexpr double kAxisZ = -0.6725902655476909;
// Length of a ball's shadow relative to its width, 1 / 0.8399.
constexpr double kStretch = 1.1906179307060365;

// One round slice of the imam, placed by its distance from the joint along the imam's axis.
struct ProfileRow {
    double distance, radius;  // both in bead radii
};
constexpr std::array<ProfileRow, 7> kImamShadow{
    {{1.3, 0.85}, {1.9, 1.05}, {2.6, 0.95}, {3.3, 0.62}, {4.2, 0.5}, {5.0, 0.32}, {5.6, 0.55}}};
constexpr std::array<ProfileRow, 4> kImamContact{{{1.4, 0.9}, {2.3, 1.0}, {3.2, 0.7}, {4.2, 0.6}}};

// Slot 0 is the joint bead. The mean of two neighbours' pitches is their distance when touching:
// 2.02 r for two beads, 1.61 r for the joint and a bead.
double pitchOf(long long slot, double r) {
    return slot == 0 ? 1.2 * r : 2.02 * r;
}

void putColour(std::array<float, BeadProgramInstance::kUniforms>& u, int at, const QColor& c) {
    const QColor rgb = c.toRgb();
    u[at] = static_cast<float>(rgb.redF());
    u[at + 1] = static_cast<float>(rgb.greenF());
    u[at + 2] = static_cast<float>(rgb.blueF());
}

void putVec(std::array<float, BeadProgramInstance::kUniforms>& u, int at, const Vec3& v) {
    u[at] = static_cast<float>(v.x);
    u[at + 1] = static_cast<float>(v.y);
    u[at + 2] = static_cast<float>(v.z);
}

// Adds `points` as one closed polygon turning the same way as every other shadow shape, so that
// the filled path is their union.
void addShadowPolygon(QPainterPath& path, QPolygonF points) {
    // The sign of this sum, twice the polygon's area, tells its turning direction. Under the
    // winding rule two overlapping shapes that turn opposite ways would cancel out and leave a
    // hole.
    double sum = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % points.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    if (sum < 0) std::reverse(points.begin(), points.end());
    path.addPolygon(points);
    path.closeSubpath();
}

// Made for a circle of radius 1 about the origin; the caller scales the painter to the size it
// needs.
const QRadialGradient& contactGradient() {
    static const QRadialGradient gradient = [] {
        QRadialGradient g(QPointF(0, 0), 1);
        g.setColorAt(0.03, QColor::fromRgba(0x8C000000));
        g.setColorAt(1.0, Qt::transparent);
        return g;
    }();
    return gradient;
}

}  // namespace

// The indices are the shader's uniform layout, with colours and vectors taking three places each.
// Every place from 0 to 37 is written on each call, so a reused instance keeps nothing of the bead
// it drew before. `metal` replaces the look's colours and finish but not its geometry.
void setBeadUniforms(BeadProgramInstance& instance, const BeadLook& look, QPointF centre, const Vec3& axis,
                     const Vec3& light, double radius, double seed, const BeadUniformExtras& extras) {
    auto& u = instance.u;
    const bool metal = extras.metal;
    u[0] = static_cast<float>(centre.x());
    u[1] = static_cast<float>(centre.y());
    u[2] = static_cast<float>(extras.b.x());
    u[3] = static_cast<float>(extras.b.y());
    u[4] = static_cast<float>(radius);
    u[5] = static_cast<float>(extras.shape);
    u[6] = static_cast<float>(extras.ratio);
    putVec(u, 7, axis);
    u[10] = static_cast<float>(metal ? 6 : look.index);
    u[11] = static_cast<float>(seed);
    putColour(u, 12, metal ? look.metalColor : look.lightColor);
    putColour(u, 15, metal ? look.metalColor : look.darkColor);
    u[18] = static_cast<float>(metal ? 0.28 : look.finish1);
    u[19] = static_cast<float>(metal ? 0.0 : look.finish2);
    u[20] = static_cast<float>(metal ? 0.3 : look.finish3);
    u[21] = static_cast<float>(metal ? 1.0 : look.finish4);
    putColour(u, 22, metal ? QColor(Qt::black) : look.deepColor);
    u[25] = static_cast<float>(metal ? 0.0 : 0.6 * look.glowAmount);
    putVec(u, 26, light);
    u[29] = static_cast<float>(MisbahaCamera::kSinE);
    u[30] = static_cast<float>(MisbahaCamera::kCosE);
    putVec(u, 31, extras.n1);
    putVec(u, 34, extras.n2);
    u[37] = 1.0F;
}

// Starts a frame: the instances of the last one are handed out again from the first. They belong
// to the program that made them, so another program, or none, empties the pool.
void BeadInstancePool::begin(BeadProgram* program) {
    if (program != owner_) {
        instances_.clear();
        owner_ = program;
    }
    counter_ = 0;
}

// Grows only when a frame needs more instances than any before it with this program. Without a
// program it returns null and callers skip the piece.
BeadProgramInstance* BeadInstancePool::next() {
    if (!owner_) return nullptr;
    if (counter_ == instances_.size()) instances_.push_back(owner_->makeInstance());
    return instances_[counter_++].get();
}

// Drawn from the random source once and then kept, so the tassel looks the same in every frame.
// For draws in 0..1 the lengths run from 3.6 to 4.8 bead radii, the angles to 0.18 radians either
// side and the shades from -0.5 to 0.5.
const std::vector<TasselStrand>& tasselStrands() {
    static const std::vector<TasselStrand> strands = [] {
        SceneRandom random = sceneRandom();
        std::vector<TasselStrand> list;
        for (int i = 0; i < 22; ++i) {
            const double u1 = random.nextDouble();
            const double u2 = random.nextDouble();
            const double u3 = random.nextDouble();
            list.push_back({3.6 + 1.2 * u1, 0.36 * (u2 - 0.5), u3 - 0.5});
        }
        return list;
    }();
    return strands;
}

void RealMisbahaPainter::paint(QPainter& painter, QSizeF size) const {
    // `glow` and `program` may be null, which leaves out the glow or the shaded pieces; `pool`
    // must be set, as it is used unchecked below.
    if (pending || !motion || !look || size.width() <= 0 || size.height() <= 0) return;
    const double w = size.width();
    const double h = size.height();
    painter.save();
    painter.setClipRect(QRectF(0, 0, w, h));
    painter.setRenderHint(QPainter::Antialiasing);
    const MisbahaCamera camera(size);
    const MisbahaTrack& track = MisbahaTrack::instance();
    const double R = track.radius();
    const long long shift = motion->shift();

    // Halo on the floor.
    const auto [p0, s0, d0] = camera.project(0, 0, 0.1);
    // Limited to the nearest edge so the circle is not cut off: centred at (200, 150) in a 400 by
    // 300 area it is at most 150 wide from its centre. A centre outside the area gives no halo.
    const double halo = std::min({1.9 * s0, p0.x(), p0.y(), w - p0.x(), h - p0.y()});
    if (halo > 0) {
        QRadialGradient g(p0, halo);
        g.setColorAt(0, withOpacity(color, 0.07));
        g.setColorAt(1, withOpacity(color, 0));
        painter.fillRect(QRectF(0, 0, w, h), g);
    }

    std::array<MisbahaTrack::Sample, MisbahaMotion::kSlots> samples;
    // Indexed by piece and not by place in the chain: `samples[0]` is the joint bead wherever it
    // has moved to.
    for (int j = 0; j < MisbahaMotion::kSlots; ++j) samples[j] = track.sampleAt(motion->positions()[j]);
    const MisbahaTrack::Sample& joint = samples[0];

    const double theta = motion->imamAngle();
    // Length of (cos, -0.1, sin), so that `dir` is a unit vector leaning slightly down from the
    // joint.
    const double q = std::sqrt(std::cos(theta) * std::cos(theta) + 0.01 + std::sin(theta) * std::sin(theta));
    const Vec3 dir{std::cos(theta) / q, -0.1 / q, std::sin(theta) / q};
    // The point `k` bead radii from the joint along the imam. It starts at height R and sinks
    // about 0.1 R per radius, to 0.42 R at k = 5.8; the lower limit keeps it above the floor.
    const auto imam = [&](double k) {
        return Vec3{joint.x + dir.x * k * R, std::max(R + dir.y * k * R, 0.08 * R), joint.z + dir.z * k * R};
    };

    // Every cast shadow in one path, blurred once.
    QPainterPath shadows;
    shadows.setFillRule(Qt::WindingFill);
    // Floor shadow of a ball of radius `r` at height `y`, as a 14-sided ellipse: moved by the
    // height times the shift, `kStretch` times `r` along the shadow direction and `r` across it.
    const auto cast = [&](double x, double y, double z, double r) {
        QPolygonF points;
        for (int k = 0; k < 14; ++k) {
            const double a = k * 2 * std::numbers::pi / 14;
            const double c = std::cos(a);
            const double s = std::sin(a);
            points << camera
                          .project(x + kShadowX * y + kAxisX * kStretch * r * c - kAxisZ * r * s, 0,
                                   z + kShadowZ * y + kAxisZ * kStretch * r * c + kAxisX * r * s)
                          .point;
        }
        addShadowPolygon(shadows, points);
    };
    for (int j = 0; j < MisbahaMotion::kSlots; ++j) cast(samples[j].x, R, samples[j].z, j == 0 ? 0.8 * R : R);
    for (const ProfileRow& row : kImamShadow) {
        const Vec3 p = imam(row.distance);
        cast(p.x, p.y, p.z, row.radius * R);
    }
    {
        QPolygonF left, right;
        for (int i = 0; i <= 16; ++i) {
            // The string's shadow from -4.62 R to 4.62 R: the gap's width and one bead pitch
            // beyond on each side. `sampleAt` wraps the negative lengths round the loop.
            const double s = -2.6 * R - 2.02 * R + i * (5.2 * R + 4.04 * R) / 16;
            const MisbahaTrack::Sample t = track.sampleAt(s);
            const double cx = t.x + kShadowX * R;
            const double cz = t.z + kShadowZ * R;
            left << camera.project(cx - t.tz * 0.11 * R, 0, cz + t.tx * 0.11 * R).point;
            right << camera.project(cx + t.tz * 0.11 * R, 0, cz - t.tx * 0.11 * R).point;
        }
        // One side is reversed so that the two join into a closed band; without it the outline
        // would cross itself.
        std::reverse(right.begin(), right.end());
        addShadowPolygon(shadows, left + right);
    }
    const Vec3 top = imam(5.8);
    const auto strandEnd = [&](const TasselStrand& strand) {
        return Vec3{top.x + std::cos(theta + strand.angle) * strand.length * R, 0.07 * R,
                    top.z + std::sin(theta + strand.angle) * strand.length * R};
    };
    for (const TasselStrand& strand : tasselStrands()) {
        const Vec3 e = strandEnd(strand);
        const QPointF a = camera.project(top.x + kShadowX * top.y, 0, top.z + kShadowZ * top.y).point;
        // Both offsets are the shadow shift times 0.07, the height in bead radii at which
        // `strandEnd` puts the tips, and must follow that height.
        const auto pe = camera.project(e.x + 0.033478985593523046 * R, 0, e.z - 0.030428622455054177 * R);
        const QPointF b = pe.point;
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        // A strand seen end on has no length on screen and so no normal to widen it by.
        if (len > 0) {
            const double half = 0.09 * R * camera.project(e).scale;
            const QPointF n = QPointF(-(b.y() - a.y()), b.x() - a.x()) * (half / len);
            addShadowPolygon(shadows, QPolygonF{a - n, b - n, b + n, a + n});
        }
    }
    // Filled as one union, overlapping shadows are no darker than a single one. The blur grows
    // with the bead's size on screen and is never below 0.6 pixels.
    fillBlurredPath(painter, shadows, QColor::fromRgba(0x40000000), std::max(0.13 * R * s0, 0.6));

    // Contact shadows under every piece.
    const auto touch = [&](double x, double z, double r, double opacity) {
        const auto p = camera.project(x, 0, z);
        painter.save();
        painter.translate(p.point);
        // The vertical scale is reduced by the sine of the camera's elevation, which makes the
        // circle look as if it lies on the floor.
        painter.scale(1.3 * r * p.scale, 1.3 * r * p.scale * MisbahaCamera::kSinE);
        painter.setOpacity(opacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(contactGradient());
        painter.drawEllipse(QPointF(0, 0), 1.0, 1.0);
        painter.restore();
    };
    for (int j = 0; j < MisbahaMotion::kSlots; ++j) touch(samples[j].x, samples[j].z, j == 0 ? 0.8 * R : R, 0.5);
    for (const ProfileRow& row : kImamContact)
        touch(joint.x + dir.x * row.distance * R, joint.z + dir.z * row.distance * R, row.radius * R, 0.42);

    // The string, in 24 runs so each takes the width of its own distance.
    const QColor dark = mixColours(look->threadColor, Qt::black, 0.12);
    const QColor light = mixColours(look->threadColor, Qt::white, 0.45);
    for (int i = 0; i < 24; ++i) {
        QPainterPath darkPath, lightPath;
        double s = 0;
        for (int m = 0; m <= 6; ++m) {
            // Each run's last point is the next one's first (i = 0, m = 6 and i = 1, m = 0 both
            // give 6/144), so the string has no breaks. The scale at the last point sets the run's
            // width.
            const MisbahaTrack::Sample t = track.sampleAt(track.length() * (6 * i + m) / 144.0);
            const auto p = camera.project(t.x, R, t.z);
            const QPointF lifted(p.point.x(), p.point.y() - 0.035 * R * p.scale);
            if (m == 0) {
                darkPath.moveTo(p.point);
                lightPath.moveTo(lifted);
            } else {
                darkPath.lineTo(p.point);
                lightPath.lineTo(lifted);
            }
            s = p.scale;
        }
        painter.strokePath(darkPath, QPen(dark, std::max(0.19 * R * s, 1.1), Qt::SolidLine, Qt::RoundCap));
        painter.strokePath(lightPath, QPen(light, std::max(0.09 * R * s, 0.7), Qt::SolidLine, Qt::RoundCap));
    }

    // The pieces, farthest first.
    pool->begin(program.get());
    const Vec3 lightDir = MisbahaCamera::toCamera(kLight);
    const Vec3 imamAxis = MisbahaCamera::toCamera(dir);
    // The closures refer to locals of this function, so they have to run before it returns.
    struct Piece {
        double depth;
        std::function<void()> draw;
    };
    std::vector<Piece> pieces;
    pieces.reserve(40);
    const auto fillRound = [&](QPointF centre, double radius, const Vec3& axis, double seed,
                               const BeadUniformExtras& extras) {
        BeadProgramInstance* instance = pool->next();
        if (!instance) return;
        setBeadUniforms(*instance, *look, centre, axis, lightDir, radius, seed, extras);
        // The filled square reaches 1.5 pixels past the bead's edge.
        const double half = radius + 1.5;
        instance->fill(painter, QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half));
    };
    const auto fillTurned = [&](const MisbahaCamera::Projection& a, const MisbahaCamera::Projection& b, double k,
                                double seed, BeadUniformExtras extras) {
        BeadProgramInstance* instance = pool->next();
        if (!instance) return;
        const double s = (a.scale + b.scale) / 2;
        extras.b = b.point;
        setBeadUniforms(*instance, *look, a.point, imamAxis, lightDir, R * s, seed, extras);
        const double grow = k * R * s + 1.5;
        // The two ends can lie in any order on screen as the imam swings, so the rectangle is
        // normalized before it is grown by `k` radii for the piece's thickness.
        instance->fill(painter, QRectF(a.point, b.point).normalized().adjusted(-grow, -grow, grow, grow));
    };
    // Direction from the piece at place `i` to its neighbour at place `k`, weighted by closeness:
    // 1 when they touch, 0.5 at one and a half times the touching distance, and a zero vector from
    // twice that distance on. Places outside 0..33 have no neighbour, so the two ends of the chain
    // do not affect each other.
    const auto toward = [&](int i, int k) -> Vec3 {
        if (k < 0 || k > 33) return {};
        const long long j = floorMod(i - shift, MisbahaMotion::kSlots);
        const long long c = floorMod(k - shift, MisbahaMotion::kSlots);
        const double dx = samples[c].x - samples[j].x;
        const double dz = samples[c].z - samples[j].z;
        const double f = std::hypot(dx, dz);
        const double nominal = (pitchOf(j, R) + pitchOf(c, R)) / 2;
        const double weight = std::clamp(2 - f / nominal, 0.0, 1.0);
        if (weight == 0 || f == 0) return {};
        const Vec3 d = MisbahaCamera::toCamera({dx / f, 0, dz / f});
        return {weight * d.x, weight * d.y, weight * d.z};
    };
    for (int i = 0; i < MisbahaMotion::kSlots; ++i) {
        // `i` is the place in the chain and `j` the piece now there: with a shift of 1, place 0
        // holds piece 33 and the joint is at place 1. Sizes and seeds go by `j`, so a bead keeps
        // its look as it moves.
        const long long j = floorMod(i - shift, MisbahaMotion::kSlots);
        const MisbahaTrack::Sample& t = samples[j];
        const auto p = camera.project(t.x, R, t.z);
        // The loop's own values are captured by copy because they are gone by the time the closure
        // runs.
        pieces.push_back({p.depth, [&, i, j, p, t] {
                              BeadUniformExtras extras{.n1 = toward(i, i - 1), .n2 = toward(i, i + 1)};
                              if (j == 0) {
                                  extras.metal = true;
                                  extras.shape = 3;
                                  extras.ratio = 0.48;
                              }
                              fillRound(p.point, (j == 0 ? 0.9 : 1.0) * R * p.scale,
                                        MisbahaCamera::toCamera({t.tx, 0, t.tz}), j * 1.618, extras);
                          }});
    }
    const auto jointTop = camera.project(joint.x, R, joint.z);
    // Counted as slightly farther than the joint bead, so the thread is painted first and the bead
    // covers its start.
    pieces.push_back({jointTop.depth + 0.001, [&] {
                          painter.setPen(QPen(look->threadColor, std::max(0.2 * R * jointTop.scale, 1.0), Qt::SolidLine,
                                              Qt::RoundCap));
                          painter.drawLine(jointTop.point, camera.project(imam(0.95)).point);
                      }});
    const auto bodyA = camera.project(imam(0.75));
    const auto bodyB = camera.project(imam(3.75));
    // A long piece is sorted by the mean depth of its two ends.
    pieces.push_back({(bodyA.depth + bodyB.depth) / 2, [&] { fillTurned(bodyA, bodyB, 1.06, 3.3, {.shape = 1}); }});
    const auto ball = camera.project(imam(4.2));
    pieces.push_back({ball.depth, [&] { fillRound(ball.point, 0.5 * R * ball.scale, imamAxis, 5.1, {}); }});
    const auto capA = camera.project(imam(4.65));
    const auto capB = camera.project(imam(5.95));
    pieces.push_back(
        {(capA.depth + capB.depth) / 2, [&] { fillTurned(capA, capB, 0.62, 0, {.metal = true, .shape = 2}); }});
    const auto tasselTop = camera.project(top);
    // Brought slightly nearer, so the strands are painted over pieces at about the same depth.
    pieces.push_back({tasselTop.depth - 0.02, [&] {
                          const QColor base = mixColours(look->threadColor, Qt::white, 0.3);
                          for (const TasselStrand& strand : tasselStrands()) {
                              const auto e = camera.project(strandEnd(strand));
                              // The sign of the shade picks black or white, and its size sets the
                              // amount: -0.5 mixes in 0.2 of black.
                              const QColor c =
                                  mixColours(base, strand.shade < 0 ? QColor(Qt::black) : QColor(Qt::white),
                                             std::abs(strand.shade) * 0.4);
                              painter.setPen(QPen(c, std::max(0.1 * R * (tasselTop.scale + e.scale) / 2, 0.8),
                                                  Qt::SolidLine, Qt::RoundCap));
                              painter.drawLine(tasselTop.point, e.point);
                          }
                      }});
    // Farther pieces come first, and a stable sort keeps equal depths in the order they were
    // added, so that order does not change between frames.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.depth > b.depth; });
    for (const Piece& piece : pieces) piece.draw();

    const double g = glow ? glow->value() : 0.0;
    if (g > 0) {
        // 2.25 is the middle of the imam's body, which runs from 0.75 to 3.75. Drawn last, the
        // glow lies over the pieces.
        const auto p = camera.project(imam(2.25));
        drawGlow(painter, p.point, 2.6 * R * p.scale, g);
    }
    painter.restore();
}

}  // namespace norvex
