#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class PlayerDirection;

// The Infinity Gauntlet's slow-time field: the other fighter's parts (and its weapon) inside it
// nearly stop, their steering slows to the same share, and everything is given back exactly as it
// was when a part leaves, when the field goes off and when the round ends. It slows only bodies
// of its own round: nothing global (time scale, step length) is touched.
class TimeStopField : public engine::Component {
    ENGINE_COMPONENT("TimeStopField")
public:
    bool PlayerOneOrTwo = false;           // the owner: false the first fighter
    engine::Ref<engine::GameObject> Victim;  // the other fighter's root
    float radius = 3.5f;
    float slow = 0.1f;       // share of time the held parts keep
    float holdDrag = 30;     // damping of a held part
    int held = 0;            // parts held now

    static void addToWeapons();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    struct Hold {
        engine::Ref<engine::Rigidbody2D> body;
        bool inside = false;
        float drag = 0, angularDrag = 0, gravityScale = 0;
    };
    void hold(Hold& h);
    void free(Hold& h);
    void freeAll();
    std::vector<Hold> holds_;
    engine::Ref<PlayerDirection> steering_;
    engine::Ref<engine::Rigidbody2D> steeredHand_;
    float steeringSpeed_ = 0;
    bool steeringHeld_ = false;
};

}  // namespace game
