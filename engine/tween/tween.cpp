/*
 * Builds the shared state behind a tween and gives the caller a chainable handle on it. A creator
 * fills a TweenState with its target, end value and duration, and create() passes it to the
 * current TweenRunner, which steps it from then on. The handle keeps a weak reference, so setters
 * and queries lock it first and do nothing, or read as inactive or zero, once the state is gone.
 * Settings go into the same state the runner reads, so they show at its next step.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

// A negative duration becomes 0, which TweenRunner::step() ends on the first step after the delay.
std::shared_ptr<TweenState> makeState(TweenState::Kind kind, GameObject& owner, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->owner = Ref<GameObject>(owner);
    s->duration = std::max(0.0f, seconds);
    return s;
}

// Value tweens start from the value given rather than from what they drive.
std::shared_ptr<TweenState> makeValueState(TweenState::Kind kind, GameObject& owner, float seconds) {
    auto s = makeState(kind, owner, seconds);
    // With hasFrom set, captureStart() leaves the start value alone.
    s->hasFrom = true;
    return s;
}

// Transform tweens differ only in what they drive (rotation keeps its degrees in x).
std::shared_ptr<TweenState> makeVectorState(TweenState::Kind kind, GameObject& target, Vec3 to, float seconds) {
    auto s = makeState(kind, target, seconds);
    s->to = to;
    return s;
}

std::shared_ptr<TweenState> makeColorState(TweenState::Kind kind, ColorTarget& target, float seconds) {
    // The cast goes sideways from the colour interface to the component that implements it, and
    // gives null when the target is something else; create() reports that case. The component's
    // object becomes the owner, so the tween ends when either of the two is gone.
    auto* component = dynamic_cast<Component*>(&target);
    if (!component) return nullptr;
    auto s = makeState(kind, component->gameObject(), seconds);
    s->colorComponent = Ref<Component>(component);
    return s;
}

}  // namespace

Tween Tween::create(std::shared_ptr<TweenState> s) {
    TweenRunner* runner = TweenRunner::current();
    if (!s) {
        Log::write("Tween: the colour target is not a component; tween ignored");
        return {};
    }
    if (!runner) {
        Log::write("Tween: no TweenRunner in the engine; tween ignored");
        return {};
    }
    // The handle is made before the move below empties s. From then on the runner's list keeps the
    // state alive, as the handle alone does not.
    Tween handle(s);
    runner->add(std::move(s));
    return handle;
}

Tween Tween::move(GameObject& target, Vec3 to, float seconds) {
    return create(makeVectorState(TweenState::Kind::Position, target, to, seconds));
}

Tween Tween::moveLocal(GameObject& target, Vec3 to, float seconds) {
    return create(makeVectorState(TweenState::Kind::LocalPosition, target, to, seconds));
}

Tween Tween::rotate(GameObject& target, float toDegrees, float seconds) {
    return create(makeVectorState(TweenState::Kind::Rotation, target, {toDegrees, 0, 0}, seconds));
}

Tween Tween::scale(GameObject& target, Vec3 to, float seconds) {
    return create(makeVectorState(TweenState::Kind::Scale, target, to, seconds));
}

Tween Tween::color(ColorTarget& target, Color to, float seconds) {
    auto s = makeColorState(TweenState::Kind::Color, target, seconds);
    if (s) s->colorTo = to;
    return create(std::move(s));
}

Tween Tween::fade(ColorTarget& target, float toAlpha, float seconds) {
    auto s = makeColorState(TweenState::Kind::Alpha, target, seconds);
    if (s) s->to = {toAlpha, 0, 0};
    return create(std::move(s));
}

Tween Tween::value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> setter) {
    auto s = makeValueState(TweenState::Kind::Float, owner, seconds);
    // Scalars travel in x, the part apply() passes to the float setter.
    s->from = {from, 0, 0};
    s->to = {to, 0, 0};
    s->floatSetter = std::move(setter);
    return create(std::move(s));
}

Tween Tween::value(GameObject& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> setter) {
    auto s = makeValueState(TweenState::Kind::Vector, owner, seconds);
    s->from = from;
    s->to = to;
    s->vectorSetter = std::move(setter);
    return create(std::move(s));
}

Tween Tween::value(GameObject& owner, Color from, Color to, float seconds, std::function<void(Color)> setter) {
    auto s = makeValueState(TweenState::Kind::ColorValue, owner, seconds);
    s->colorFrom = from;
    s->colorTo = to;
    s->colorSetter = std::move(setter);
    return create(std::move(s));
}

int Tween::killAll(GameObject& owner, bool complete) {
    auto* runner = TweenRunner::current();
    return runner ? runner->kill(owner, complete) : 0;
}

int Tween::activeCount(const GameObject& owner) {
    auto* runner = TweenRunner::current();
    return runner ? runner->count(owner) : 0;
}

Tween& Tween::setEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // Ignored once the tween has started, because step() would use up a new delay before moving on
    // and so freeze a running tween.
    if (auto s = state_.lock(); s && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (auto s = state_.lock()) {
        // Negative counts are stored as -1, which means endless; 0 becomes 1, so setLoops(0) plays
        // once.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::setRealTime(bool realTime) {
    if (auto s = state_.lock()) s->realTime = realTime;
    return *this;
}

Tween& Tween::from(Vec3 start) {
    if (auto s = state_.lock()) {
        s->from = start;
        s->hasFrom = true;
    }
    return *this;
}

Tween& Tween::from(float start) { return from(Vec3{start, 0, 0}); }

Tween& Tween::from(Color start) {
    if (auto s = state_.lock()) {
        s->colorFrom = start;
        // An alpha tween interpolates from.x and not colorFrom, so a fade takes just the alpha of
        // the given colour.
        if (s->kind == TweenState::Kind::Alpha) s->from = {start.a, 0, 0};
        s->hasFrom = true;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> action) {
    if (auto s = state_.lock()) s->onComplete = std::move(action);
    return *this;
}

Tween& Tween::onUpdate(std::function<void(float)> action) {
    if (auto s = state_.lock()) s->onUpdate = std::move(action);
    return *this;
}

void Tween::cancel(bool complete) {
    auto s = state_.lock();
    if (!s || s->done) return;
    // The flag is enough for a plain cancel: the runner skips done states and erases them at the
    // end of advance().
    s->done = true;
    if (!complete || !s->owner) return;
    // Jump to the end of the last loop, then complete.
    s->delay = 0;
    s->done = false;
    // An endless tween completes after one cycle, a counted one after its last: 0.5 s with 3 loops
    // gives 1.5 s.
    const float total = s->loops < 0 ? s->duration : s->duration * static_cast<float>(std::max(1, s->loops));
    s->time = std::max(s->time, total);
    const int loopsBefore = s->loops;
    // An endless count would keep step() out of its finished branch. As a single loop it lands on
    // progress 1, also with Yoyo.
    if (s->loops < 0) s->loops = 1;
    // A step of 0 seconds still captures the start value of a tween that was waiting, then applies
    // the end value and calls onUpdate.
    TweenRunner::step(*s, 0);
    s->loops = loopsBefore;
    s->finish();
}

bool Tween::isActive() const {
    auto s = state_.lock();
    // The owner test covers the time between the object's destruction and the next advance(), when
    // done is not yet set.
    return s && !s->done && s->owner;
}

bool Tween::isPlaying() const {
    auto s = state_.lock();
    // The first step past the delay sets started, so a new tween without a delay is active but not
    // yet playing.
    return s && !s->done && s->owner && s->started;
}

float Tween::elapsed() const {
    auto s = state_.lock();
    return s ? s->time : 0;
}

}  // namespace engine
