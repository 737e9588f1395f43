/*
 * Fires the "show" trigger from onEnable, so showing the object is enough; awake hands the
 * controller reference to adoptAnimator.
 */
#include "game/economy/panel_select_anim.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/economy/animator_trigger.h"

namespace game {

void PanelSelectAnim::awake() { adoptAnimator(*this, anim); }

void PanelSelectAnim::onEnable() { fireTrigger(anim, "show", false); }

void PanelSelectAnim::inspect(engine::Inspector& in) { in.field("anim", anim); }

}  // namespace game
