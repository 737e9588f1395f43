#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Frames a weighted set of targets. Each target pulls the camera by its influence per axis; a new
// target set is eased in over its transition time so a respawn does not jump the view.
class FollowCamera : public engine::Component {
    ENGINE_COMPONENT("FollowCamera")
public:
    struct Target {
        engine::Ref<engine::GameObject> object;
        float influenceH = 1, influenceV = 1;
        engine::Vec2 offset{};
    };
    static constexpr int kMaxTargets = 4;

    engine::Vec2 offset{2.5f, 1.0f};   // the view leads the targets by this much
    float followSmoothness = 0.12f;    // seconds to close most of the distance
    float transition = 0;              // seconds of the running ease-in
    float transitionLeft = 0;

    void AddCameraTarget(engine::GameObject& target, float influenceH, float influenceV, float duration,
                         engine::Vec2 targetOffset = {});
    void RemoveAllCameraTargets();
    int targetCount() const;
    // The weighted centre of the live targets, or false when there is none.
    bool targetCenter(engine::Vec2& out) const;
    void inspect(engine::Inspector& in) override;

protected:
    void lateUpdate() override;

private:
    std::array<Target, kMaxTargets> targets_{};
    engine::Vec2 transitionFrom_{};
};

}  // namespace game
