#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class UiButton;
}  // namespace engine

namespace game {

class FollowCamera;

// The pre-launch overview: the camera glides out to frame the whole level and back to the rider.
class CameraEffectBeforeGame : public engine::Component {
    ENGINE_COMPONENT("CameraEffectBeforeGame")
public:
    static constexpr float kArrived = 0.5f;  // world units from the goal that count as there

    engine::Ref<engine::Camera> cameraMain;
    float sizeCamOut = 10, sizeCamIn = 6;
    engine::Vec3 posZoomOut{}, posZoomIn{};
    bool zoomOut = false, zoomIn = false;
    float speedZoom = 3;
    engine::Ref<FollowCamera> procam;
    engine::Ref<engine::UiButton> btnZoomOut, btnDone;
    bool fake = false;

    void setInfo(engine::Vec3 posZoomOut, float sizeCamOut);
    void StartZoomOut();
    void StartZoomIn();
    void EndZoomOut();
    void EndZoomIn();
    bool checkZoomComplete(engine::Vec3 target) const;
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void update() override;

private:
    void approach(engine::Vec3 goal, float size);
};

}  // namespace game
