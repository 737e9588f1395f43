/*
 * Holds the match settings and scores that outlive a scene, and turns them into scene loads, menu
 * drawings and skin rewards. Two countdowns run in fixedUpdate, and each loads its scene when it
 * reaches 1. While the menu is active the same step draws the option screen once per request, with
 * ResetMenuScreen as the request flag. Won skins are bits of SkinNumber, read from the saved keys
 * in awake and written back by AddSkinRandom. Menu objects are found by name at each redraw, since
 * they go away with their scene while the kept instance stays.
 */
#include "game/core/game_manager.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/persistent_instance.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/battle/load_data_helper.h"
#include "game/core/menu_redraw.h"
#include "game/core/weapon_choose.h"
#include "game/fighter/computer_opponent.h"
#include "game/economy/saved_keys.h"
#include "game/core/menu_touch.h"
#include "platform/device.h"

namespace game::Skirmish {

engine::Ref<GameManager> GameManager::instance;
std::function<void(GameManager&, engine::Vec3)> GameManager::checkTouchHandler;

namespace {

using engine::GameObject;

// Players who had a survival best above 5 before the skin rewards existed get bits 0 and 13..22.
constexpr int kVeteranSkins = 8380417;

// Menu objects the controller redraws are sprites, found whether or not they are shown.
std::vector<GameObject*> findSprites(engine::Scene& scene, std::string_view name) {
    std::vector<GameObject*> out = scene.findAll(name, true);
    // Callers such as redrawOptionScreen use the renderer of each returned object without testing
    // it, which holds only because objects without one are dropped here.
    std::erase_if(out, [](GameObject* o) { return o->getComponent<engine::SpriteRenderer>() == nullptr; });
    return out;
}

// Returns the first object of that name that carries a sprite, or null, so callers must test the
// result.
GameObject* findSprite(engine::Scene& scene, std::string_view name) {
    for (GameObject* o : scene.findAll(name, true))
        if (o->getComponent<engine::SpriteRenderer>()) return o;
    return nullptr;
}

// Showing a sprite object turns on both the object and its renderer, hiding turns both off, so
// either way of hiding it in the scene is undone.
void setShown(GameObject& o, bool shown) {
    o.setActive(shown);
    if (auto* r = o.getComponent<engine::SpriteRenderer>()) r->setEnabled(shown);
}

void setAllShown(engine::Scene& scene, std::string_view name, bool shown) {
    for (GameObject* o : findSprites(scene, name)) setShown(*o, shown);
}

engine::TextMesh* findText(engine::Scene& scene, std::string_view name) {
    for (GameObject* o : scene.findAll(name, true))
        if (auto* t = o->getComponent<engine::TextMesh>()) return t;
    return nullptr;
}

// The match is exact and case-sensitive, so a language counts only in the spelling listed; that is
// why Serbo-Croatian appears in two forms.
bool isEuropeanLanguage(const std::string& language) {
    static constexpr std::array<std::string_view, 23> kEuropean = {
        "Czech",     "Danish",     "Dutch",    "Bulgarian",  "Catalan",        "Estonian",      "Finnish", "French",
        "German",    "Greek",      "Hungarian", "Italian",   "Latvian",        "Lithuanian",    "Polish",  "Portuguese",
        "Romanian",  "SerboCroatian", "Serbo-Croatian", "Slovak", "Slovenian", "Spanish",       "Swedish",
    };
    return std::find(kEuropean.begin(), kEuropean.end(), language) != kEuropean.end();
}

struct WeaponName {
    std::string_view name;
    int fontSize;  // 0: the text keeps its size
};
// The position in the table is the weapon id, so a row inserted in the middle would rename each
// weapon behind it. Id 8 gives "Boomerang" with size 23.
constexpr std::array<WeaponName, 31> kWeaponNames = {{
    {"Random", 0},       {"Sword", 0},      {"Hammer", 0},    {"Grapnel", 0},     {"Gun", 0},
    {"Scepter", 0},      {"Flail", 0},      {"Bow", 0},       {"Boomerang", 23},  {"Gauntlet", 0},
    {"Ice cream", 24},   {"Boot", 0},       {"Dagger", 0},    {"Guitar", 0},      {"Katana", 0},
    {"Bomb", 0},         {"Portal Gun", 23}, {"Sickle", 0},   {"Circular Saw", 20}, {"Axe", 0},
    {"Lance", 0},        {"Sniper", 0},     {"Shield", 0},    {"Infinity Gauntlet", 15}, {"Spear", 0},
    {"Lightsaber", 20},  {"Bazooka", 0},    {"Pickaxe", 0},   {"Shuriken", 0},    {"Iron Hand", 25},
    {"PaintBrush", 25},
}};

}  // namespace

// The table covers ids 0 to 30; a negative id, or 31 and above, gives an empty name here and size
// 0 in weaponMenuFontSize instead of reading outside the array.
std::string_view GameManager::weaponMenuName(int id) {
    return id >= 0 && id < static_cast<int>(kWeaponNames.size()) ? kWeaponNames[static_cast<std::size_t>(id)].name
                                                                  : std::string_view{};
}

int GameManager::weaponMenuFontSize(int id) {
    return id >= 0 && id < static_cast<int>(kWeaponNames.size()) ? kWeaponNames[static_cast<std::size_t>(id)].fontSize
                                                                  : 0;
}

void GameManager::awake() {
    SkinNumber = readInt(keys::skin);
    // The value 1 is bit 0 alone, so no reward bit is set yet. The best survival score is read
    // only in this case; otherwise ScoreSurvival keeps the value it had.
    if (SkinNumber == 1) {
        ScoreSurvival = readFloat(keys::highScore);
        // Only the value in memory: "skin" keeps its stored value until the next reward writes it.
        if (ScoreSurvival > 5) SkinNumber = kVeteranSkins;
    }
    if (GameObject* cam = scene().find("Main Camera")) CameNewScene = cam->getComponent<engine::Camera>();
    // The consent check runs only when the helper returns true for this object; the rest of awake
    // runs either way.
    if (engine::keepFirstInstance(*this, instance)) AffichageGdp();
    AiLevel = readInt(keys::aiLevel);

    if (dataNames.listdataNames.empty()) {
        LoadDataHelper names;
        names.LoadDataName();
        dataNames = std::move(names.dataNames);
    }
}

void GameManager::onDestroy() {
    // A later duplicate that is removed must not clear the reference to the instance that stays.
    if (instance.get() == this) instance.reset();
}

void GameManager::update() {
    engine::InputSystem* input = engine::InputSystem::current();
    if (!input) return;
    // Only the start of a touch is passed on, so a finger held down or dragged does not press a
    // button again on each frame.
    for (const engine::Touch& t : input->touches())
        if (t.phase == engine::TouchPhase::Began) checkTouch(engine::Vec3{t.position, 0});
}

void GameManager::checkTouch(engine::Vec3 pos) {
    // Calling an empty std::function throws, so the test is needed until a menu has installed its
    // handler.
    if (checkTouchHandler) checkTouchHandler(*this, pos);
}

void GameManager::fixedUpdate() {
    // Cleared on each physics step, so the true value set by AffichageGdp lasts only until the
    // next one.
    ActiveAd = false;

    auto* scenes = engine::SceneManager::current();
    // The load happens on the step that takes the counter from 2 to 1; the following step takes it
    // to 0 and the countdown rests. A counter started at 1 would go straight to 0 and load
    // nothing, so a transition has to start at 2 or more.
    if (TransitionTimerHome >= 1) {
        --TransitionTimerHome;
        // Home is the menu. The versus screen the transition once led to now starts a ladder
        // battle, and a home button must never start a fight nobody paid for.
        if (TransitionTimerHome == 1 && scenes) scenes->loadScene("Menu");
    }
    if (TransitionTimerFight >= 1) {
        --TransitionTimerFight;
        if (TransitionTimerFight == 1) {
            // The scene name tested below is read after this call, so telling a menu fight from a
            // ladder fight depends on the active name still being that of the scene being left.
            if (scenes) scenes->loadScene("duel 1");
            nombreParty = 0;
            GaucheVictory = 0;
            DroiteVictory = 0;
            // A fight started from the title menu's option screen keeps the accessories the
            // players picked there (and "Go" checked for padlocks); a ladder fight dresses both
            // fighters at random.
            if (!scenes || scenes->activeSceneName() != "Menu") {
                AccesorieB = engine::Random::rangeInclusive(0, 28);
                AccesorieR = engine::Random::rangeInclusive(0, 28);
            }
        }
    }

    // Gives the reference below something lasting to bind to when there is no scene manager;
    // neither scene branch runs then.
    static const std::string kNoScene;
    const std::string& active = scenes ? scenes->activeSceneName() : kNoScene;
    if (active == "game" || active == "duel") {
        if (!CameNewScene)
            if (GameObject* cam = scene().find("Main Camera")) CameNewScene = cam->getComponent<engine::Camera>();
    } else if (active == "Menu") {
        // In the menu the camera is looked up on each step and set to null when absent, whereas
        // the fight scenes above search only while the reference is empty.
        GameObject* cam = scene().find("Main Camera");
        CameNewScene = cam ? cam->getComponent<engine::Camera>() : nullptr;
        // The flag is cleared before drawing, so one request gives one redraw. It is set again
        // below while the option screen is closed, so each opening draws afresh; code that changes
        // a setting while the screen is open has to set the flag itself to make the change
        // visible.
        if (CharCustomize && ResetMenuScreen) {
            ResetMenuScreen = false;
            redrawOptionScreen();
        }
        if (!CharCustomize) {
            ResetMenuScreen = true;
            // The button is offered only with 1 stored and no fight transition running. This is
            // reached on each such step, and ActivatePrivacyButton returns early once it has found
            // its object.
            if (readInt(keys::eu) == 1 && TransitionTimerFight <= 0) ActivatePrivacyButton();
        }
    }

    // Cleared last, so a weapon change flagged between two physics steps can be seen during the
    // next step but not after it.
    Changeweapon = false;
}

void GameManager::redrawWeaponText(engine::TextMesh& text, int weapon) {
    text.text = std::string(weaponMenuName(weapon));
    // A size of 0 leaves the text at whatever size it had before this call.
    if (int size = weaponMenuFontSize(weapon); size > 0) text.fontSize = size;
    text.color = engine::Color::white();
}

void GameManager::redrawOptionScreen() {
    engine::Scene& s = scene();
    menuShowAll(s, kGoLockedName, false);

    // Which hand holds the one-player stick.
    setAllShown(s, "Lefty", OnePlayer && LeftUser);
    setAllShown(s, "Righty", OnePlayer && !LeftUser);
    // The three conditions exclude each other, so just one of these hints is on; with two players
    // LeftUser plays no part.
    setAllShown(s, "Both sticks", !OnePlayer);

    redrawArenaPreviews(s, map, Survival);

    setAllShown(s, "Vie On", HealthBar);
    setAllShown(s, "Vie Off", !HealthBar);

    // Weapon id 0 is "Random", and the same-weapon switch has a meaning only when both sides draw
    // at random outside survival. In any other case both of its sprites are hidden, whatever
    // RandomSameWeapon says.
    const bool bothRandom = weaponB == 0 && weaponR == 0 && !Survival;
    setAllShown(s, "randomSame On", bothRandom && RandomSameWeapon);
    setAllShown(s, "randomSame Off", bothRandom && !RandomSameWeapon);

    // A black skin gets a white outline and any other skin a black one, so that the outline stands
    // out from the body. The colour is left alone while the outline is hidden.
    auto outline = [&](std::string_view name, bool on, engine::Color skin) {
        for (GameObject* o : findSprites(s, name)) {
            setShown(*o, on);
            if (on)
                o->getComponent<engine::SpriteRenderer>()->color =
                    skin == engine::Color::black() ? engine::Color::white() : engine::Color::black();
        }
    };
    outline("Outline Bleu", Outline1, skinColor);
    outline("Outline Rouge", Outline2, skinColor2);

    Skin1 = findSprite(s, "Stick Bleu");
    if (Skin1)
        if (auto* r = Skin1->getComponent<engine::SpriteRenderer>(); r->color != skinColor) r->color = skinColor;

    GameObject* right = s.find("Player Droite");
    // The second fighter's side is redrawn only while its panel is really visible; otherwise Skin2
    // and WeaponRedText keep what the last redraw found. The first fighter's side below has no
    // such condition.
    if (right && right->activeInHierarchy()) {
        if (auto* label = findText(s, "Text Player2")) label->text = player2Te;
        redrawAiLevelButton(s, OnePlayer);
        Skin2 = findSprite(s, "Stick Jaune");
        if (Skin2) Skin2->getComponent<engine::SpriteRenderer>()->color = skinColor2;
        WeaponRedText = findText(s, "Text R weapon");
        if (WeaponRedText) redrawWeaponText(*WeaponRedText, weaponR);
        redrawRedPreviews(s, weaponR, AccesorieR, skinColor2);
    }

    WeaponBlueText = findText(s, "Text B weapon");
    if (WeaponBlueText) redrawWeaponText(*WeaponBlueText, weaponB);
    redrawBluePreviews(s, weaponB, AccesorieB, skinColor);
}

float GameManager::CheckWinRate() const {
    const int total = readInt(keys::totalBattle);
    // No battle yet is a rate of 0, not a division by zero.
    if (total == 0) return 0.0f;
    // Both counts are converted before dividing, since whole-number division would give 0 for any
    // rate below one: 3 wins in 4 battles give 75, not 0.
    return static_cast<float>(readInt(keys::winNum)) / static_cast<float>(total) * 100.0f;
}

std::string GameManager::GetNameOtherPlayer() {
    // A rematch keeps the opponent already drawn. Without one, or when isAgain is off, a new name
    // is drawn and remembered for the next rematch.
    if (isAgain && !curOtherPlayerName.empty()) return curOtherPlayerName;
    const auto& names = dataNames.listdataNames;
    // A table that failed to load was reported once; the ladder still needs someone to fight.
    curOtherPlayerName = names.empty() ? std::string(DataNames::kFallbackName)
                                       : names[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(names.size())))].Name;
    return curOtherPlayerName;
}

// Destroys the whole object, not only this component; onDestroy clears the shared instance if it
// pointed here.
void GameManager::BackHome() { scene().destroy(gameObject()); }

void GameManager::AddSkinRandom() {
    // One value in five goes on to a draw, and a skin already owned then wins nothing. With even
    // draws and 10 of the 25 skins owned, a call succeeds with a chance of 1/5 times 15/25, or 12
    // percent.
    if (engine::Random::rangeInclusive(0, 4) != 1) return;
    const int k = engine::Random::rangeInclusive(1, 25);
    // The draw covers bits 1 to 25 and never bit 0. The highest bit and the sum of them all fit in
    // an int, which would no longer hold for a skin on bit 31.
    const int bit = 1 << k;
    if (SkinNumber >= 1) {
        // Finds the largest power of two not above SkinNumber: for 20 it doubles 1, 2, 4, 8 and
        // stops at 16, because 16 is above 20 / 2. Comparing with half the number keeps the
        // doubling from overflowing.
        limitNumber = 1;
        while (limitNumber <= SkinNumber / 2) limitNumber *= 2;
    }
    // This test must stay ahead of the addition below. Adding a bit that is already set would
    // carry into the next one: 3 + 2 gives 5, which loses skin 1 and grants skin 2.
    if ((SkinNumber & bit) != 0) {
        engine::Log::write("SKIN déja possédé");
        return;
    }
    engine::Log::write("New SKIN");
    writeAndSave(keys::skin, SkinNumber + bit);
    // Read back so that the value in memory is the one the saved keys hold.
    SkinNumber = readInt(keys::skin);

    engine::Scene& s = scene();
    // The reward is already saved at this point, so a scene without a banner or a sound object
    // still grants it.
    GameObject* banner = findSprite(s, "SkinSuccess");
    if (banner) setShown(*banner, true);
    SkinWinAffiche = banner;
    if (GameObject* fx = s.find("SoundEffect"))
        if (auto* audio = fx->getComponent<engine::AudioSource>()) audio->playOneShot(engine::Audio::find(successSound));

    // Only survival moves the banner and takes it down by a timer; in the other modes this method
    // leaves it shown where the scene placed it.
    if (Survival) {
        if (banner) banner->transform().setLocalPosition({-150.24f, -116.44f, banner->transform().position().z});
        invoke([this] { desactivateSkin(); }, 2.0f);
    }
}

// AddSkinRandom calls this after a delay, so mode and scene are tested again: the player may have
// left the fight meanwhile, and the banner is looked up in the current scene rather than taken
// from SkinWinAffiche.
void GameManager::desactivateSkin() {
    auto* scenes = engine::SceneManager::current();
    // Survival runs in the fight scene the fight transition loads, and in its own scene, as well
    // as in "duel": the banner goes in each.
    if (!Survival || !scenes) return;
    const std::string& active = scenes->activeSceneName();
    if (active != "duel" && active != "duel 1" && active != "survival") return;
    if (GameObject* banner = findSprite(scene(), "SkinSuccess")) setShown(*banner, false);
}

void GameManager::AffichageGdp() {
    IsEuropean = isEuropeanLanguage(platform::Device::systemLanguage());
    // Outside the listed languages, or once a nonzero choice is stored, no question is asked and
    // ActiveAd is raised. Only a listed language with 0 stored goes on to show the "Gdp" sprites.
    if (!IsEuropean || readInt(keys::eu) != 0) {
        ActiveAd = true;
        return;
    }
    setAllShown(scene(), "Gdp", true);
}

void GameManager::ActivatePrivacyButton() {
    // A button found once ends the search for later calls; as long as none is found, each call
    // searches the scene again. With several of the same name all are shown and the last one is
    // remembered.
    if (PrivacyButton) return;
    for (GameObject* o : findSprites(scene(), "PrivacyButton")) {
        PrivacyButton = o;
        setShown(*o, true);
    }
}

void GameManager::inspect(engine::Inspector& in) {
    in.field("nombreParty", nombreParty);
    in.field("GaucheVictory", GaucheVictory);
    in.field("DroiteVictory", DroiteVictory);
    in.field("Outline1", Outline1);
    in.field("Outline2", Outline2);
    in.field("home", home);
    in.field("sound", sound);
    in.field("screen", screen);
    in.field("SoundStop", SoundStop);
    in.field("Volume", Volume);
    in.field("VolumeMax", VolumeMax);
    in.field("CameNewScene", CameNewScene);
    in.field("skinColor", skinColor);
    in.field("skinColor2", skinColor2);
    in.field("player1Skin", player1Skin);
    in.field("player2Skin", player2Skin);
    in.field("Skin1", Skin1);
    in.field("Skin2", Skin2);
    // The weapon ids and the map index are used to pick table rows and previews, so they are given
    // limits here, while the accessories are plain fields.
    in.boundedField("weaponB", weaponB, 0, weaponChoose::kWeaponCount);
    in.boundedField("weaponR", weaponR, 0, weaponChoose::kWeaponCount);
    in.field("AccesorieB", AccesorieB);
    in.field("AccesorieR", AccesorieR);
    in.field("WeaponBlueText", WeaponBlueText);
    in.field("WeaponRedText", WeaponRedText);
    in.field("Changeweapon", Changeweapon);
    in.field("OnePlayer", OnePlayer);
    in.field("Survival", Survival);
    in.field("SwordB", SwordB);
    in.field("MarteauB", MarteauB);
    in.field("GrappinB", GrappinB);
    in.field("ShootB", ShootB);
    in.field("BaguetteB", BaguetteB);
    in.field("YoyoB", YoyoB);
    in.field("ArcB", ArcB);
    in.field("BootB", BootB);
    in.field("PunchB", PunchB);
    in.field("IceCreamB", IceCreamB);
    in.field("ChaussureB", ChaussureB);
    in.field("KnifeB", KnifeB);
    in.field("GuitareB", GuitareB);
    in.field("KatanaB", KatanaB);
    in.field("BombB", BombB);
    in.field("SwordR", SwordR);
    in.field("MarteauR", MarteauR);
    in.field("GrappinR", GrappinR);
    in.field("ShootR", ShootR);
    in.field("BaguetteR", BaguetteR);
    in.field("YoyoR", YoyoR);
    in.field("ArcR", ArcR);
    in.field("BootR", BootR);
    in.field("PunchR", PunchR);
    in.field("IceCreamR", IceCreamR);
    in.field("ChaussureR", ChaussureR);
    in.field("KnifeR", KnifeR);
    in.field("GuitareR", GuitareR);
    in.field("KatanaR", KatanaR);
    in.field("BombR", BombR);
    in.field("TransitionTimerHome", TransitionTimerHome);
    in.field("TransitionTimerFight", TransitionTimerFight);
    in.field("HealthBar", HealthBar);
    in.field("Coeur1", Coeur1);
    in.field("TeteB", TeteB);
    in.field("chapeauB", chapeauB);
    in.field("EcharpeB", EcharpeB);
    in.field("yeuxB", yeuxB);
    in.field("SpartanB", SpartanB);
    in.field("SamuraiB", SamuraiB);
    in.field("TeteR", TeteR);
    in.field("chapeauR", chapeauR);
    in.field("EcharpeR", EcharpeR);
    in.field("yeuxR", yeuxR);
    in.field("SpartanR", SpartanR);
    in.field("SamuraiR", SamuraiR);
    in.field("CharCustomize", CharCustomize);
    in.field("player2Te", player2Te);
    in.field("AiLevelText", AiLevelText);
    in.boundedField("map", map, 0, kLastMapIndex);
    in.field("TwoPlayerSurvival", TwoPlayerSurvival);
    in.field("LeftUser", LeftUser);
    in.boundedField("AiLevel", AiLevel, ComputerOpponent::kMinLevel, ComputerOpponent::kMaxLevel);
    in.field("Experience", Experience);
    in.field("Constante", Constante);
    in.field("Level", Level);
    in.field("SkinNumber", SkinNumber);
    in.field("limitNumber", limitNumber);
    in.field("ScoreSurvival", ScoreSurvival);
    in.field("SkinWinAffiche", SkinWinAffiche);
    in.field("source", source);
    in.field("wrongSound", wrongSound);
    in.field("successSound", successSound);
    in.field("clickSound", clickSound);
    in.field("ButtonPress1", ButtonPress1);
    in.field("ButtonPress2", ButtonPress2);
    in.field("RandomSameWeapon", RandomSameWeapon);
    in.field("PrivacyButton", PrivacyButton);
    in.field("IsEuropean", IsEuropean);
    in.field("ActiveAd", ActiveAd);
    in.field("initialiseAd", initialiseAd);
    in.field("ResetMenuScreen", ResetMenuScreen);
    // Only the number of loaded names is exposed, and not for editing, because the list itself is
    // filled by the loader in awake.
    in.readOnly("dataNames", static_cast<int>(dataNames.listdataNames.size()));
    in.field("curOtherPlayerName", curOtherPlayerName);
    in.field("isAgain", isAgain);
    in.field("ladderBattle", ladderBattle);
}

}  // namespace game::Skirmish
