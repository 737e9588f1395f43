#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace game {

class UnlockEntry;

// What the vehicle and character panels share: the sliding panel with its "show" and "hide"
// animation, the entries under `content`, and the badge count of what could be bought now.
class ChoicePanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Animator> anim;
    bool hide = false;
    // The play screen's way of closing after a choice (it also refreshes its badge); without it
    // the panel just slides away.
    std::function<void()> onChosen;

    void show();
    void hidePanel();
    void DisableAnim();
    int CheckStatus() const;
    void closeAfterChoice();
    bool isShown() const;

protected:
    ChoicePanel() = default;
    void inspectPanel(engine::Inspector& in);
    virtual std::vector<UnlockEntry*> entries() const = 0;
};

}  // namespace game

namespace game {

// A panel of one kind of entry set up from its records, entry i from record i.
template <class Item, class Record>
class ChoicePanelOf : public ChoicePanel {
public:
    std::vector<engine::Ref<Item>> items;
    std::vector<Record> records;

protected:
    // One entry per child of `content`, in order (when the panel is created).
    void setUpEntries() {
        items.clear();
        if (!content) return;
        std::size_t i = 0;
        for (engine::GameObject* child : content->children()) {
            Item* item = child->template getComponent<Item>();
            if (!item || i >= records.size()) continue;
            item->SetInfo(records[i++]);
            items.emplace_back(item);
        }
    }
    std::vector<UnlockEntry*> entries() const override {
        std::vector<UnlockEntry*> out;
        for (const auto& e : items)
            if (e) out.push_back(e.get());
        return out;
    }
};

}  // namespace game
