#pragma once
#include "game/stunt/select/choice_items.h"
#include "game/stunt/select/unlock_entry.h"

namespace game {

// One entry of the character choice; the empty identifier is the plain stick-man.
class ItemCharacter : public UnlockEntry {
    ENGINE_COMPONENT("ItemCharacter")
public:
    static constexpr int kVideosNeeded = 4;  // when the tuning names no count
    static inline int defaultVideos = kVideosNeeded;

    void SetInfo(const ITEM_CHARACTER& item);
    void SelectCharacter();

protected:
    int videosByDefault() const override { return defaultVideos; }
    bool forSale() const override { return price != -1; }
    void select() override { SelectCharacter(); }
};

}  // namespace game
