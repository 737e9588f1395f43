#pragma once
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

namespace Skirmish {
class GameManager;
}

// The round's weapon assignment: every fighter carries all thirty weapons as inactive objects;
// before the first frame this switches on the weapon chosen for each fighter (a fresh draw for
// "Random"), the chosen accessories, and removes every weapon object left off together with the
// spare projectiles of weapons not in use.
class weaponChoose : public engine::Component {
    ENGINE_COMPONENT("weaponChoose")
public:
    // One weapon id: its menu text, the font size the menu switches to (0: unchanged), and the
    // objects it switches on for each fighter (second name empty for one-object weapons).
    struct Row {
        int id;
        std::string_view menuName;
        int fontSize;
        std::array<std::string_view, 2> blue;
        std::array<std::string_view, 2> red;
    };
    static constexpr int kWeaponCount = 30;
    static constexpr int kNoDraw = 31;
    static const std::array<Row, kWeaponCount>& table();  // ids 1..30 in order
    static const Row* row(int id);                         // null outside 1..30
    // Names of every weapon-object field, row by row, blue before red.
    static const std::vector<std::string_view>& objectFieldNames();
    // The weapon a fighter fights with: its fixed id, or the drawn index + 1.
    static int effectiveWeapon(int fixedId, int drawn) { return fixedId != 0 ? fixedId : drawn + 1; }

    engine::Ref<Skirmish::GameManager> SkinChoose;
    bool Player1 = false;  // kept for the scene's data
    int Choose1 = kNoDraw;
    int Choose2 = kNoDraw;
    // Spare objects kept only while their weapon is in use.
    std::vector<engine::Ref<engine::GameObject>> FlecheBLeu, FlecheRouge;        // 7 Bow: arrows
    std::vector<engine::Ref<engine::GameObject>> BombBleu, BombRouge;            // 15 Bomb
    std::vector<engine::Ref<engine::GameObject>> PiocheBleu, PiocheRouge;        // 27 Pickaxe
    std::vector<engine::Ref<engine::GameObject>> PortalBleu, PortalRouge;        // 16 Portal Gun
    std::vector<engine::Ref<engine::GameObject>> LightSaberBleu, LightSaberRouge;  // 25 Lightsaber
    std::vector<engine::Ref<engine::GameObject>> EncreBleu, EncreRouge;          // 30 PaintBrush: ink

    // A weapon-object field by its name ("Sword1", "Marteau22"); throws std::out_of_range for others.
    engine::Ref<engine::GameObject>& object(std::string_view fieldName);

    // The spare arrays in the order they are cleared: the weapon id and each fighter's array.
    struct Spare {
        int id;
        std::string_view blueName, redName;
        std::vector<engine::Ref<engine::GameObject>> weaponChoose::*blue;
        std::vector<engine::Ref<engine::GameObject>> weaponChoose::*red;
    };
    static const std::array<Spare, 6>& spares();

    void start() override;
    void inspect(engine::Inspector& in) override;

private:
    void resolveMissingObjects();
    void switchOn(const std::array<std::string_view, 2>& names);
    void linkStrikingParts();

    std::vector<engine::Ref<engine::GameObject>> objects_ =
        std::vector<engine::Ref<engine::GameObject>>(objectFieldNames().size());
};

}  // namespace game
