/*
 * Builds quaternion rotations, converts them to and from matrix and Euler form, and steps numbers,
 * angles and vectors towards targets. Products act right to left: in a * b, b turns the vector
 * first. LookRotation and eulerAngles pass through Matrix3; Slerp and RotateTowards share
 * SlerpUnclamped, and the angle functions rest on DeltaAngle, to go the short way round. Nothing
 * is stored here: the damping functions keep their speed in the caller's velocity.
 */
#include "platform/runtime/Math.h"

#include <algorithm>

namespace {

constexpr float kEpsilon = 1e-5f;

struct Matrix3 {
    float m[3][3];
};

// The columns are the turned right, up and forward axes. The formula holds only for a unit q, so
// eulerAngles normalizes first.
Matrix3 ToMatrix(Quaternion q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
             {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
             {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}}};
}

Quaternion FromMatrix(const Matrix3& r) {
    const float(&m)[3][3] = r.m;
    // Each branch solves first for a component known to be large, so that s, four times that
    // component, is never a near-zero divisor. A half turn about Y has the diagonal (-1, 1, -1)
    // and trace -1, so the third branch gives s = 4 and y = 1.
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
        q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
        q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
    }
    return q.normalized();
}

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative plus 360 can round to exactly 360, which has to read as 0.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > kEpsilon ? *this / m : Vector3::zero();
}

float Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0;
    return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Parallel and opposite vectors have no cross product and count as positive, so a half turn
    // reads 180, not -180.
    float sign = Dot(axis, Cross(from, to)) < 0 ? -1.0f : 1.0f;
    return Angle(from, to) * sign;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
    float sqr = n.sqrMagnitude();
    if (sqr < 1e-15f) return v;
    // Dividing by the squared length lets n have any length: v (1, 2, 3) and n (0, 2, 0) give (1,
    // 0, 3).
    return v - n * (Dot(v, n) / sqr);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
    // The rightmost factor acts first. eulerAngles picks its matrix elements for this exact order,
    // so the two must change together.
    return AngleAxis(yaw, Vector3::up()) * AngleAxis(pitch, Vector3::right()) *
           AngleAxis(roll, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Cross(up, f).normalized();
    if (r == Vector3::zero()) {
        // Looking straight along `up`: any right vector will do, keep it stable.
        r = Cross(std::abs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f).normalized();
    }
    Vector3 u = Cross(f, r);
    return FromMatrix({{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}});
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Dot(a, b);
    if (d > 1 - 1e-6f) return identity();
    // For opposite directions the cross product and 1 + d both vanish, so the half turn needs its
    // own axis: one perpendicular to a, built from up when a lies along right.
    if (d < -1 + 1e-6f) {
        Vector3 axis = Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Cross(Vector3::up(), a);
        return AngleAxis(180, axis);
    }
    Vector3 c = Cross(a, b);
    // This is the half-angle quaternion at the wrong length, which normalizing corrects. Right to
    // up gives (0, 0, 1, 1), then (0, 0, 0.707, 0.707). A zero input ends as identity.
    return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

Vector3 Quaternion::eulerAngles() const {
    Matrix3 r = ToMatrix(normalized());
    const float(&m)[3][3] = r.m;
    float sinPitch = Clamp(-m[1][2], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) > 0.99999f) {
        // Gimbal lock: yaw and roll turn about the same axis, so give it all to yaw.
        roll = 0;
        yaw = std::atan2(-m[2][0], m[0][0]);
    } else {
        // Both arguments carry the factor cos(pitch), which is positive here and cancels inside
        // atan2.
        yaw = std::atan2(m[0][2], m[2][2]);
        roll = std::atan2(m[1][0], m[1][1]);
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < kEpsilon) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    // Needs a unit q. A quarter turn about up sends forward to right: t is (1.414, 0, 0), and (0,
    // 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0).
    Vector3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

Quaternion Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n < 1e-12f) return Quaternion::identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::abs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Differences below about 0.16 degrees count as exactly 0, the value RotateTowards tests for
    // before it divides.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

namespace {

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b keeps its rotation but puts it on the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) is close to zero here, so a normalized straight blend avoids dividing by it. The
    // branch also keeps a d rounded above 1 away from acos.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .normalized();
}

}  // namespace

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float Repeat(float v, float length) {
    // floor lifts negatives into range: -90 with length 360 gives -90 + 360 = 270. The clamp
    // absorbs rounding at the ends.
    return Clamp(v - std::floor(v / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10, -340 repeats to 20; from 10 to 350, 340 becomes -20.
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Returns target as passed, not current + delta. Short of it the result is not wrapped: 359
    // towards 10 by 5 gives 364.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 toTarget = target - current;
    float distance = toTarget.magnitude();
    if (distance <= maxDistance || distance == 0) return target;
    return current + toTarget / distance * maxDistance;
}

bool Approximately(float a, float b) {
    // The tolerance grows with size, to about 0.001 near 1000, and the 1e-7 floor keeps it from
    // vanishing around zero.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-7f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): smoothTime 0.2 and deltaTime 0.02 give x = 0.2 and a decay of 0.819.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Shortening the distance the spring sees limits its speed. The working target moves with it,
    // so the real one is kept for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Detects a step past the real target; landing on it also brings velocity to zero, which stops
    // the spring swinging on.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
    // From 350, a target of 10 becomes 370, so the spring crosses 360 instead of running all the
    // way back.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float sqr = change.sqrMagnitude();
    // Shortens the whole vector rather than each axis, so its direction is kept.
    if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;
    if (Dot(originalTarget - current, output - originalTarget) > 0) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}
