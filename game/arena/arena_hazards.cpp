/*
 * Gathers the arena's hazards and moving scenery into one call that fills the arena builder's
 * registry. A type's addToArenas hands over the name used in arena data, a parameter reader and a
 * build function, as banana does with "banana", so the reader and build function can stay private
 * to the type's file.
 */
#include "game/arena/arena_hazards.h"

#include "game/arena/banana.h"
#include "game/arena/bg_automove.h"
#include "game/arena/block_des.h"
#include "game/arena/blockrepul.h"
#include "game/arena/bomb_effector.h"
#include "game/arena/chutebloc.h"
#include "game/arena/copie_sprite.h"
#include "game/arena/createrrain.h"
#include "game/arena/electricity.h"
#include "game/arena/meteor_script.h"
#include "game/arena/meteore_apparition.h"
#include "game/arena/movible_object.h"
#include "game/arena/parralax.h"
#include "game/arena/propulseur_position.h"
#include "game/arena/time_bomb.h"
#include "game/arena/tnt_script.h"
#include "game/arena/trap.h"
#include "game/arena/wave_modulation.h"
#include "game/survival/launch_pad.h"
#include "game/survival/survivor_map_generation.h"

namespace game {

// A new hazard type needs its include above and its call here: without the call, nothing in this
// function makes its name known to the builder.
void installArenaHazards() {
    Trap::addToArenas();
    TimeBomb::addToArenas();
    chutebloc::addToArenas();
    BlockDes::addToArenas();
    banana::addToArenas();
    electricity::addToArenas();
    MovibleObject::addToArenas();
    blockrepul::addToArenas();
    PropulseurPosition::addToArenas();
    BombEffector::addToArenas();
    TNTScript::addToArenas();
    Createrrain::addToArenas();
    MeteoreApparition::addToArenas();
    MeteorScript::addToArenas();
    Parralax::addToArenas();
    waveModulation::addToArenas();
    bgAutomove::addToArenas();
    CopieSprite::addToArenas();
    LaunchPad::addToArenas();
    SurvivorMapGeneration::addToArenas();
}

}  // namespace game
