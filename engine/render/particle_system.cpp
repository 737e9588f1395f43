/*
 * Runs a particle effect from a fixed pool whose first live_ entries are the live particles.
 * Emission fills the next free entries, simulate adds new particles, ages and moves the live ones
 * and packs the pool, and draw turns each into a shape whose size and colour depend on its age.
 * With worldSpace on, positions are stored in world units; otherwise they are relative to the
 * object, and draw and worldBounds apply its position and rotation. Switching worldSpace while
 * particles live therefore reinterprets their stored positions.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/time.h"
#include "engine/render/render_context.h"

namespace engine {

void ParticleSystem::awake() {
    // Zero means not seeded yet, since seed never stores zero; a seed chosen before awake is kept.
    if (rng_ == 0) seed(0xA5A5F00Dull ^ (serial() * 0x9E3779B97F4A7C15ull));
    reserve();
    if (playOnAwake) play();
}

void ParticleSystem::reserve() {
    const std::size_t cap = static_cast<std::size_t>(std::max(0, maxParticles));
    // Runs again at each emission, so a changed maxParticles takes effect then. Shrinking the pool
    // cuts off the particles past the new end, and live_ must follow to stay within it.
    if (pool_.size() != cap) {
        pool_.resize(cap);
        live_ = std::min(live_, static_cast<int>(cap));
    }
}

// Gives a value from 0 up to but not including 1. The top 24 bits of the product are used because
// a float holds 24-bit integers exactly, so the division cannot round up to 1. The state must not
// be zero, or it would stay zero for good.
float ParticleSystem::random01() {
    // xorshift64*: cheap, and private to this system.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const std::uint64_t v = rng_ * 2685821657736338717ull;
    return static_cast<float>(v >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::emit(int count) {
    reserve();
    if (rng_ == 0) seed(0xA5A5F00Dull ^ (serial() * 0x9E3779B97F4A7C15ull));
    const Transform& tf = transform();
    // In local space the origin is zero and the object's rotation is left out here, because draw
    // adds both later.
    const Vec2 origin = worldSpace ? tf.position().xy() : Vec2{};
    const float axis = direction + (worldSpace ? tf.rotation() : 0.0f);
    const int room = static_cast<int>(pool_.size()) - live_;
    // Particles that do not fit are dropped, not queued. A zero or negative count emits nothing.
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Particle& p = pool_[static_cast<std::size_t>(live_++)];
        // Spreads evenly to both sides of the axis: axis 90 with spread 60 gives angles from 60 to
        // 120.
        const float angle = axis + (random01() - 0.5f) * spread;
        const Vec2 dir = Vec2{1, 0}.rotated(angle);
        Vec2 offset{};
        if (emitRadius > 0) {
            // The square root keeps the disc evenly filled: a quarter of the draws land within
            // half the radius, which is a quarter of the area. Without it particles would crowd
            // the centre.
            const float r = emitRadius * std::sqrt(random01());
            offset = Vec2{r, 0}.rotated(random01() * 360.0f);
        }
        p.position = origin + offset;
        p.velocity = dir * pick(startSpeed);
        p.age = 0;
        // The lower bound keeps age / lifetime in draw from dividing by zero.
        p.lifetime = std::max(1e-3f, pick(startLifetime));
        p.size = pick(startSize);
        p.rotation = pick(startRotation);
        p.spin = pick(angularVelocity);
        p.color = Color::lerp(startColor, startColorAlt, random01());
    }
}

// Calling this on a playing system restarts its clock and fires the burst again; live particles
// stay.
void ParticleSystem::play() {
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    if (burstCount > 0) emit(burstCount);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { live_ = 0; }

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        playTime_ += dt;
        if (rateOverTime > 0) {
            // Whole particles are emitted and the fraction is carried over, so the rate holds at
            // any frame rate. At 10 per second and steps of 0.016 each step adds 0.16; the seventh
            // reaches 1.12, emits one and keeps 0.12.
            emitDebt_ += rateOverTime * dt;
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            emit(n);
        }
        // Checked after emission, so the step that crosses the duration still emits its share.
        if (!looping && playTime_ >= duration) playing_ = false;
        else if (looping && playTime_ >= duration && burstCount > 0) {
            // A looping system repeats its burst once per duration; the time past the end is
            // discarded.
            playTime_ = 0;
            emit(burstCount);
        }
    }
    // Drag 2 with a step of 0.1 keeps 0.8 of the velocity. The clamp stops a long step from
    // reversing the motion.
    const float damp = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (int i = 0; i < live_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Swap-remove keeps the live particles packed at the front.
            p = pool_[static_cast<std::size_t>(--live_)];
            // The index stays put so that the particle just moved into this slot is also stepped.
            continue;
        }
        // Velocity changes before position, so the new speed already applies to this step.
        p.velocity.y -= gravity * dt;
        p.velocity *= damp;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
}

void ParticleSystem::update() { simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::draw(RenderContext& ctx) {
    if (live_ == 0) return;
    ShapeBuilder& shapes = ctx.shapes();
    const Transform& tf = transform();
    const Vec2 base = worldSpace ? Vec2{} : tf.position().xy();
    const float baseRot = worldSpace ? 0.0f : tf.rotation();
    const float outlinePx = outlineWidth * ctx.pixelsPerUnit();
    for (int i = 0; i < live_; ++i) {
        const Particle& p = pool_[static_cast<std::size_t>(i)];
        const float t = p.age / p.lifetime;
        // Size runs linearly to endSize: a 0.3 particle with endSize 0.2 is 0.3 * 0.6 = 0.18 wide
        // at half its life.
        const float size = p.size * math::lerp(1.0f, endSize, t);
        if (size <= 0) continue;
        const Color k = Color::lerp(Color::white(), endColor, t);
        const Color c{p.color.r * k.r * color.r, p.color.g * k.g * color.g, p.color.b * k.b * color.b,
                      p.color.a * k.a * color.a};
        if (c.a <= 0.003f) continue;
        const Vec2 pos = base + p.position.rotated(baseRot);
        ShapeStyle style = ShapeStyle::solid(c);
        if (outlinePx > 0) style.outline = {outlineColor.withAlpha(outlineColor.a * c.a), outlinePx, WidthUnits::Pixels,
                                            OutlinePlacement::Outside};
        switch (shape) {
            case ParticleShape::Circle: shapes.circle(Affine2::identity(), pos, size * 0.5f, style); break;
            case ParticleShape::Square:
                shapes.rect(Affine2::trs(pos, p.rotation, {1, 1}), {}, {size, size}, style);
                break;
            case ParticleShape::Diamond:
                shapes.rect(Affine2::trs(pos, p.rotation + 45.0f, {1, 0.6f}), {}, {size, size}, style);
                break;
            case ParticleShape::Star: {
                // A star is convex from its centre: a fan of ten triangles.
                Vec2 tri[30];
                const float r = size * 0.5f;
                for (int j = 0; j < 10; ++j) {
                    // Tips at r alternate with notches at 0.45 r every 36 degrees. The outer
                    // radius of one triangle's second edge equals that of the next one's first, so
                    // the fan closes without gaps.
                    const float r0 = (j % 2 == 0) ? r : r * 0.45f, r1 = (j % 2 == 0) ? r * 0.45f : r;
                    tri[3 * j] = pos;
                    tri[3 * j + 1] = pos + Vec2{0, r0}.rotated(p.rotation + 36.0f * static_cast<float>(j));
                    tri[3 * j + 2] = pos + Vec2{0, r1}.rotated(p.rotation + 36.0f * static_cast<float>(j + 1));
                }
                shapes.triangles(Affine2::identity(), std::span<const Vec2>(tri, 30), c);
                break;
            }
        }
    }
}

bool ParticleSystem::worldBounds(Vec2& min, Vec2& max) const {
    // With no live particles the outputs are not written.
    if (live_ == 0) return false;
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    const Transform& tf = transform();
    for (int i = 0; i < live_; ++i) {
        const Particle& p = pool_[static_cast<std::size_t>(i)];
        const Vec2 pos = worldSpace ? p.position : tf.position().xy() + p.position.rotated(tf.rotation());
        // Uses the full size rather than half of it, which also covers a rotated square, whose
        // corners lie about 0.71 of its size from the centre. The larger of 1 and endSize covers
        // particles that grow.
        const float r = p.size * std::max(1.0f, endSize) + outlineWidth;
        min = {std::min(min.x, pos.x - r), std::min(min.y, pos.y - r)};
        max = {std::max(max.x, pos.x + r), std::max(max.y, pos.y + r)};
    }
    return true;
}

void ParticleSystem::inspect(Inspector& in) {
    Renderer::inspect(in);
    in.field("maxParticles", maxParticles);
    in.field("gravity", gravity);
    in.field("rateOverTime", rateOverTime);
    in.field("burstCount", burstCount);
    in.field("looping", looping);
    in.field("playOnAwake", playOnAwake);
    in.field("unscaledTime", unscaledTime);
    in.readOnly("playing", playing_);
    in.readOnly("particleCount", live_);
}

}  // namespace engine
