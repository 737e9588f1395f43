#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// A value drawn uniformly between two bounds (both included).
struct FloatRange {
    float min = 0, max = 0;
};

enum class ParticleShape { Circle, Square, Diamond, Star };

// Particle bursts and streams. Particles live in a fixed pool sized by maxParticles (allocated once),
// so emitting and simulating allocate nothing in steady state. Each system has its own random
// stream, seeded from its creation order: effects never shift the game's random draws.
class ParticleSystem : public Renderer {
    ENGINE_COMPONENT("ParticleSystem")
public:
    int maxParticles = 256;
    FloatRange startSpeed{2, 5};       // world units per second
    FloatRange startLifetime{0.5f, 1};  // seconds
    FloatRange startSize{0.1f, 0.3f};   // diameter, world units
    FloatRange startRotation{0, 360};   // degrees
    FloatRange angularVelocity{0, 0};   // degrees per second
    Color startColor = Color::white();
    Color startColorAlt = Color::white();  // each particle picks between the two
    Color endColor = Color::white().withAlpha(0);  // multiplier reached at the end of the life
    float endSize = 0.2f;              // size multiplier reached at the end of the life
    float gravity = 0;                 // world units per second squared, downwards
    float drag = 0;                    // share of the speed lost per second
    float direction = 90;              // degrees, emission axis (in the object's frame)
    float spread = 360;                // cone width in degrees around the axis
    float emitRadius = 0;              // particles start in a disc of this radius
    float rateOverTime = 0;            // continuous emission while playing, per second
    float duration = 1;                // a playing system stops emitting after this (unless looping)
    bool looping = false;
    bool playOnAwake = false;
    int burstCount = 0;                // emitted at once by play()
    bool worldSpace = true;            // particles stay where they were emitted when the object moves
    bool unscaledTime = false;
    ParticleShape shape = ParticleShape::Circle;
    float outlineWidth = 0;            // world units, in outlineColor
    Color outlineColor = Color::rgb(28, 28, 36);

    // Emits `count` particles now (as many as the pool has room for).
    void emit(int count);
    void play();   // starts emitting: burstCount at once, then rateOverTime for `duration`
    void stop();   // stops emitting; live particles finish their lives
    void clear();  // removes every live particle
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || live_ > 0; }
    int particleCount() const { return live_; }
    // Advances by `seconds` (update() calls it with the frame time; a paused game can drive it).
    void simulate(float seconds);
    void seed(std::uint64_t s) { rng_ = s ? s : 0x9E3779B97F4A7C15ull; }

    void awake() override;
    void update() override;
    void draw(RenderContext& ctx) override;
    bool worldBounds(Vec2& min, Vec2& max) const override;
    void inspect(Inspector& in) override;

    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, rotation, spin;
        Color color;
    };
    const std::vector<Particle>& particles() const { return pool_; }  // the first particleCount() are live

private:
    float random01();
    float pick(FloatRange r) { return r.min + (r.max - r.min) * random01(); }
    void reserve();

    std::vector<Particle> pool_;
    int live_ = 0;
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
    std::uint64_t rng_ = 0;
};

}  // namespace engine
