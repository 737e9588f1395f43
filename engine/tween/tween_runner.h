#pragma once
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine {

class Component;
class GameObject;
struct TweenState;

// Advances every tween once per frame, at the start of the frame, by the frame's game time or
// real time. Add one to the engine (after the InputSystem); Tween's creators use the current one.
class TweenRunner : public EngineSystem {
public:
    TweenRunner();
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner* current();

    void beginFrame() override;
    // Advances by explicit deltas (tests and tools); beginFrame calls it with the frame's times.
    void advance(float gameSeconds, float realSeconds);

    std::size_t activeCount() const;
    void clear();  // drops every tween without completing it

private:
    void add(std::shared_ptr<TweenState> s);
    int kill(const GameObject& owner, bool complete);
    int count(const GameObject& owner) const;
    static bool step(TweenState& s, float dt);  // true when it finished
    std::vector<std::shared_ptr<TweenState>> tweens_;
    std::vector<std::shared_ptr<TweenState>> added_;  // created while advancing
    bool advancing_ = false;
    friend class Tween;
};

}  // namespace engine
