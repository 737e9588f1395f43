#pragma once
#include "engine/core/component.h"

namespace game {

// Slows the game down while bones keep breaking: every request extends the slow spell until a
// quiet period of real time passes without one. Drives the time scale and the physics step every
// frame unless a menu has paused the game.
class SlowMotionManager : public engine::Component {
    ENGINE_COMPONENT("SlowMotionManager")
public:
    static inline SlowMotionManager* Instance = nullptr;

    int countSlowOnHit = 0;
    int countSlowOnHitLate = 0;
    bool slowOnHit = false;
    float realtimeCDOnHit = 0.6f;  // real seconds without a request that end slow motion
    float timeSacleOnHit = 0.2f;   // game speed while slow
    float timeScale = 1;           // normal game speed

    void _SlowOnHit();
    // Sets the game speed and step length the slow-motion rules give now (what every unpaused
    // frame does; a resume applies it at once).
    void applySpeed() const;
    void inspect(engine::Inspector& in) override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    double checkAt_ = 0;  // real time of the next quiet-period check
};

}  // namespace game
