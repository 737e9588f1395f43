#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class PanelAnimator;

// The end screen of a scored stunt run: the score table, the title, and the level's point bar,
// which pays the level's coin reward once when it is full.
class ScoreEndGame : public engine::Component {
    ENGINE_COMPONENT("ScoreEndGame")
public:
    static constexpr int kMinDamageForPoints = 300;
    static constexpr float kFillTick = 1.0f / 16, kFillStep = 1.0f / 32;  // the circle's steps, real time

    engine::Ref<PanelAnimator> anim;
    std::vector<engine::Ref<engine::UiText>> TEXTS;
    engine::Ref<engine::UiText> txtTitle;
    std::vector<int> PointLevel, RewardLevel;  // per level
    int currentPoint = 0;
    engine::Ref<engine::UiButton> Claim;
    engine::Ref<engine::UiText> txtRewardPoint, txtTotalRewardPoint, txtRewardCoin, txtAnimCoin, txtClaim;
    engine::Ref<engine::UiImage> imgCircle;
    float temp1 = 0, temp2 = 0;
    engine::Ref<engine::GameObject> AnimGetCoin;
    std::array<engine::Color, 2> btnClaimSprites{};  // locked, ready: the claim button's face
    std::array<engine::Color, 2> colorClaimText{};
    engine::Ref<engine::GameObject> btnLike;

    void SetScore(const std::array<std::string, 6>& texts);
    void SHOW();
    void SetPointForCurrentLevel();
    void ClaimCoinReward();
    void Like();
    // The bar's goal and reward of a level; 0 for a level outside the tables.
    int goalOf(int level) const;
    int rewardOf(int level) const;
    void inspect(engine::Inspector& in) override;

protected:
    void start() override;

private:
    void setClaimReady(bool ready);
    engine::Coroutine fillUp(float target);
    engine::Coroutine emptyDown();
    engine::CoroutineId filling_ = 0;
    bool claimable_ = false;
    int shownPoints_ = 0;
};

}  // namespace game
