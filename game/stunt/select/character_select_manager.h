#pragma once
#include "game/stunt/select/item_character.h"
#include "game/stunt/select/choice_panel.h"

namespace game {

// The play screen's sliding character panel: one ItemCharacter per child of `content`, set up
// from the records in the same order when the panel is created.
class CharacterSelectManager : public ChoicePanelOf<ItemCharacter, ITEM_CHARACTER> {
    ENGINE_COMPONENT("CharacterSelectManager")
public:
    static inline CharacterSelectManager* Instance = nullptr;
    std::vector<engine::Ref<ItemCharacter>>& itemCharacters = items;
    std::vector<ITEM_CHARACTER>& iTEM_CHARACTERs = records;

    void ShowCharacterSelect() { show(); }
    void HideCharacterSelect() { hidePanel(); }
    void inspect(engine::Inspector& in) override { inspectPanel(in); }

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
