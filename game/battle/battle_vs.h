#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

namespace game {

// The ladder's versus screen: the player's name and battle points, an opponent drawn from the
// names table whose points follow the player's, a search animation, then the fight transition.
class BattleVS : public engine::Component {
    ENGINE_COMPONENT("BattleVS")
public:
    engine::Ref<engine::UiText> textNameGreen;
    engine::Ref<engine::UiText> textPointGreen;
    engine::Ref<engine::UiText> textNameRed;
    engine::Ref<engine::UiText> textPointRed;
    engine::Ref<engine::GameObject> LoadingRed;
    engine::Ref<engine::GameObject> ImgGreen;
    engine::Ref<engine::GameObject> ImgRed;
    engine::Ref<engine::GameObject> ImgVS;

    // The opponent's points for a player with `points` and win rate `winRate` (percent): 0 at 0,
    // otherwise a fair share above the player's for a winning player and below for the others.
    static int opponentPoints(int points, float winRate);

    void inspect(engine::Inspector& in) override;

protected:
    void start() override;

private:
    engine::Coroutine search();
};

}  // namespace game
