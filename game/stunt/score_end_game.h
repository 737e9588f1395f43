#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

namespace game {

// The end screen's score table and title.
class ScoreEndGame : public engine::Component {
    ENGINE_COMPONENT("ScoreEndGame")
public:
    std::vector<engine::Ref<engine::UiText>> TEXTS;
    engine::Ref<engine::UiText> txtTitle;

    void SetScore(const std::array<std::string, 6>& texts);
    void SHOW();
    void inspect(engine::Inspector& in) override;

protected:
    void start() override;
};

}  // namespace game
