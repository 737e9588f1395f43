#pragma once
#include <cstddef>
#include <vector>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class BoxCollider2D;
class Rigidbody2D;
class Collider2D;
class Scene;
struct Collision2D;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}

// A lethal zone of the arena (spikes, water, the pit): the fighter that touches it loses the round.
// The first ending closes every zone, so a round ends once. After enough rounds a win may ask the
// player to rate the game.
//
// One round, one ending: a lethal-zone ending and a knock-out (health bar at 0) both go through
// closeRound(), which switches every zone off and shows the "EndMessage" banner; the health bar
// skips its knock-out result while that banner is shown, weapons and hazards read the same banner.
class endgame : public engine::Component {
    ENGINE_COMPONENT("endgame")
public:
    engine::Ref<Skirmish::GameManager> GameManag;
    engine::Ref<engine::GameObject> EndMessage;
    engine::Ref<engine::GameObject> RateButton;
    engine::Ref<engine::BoxCollider2D> Yes;
    engine::Ref<engine::BoxCollider2D> No;
    engine::Ref<engine::GameObject> RightJoy;
    engine::Ref<engine::GameObject> LeftJoy;
    engine::Ref<engine::Rigidbody2D> rbjoueur1;
    engine::Ref<engine::Rigidbody2D> rbjoueur2;
    bool STOP = false;
    int timeToReset = 1;
    bool doubleObject = false;  // kept for the scene's data
    bool Bomb = false;

    // Rounds after which a win may ask for a rating (more than this many), and the higher bar of
    // the intangible-part path.
    static constexpr int kRatePromptAfter = 6;
    static constexpr int kRatePromptBombAtLeast = 20;
    // Showing the prompt starts the counter with this many steps when it is idle; at 40 steps
    // left it clears the scene fade. The prompt answers while it shows, however long.
    static constexpr int kRateAnswerSteps = 1500;

    // Who a touching object belongs to, by its layer, name and `Boot` weapon component.
    static bool touchesFirstFighter(const engine::GameObject& o);
    static bool touchesSecondFighter(const engine::GameObject& o);

    // Ends the round in favour of the first fighter (or the second): every zone closed, both heads
    // frozen, the round and the winner counted, the result screen shown, maybe the rating prompt.
    void F1Wins(int ratePromptAtLeast = kRatePromptAfter + 1);
    void F2Wins();

    // Every zone's collider off and STOP set, the "EndMessage" banner shown: nothing can end the
    // round a second time. Both round endings call it.
    static void closeRound(engine::Scene& scene);
    // True once either ending has run in this scene.
    static bool roundEnded(const engine::Scene& scene);

    // The store page the rating prompt's "Yes" opens (assets/tuning/links.json, "storePage").
    static std::string storePageAddress();

    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;

private:
    // Every live zone, so that a hit can ask whether the round is decided without a search.
    static inline std::vector<endgame*> zones_;
    std::size_t zoneSlot_ = 0;

    void endRound(bool firstWins);
    void showRatePrompt();
    void answerRatePrompt();
    bool ratePromptShown() const;
};

}  // namespace game
