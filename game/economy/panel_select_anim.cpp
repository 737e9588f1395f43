#include "game/economy/panel_select_anim.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"

namespace game {

void PanelSelectAnim::awake() {
    if (!anim)
        if (auto* a = getComponent<engine::Animator>()) anim = *a;
}

void PanelSelectAnim::onEnable() {
    if (auto* a = anim.get()) {
        a->setEnabled(true);
        a->setTrigger("show");
    }
}

void PanelSelectAnim::inspect(engine::Inspector& in) { in.field("anim", anim); }

}  // namespace game
