#pragma once

namespace game {

// The physics layers of a duel and which of them touch. Fighters pass through their own parts and
// weapons; intangible parts (20) touch nothing of either fighter but still stand on the scenery.
class WeaponLayers {
public:
    static constexpr int kBlueBody = 8;
    static constexpr int kBlueWeapon = 9;
    static constexpr int kSceneryA = 10;
    static constexpr int kRedBody = 11;
    static constexpr int kRedWeapon = 12;
    static constexpr int kSceneryB = 16;
    static constexpr int kBlueLeap = 18;  // first fighter's boot, or its axe in a leap
    static constexpr int kRedLeap = 19;
    static constexpr int kIntangible = 20;

    static int body(bool second) { return second ? kRedBody : kBlueBody; }
    static int weapon(bool second) { return second ? kRedWeapon : kBlueWeapon; }
    static int leap(bool second) { return second ? kRedLeap : kBlueLeap; }

    // Switches the duel's pairs in the global collision matrix (idempotent).
    static void applyDuelMatrix();
};

}  // namespace game
