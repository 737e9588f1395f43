/*
 * Slides a choice panel in and out through its animator. Closing takes two steps: hidePanel starts
 * the animation and sets hide, then DisableAnim stops the animator and, because hide is set,
 * switches its object off.
 */
#include "game/stunt/select/choice_panel.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "game/stunt/select/unlock_entry.h"

namespace game {

void ChoicePanel::show() {
    if (auto* a = anim.get()) {
        a->setEnabled(true);
        a->gameObject().setActive(true);
        a->setTrigger("show");
    }
    if (panel) panel->setActive(true);
}

void ChoicePanel::hidePanel() {
    // The show ended by stopping the animation: it has to run again for the hide to play.
    if (auto* a = anim.get()) {
        a->setEnabled(true);
        a->setTrigger("hide");
    }
    hide = true;
}

void ChoicePanel::DisableAnim() {
    auto* a = anim.get();
    if (!a) return;
    a->setEnabled(false);
    // After a show the object stays on; after a hide it goes off and the mark is cleared for the
    // next opening.
    if (hide) {
        a->gameObject().setActive(false);
        hide = false;
    }
}

// False as soon as hiding starts, even while the panel is still sliding.
bool ChoicePanel::isShown() const { return panel && panel->activeInHierarchy() && !hide; }

int ChoicePanel::CheckStatus() const {
    int n = 0;
    for (const UnlockEntry* e : entries()) n += e->CheckStatus();
    return n;
}

void ChoicePanel::closeAfterChoice() {
    if (onChosen) onChosen();
    else hidePanel();
}

void ChoicePanel::inspectPanel(engine::Inspector& in) {
    in.field("hide", hide);
    in.readOnly("shown", isShown());
    in.readOnly("status", CheckStatus());
}

}  // namespace game
