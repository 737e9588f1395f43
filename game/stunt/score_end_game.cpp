#include "game/stunt/score_end_game.h"

#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"

namespace game {

void ScoreEndGame::start() {
    if (txtTitle) txtTitle->text = BadLogic::fake ? "CRASH COMPLETED!" : "TUMBLE COMPLETED!";
}

void ScoreEndGame::SetScore(const std::array<std::string, 6>& texts) {
    for (std::size_t i = 0; i < TEXTS.size() && i < texts.size(); ++i)
        if (TEXTS[i]) TEXTS[i]->text = texts[i];
}

void ScoreEndGame::SHOW() { gameObject().setActive(true); }

void ScoreEndGame::inspect(engine::Inspector& in) {
    for (std::size_t i = 0; i < TEXTS.size(); ++i) {
        if (!TEXTS[i]) continue;
        const std::string name = "row" + std::to_string(i);
        in.readOnly(name.c_str(), TEXTS[i]->text);
    }
}

}  // namespace game
