/*
 * Moves the live tweens forward once a frame and writes their values to transforms, colours or
 * setters. beginFrame() feeds both clocks to advance(), which takes each state through step(): use
 * up the delay, capture the start, turn the time into a cycle and a progress, ease it and apply
 * it. Callbacks run in the middle of this and may create or cancel tweens, so new states wait in a
 * second list and ended ones are merely flagged until the pass is over.
 */
#include "engine/tween/tween_runner.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/tween/tween_state.h"

namespace engine {
namespace {

TweenRunner* gCurrentRunner = nullptr;

ColorTarget* colorTargetOf(const TweenState& s) { return dynamic_cast<ColorTarget*>(s.colorComponent.get()); }

// The owner is dereferenced without a test, so it must be alive: advance() checks it through
// ownerAlive(), Tween::cancel() by itself.
void captureStart(TweenState& s) {
    if (s.hasFrom) return;
    GameObject* o = s.owner.get();
    switch (s.kind) {
    case TweenState::Kind::Position: s.from = o->transform().position(); break;
    case TweenState::Kind::LocalPosition: s.from = o->transform().localPosition(); break;
    case TweenState::Kind::Rotation: s.from = {o->transform().localRotation(), 0, 0}; break;
    case TweenState::Kind::Scale: s.from = o->transform().localScale(); break;
    case TweenState::Kind::Color:
        if (auto* c = colorTargetOf(s)) s.colorFrom = c->animatedColor();
        break;
    case TweenState::Kind::Alpha:
        if (auto* c = colorTargetOf(s)) s.from = {c->animatedColor().a, 0, 0};
        break;
    default: break;
    }
}

void apply(TweenState& s, float e) {
    GameObject* o = s.owner.get();
    // The eased progress may leave 0..1: from 10 to 20, 0.5 gives 15 and 1.1 gives 21.
    const Vec3 v = s.from + (s.to - s.from) * e;
    switch (s.kind) {
    case TweenState::Kind::Position: o->transform().setPosition(v); break;
    case TweenState::Kind::LocalPosition: o->transform().setLocalPosition(v); break;
    case TweenState::Kind::Rotation: o->transform().setLocalRotation(v.x); break;
    case TweenState::Kind::Scale: o->transform().setLocalScale(v); break;
    case TweenState::Kind::Color:
        if (auto* c = colorTargetOf(s)) c->setAnimatedColor(Color::lerp(s.colorFrom, s.colorTo, e));
        break;
    case TweenState::Kind::Alpha:
        // Starts from the colour as it is now, so changes made to the other channels during a fade
        // are kept.
        if (auto* c = colorTargetOf(s)) c->setAnimatedColor(c->animatedColor().withAlpha(v.x));
        break;
    case TweenState::Kind::Float:
        if (s.floatSetter) s.floatSetter(v.x);
        break;
    case TweenState::Kind::Vector:
        if (s.vectorSetter) s.vectorSetter(v);
        break;
    case TweenState::Kind::ColorValue:
        if (s.colorSetter) s.colorSetter(Color::lerp(s.colorFrom, s.colorTo, e));
        break;
    }
    if (s.onUpdate) s.onUpdate(e);
}

bool ownerAlive(const TweenState& s) {
    if (!s.owner) return false;
    // The component can be gone while its object lives on, so colour tweens need both.
    if (s.kind == TweenState::Kind::Color || s.kind == TweenState::Kind::Alpha) return colorTargetOf(s) != nullptr;
    return true;
}

}  // namespace

TweenRunner::TweenRunner() { gCurrentRunner = this; }

TweenRunner::~TweenRunner() {
    // A newer runner may have taken over the pointer, which must then stay.
    if (gCurrentRunner == this) gCurrentRunner = nullptr;
}

TweenRunner* TweenRunner::current() { return gCurrentRunner; }

void TweenRunner::add(std::shared_ptr<TweenState> s) {
    // In tweens_ the running loop would reach the new tween in this same pass; from added_ it gets
    // its first step in the next one.
    if (advancing_) added_.push_back(std::move(s));
    else tweens_.push_back(std::move(s));
}

void TweenRunner::beginFrame() { advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

// Returns true on the step that ends the tween. The caller must then call finish().
bool TweenRunner::step(TweenState& s, float dt) {
    if (s.delay > 0) {
        // With 0.010 s of delay left and a 0.016 s frame, the delay drops to -0.006 and the tween
        // gets 0.006 s.
        s.delay -= dt;
        if (s.delay > 0) return false;
        dt = -s.delay;  // what is left of this frame after the delay
        s.delay = 0;
    }
    if (!s.started) {
        s.started = true;
        captureStart(s);
    }
    s.time += dt;
    const bool forever = s.loops < 0;
    const int loops = forever ? 0 : std::max(1, s.loops);
    // Keeps the divisions below from dividing by zero. Even an endless tween ends here, and Yoyo
    // with an even count ends back at its start.
    if (s.duration <= 0) {
        apply(s, easeValue(s.ease, (s.loopType == LoopType::Yoyo && loops % 2 == 0) ? 0.0f : 1.0f));
        return true;
    }
    // The tolerance keeps summed frame times (0.02 x 10 < 0.2 in floats) from costing a frame.
    bool finished = !forever && s.time >= s.duration * static_cast<float>(loops) - 1e-5f;
    int cycle;
    float p;
    if (finished) {
        // Dividing at the exact end would start a cycle too many: 0.5 s of two 0.25 s loops gives
        // cycle 2 at progress 0, where cycle 1 at progress 1 is wanted.
        cycle = loops - 1;
        p = 1;
    } else {
        // For example, 0.6 s with a duration of 0.25 s is cycle 2 at progress 0.4.
        cycle = static_cast<int>(std::floor(s.time / s.duration));
        p = (s.time - static_cast<float>(cycle) * s.duration) / s.duration;
    }
    // Cycles count from 0, so the odd ones run backwards: 0.2 becomes 0.8. Flipping before the
    // easing makes the way back retrace the same curve.
    if (s.loopType == LoopType::Yoyo && cycle % 2 == 1) p = 1 - p;
    apply(s, easeValue(s.ease, p));
    return finished;
}

void TweenRunner::advance(float gameSeconds, float realSeconds) {
    advancing_ = true;
    // Index loop: completions may add tweens (they wait in added_) or cancel others.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        auto s = tweens_[i];  // keeps it alive through its own callbacks
        if (s->done) continue;
        if (!ownerAlive(*s)) {
            s->done = true;  // its object is gone: killed, no completion
            continue;
        }
        if (step(*s, s->realTime ? realSeconds : gameSeconds)) s->finish();
    }
    advancing_ = false;
    // Erasing inside the loop would shift the indices it still uses.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->done; });
    for (auto& s : added_) tweens_.push_back(std::move(s));
    added_.clear();
}

std::size_t TweenRunner::activeCount() const {
    std::size_t n = 0;
    for (auto& s : tweens_)
        if (!s->done && ownerAlive(*s)) ++n;
    for (auto& s : added_)
        if (!s->done && ownerAlive(*s)) ++n;
    return n;
}

void TweenRunner::clear() {
    for (auto& s : tweens_) s->done = true;
    for (auto& s : added_) s->done = true;
    // During a pass advance() is still indexing tweens_, so the entries are just flagged and its
    // own erase removes them.
    if (!advancing_) tweens_.clear();
    added_.clear();
}

int TweenRunner::kill(const GameObject& owner, bool complete) {
    int n = 0;
    auto killList = [&](std::vector<std::shared_ptr<TweenState>>& list) {
        // Completing a tween runs callbacks that may append to this list, which would invalidate
        // iterators; the index and the copied pointer stay valid.
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto s = list[i];
            if (s->done || s->owner.get() != &owner) continue;
            ++n;
            Tween(s).cancel(complete);
        }
    };
    killList(tweens_);
    killList(added_);
    return n;
}

int TweenRunner::count(const GameObject& owner) const {
    int n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& s : *list)
            if (!s->done && s->owner.get() == &owner) ++n;
    return n;
}

}  // namespace engine
