#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Scene;
class UiText;
}  // namespace engine

namespace game {

// The ladder's result screen: battle points won or lost, the computer's level moved with the
// player's win rate, and the next battle, a rematch or the way home. Nothing here reloads the
// fight: every way on is a button.
class UIGameOver : public engine::Component {
    ENGINE_COMPONENT("UIGameOver")
public:
    static constexpr int kContinueCoins = 200;
    static constexpr int kMinAiLevel = 1;
    static constexpr int kMaxAiLevel = 9;

    engine::Ref<engine::GameObject> UIWin;
    engine::Ref<engine::GameObject> UILose;
    engine::Ref<engine::GameObject> BtnHome;
    engine::Ref<engine::GameObject> BtnNext;
    engine::Ref<engine::GameObject> BtnLosePlayAgain;
    engine::Ref<engine::GameObject> BtnLoseHome;
    engine::Ref<engine::GameObject> BtnLoseNext;
    engine::Ref<engine::GameObject> TextNextByCoin;
    engine::Ref<engine::GameObject> TextNextByVideo;
    engine::Ref<engine::GameObject> LoseTextNextByCoin;
    engine::Ref<engine::GameObject> LoseTextNextByVideo;
    engine::Ref<engine::GameObject> LoseTextAgainByCoin;
    engine::Ref<engine::GameObject> LoseTextAgainByVideo;
    engine::Ref<engine::UiText> txtCurrentPointWin;
    engine::Ref<engine::UiText> txtBestPointWin;
    engine::Ref<engine::UiText> txtCurrentPointLose;
    engine::Ref<engine::UiText> txtBestPointLose;
    engine::Ref<engine::UiText> txtBonusPoint;
    engine::Ref<engine::UiText> txtMinusPoint;
    // The ladder record under the points: wins of battles and the computer's level.
    engine::Ref<engine::UiText> txtRecordWin;
    engine::Ref<engine::UiText> txtRecordLose;

    void ShowWin();
    void ShowLose();
    void NextClick();
    void NextBattle();
    void PlayAgainClick();
    void PlayAgain();
    void BackHome();
    // Adds `points` (negative for a loss) to the battle points, never below 0, keeps the best,
    // saves and shows both.
    void CheckAndPushPoints(int points);
    // Either panel is up.
    bool shown() const;

    // The result panels, both hidden, on the battle screen's canvas.
    static UIGameOver& addToScene(engine::Scene& scene, engine::GameObject& canvas);

    void inspect(engine::Inspector& in) override;

private:
    // Pays kContinueCoins and goes on, or goes on after a rewarded video when the wallet is short.
    void continueWith(void (UIGameOver::*next)());
    void showRecord();
};

}  // namespace game
