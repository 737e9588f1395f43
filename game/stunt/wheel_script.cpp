#include "game/stunt/wheel_script.h"

#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_system.h"
#include "game/economy/sound_script.h"
#include "game/stunt/hazards/gear_effect_man.h"

namespace game {

void WheelScript::update() {
    if (breaked) return;
    const bool holding = isWheel ? bool(wheelJoint2D) : bool(fixedJoint2D);
    if (holding) return;
    breaked = true;
    if (SoundScript::Instance) SoundScript::Instance->playClipBreakVehicle();
    // Gears fly where the part tore off; a part of its own bits without the pool.
    if (GearEffectMan::Instance) GearEffectMan::Instance->play(transform().position());
    else if (auto* burst = getComponent<engine::ParticleSystem>()) burst->play();
    gameObject().setParent(nullptr, true);
}

void WheelScript::inspect(engine::Inspector& in) {
    in.field("isWheel", isWheel);
    in.field("breaked", breaked);
}

}  // namespace game
