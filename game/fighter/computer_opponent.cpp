/*
 * Picks what a computer-steered fighter does next by weighted random draws, and moves its stored
 * level up or down after a battle. Three hooks on PlayerDirection lead in here: setup fills the
 * fighter's weights from its level, each decision draws against them, and the target lookup names
 * the object to go for. Decisions leave their result in the fighter's own fields, such as Devx,
 * Devy and ability, which ComputerBrain::steer reads for duel fighters. Setup has to come before
 * the first decision, because the draw uses the weights it stores.
 */
#include "game/fighter/computer_opponent.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/core/game_manager.h"
#include "game/economy/saved_keys.h"
#include "game/fighter/computer_brain.h"
#include "game/fighter/player_direction.h"

namespace game {

// Chasing, shielding and jumping gain weight with the level while wandering and idling fade to 0
// at level 9. Level 1 gives 16, 24, 6, 2 and 32 for chase, wander, shield, jump and idle, 80 in
// total; level 9 gives 104, 0, 30, 18 and 0, 152 in total.
ComputerOpponent::Weights ComputerOpponent::weightsFor(int level) {
    Weights w;
    w.R_Cherche = 11 * level + 5;
    w.R_Random = 3 * (9 - level);
    w.R_Shield = 3 * level + 3;
    w.R_Jump = 2 * level;
    w.R_Rienfaire = 4 * (9 - level);
    w.R_Ability = level * level + 15;
    return w;
}

void ComputerOpponent::setUp(PlayerDirection& fighter) {
    if (fighter.IsHuman) {
        ComputerBrain* brain = fighter.getComponent<ComputerBrain>();
        if (!brain) brain = &fighter.gameObject().addComponent<ComputerBrain>();
        brain->configure(fighter.Level);
        // The brain is held through a Ref and tested on each call, so if it is gone the fighter
        // falls back to the plain line.
        fighter.aiSteer = [&fighter, ref = engine::Ref<ComputerBrain>(*brain)](engine::Vec2 line) {
            return ref ? ref->steer(fighter, line) : line;
        };
    }
    const Weights w = weightsFor(fighter.Level);
    fighter.R_Cherche = w.R_Cherche;
    fighter.R_Random = w.R_Random;
    fighter.R_Shield = w.R_Shield;
    fighter.R_Jump = w.R_Jump;
    fighter.R_Ability = w.R_Ability;
    fighter.R_Rienfaire = w.R_Rienfaire;
}

// R_Ability stays out of the sum: it is a threshold for a separate draw out of 100, not a share of
// this one.
int ComputerOpponent::totalWeight(const PlayerDirection& f) {
    return f.R_Cherche + f.R_Random + f.R_Shield + f.R_Jump + f.R_Rienfaire;
}

// Walks the running sum until it reaches a. Because the test is <=, a draw of 0 also goes to
// Chase, and a behaviour of weight 0 is never picked, since the one before it already took that
// sum.
ComputerOpponent::Behaviour ComputerOpponent::pick(const PlayerDirection& f, int a) {
    int sum = f.R_Cherche;
    if (a <= sum) return Behaviour::Chase;
    sum += f.R_Random;
    if (a <= sum) return Behaviour::Wander;
    sum += f.R_Shield;
    if (a <= sum) return Behaviour::Shield;
    sum += f.R_Jump;
    if (a <= sum) return Behaviour::Jump;
    sum += f.R_Rienfaire;
    if (a <= sum) return Behaviour::Idle;
    return Behaviour::Nothing;
}

void ComputerOpponent::decide(PlayerDirection& fighter) {
    if (fighter.IsHuman) decideDuel(fighter);
    else decideChaser(fighter);
}

ComputerOpponent::Behaviour ComputerOpponent::decideDuel(PlayerDirection& f) {
    // The weak levels never cast the shield on purpose, the weakest never drop a charge either.
    if (f.Level <= 3) {
        // Overwritten at every decision, before the total is taken, so the larger values from
        // setUp never reach the draw at these levels.
        f.R_Ability = 1;
        f.R_Shield = 1;
    } else if (f.Level <= 6) {
        f.R_Shield = 1;
    }

    const int a = engine::Random::range(0, totalWeight(f));
    f.PauseCherche = 1;
    // The brain multiplies its direction by this, so a 0 left from an earlier drop has to be
    // cleared here.
    f.ability = 1;

    bool dropCharge = false;
    const Behaviour picked = pick(f, a);
    switch (picked) {
        case Behaviour::Chase:
            f.Devx = 0;
            f.Devy = 0;
            dropCharge = true;
            break;
        case Behaviour::Wander:
            f.Devx = engine::Random::range(-1.0f, 1.0f);
            f.Devy = engine::Random::range(-1.0f, 1.0f);
            f.PauseCherche = 0;
            break;
        case Behaviour::Shield:
            f.Devy = -kChargeDeviation;
            dropCharge = engine::Random::range(0, 2) == 1;
            break;
        case Behaviour::Jump:
            f.Devy = kChargeDeviation;
            dropCharge = engine::Random::range(0, 2) == 1;
            break;
        case Behaviour::Idle:
            // Devx and Devy keep their last values, so a jump or shield deviation carries on
            // through an idle spell.
            f.PauseCherche = 0;
            break;
        case Behaviour::Nothing:
            break;
    }

    // A dropped charge zeroes the next step's steering: the weapon sees the stick let go and fires
    // its ability. A shield or jump deviation is kept, so only a chase can drop.
    // A jump of the brain's own is not spoilt by a drop (the draw is made all the same).
    const int b = engine::Random::range(0, 100);
    const ComputerBrain* brain = f.getComponent<ComputerBrain>();
    if (brain && brain->busy()) dropCharge = false;
    // The exact float comparison works because Devy was assigned this very constant, not computed.
    // At level 9 R_Ability is 96, so 97 of the 100 values of b let a chase drop.
    if (b <= f.R_Ability && dropCharge && std::fabs(f.Devy) != kChargeDeviation) f.ability = 0;
    return picked;
}

void ComputerOpponent::decideChaser(PlayerDirection& f) {
    f.PowerWeapon = engine::Random::rangeInclusive(0, 3);
    if (f.PowerWeapon != 2) {
        f.Devx = engine::Random::range(-0.7f, 0.7f);
        f.Devy = engine::Random::range(-0.7f, 0.7f);
    } else {
        // A pause, after which a two-player chaser may switch to the other player.
        f.Devx = 0;
        f.Devy = 0;
        f.direction = {};
        f.AiSuivrePlayer = engine::Random::rangeInclusive(0, 1);
    }
}

engine::GameObject* ComputerOpponent::target(const PlayerDirection& f) {
    const Skirmish::GameManager* gm = f.SkinChoose.get();
    const bool survivalPair = gm && gm->TwoPlayerSurvival;
    engine::Scene& s = f.scene();
    if (!survivalPair || f.AiSuivrePlayer == 0) {
        // The parent is tested for null first, otherwise two objects without a parent would pass
        // for parts of the same fighter.
        engine::GameObject* first = s.find("Corps");
        // A computer on the first fighter itself (computer against computer) fights the second.
        if (first && first->parent() && first->parent() == f.gameObject().parent()) return s.find("Corps d");
        return first;
    }
    if (f.AiSuivrePlayer == 1) return s.find("Corps d");
    return nullptr;
}

// Exactly 50 percent does not raise the level here, yet it does lower it in levelAfterLoss.
int ComputerOpponent::levelAfterWin(int level, float winRatePercent) {
    if (winRatePercent > 50 && level < kMaxLevel) return level + 1;
    return level;
}

int ComputerOpponent::levelAfterLoss(int level, float winRatePercent) {
    if (winRatePercent <= 50 && level > kMinLevel) return level - 1;
    return level;
}

int ComputerOpponent::storeBattleWon(float winRatePercent) {
    const int before = readInt(keys::aiLevel);
    const int after = levelAfterWin(before, winRatePercent);
    if (after != before) writeAndSave(keys::aiLevel, after);
    return after;
}

int ComputerOpponent::storeBattleLost(float winRatePercent) {
    const int before = readInt(keys::aiLevel);
    const int after = levelAfterLoss(before, winRatePercent);
    if (after != before) writeAndSave(keys::aiLevel, after);
    return after;
}

// Steps through the levels in a ring: 8 gives 9, and 9 gives kMinLevel.
int ComputerOpponent::nextMenuLevel(int level) {
    const int next = level + 1;
    return next == kMaxLevel + 1 ? kMinLevel : next;
}

void installComputerOpponent() {
    PlayerDirection::aiSetup = [](PlayerDirection& f) { ComputerOpponent::setUp(f); };
    PlayerDirection::aiDecision = [](PlayerDirection& f) { ComputerOpponent::decide(f); };
    PlayerDirection::aiTarget = [](PlayerDirection& f) { return ComputerOpponent::target(f); };
}

}  // namespace game
