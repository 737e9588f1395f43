/*
 * Fills, places and tints the mission box of the stunt play screen. Both show methods first move
 * the box to their own corner and then bring it up, through the animator when one is set and by
 * plain activation otherwise. Hiding picks its route the same way. Text and colour are set by
 * separate calls, so changing the mission text leaves the last tick colour in place.
 */
#include "game/stunt/mission_manager.h"

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/panel_animator.h"

namespace game {

namespace {
// Anchor and pivot share one corner, so the position is the gap between that corner of the box and
// the same corner of its parent.
void place(engine::GameObject& box, const MissionManager::Place& p) {
    if (auto* r = box.getComponent<engine::UiRect>()) {
        r->setAnchor(p.corner);
        r->setPivot(p.corner);
        r->setAnchoredPosition(p.position);
    }
}
}  // namespace

void MissionManager::ShowMission() {
    place(gameObject(), playPlace);
    if (animator) popUp(*animator);
    else gameObject().setActive(true);
}

void MissionManager::HideMission() {
    // A box that is already inactive is left alone, so the animator isn't asked to hide it again.
    if (!gameObject().activeSelf()) return;
    if (animator) animator->hide();
    else gameObject().setActive(false);
}

void MissionManager::showMissionOnEndGame() {
    place(gameObject(), endPlace);
    if (animator) popUp(*animator);
    else gameObject().setActive(true);
}

void MissionManager::setInfoMission(const std::string& coin, const std::string& info, const std::string& status) {
    if (txtCoinCompleted) txtCoinCompleted->text = coin;
    if (txtInfoMission) txtInfoMission->text = info;
    if (txtStatic) txtStatic->text = status;
}

void MissionManager::TickCompleted() {
    if (txtInfoMission) txtInfoMission->color = colorCompleted;
    if (txtStatic) txtStatic->color = colorCompleted;
}

void MissionManager::TickNormal() {
    if (txtInfoMission) txtInfoMission->color = engine::Color::white();
    if (txtStatic) txtStatic->color = engine::Color::white();
}

void MissionManager::inspect(engine::Inspector& in) {
    in.field("colorCompleted", colorCompleted);
    in.readOnly("coin", txtCoinCompleted ? txtCoinCompleted->text : std::string());
    in.readOnly("info", txtInfoMission ? txtInfoMission->text : std::string());
    in.readOnly("status", txtStatic ? txtStatic->text : std::string());
}

}  // namespace game
