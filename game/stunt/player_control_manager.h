#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/stunt/pose_type.h"
#include "game/stunt/skins.h"

namespace engine {
class UiImage;
}

namespace game {

class DirectionAddForce;
class FollowCamera;
class PlayerMovement;
class VehiclesManager;
class VehiclesMovement;

// The stunt scene's launch controller: the power bar, the start pose, spawning and resetting the
// rider or its vehicle, the play / reset / eject buttons and the follow camera's target.
class PlayerControlManager : public engine::Component {
    ENGINE_COMPONENT("PlayerControlManager")
public:
    static inline PlayerControlManager* Instance = nullptr;

    engine::Ref<engine::UiImage> progressBar;
    float durationClick = 0.9f;
    bool pressing = true;
    float timer = 0;
    bool isUp = false, isDown = false;
    float value = 0;
    engine::Ref<PlayerMovement> playerMovement;
    engine::Ref<VehiclesMovement> vehiclesMovement;
    engine::Ref<engine::GameObject> btnPlay, btnReset, btnView;
    engine::Prefab curPlayerPref;
    engine::Ref<DirectionAddForce> curDirection;
    engine::Ref<FollowCamera> procamera;
    int currentIndexPose = 0;
    int maxIndexPose = 0;
    std::vector<PoseType> POSE;
    bool isVehicles = false;
    engine::Ref<VehiclesManager> vehiclesManager;
    int countads = 0;
    bool fake = false;
    PoseType posFake;
    std::vector<Skins> skins;

    void OnStartPress();
    void OnFinishPress();
    void click_Reset(bool showads);
    void PrevPose();
    void NextPose();
    void __OnClickEject();
    void ModeReivew(bool status);
    void addTargetToCamera(engine::GameObject& target);
    void _OnEndGame();
    void OutVehicle();
    void StatusCam(bool on);
    void createNewPlayer(const PoseType& pose, float duration);
    void createWithVehicles(float duration);
    void _choosePose();
    void offDirection();

    // One bar update of `dt` seconds (what every frame does while pressing).
    void sweepBar(float dt);
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void showBar(bool on);
    void spawn(float duration);
    void destroyLive();
    bool launchReady() const;
};

}  // namespace game
