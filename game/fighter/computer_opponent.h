#pragma once

namespace engine {
class GameObject;
}

namespace game {

class PlayerDirection;

// The computer opponent: not a body of its own but the decisions a computer-driven
// PlayerDirection takes. Twice a second it draws one of five behaviours from weights that grow
// with its level 1..9; every step the hand then steers at the first fighter's torso, bent by the
// behaviour's deviation. With `IsHuman` off the same fighter is a simple survival chaser.
// installComputerOpponent() plugs it into PlayerDirection's hooks.
class ComputerOpponent {
public:
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 9;
    // A deviation this large swamps the unit aim: the hand goes straight up or down.
    static constexpr float kChargeDeviation = 30;

    // The weights a fighter of this level starts the round with (before the first tick's
    // overwrite of the low levels' shield and ability weights).
    struct Weights {
        int R_Cherche = 0;
        int R_Random = 0;
        int R_Shield = 0;
        int R_Jump = 0;
        int R_Ability = 0;
        int R_Rienfaire = 0;
    };
    static Weights weightsFor(int level);

    // What a duel tick picked.
    enum class Behaviour { Chase, Wander, Shield, Jump, Idle, Nothing };
    // The behaviour the draw `a` (0 <= a < total of the five weights) falls into. Each bucket test
    // is a <= the running sum, so the chase bucket has one draw more than its weight.
    static Behaviour pick(const PlayerDirection& fighter, int a);
    static int totalWeight(const PlayerDirection& fighter);

    // Start of a computer fighter: its weights from `Level`.
    static void setUp(PlayerDirection& fighter);
    // The decision tick (PlayerDirection::lul) for either kind of fighter.
    static void decide(PlayerDirection& fighter);
    // The duel opponent's tick; returns what it picked.
    static Behaviour decideDuel(PlayerDirection& fighter);
    // The survival chaser's tick.
    static void decideChaser(PlayerDirection& fighter);
    // The torso a computer fighter steers at: "Corps", or in two-player survival "Corps" /
    // "Corps d" by `AiSuivrePlayer`; null (steering kept) for any other choice or no such object.
    static engine::GameObject* target(const PlayerDirection& fighter);

    // Level progression. After a battle the level goes up on a win when the win rate is above
    // 50 %, down on a loss when it is 50 % or less, never leaving 1..9.
    static int levelAfterWin(int level, float winRatePercent);
    static int levelAfterLoss(int level, float winRatePercent);
    // The same rules on the stored "AiLevel" (written and saved); return the new level. The
    // controller reads the key only when it is created, so fighters see it after the way home.
    static int storeBattleWon(float winRatePercent);
    static int storeBattleLost(float winRatePercent);
    // The title menu's level button: 1 -> 2 -> ... -> 9 -> 1.
    static int nextMenuLevel(int level);
};

// Plugs the computer opponent into PlayerDirection (set-up, decision tick, target). Call once at
// start-up; calling again changes nothing.
void installComputerOpponent();

}  // namespace game
