/*
 * Steers a fighter by its hand: each fixed step turns the stick, or a target for the computer,
 * into a direction and moves the hand's body along it. The same direction, held up or down near
 * the ground, charges a jump impulse or a protective bubble. Computer behaviour plugs in through
 * static hooks, each skipped while empty. The stages of fixedUpdate() depend on their order, since
 * each reads the direction and counters the earlier ones left. Ground contacts reach it through
 * ColTime and airSteps, which the feet write.
 */
#include "game/fighter/player_direction.h"

#include "game/fighter/hit_sounds.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/fighter/bouclier_ability.h"
#include "game/fighter/computer_opponent.h"
#include "game/fighter/destroy_in_time.h"
#include "game/fighter/joystick_left.h"
#include "game/fighter/joystick_right.h"

namespace game {

std::function<void(PlayerDirection&)> PlayerDirection::aiSetup;
std::function<void(PlayerDirection&)> PlayerDirection::aiDecision;
// While this is empty, defaultTarget() picks whom to chase.
std::function<engine::GameObject*(PlayerDirection&)> PlayerDirection::aiTarget;

void PlayerDirection::start() {
    PauseCherche = 1;
    ability = 1;
    ShieldIntensity = 40;
    if (!source) source = effectsSource(scene());
    // Looked up afresh even if it was set before; without a GameManager object it stays empty, so
    // later uses test it.
    SkinChoose = nullptr;
    if (engine::GameObject* gm = scene().find("GameManager")) SkinChoose = gm->getComponent<Skirmish::GameManager>();
    if (!rb) rb = getComponent<engine::Rigidbody2D>();
    // A fighter built without its sticks listens to the scene's.
    if (!leftJoystick) leftJoystick = scene().findObjectOfType<LeftJoystick>(true);
    if (!rightJoystick) rightJoystick = scene().findObjectOfType<RightJoystick>(true);

    // With one player, the fighter with PlayerOneOrTwo set goes to the computer. With two players
    // or no manager, neither does unless AiMaster forces it.
    AI = SkinChoose && SkinChoose->OnePlayer ? PlayerOneOrTwo : false;
    if (AiMaster) AI = true;
    if (AI) {
        if (SkinChoose) Level = SkinChoose->AiLevel;
        // Called after Level is copied, so the hook can rely on it.
        if (aiSetup) aiSetup(*this);
        // Decisions run on this repeating timer, apart from the fixed steps that act on them.
        invokeRepeating([this] { lul(); }, 0.5f, 0.5f);
    }
}

void PlayerDirection::lul() {
    if (aiDecision) aiDecision(*this);
}

engine::Vec2 PlayerDirection::stickInput() const {
    const Skirmish::GameManager* gm = SkinChoose.get();
    // A lone player who isn't left-handed uses the right stick even for the first fighter:
    // PlayerOneOrTwo false, OnePlayer true and LeftUser false still give right.
    const bool right = PlayerOneOrTwo || (gm && gm->OnePlayer && !gm->LeftUser);
    if (right) return rightJoystick ? rightJoystick->inputVector.xy() : engine::Vec2{};
    return leftJoystick ? leftJoystick->inputVector.xy() : engine::Vec2{};
}

engine::GameObject* PlayerDirection::defaultTarget() const {
    // Only in two-player survival does AiSuivrePlayer matter: 0 and 1 name the two objects to
    // chase, and other values give null, which makes fixedUpdate() keep its last direction.
    const bool survivalPair = SkinChoose && SkinChoose->TwoPlayerSurvival;
    if (!survivalPair || AiSuivrePlayer == 0) return scene().find("Corps");
    if (AiSuivrePlayer == 1) return scene().find("Corps d");
    return nullptr;
}

void PlayerDirection::fixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // 1. Countdowns and the arm stun's decay.
    PowerWeapon -= 1;
    // Both counters run on below zero; the steering below only asks whether they are negative.
    Charge -= 1;
    // A stun of 10 falls to 7.14, 5.10, 3.64, 2.60, 1.86, 1.33 and 0.95, so the hand moves again
    // on the seventh step.
    stunBras = stunBras / 1.4f;

    // 2. Where to steer.
    if (!AI) {
        direction = stickInput();
    } else if (PowerWeapon >= 0) {
        direction = {};
    } else if (Charge < 0) {
        // A new aim is taken only once Charge is negative. Until then, or without a target, the
        // previous step's final direction goes through the stages below again.
        engine::GameObject* target = aiTarget ? aiTarget(*this) : defaultTarget();
        if (target) {
            const engine::Vec3 d = target->transform().position() - transform().position();
            const float len = d.length();
            // A target at practically the same spot gives no direction, which avoids dividing by
            // zero.
            direction = len > 1e-5f ? engine::Vec2{d.x / len, d.y / len} : engine::Vec2{};
        }
    }

    // 3. Deviation, unit length, the one-step ability switch.
    direction += engine::Vec2{Devx, Devy};
    // Drops the length of the push: without deviation, (0.15, 0) and (0.25, 0) both steer as (1,
    // 0). As the deviation is added first, it turns a weak push further than a strong one.
    direction = direction.normalized();
    direction *= ability;
    // The duel computer looks where that line leads; a zero steering (a dropped charge) stays.
    if (AI && IsHuman && aiSteer && direction != engine::Vec2{}) direction = aiSteer(direction);

    // 4. Upward steering only while the ground was touched recently.
    if (direction.y > 0) direction.y *= DirectionHaut;

    // 5. Charged abilities.
    if (IsHuman) abilities();

    // 6. Ground memory.
    if (ColTime > 0) {
        // DirectionHaut was already applied above, so a change here takes effect one step later. A
        // ColTime of 100 allows upward steering for 100 steps.
        ColTime -= 1;
        DirectionHaut = 1;
    } else {
        DirectionHaut = 0;
    }

    // 7. Move the hand, unless a clash has stunned the arm. In the air the hand climbs no more
    // and drops with the torso, so that a fighter falls like a body instead of hanging from its
    // raised hand; steering sideways and down still counts.
    if (stunBras <= 1) {
        // For the airborne case below: a hand rising at 3 over a torso falling at -4 ends at 0 +
        // -4 = -4, while a rising torso adds nothing.
        engine::Vec2 move = direction * speed * PauseCherche;
        if (airSteps > kAirGraceSteps && RelativeCorpsPoint)
            move.y = std::min(move.y, 0.0f) + std::min(RelativeCorpsPoint->velocity().y, 0.0f);
        if (engine::Rigidbody2D* hand = rb.get()) hand->movePosition(hand->position() + move * dt);
        // Reset only where the hand moves, so a value set during a stun waits until the arm
        // recovers.
        ability = 1;
    }
    // The feet zero this on ground contact, so it counts the steps since the fighter last stood.
    if (airSteps < 1000000) airSteps += 1;
}

void PlayerDirection::hideBar() {
    if (engine::SpriteRenderer* bar = AbilityBarre.get()) {
        bar->color = engine::Color::clear();
        bar->transform().setLocalScale({0, 0, 0});
    }
}

// AbilityControl counts charging steps in a row, and the direction on the step that completes the
// count picks the ability. Swinging straight from up to down keeps the count; a step between the
// thresholds, such as y = 0.5, clears it. Once ColTime is set to 100, charging stays possible for
// 70 steps without another contact.
void PlayerDirection::abilities() {
    const float y = direction.y;

    // Charging while on the ground (or lately off it).
    if (ColTime > 30) {
        int divisor = 0;
        if (y > 0.7f) divisor = 41;
        else if (y < -0.8f) divisor = 61;
        if (divisor != 0) {
            if (engine::SpriteRenderer* bar = AbilityBarre.get()) {
                // The divisor only shapes the bar, as both abilities fire at kAbilitySteps. On the
                // 20th step the bar is at 20 / 41 = 0.49 going up and 20 / 61 = 0.33 going down.
                lol = static_cast<float>(AbilityControl + 1) / static_cast<float>(divisor);
                bar->color = {lol, lol, lol, lol};
                bar->transform().setLocalScale({lol * 3, 0.27f, 1});
            }
            AbilityControl += 1;
        } else {
            hideBar();
            AbilityControl = 0;
        }
    } else {
        AbilityControl = 0;
        hideBar();
    }

    // The bubble recharges while it is off.
    engine::GameObject* bubble = Shield.get();
    DestroyInTime* life = bubble ? bubble->getComponent(bubbleLife_) : nullptr;
    BouclierAbility* growth = bubble ? bubble->getComponent(bubbleGrowth_) : nullptr;
    if (bubble && !bubble->activeSelf()) {
        // Only the step that reaches 100 matters; the cap keeps a months-long idle from overflowing.
        if (ShieldIntensity < 1000000) ShieldIntensity += 1;
        // An exact match refills life and size once per recharge. From the 40 set in start(), that
        // takes 60 steps with the bubble off.
        if (ShieldIntensity == 100) {
            if (life) life->timeToDesactive = 140;
            if (growth) growth->sizeMax = 6;
        }
    }

    // Fire.
    if (AbilityControl == kAbilitySteps) {
        AbilityControl = 0;
        hideBar();
        if (direction.y > 0.7f) {
            if (RelativeCorpsPoint) RelativeCorpsPoint->addForce(direction * kJumpImpulse, engine::ForceMode2D::Impulse);
            play(PowerJump, 1);
        } else if (direction.y < -0.8f && bubble) {
            if (RelativeCorpsPoint) bubble->transform().setPosition(RelativeCorpsPoint->position());
            // A cast before the bubble has fully recharged gives a shorter, smaller one.
            if (life) life->timeToDesactive = static_cast<int>(static_cast<float>(life->timeToDesactive) / 1.4f);
            float sizeMax = 6;
            // Each cast shrinks the size before use, a full one included: 6 becomes 4.29, and a
            // further cut gives 3.06.
            if (growth) sizeMax = growth->sizeMax = growth->sizeMax / 1.4f;
            // Switched off first so that switching on is a real change even if the bubble is still
            // open.
            bubble->setActive(false);
            bubble->setActive(true);
            ShieldIntensity = 0;
            // Read again below in this same step, so the torso is held from the moment of the
            // cast.
            timeShield = 10;
            // Sizes of 1.2 or less open silently: from 6, four cuts leave 1.56, which still
            // sounds, and a fifth leaves 1.12.
            if (sizeMax / 6 > 0.2f) play(PowerBlock, 1);
        }
    }

    // The torso holds still while the bubble opens.
    if (timeShield > 0) {
        timeShield -= 1;
        if (timeShield != 1 && RelativeCorpsPoint) RelativeCorpsPoint->setVelocity({0, 0});
    }
}

void PlayerDirection::play(const std::string& clip, float volume) {
    playClip(source.get(), clip, volume);
}

void PlayerDirection::inspect(engine::Inspector& in) {
    in.field("SkinChoose", SkinChoose);
    in.field("direction", direction);
    in.field("speed", speed);
    in.field("rb", rb);
    in.field("leftJoystick", leftJoystick);
    in.field("rightJoystick", rightJoystick);
    in.field("PlayerOneOrTwo", PlayerOneOrTwo);
    in.field("AI", AI);
    in.field("Devx", Devx);
    in.field("Devy", Devy);
    in.field("PowerWeapon", PowerWeapon);
    in.field("Charge", Charge);
    in.field("stunBras", stunBras);
    in.field("RelativeCorpsPoint", RelativeCorpsPoint);
    in.boundedField("Level", Level, 0, ComputerOpponent::kMaxLevel);
    in.field("DirectionHaut", DirectionHaut);
    in.field("ColTime", ColTime);
    in.field("AiMaster", AiMaster);
    in.field("AiSuivrePlayer", AiSuivrePlayer);
    in.field("AbilityControl", AbilityControl);
    in.field("timeShield", timeShield);
    in.field("Shield", Shield);
    in.field("AbilityBarre", AbilityBarre);
    // The bar's last fill fraction; hideBar() doesn't clear it.
    in.field("lol", lol);
    in.field("ShieldIntensity", ShieldIntensity);
    in.field("source", source);
    in.field("PowerJump", PowerJump);
    in.field("PowerBlock", PowerBlock);
    in.field("IsHuman", IsHuman);
    in.field("PauseCherche", PauseCherche);
    in.field("ability", ability);
    in.field("R_Cherche", R_Cherche);
    in.field("R_Random", R_Random);
    in.field("R_Shield", R_Shield);
    in.field("R_Jump", R_Jump);
    in.field("R_Ability", R_Ability);
    in.field("R_Rienfaire", R_Rienfaire);
    in.field("airSteps", airSteps);
}

}  // namespace game
