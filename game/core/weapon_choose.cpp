/*
 * Equips both fighters when the duel scene starts, following the choices kept in the GameManager.
 * One table ties each weapon id to the names of its blue and red scene objects, and a flat list of
 * those names gives the positions in objects_. start() turns each side's choice or random draw
 * into active objects, destroys what was not chosen and links the remaining striking parts to the
 * opponent. These steps build on one another and must keep their order.
 */
#include "game/core/weapon_choose.h"

#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/game_manager.h"
#include "game/fighter/barre.h"
#include "game/fighter/collision_weapon.h"
#include "game/weapons/effacable.h"
#include "game/weapons/skin_bleu.h"
#include "game/weapons/skin_rouge.h"
#include "game/weapons/weapon_layers.h"

namespace game {

// Rows must stay in id order from 1 with no gaps, because row() and the random draw treat id - 1
// as the index: id 5, the Scepter, is rows[4]. An empty second name means that side has just one
// object.
const std::array<weaponChoose::Row, weaponChoose::kWeaponCount>& weaponChoose::table() {
    static const std::array<Row, kWeaponCount> rows{{
        {1, "Sword", 0, {"Sword1", ""}, {"Sword2", ""}},
        {2, "Hammer", 0, {"Marteau1", "Marteau11"}, {"Marteau2", "Marteau22"}},
        {3, "Grapnel", 0, {"Grappin1", "Grappin11"}, {"Grappin2", "Grappin22"}},
        {4, "Gun", 0, {"Shoot1", ""}, {"Shoot2", ""}},
        {5, "Scepter", 0, {"Baguette1", "Baguette11"}, {"Baguette2", "Baguette22"}},
        {6, "Flail", 0, {"Yoyo1", ""}, {"Yoyo2", ""}},
        {7, "Bow", 0, {"Arc1", ""}, {"Arc2", ""}},
        {8, "Boomerang", 23, {"Boot1", "Boot11"}, {"Boot2", "Boot22"}},
        {9, "Gauntlet", 0, {"Punch1", "Punch11"}, {"Punch2", "Punch22"}},
        {10, "Ice cream", 24, {"IceCream1", ""}, {"IceCream2", ""}},
        {11, "Boot", 0, {"Chaussure1", "Chaussure11"}, {"Chaussure2", "Chaussure22"}},
        {12, "Dagger", 0, {"Knife1", ""}, {"Knife2", ""}},
        {13, "Guitar", 0, {"Guitare1", ""}, {"Guitare2", ""}},
        {14, "Katana", 0, {"Katana1", ""}, {"Katana2", ""}},
        {15, "Bomb", 0, {"Bomb1", ""}, {"Bomb2", ""}},
        {16, "Portal Gun", 23, {"PortalGun1", ""}, {"PortalGun2", ""}},
        {17, "Sickle", 0, {"Faux1", ""}, {"Faux2", ""}},
        {18, "Circular Saw", 20, {"Scie1", "Scie11"}, {"Scie2", "Scie22"}},
        {19, "Axe", 0, {"Hache1", ""}, {"Hache2", ""}},
        {20, "Lance", 0, {"Lance1", ""}, {"Lance2", ""}},
        {21, "Sniper", 0, {"Sniper1", ""}, {"Sniper2", ""}},
        {22, "Shield", 0, {"Bouclier1", ""}, {"Bouclier2", ""}},
        {23, "Infinity Gauntlet", 15, {"Gauntlet1", ""}, {"Gauntlet2", ""}},
        {24, "Spear", 0, {"Spear1", "Spear11"}, {"Spear2", "Spear22"}},
        {25, "Lightsaber", 20, {"Lightsaber1", "Lightsaber11"}, {"Lightsaber2", "Lightsaber22"}},
        {26, "Bazooka", 0, {"Bazouka1", ""}, {"Bazouka2", ""}},
        {27, "Pickaxe", 0, {"Pioche1", "Pioche11"}, {"Pioche2", "Pioche22"}},
        {28, "Shuriken", 0, {"Shuriken1", ""}, {"Shuriken2", ""}},
        {29, "Iron Hand", 25, {"IronHand1", ""}, {"IronHand2", ""}},
        {30, "PaintBrush", 25, {"Pinceau1", "Pinceau11"}, {"Pinceau2", "Pinceau22"}},
    }};
    return rows;
}

// Null for 0, the random choice, and for ids beyond the table.
const weaponChoose::Row* weaponChoose::row(int id) {
    return id >= 1 && id <= kWeaponCount ? &table()[static_cast<std::size_t>(id - 1)] : nullptr;
}

// Flattens the table once: for each row the blue names, then the red ones, blanks left out. Sword1
// is 0, Sword2 is 1, Marteau1 is 2. The position doubles as the index into objects_, so a change
// to the table shifts the slots after it.
const std::vector<std::string_view>& weaponChoose::objectFieldNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Row& r : table())
            for (const auto* side : {&r.blue, &r.red})
                for (std::string_view n : *side)
                    if (!n.empty()) out.push_back(n);
        return out;
    }();
    return names;
}

// Extra objects that some weapons have besides those in the table, by weapon id. Member pointers
// let start() and inspect() handle each list alike.
const std::array<weaponChoose::Spare, 6>& weaponChoose::spares() {
    static const std::array<Spare, 6> list{{
        {7, "FlecheBLeu", "FlecheRouge", &weaponChoose::FlecheBLeu, &weaponChoose::FlecheRouge},
        {15, "BombBleu", "BombRouge", &weaponChoose::BombBleu, &weaponChoose::BombRouge},
        {27, "PiocheBleu", "PiocheRouge", &weaponChoose::PiocheBleu, &weaponChoose::PiocheRouge},
        {16, "PortalBleu", "PortalRouge", &weaponChoose::PortalBleu, &weaponChoose::PortalRouge},
        {25, "LightSaberBleu", "LightSaberRouge", &weaponChoose::LightSaberBleu, &weaponChoose::LightSaberRouge},
        {30, "EncreBleu", "EncreRouge", &weaponChoose::EncreBleu, &weaponChoose::EncreRouge},
    }};
    return list;
}

// An unknown name throws instead of giving an empty slot, so a misspelling shows up at once. A
// known name may still give an empty Ref when the object was not found.
engine::Ref<engine::GameObject>& weaponChoose::object(std::string_view fieldName) {
    const auto& names = objectFieldNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == fieldName) return objects_[i];
    throw std::out_of_range("weaponChoose has no weapon object " + std::string(fieldName));
}

void weaponChoose::resolveMissingObjects() {
    // A scene that left a field empty still has the object under its field name.
    const auto& names = objectFieldNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A link that is already set wins over the search; otherwise the first object of that name
        // is taken, and with no match the slot stays empty.
        if (objects_[i]) continue;
        const auto found = scene().findAll(names[i], true);
        if (!found.empty()) objects_[i] = found.front();
    }
}

// Skips blank names and empty slots, so a missing object does not stop the round.
void weaponChoose::switchOn(const std::array<std::string_view, 2>& names) {
    for (std::string_view n : names)
        if (!n.empty())
            if (engine::GameObject* o = object(n).get()) o->setActive(true);
}

void weaponChoose::start() {
    WeaponLayers::applyDuelMatrix();
    // Has to come before the weapons are switched on, since switchOn() passes over empty slots.
    resolveMissingObjects();

    // 1. The controller; no draw yet.
    SkinChoose = nullptr;
    if (engine::GameObject* gm = scene().find("GameManager")) SkinChoose = gm->getComponent<Skirmish::GameManager>();
    Choose1 = Choose2 = kNoDraw;
    // With no controller there is no choice to apply: nothing is switched on, destroyed or linked.
    if (!SkinChoose) return;
    const Skirmish::GameManager& gm = *SkinChoose;

    // 2. "Random" draws anew every round.
    if (gm.weaponB == 0) Choose1 = engine::Random::rangeInclusive(0, kWeaponCount - 1);
    // Draws are row indices from 0 to 29, not ids: a draw of 4 means id 5, the Scepter.
    if (gm.weaponR == 0) {
        Choose2 = engine::Random::rangeInclusive(0, kWeaponCount - 1);
        // The shared draw applies when both sides chose random; against a fixed blue weapon red
        // keeps its own draw.
        if (gm.weaponB == 0 && gm.RandomSameWeapon) Choose2 = Choose1;
    }

    // 3. Accessories, active or not.
    for (SkinBleu* s : scene().findObjectsOfType<SkinBleu>(true))
        if (s->num == gm.AccesorieB) s->gameObject().setActive(true);
    for (SkinRouge* s : scene().findObjectsOfType<SkinRouge>(true))
        if (s->num == gm.AccesorieR) s->gameObject().setActive(true);

    // 4. The weapons.
    for (const Row& r : table())
        if (gm.weaponB == r.id || Choose1 == r.id - 1) switchOn(r.blue);
    // Both sides must be equipped before step 5, which destroys Effacable objects that are still
    // inactive and would take the chosen ones too.
    for (const Row& r : table())
        if (gm.weaponR == r.id || Choose2 == r.id - 1) switchOn(r.red);

    // 5. Whatever stayed off goes.
    for (Effacable* e : scene().findObjectsOfType<Effacable>(true))
        if (!e->gameObject().activeInHierarchy()) scene().destroy(e->gameObject());

    // 6. Spare objects of the weapons not in use.
    const int blue = effectiveWeapon(gm.weaponB, Choose1);
    const int red = effectiveWeapon(gm.weaponR, Choose2);
    // Each side is judged alone: with the Bow for blue and the Sword for red, FlecheBLeu stays and
    // FlecheRouge goes.
    for (const Spare& s : spares()) {
        if (blue != s.id)
            for (auto& o : this->*s.blue)
                if (o) scene().destroy(*o);
        if (red != s.id)
            for (auto& o : this->*s.red)
                if (o) scene().destroy(*o);
    }

    // Runs last, so that parts just marked for destruction can be skipped.
    linkStrikingParts();
}

// Gives a part of one colour the other colour's bar and torso, without replacing links already
// set.
void weaponChoose::linkStrikingParts() {
    // The striking parts hit the other fighter: its health bar and its torso, when the scene left
    // them empty (the bars are built with the battle screen, after the fighters).
    auto barOf = [&](const char* name) -> barre* {
        // Inactive objects count too; a missing bar yields null, which leaves the link empty.
        const auto found = scene().findAll(name, true);
        return found.empty() ? nullptr : found.front()->getComponentInChildren<barre>(true);
    };
    auto torsoOf = [&](const char* name) -> engine::Rigidbody2D* {
        const auto found = scene().findAll(name, true);
        return found.empty() ? nullptr : found.front()->getComponent<engine::Rigidbody2D>();
    };
    barre* redBar = barOf("BarreDroite");
    barre* blueBar = barOf("BarreGauche");
    engine::Rigidbody2D* redTorso = torsoOf("Corps d");
    engine::Rigidbody2D* blueTorso = torsoOf("Corps");
    for (CollisionWeapon* w : scene().findObjectsOfType<CollisionWeapon>(true)) {
        // Objects awaiting destruction can still turn up in the search. Parts marked both blue and
        // red, or neither, have no single opponent.
        if (w->gameObject().isDestroyPending() || w->BlueObject == w->RedObject) continue;
        if (!w->AutreJoueur) w->AutreJoueur = w->BlueObject ? redBar : blueBar;
        if (!w->CorpsDeAutreStick) w->CorpsDeAutreStick = w->BlueObject ? redTorso : blueTorso;
    }
}

void weaponChoose::inspect(engine::Inspector& in) {
    in.field("SkinChoose", SkinChoose);
    in.field("Player1", Player1);
    in.field("Choose1", Choose1);
    in.field("Choose2", Choose2);
    const auto& names = objectFieldNames();
    // Each slot appears under its table name, so renaming an object in the table renames its field
    // as well.
    for (std::size_t i = 0; i < names.size(); ++i) in.field(std::string(names[i]).c_str(), objects_[i]);
    for (const Spare& s : spares()) {
        // Spare entries are labelled by list and position, such as FlecheBLeu[0].
        for (auto [name, list] : {std::pair{s.blueName, &(this->*s.blue)}, std::pair{s.redName, &(this->*s.red)}})
            for (std::size_t i = 0; i < list->size(); ++i)
                in.field((std::string(name) + "[" + std::to_string(i) + "]").c_str(), (*list)[i]);
    }
}

}  // namespace game
