/*
 * Moves the beads of a chain along a closed curve. MisbahaTrack turns a distance along the curve
 * into a point and direction, and MisbahaMotion keeps the distance of each bead. Steps and drags
 * change what is wanted, settle picks the next move, tick advances it, and layout turns `shift_`,
 * `progress_` and `shown_` into positions. A move over the joint also advances `shift_` but does
 * not count as a settled step, so the two counters drift apart by design.
 */
#include "features/tasbih/presentation/styles/misbaha_chain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvex {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The angle from `from` to `to`, wrapped into (-pi, pi].
double wrappedAngle(double from, double to) {
    const double d = to - from;
    // Gives the short way round: from 3 to -3 the plain difference is -6, and the result is about
    // 0.28.
    return std::atan2(std::sin(d), std::cos(d));
}

}  // namespace

MisbahaTrack::MisbahaTrack() {
    // One point more than kSamples, so the last repeats the first and closes the loop. The curve
    // starts at (0, 1), and a quarter turn on it is at about (-0.57, 0).
    for (int k = 0; k <= kSamples; ++k) {
        const double a = k * kTwoPi / kSamples;
        xs_[k] = -0.66 * std::sin(a) * (1 - 0.14 * (1 - std::cos(a)));
        zs_[k] = std::cos(a);
        // Running sum of the straight pieces; it never falls, which the search in sampleAt needs.
        arc_[k] = k == 0 ? 0.0 : arc_[k - 1] + std::hypot(xs_[k] - xs_[k - 1], zs_[k] - zs_[k - 1]);
    }
}

const MisbahaTrack& MisbahaTrack::instance() {
    static const MisbahaTrack track;
    return track;
}

MisbahaTrack::Sample MisbahaTrack::sampleAt(double s) const {
    const double len = length();
    double u = std::fmod(s, len);
    // fmod keeps the sign, so a distance of -0.1 becomes 0.1 before the end of the loop.
    if (u < 0) u += len;
    int lo = 0;
    int hi = kSamples;
    // Keeps arc_[lo] <= u and halves the range until lo and hi are neighbours.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (u < arc_[mid])
            hi = mid;
        else
            lo = mid;
    }
    const double span = arc_[hi] - arc_[lo];
    const double f = span > 0 ? (u - arc_[lo]) / span : 0.0;
    // Direction from the neighbours on both sides. The indices wrap at kSamples, which skips the
    // repeated last point; otherwise the direction at the seam would come from a zero-length
    // piece.
    const auto tangent = [this](int k) {
        const int prev = (k + kSamples - 1) % kSamples;
        const int next = (k + 1) % kSamples;
        return std::pair{xs_[next] - xs_[prev], zs_[next] - zs_[prev]};
    };
    const auto [ax, az] = tangent(lo);
    const auto [bx, bz] = tangent(hi % kSamples);
    double tx = ax + (bx - ax) * f;
    double tz = az + (bz - az) * f;
    const double n = std::hypot(tx, tz);
    if (n > 0) {
        tx /= n;
        tz /= n;
    }
    return {tx, tz, xs_[lo] + (xs_[hi] - xs_[lo]) * f, zs_[lo] + (zs_[hi] - zs_[lo]) * f};
}

double MisbahaTrack::outwardAngle(double s) const {
    const Sample p = sampleAt(s);
    // The sign tells which of the two normals points away from the origin. At (0, 1) with
    // direction (-1, 0) it is 1, so the normal is (0, 1) and the angle is a quarter turn.
    const double d = p.x * p.tz - p.z * p.tx;
    const double nx = d >= 0 ? p.tz : -p.tz;
    const double nz = d >= 0 ? -p.tx : p.tx;
    return std::atan2(nz, nx);
}

MisbahaMotion::MisbahaMotion(bool real, int n, bool reduced, QObject* parent)
    : QObject(parent), real_(real), reduced_(reduced) {
    shift_ = real ? floorMod(n, 33) : 0;
    // Must come before imamTarget, which reads positions_[0].
    layout();
    imamAngle_ = imamTarget();
}

void MisbahaMotion::step() {
    ++requested_;
    // A drag stays active but starts again from 0, since the step takes over its movement.
    if (drag_) drag_ = 0.0;
    if (!reduced_) {
        const long long pending = requested_ - settled_;
        // Fast tapping never builds a backlog: at most one step is left to animate.
        if (pending > 3) {
            // The running move is dropped first, as its progress belongs to the old shift. With 4
            // pending, 3 are then taken at once and 1 is animated.
            stopMove();
            skip(pending - 1);
        }
    }
    settle();
    layout();
    Q_EMIT changed();
}

void MisbahaMotion::skip(long long n) {
    for (long long k = 0; k < n; ++k) {
        // Crossing the joint is an extra shift that uses up none of the `n` steps.
        if (jointNext()) {
            ++shift_;
            if (onLap_) onLap_();
        }
        ++settled_;
        ++shift_;
    }
}

// Chooses what happens next, in this order: a running move goes on, a joint is crossed even
// without a request, then pending steps, then the drag or the way back to rest.
void MisbahaMotion::settle() {
    if (tweening_) return;
    if (jointNext()) {
        progress_ = shown_ = 0;
        startMove(0, 1, reduced_ ? 300 : 650, true);
        return;
    }
    long long pending = requested_ - settled_;
    if (pending < 1) {
        if (drag_) {
            progress_ = shown_ = *drag_;
        } else if (progress_ > 0) {
            if (reduced_)
                progress_ = shown_ = 0;
            else
                startMove(progress_, 0, 160);
        }
        return;
    }
    if (reduced_) {
        while (pending > 0 && !jointNext()) {
            ++settled_;
            ++shift_;
            --pending;
        }
        progress_ = shown_ = 0;
        // Calls itself at most once more: either the joint is next and its move starts, or nothing
        // is pending.
        settle();
        return;
    }
    // A bead already under way gets 150 ms, a single step 210, and a step with others waiting 110.
    startMove(progress_, 1, progress_ > 0 || drag_ ? 150 : pending == 1 ? 210 : 110);
}

void MisbahaMotion::startMove(double from, double to, int milliseconds, bool joint) {
    tweening_ = true;
    jointStep_ = joint;
    from_ = from;
    to_ = to;
    duration_ = milliseconds / 1000.0;
    elapsed_ = 0;
}

void MisbahaMotion::stopMove() {
    tweening_ = false;
    progress_ = shown_ = 0;
}

void MisbahaMotion::finishMove() {
    tweening_ = false;
    // An exact comparison works, because `to_` is only ever set to 0 or 1. A move back to 0 counts
    // nothing.
    if (to_ == 1) {
        ++shift_;
        if (jointStep_) {
            if (onLap_) onLap_();
        } else {
            ++settled_;
        }
    }
    progress_ = shown_ = 0;
    settle();
}

void MisbahaMotion::tick(double dt) {
    if (dt < 0) return;
    if (tweening_) {
        elapsed_ += dt;
        const double t = std::min(elapsed_ / duration_, 1.0);
        // Fast at first, then slowing: at half the time the move is 87.5 % done.
        progress_ = from_ + (to_ - from_) * (1 - std::pow(1 - t, 3));
        shown_ = progress_;
        if (to_ == 1 && !jointStep_ && !reduced_) {
            // Passes slightly beyond the next place before it settles.
            const double u = t - 1;
            // Only the crossing bead overshoots, to about 1.023 of the way near t = 0.7, and it
            // ends exactly on 1; the rest of the chain follows `progress_`.
            shown_ = from_ + (1 - from_) * (1 + 1.8 * u * u * u + 0.8 * u * u);
        }
        if (t >= 1) finishMove();
    }
    layout();
    swingImam(dt);
    Q_EMIT changed();
}

void MisbahaMotion::swingImam(double dt) {
    if (!real_) return;
    const double target = imamTarget();
    // With a stiffness of 90, critical damping is about 18.97. So 19 comes to rest without
    // swinging past, while 9 overshoots.
    const double damping = reduced_ ? 19 : 9;
    // Limits a long pause to about 480 small steps, and the fixed small step keeps the spring
    // stable.
    double remaining = std::min(dt, 2.0);
    while (remaining > 1e-12) {
        const double h = std::min(remaining, 1.0 / 240);
        imamSpin_ += (90 * wrappedAngle(imamAngle_, target) - damping * imamSpin_) * h;
        imamAngle_ += imamSpin_ * h;
        remaining -= h;
    }
    // Snaps to the exact target, since busy compares for equality and would otherwise stay true
    // for long.
    if (std::abs(wrappedAngle(imamAngle_, target)) < 0.0005 && std::abs(imamSpin_) < 0.005) {
        imamAngle_ = target;
        imamSpin_ = 0;
    }
}

double MisbahaMotion::imamTarget() const {
    return real_ ? MisbahaTrack::instance().outwardAngle(positions_[0]) : 0.0;
}

bool MisbahaMotion::busy() const {
    return tweening_ || imamSpin_ != 0 || imamAngle_ != imamTarget();
}

double MisbahaMotion::position() const {
    // While the joint is being crossed `shown_` is not part of a step, so it is left out.
    return jointNext() ? static_cast<double>(settled_) : settled_ + shown_;
}

void MisbahaMotion::beginDrag() {
    // A joint crossing is left to finish; any other move is dropped and the outstanding steps are
    // taken at once.
    if (!(tweening_ && jointStep_)) {
        stopMove();
        skip(requested_ - settled_);
    }
    drag_ = 0.0;
    settle();
    layout();
    Q_EMIT changed();
}

void MisbahaMotion::dragTo(double x) {
    if (!drag_) return;
    drag_ = std::clamp(x, 0.0, 1.0);
    // The new value is kept even so, and settle picks it up once nothing else is moving.
    if (tweening_ || jointNext() || requested_ - settled_ > 0) return;
    progress_ = shown_ = *drag_;
    layout();
    Q_EMIT changed();
}

void MisbahaMotion::releaseDrag() {
    if (!drag_) return;
    // Cleared before settle, which then sends a partly pulled bead back to 0.
    drag_.reset();
    settle();
    layout();
    Q_EMIT changed();
}

void MisbahaMotion::layout() {
    const MisbahaTrack& track = MisbahaTrack::instance();
    const double r = track.radius();
    const auto pitch = [r](long long j) { return j == 0 ? 1.2 * r : 2.02 * r; };
    const long long e = floorMod(33 - floorMod(shift_, kSlots), kSlots);
    double cursor = 2.6 * r;
    for (int i = 0; i < 33; ++i) {
        const long long j = floorMod(i - shift_, kSlots);
        // Each bead moves on by the width of the crossing bead, which makes room for it at the
        // front.
        positions_[j] = cursor + pitch(j) / 2 + pitch(e) * progress_;
        cursor += pitch(j);
    }
    // The crossing bead waits just before the gap and jumps across it as `shown` goes to 1.
    positions_[e] = track.length() - 2.6 * r - pitch(e) / 2 + (5.2 * r + pitch(e)) * shown_;
}

}  // namespace norvex
