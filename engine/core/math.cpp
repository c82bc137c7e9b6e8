/*
 * Does the engine's vector, rotation, matrix and easing arithmetic in single precision, with
 * degrees at most interfaces and radians where a name says so. Matrices are stored as
 * m[column][row] and multiply column vectors, so in a product the right-hand factor acts first;
 * quaternion products follow the same order. Degenerate input such as a zero vector, a zero
 * quaternion or a singular matrix mostly gets a fixed fallback value instead of a division by
 * almost zero. The functions keep no state between calls: smoothDamp() leaves its velocity with
 * the caller, and TurnStep carries a precomputed cosine into lookTurnedToward().
 */
#include "engine/core/math.h"

#include <algorithm>

namespace sw {

Vec2 Vec2::normalized() const {
    const float len = length();
    // A vector too short to have a usable direction becomes zero, so callers can test the result's
    // length, as lookRotation() does.
    return len > kEpsilon ? *this / len : Vec2{};
}

float Vec2::angle(Vec2 a, Vec2 b) {
    const float denom = std::sqrt(a.sqrLength() * b.sqrLength());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN; the clamp prevents that.
    return std::acos(clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float Vec2::signedAngle(Vec2 a, Vec2 b) {
    const float s = a.x * b.y - a.y * b.x;
    // The cross term is positive when b lies counter-clockwise from a, with x right and y up: from
    // (1, 0) to (0, 1) it is 1, giving +90.
    return angle(a, b) * sign(s);
}

Vec3 Vec3::normalized() const {
    const float len = length();
    return len > kEpsilon ? *this / len : Vec3{};
}

Vec3 Vec3::lerpClamped(Vec3 a, Vec3 b, float t) {
    return lerp(a, b, clamp01(t));
}

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = d.length();
    // Returning target itself makes the arrival exact, so callers may compare for equality. The
    // zero test also guards the division below when maxDelta is negative.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vec3 Vec3::rotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta) {
    const float lenA = current.length();
    const float lenB = target.length();
    // Without a direction at one end there is nothing to turn, so the vector moves in a straight
    // line instead.
    if (lenA < kEpsilon || lenB < kEpsilon) return moveTowards(current, target, maxMagnitudeDelta);
    const Vec3 a = current / lenA;
    const Vec3 b = target / lenB;
    const float cosAngle = clamp(dot(a, b), -1.0f, 1.0f);
    const float angleRad = std::acos(cosAngle);
    // Length and direction change independently: the length may reach its goal while the turn is
    // still going on, or the reverse.
    const float newLen = sw::moveTowards(lenA, lenB, maxMagnitudeDelta);
    if (angleRad <= maxRadians || angleRad < 1e-6f) return b * newLen;
    Vec3 axis = cross(a, b);
    if (axis.sqrLength() < 1e-12f) {
        // Opposite directions: turn around any axis perpendicular to a.
        axis = std::fabs(a.y) < 0.99f ? cross(a, Vec3::up()) : cross(a, Vec3::right());
    }
    // cross(a, b) is the axis that carries a toward b, so a positive step closes the angle. The
    // angle is larger than maxRadians here, so the step can't overshoot.
    const Quat step = Quat::angleAxis(maxRadians * kRad2Deg, axis.normalized());
    return (step * a) * newLen;
}

Vec3 Vec3::project(Vec3 v, Vec3 onNormal) {
    const float sq = onNormal.sqrLength();
    if (sq < 1e-15f) return {};
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
    // 6 / 4 * 2 = 3 along x.
    return onNormal * (dot(v, onNormal) / sq);
}

Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 planeNormal) {
    return v - project(v, planeNormal);
}

Vec3 Vec3::reflect(Vec3 v, Vec3 normal) {
    // Here the normal must have unit length, unlike in project(). With normal (0, 1, 0), (1, -1,
    // 0) becomes (1, 1, 0).
    return v - normal * (2.0f * dot(v, normal));
}

float Vec3::angle(Vec3 a, Vec3 b) {
    const float denom = std::sqrt(a.sqrLength() * b.sqrLength());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float Vec3::signedAngle(Vec3 a, Vec3 b, Vec3 axis) {
    // Left-handed: looking along +y from above, turning +z toward +x is a positive angle.
    const float s = dot(axis, cross(a, b));
    return angle(a, b) * sign(s);
}

Vec3 Vec3::clampLength(Vec3 v, float maxLength) {
    const float sq = v.sqrLength();
    // Comparing squares avoids the root for vectors already within the limit, and returns those
    // unchanged to the bit.
    if (sq <= maxLength * maxLength) return v;
    return v / std::sqrt(sq) * maxLength;
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
    const Vec3 n = axis.normalized();
    // A quaternion holds half the angle: a turn of 90 degrees about y is (0, sin 45, 0, cos 45).
    const float half = deg * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // Applied z, then x, then y: q = qy * qx * qz.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

static float wrap360(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    // Results within 1e-4 of a full turn, which rounding produces from tiny negative angles, are
    // reported as 0.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f && r < 360.0f + 1e-4f) r = 0.0f;
    return r;
}

namespace {

// The pieces of eulerAngles(), the inverse of euler(): R = Ry * Rx * Rz, matrix element
// r21 = -sin(x). Near a quarter turn of pitch (gimbal lock) all of the twist is folded into y.
struct EulerPitch {
    Quat q; // normalised
    float sinX;
    // True within about 0.26 degrees of straight up or down, where yaw and roll turn about nearly
    // the same axis and can't be told apart.
    bool locked;
};

EulerPitch eulerPitch(Quat rotation) {
    const Quat q = rotation.normalized();
    // Rounding may take the sine just outside -1 to 1, which asin would turn into NaN.
    const float sinX = clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    return {q, sinX, std::fabs(sinX) > 0.99999f};
}

float eulerYawDeg(const EulerPitch& p) {
    const Quat& q = p.q;
    // Normally yaw comes from the matrix's third column, whose x and z are sin(y)cos(x) and
    // cos(y)cos(x). Both vanish when locked, so the first column is used instead; with roll taken
    // as zero it holds cos(y) and -sin(y).
    return p.locked
               ? std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg
               : std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
}

Vec2 eulerPitchAndRollDeg(const EulerPitch& p) {
    // Roll is zero here because eulerYawDeg() has already taken up the whole twist; the two
    // branches must stay in step.
    if (p.locked) return {std::copysign(90.0f, p.sinX), 0.0f};
    const Quat& q = p.q;
    return {std::asin(p.sinX) * kRad2Deg,
            std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg};
}

} // namespace

Vec3 Quat::eulerAngles() const {
    const EulerPitch p = eulerPitch(*this);
    const Vec2 xz = eulerPitchAndRollDeg(p);
    return {wrap360(xz.x), wrap360(eulerYawDeg(p)), wrap360(xz.y)};
}

// Shares its steps with eulerAngles(), so it equals that result's y, without the work for pitch
// and roll.
float Quat::eulerYaw() const {
    return wrap360(eulerYawDeg(eulerPitch(*this)));
}

Vec2 Quat::eulerPitchAndRoll() const {
    const Vec2 xz = eulerPitchAndRollDeg(eulerPitch(*this));
    return {wrap360(xz.x), wrap360(xz.y)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    // After normalized() the squared length is about 1 or exactly 0, so 0.5 separates the two
    // cases.
    if (f.sqrLength() < 0.5f) return identity();
    Vec3 r = Vec3::cross(up, f);
    if (r.sqrLength() < 1e-10f) {
        // Forward is parallel to up: pick any right vector.
        r = Vec3::cross(std::fabs(f.z) < 0.99f ? Vec3::forward() : Vec3::right(), f);
        // When forward is vertical, world right is kept as the right vector, whichever way the
        // cross product above would have pointed.
        if (std::fabs(f.y) > 0.99f) r = Vec3::right();
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u is a unit vector too and the three form a pure
    // rotation. The given up only sets the roll; it need not be perpendicular to forward.
    const Vec3 u = Vec3::cross(f, r);
    // Columns of the rotation matrix: r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Quat q;
    const float trace = m00 + m11 + m22;
    // Each branch first finds a component that is not small and divides by s, four times that
    // component, so precision holds. Identity has trace 3, s = 4 and w = 1. A half turn about y
    // has trace -1 and m11 the largest, so y = 1 is found first and w comes out as 0.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized(), b = to.normalized();
    const float d = Vec3::dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite vectors the cross product and 1 + d both vanish, so an axis is chosen by hand:
    // perpendicular to a, from right, or from up when a lies along x.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    const Vec3 c = Vec3::cross(a, b);
    // Cross product and 1 + cosine are in the ratio of the half angle's sine and cosine, so
    // normalising gives the rotation without trigonometry. At 90 degrees both are 1, which is a
    // half angle of 45.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::normalized() const {
    const float len = std::sqrt(dot(*this, *this));
    if (len < 1e-12f) return identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::inverse() const {
    const float n = dot(*this, *this);
    if (n < 1e-12f) return identity();
    // Dividing by the squared length makes this a true inverse for quaternions that aren't unit
    // length; for unit ones it is just the conjugate.
    return {-x / n, -y / n, -z / n, w / n};
}

float Quat::angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the result lies
    // between 0 and 180.
    const float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    // Angles below about 0.16 degrees count as 0, since acos is dominated by rounding this close
    // to 1.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::lerpUnclamped(Quat a, Quat b, float t) {
    // Negating b keeps its rotation but puts it on a's side, so the blend takes the shorter way
    // round.
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Quat Quat::slerpUnclamped(Quat a, Quat b, float t) {
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below about 1.8 degrees between the quaternions sin(theta) is too small to divide by
    // reliably, and a normalised straight blend is practically the same.
    if (d > 0.9995f) return lerpUnclamped(a, b, t);
    const float theta = std::acos(clamp(d, -1.0f, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float total = angle(from, to);
    if (total <= maxDegrees) return to;
    // The fraction of the arc that covers maxDegrees: with 90 degrees to go and a limit of 30, t
    // is 1/3.
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}

// Precomputes the cosine that lookTurnedToward() compares against, so one step can serve many
// turns. The margin makes the quick test stricter: 0.1 radians gives about 0.9951 instead of
// 0.9950, and borderline angles go the exact way.
TurnStep TurnStep::of(float maxRadians) {
    // The arc cosine is off by about an ulp; a margin of 1e-4 in the cosine is far more in angle.
    if (!(maxRadians > 0)) return {maxRadians, INFINITY};
    return {maxRadians, float(std::cos(double(maxRadians))) + 1e-4f};
}

bool lookTurnedToward(Vec3 current, Vec3 target, const TurnStep& step, Quat& look) {
    // Vec3::rotateTowards with no change of length, up to its test of the angle: within the step,
    // the turned direction is the aim at the facing's length.
    Vec3 turned;
    const float lenA = current.length();
    const float lenB = target.length();
    if (lenA < kEpsilon || lenB < kEpsilon) {
        turned = Vec3::rotateTowards(current, target, step.maxRadians, 0.0f);
    } else {
        const Vec3 a = current / lenA;
        const Vec3 b = target / lenB;
        const float cosAngle = clamp(Vec3::dot(a, b), -1.0f, 1.0f);
        // Within the step, the acos is skipped; the length uses the same moveTowards() as the full
        // path, so both paths give the same vector.
        turned = cosAngle >= step.cosWithin ? b * moveTowards(lenA, lenB, 0.0f)
                                            : Vec3::rotateTowards(current, target, step.maxRadians, 0.0f);
    }
    // Written as a negation so that NaN fails too. On false, look keeps its old value, and the
    // caller can hold the current facing.
    if (!(turned.sqrLength() > 0)) return false;
    look = Quat::lookRotation(turned);
    return true;
}

Color Color::lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    // The offset goes in column 3, where a point's w of 1 picks it up. The other entries rely on a
    // default Mat4 being the identity.
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    Mat4 r;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0][0] = 1 - 2 * (yy + zz);
    r.m[0][1] = 2 * (xy + wz);
    r.m[0][2] = 2 * (xz - wy);
    r.m[1][0] = 2 * (xy - wz);
    r.m[1][1] = 1 - 2 * (xx + zz);
    r.m[1][2] = 2 * (yz + wx);
    r.m[2][0] = 2 * (xz + wy);
    r.m[2][1] = 2 * (yz - wx);
    r.m[2][2] = 1 - 2 * (xx + yy);
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    for (int row = 0; row < 3; ++row) {
        // Scaling the rotation's columns equals translation * rotation * scaling without the two
        // full products: a point is scaled first, then rotated, then moved.
        r.m[0][row] *= s.x;
        r.m[1][row] *= s.y;
        r.m[2][row] *= s.z;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    Mat4 r;
    const float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // View space looks along +z; clip z runs from -1 (near) to 1 (far).
    r.m[2][2] = (farZ + nearZ) / (farZ - nearZ);
    r.m[2][3] = 1.0f;
    // m[2][3] copies view z into w, and the later division by w gives the perspective. With near 1
    // and far 3 the depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    r.m[3][2] = -2.0f * farZ * nearZ / (farZ - nearZ);
    r.m[3][3] = 0.0f;
    return r;
}

Mat4 Mat4::orthographic(float halfHeight, float aspect, float nearZ, float farZ) {
    Mat4 r;
    r.m[0][0] = 1.0f / (halfHeight * aspect);
    r.m[1][1] = 1.0f / halfHeight;
    r.m[2][2] = 2.0f / (farZ - nearZ);
    // Depth is linear here, as w stays 1: near 1 and far 3 give z - 2, so the planes land on -1
    // and 1.
    r.m[3][2] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const Vec4 r = *this * Vec4{p, 1.0f};
    // Affine matrices leave w at 1 and skip the division. A w of 0 has no finite point, so the
    // undivided coordinates are returned.
    return std::fabs(r.w - 1.0f) < 1e-7f || r.w == 0.0f ? r.xyz() : r.xyz() / r.w;
}

Vec3 Mat4::transformDirection(Vec3 d) const {
    // A w of 0 cancels the translation. Scale still applies, so a unit direction may come back
    // with another length.
    return (*this * Vec4{d, 0.0f}).xyz();
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[c][row] = m[row][c];
    return r;
}

Mat4 Mat4::inverse() const {
    // Builds the adjugate, the transposed matrix of cofactors, then divides it by the determinant.
    // This works for any invertible matrix, projections included.
    const float* a = data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A nearly singular matrix gives the default Mat4 instead of huge values. The limit is
    // absolute: a uniform scale of 1e-7 has determinant 1e-21 and already falls under it.
    if (std::fabs(det) < 1e-20f) return r;
    det = 1.0f / det;
    float* out = &r.m[0][0];
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] * det;
    return r;
}

bool approximately(float a, float b) {
    // The tolerance grows with the larger value: 1000 and 1000.0005 match, as the limit is 0.001.
    // Around zero only a tiny floor remains, so 0 and 1e-6 differ.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}

bool approximately(Vec3 a, Vec3 b, float tolerance) {
    return (a - b).sqrLength() <= tolerance * tolerance;
}

float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rather than truncation makes negative values wrap upward: -30 with length 360 gives
    // 330. The clamp catches rounding at the ends, so length itself can be returned.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    // One period is up and back, hence twice the length: with length 3, t = 4 gives 3 - |4 - 3| =
    // 2.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float deltaAngle(float a, float b) {
    // The shortest signed turn, above -180 and up to 180: from 350 to 10 the difference -340 wraps
    // to 20, and from 10 to 350 it becomes -20.
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d, not target, to go the short way: from 350 toward 10 by 5 the goal is
    // 370 and the result 355. The result isn't wrapped back into 0 to 360.
    return moveTowards(current, current + d, maxDelta);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Follows a critically damped spring. The caller must keep velocity between calls and pass it
    // back unchanged; the floor on smoothTime prevents division by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x), below 1 for positive x, so long frames stay stable; at
    // x = 1 it gives 0.3683 against 0.3679.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float original = target;
    const float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    // Limiting the distance limits the speed, so the spring pulls toward a nearer, temporary
    // target; original keeps the real one for the overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Both sides agree when the result has passed the real target, so it stops there and the
    // velocity becomes zero.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0 ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The limit applies to the length of the whole offset, not to each axis, so a capped move
    // still heads straight for the target.
    Vec3 change = Vec3::clampLength(current - target, maxSpeed * smoothTime);
    const Vec3 original = target;
    target = current - change;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vec3 out = target + (change + temp) * e;
    // A positive dot product means the result lies beyond the target as seen from current, the
    // vector form of the overshoot test.
    if (Vec3::dot(original - current, out - original) > 0) {
        out = original;
        velocity = deltaTime > 0 ? (out - original) / deltaTime : Vec3{};
    }
    return out;
}

} // namespace sw
