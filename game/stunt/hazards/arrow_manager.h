#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace game {

// An arrow volley: while a run is live, one arrow every 0.25 s from the manager's x at a random
// height, up to 100 a run; the run's reset clears them.
class ArrowManager : public engine::Component {
    ENGINE_COMPONENT("ArrowManager")
public:
    static constexpr int kSlots = 100;
    static inline ArrowManager* Instance = nullptr;

    engine::Prefab go_Arrow;
    float timer = 0;
    engine::Vec3 posStart{};
    int count = 0;
    std::array<engine::Ref<engine::GameObject>, kSlots> arrows{};
    float interval = 0.25f;
    int lowY = -50, highY = 19;  // the heights arrows start at, both included

    void RessetArrow();
    engine::GameObject* shoot();
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
};

}  // namespace game
