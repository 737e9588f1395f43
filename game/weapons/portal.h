#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

namespace Skirmish {
class GameManager;
}

// One of a pair of portals. A fighter stepping in comes out of the other portal: it turns
// intangible, every body of it is moved across, and 8 steps later it is solid again; neither portal
// takes it back for 50 steps. A `teleportable` object is carried across whole, and only the exit
// refuses it for 15 steps. A portal whose partner is not open shows closed and lets all pass.
class Portal : public engine::Component {
    ENGINE_COMPONENT("Portal")
public:
    engine::Ref<engine::GameObject> AutrePortal;
    engine::Ref<engine::GameObject> ParentStick;
    engine::Vec3 DistanceToTeleport{};
    int TimeRecup = 0;
    int time = 0;
    int timeToDesactive = 600;
    int TimeUndoRotation = 0;
    int ContraitePortail = 0;
    engine::Ref<engine::GameObject> PortalFermer;
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbility1 = "whoosh";
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;  // kept for the scene's data

    static constexpr int kFighterBlock = 50;
    static constexpr int kObjectBlock = 15;
    static constexpr int kSolidAgain = 10;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

private:
    void findScene();
    bool roundOver() const;
    void makeSolid();
    Portal* partner() const;
};

}  // namespace game
