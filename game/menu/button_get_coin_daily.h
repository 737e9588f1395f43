#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/menu/daily_type.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// One day of the daily track: its reward, its look as today's or another day's, its claim.
// `day` is both the title and the saved claim key ("DAY 7").
class ButtonGetCoin_Daily : public engine::Component {
    ENGINE_COMPONENT("ButtonGetCoin_Daily")
public:
    static constexpr const char* kDay7 = "DAY 7";
    static constexpr const char* kCharacterKey = "RickMan";  // + "unlocked"
    static constexpr const char* kCharacterName = "Richman";

    DailyType dailyType = DailyType::coin;
    std::string day;
    std::string coin;  // the amount as decimal text

    engine::Ref<engine::UiText> txtTitle;
    engine::Ref<engine::UiText> txtCoin;
    engine::Ref<engine::UiButton> btn;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::GameObject> block;
    engine::Ref<engine::GameObject> done;
    engine::Ref<engine::UiImage> imgCoin;
    engine::Ref<engine::UiImage> imgday;
    engine::Sprite spriteday, spritetoday;
    engine::Sprite spriteDayText1, spriteDayText2, spriteDayText3;
    engine::Sprite spriteCoin, spriteCoinDay7;

    bool coinGeted = false;
    int _coin = 0;

    // The set-up of a new button (wiring, amount, the day-7 rule, texts); runs once, from awake or
    // from the panel when it draws the buttons before they were ever shown.
    void setUp();
    // Today's look, or another day's with the block over it.
    void drawAs(bool today);
    void readClaim();  // coinGeted from the day's saved key
    void onClickBtn();
    void delay();      // closes the panel 0.5 s (real time) later

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;

private:
    static engine::Coroutine closeLater();
    bool setUp_ = false;
};

// The owned-character key of the day-7 reward ("RickManunlocked").
bool dailyCharacterOwned();

}  // namespace game
