/*
 * Glides the main camera between its current view and a wide view of the level. Two flags form the
 * state: zoomOut and zoomIn say which glide update() runs, and with both false it leaves the
 * camera alone. StartZoomOut saves the current view and disables the follow camera, which would
 * otherwise pull against the glide, and EndZoomIn enables it again. The done button appears only
 * when the outward glide has ended, so a click on it starts the return from the wide view.
 */
#include "game/stunt/camera_effect_before_game.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "game/economy/bad_logic.h"
#include "game/stunt/follow_camera.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/player_control_manager.h"

namespace game {

void CameraEffectBeforeGame::awake() {
    zoomOut = zoomIn = false;
    // The click handlers hold a Ref and test it, so a click that comes after this component is
    // gone does nothing.
    const engine::Ref<CameraEffectBeforeGame> self(*this);
    if (btnZoomOut) btnZoomOut->addOnClick([self] {
            if (self) self->StartZoomOut();
        });
    if (btnDone) {
        btnDone->addOnClick([self] {
            if (self) self->StartZoomIn();
        });
        btnDone->gameObject().setActive(false);
    }
    fake = BadLogic::fake;
}

void CameraEffectBeforeGame::setInfo(engine::Vec3 pos, float size) {
    posZoomOut = pos;
    sizeCamOut = size;
}

void CameraEffectBeforeGame::StartZoomOut() {
    if (zoomOut || zoomIn || BadLogic::playing) return;
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(false);
    if (PlayerControlManager::Instance) PlayerControlManager::Instance->ModeReivew(false);
    if (btnZoomOut) btnZoomOut->gameObject().setActive(false);
    // The engine's camera is always orthographic: the overview is the same projection, wider.
    if (cameraMain) {
        // Saved on each start, so the return leads to where the camera stood at the click.
        sizeCamIn = cameraMain->orthographicSize;
        posZoomIn = cameraMain->transform().position();
        // Arrival is measured in three dimensions, so the goal takes the camera's own depth and
        // the glide stays in its plane.
        posZoomOut.z = posZoomIn.z;
    }
    if (procam) procam->setEnabled(false);
    zoomOut = true;
}

void CameraEffectBeforeGame::StartZoomIn() {
    if (btnDone) btnDone->gameObject().setActive(false);
    zoomOut = false;
    zoomIn = true;
}

void CameraEffectBeforeGame::EndZoomOut() {
    zoomOut = false;
    if (btnDone) btnDone->gameObject().setActive(true);
}

void CameraEffectBeforeGame::EndZoomIn() {
    zoomIn = false;
    if (btnDone) btnDone->gameObject().setActive(false);
    // Back on the rider the zoom stays on offer for another look.
    if (btnZoomOut) btnZoomOut->gameObject().setActive(true);
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(true);
    if (PlayerControlManager::Instance) PlayerControlManager::Instance->ModeReivew(true);
    if (procam) procam->setEnabled(true);
}

bool CameraEffectBeforeGame::checkZoomComplete(engine::Vec3 target) const {
    // With no camera the glide counts as finished, so the end handlers still run and bring the
    // buttons back.
    if (!cameraMain) return true;
    return (cameraMain->transform().position() - target).length() < kArrived;
}

void CameraEffectBeforeGame::approach(engine::Vec3 goal, float size) {
    if (!cameraMain) return;
    // A share of the remaining way, so the glide slows as it nears the goal: speedZoom 3 and a
    // 0.02 s frame give 0.06. The clamp keeps a long frame from overshooting.
    const float k = std::clamp(engine::Time::deltaTime() * speedZoom, 0.0f, 1.0f);
    const engine::Vec3 at = cameraMain->transform().position();
    cameraMain->transform().setPosition(at + (goal - at) * k);
    cameraMain->orthographicSize += (size - cameraMain->orthographicSize) * k;
}

void CameraEffectBeforeGame::update() {
    if (zoomOut) {
        approach(posZoomOut, sizeCamOut);
        if (checkZoomComplete(posZoomOut)) EndZoomOut();
    } else if (zoomIn) {
        approach(posZoomIn, sizeCamIn);
        if (checkZoomComplete(posZoomIn)) {
            // Arrival tests the position only, so the size may still be a little off and is set
            // exactly here.
            if (cameraMain) cameraMain->orthographicSize = sizeCamIn;
            EndZoomIn();
        }
    }
}

void CameraEffectBeforeGame::inspect(engine::Inspector& in) {
    in.field("sizeCamOut", sizeCamOut);
    in.field("sizeCamIn", sizeCamIn);
    in.field("posZoomOut", posZoomOut);
    in.field("posZoomIn", posZoomIn);
    in.field("zoomOut", zoomOut);
    in.field("zoomIn", zoomIn);
    in.field("speedZoom", speedZoom);
    in.field("fake", fake);
}

}  // namespace game
