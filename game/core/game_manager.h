#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/battle/data_names.h"
#include "game/fighter/skin_palette.h"

namespace engine {
class AudioSource;
class Camera;
class TextMesh;
}  // namespace engine

namespace game::Skirmish {

// The duel's long-lived controller: the match settings of the title menu, the round scores, the
// volume, the consent state, the ladder opponent's name and the timed transitions to the fight and
// back. The first one created keeps itself across loads; later ones remove themselves.
class GameManager : public engine::Component {
    ENGINE_COMPONENT("Skirmish.GameManager")
public:
    static engine::Ref<GameManager> instance;

    // The title menu's touch handling: the menus install it once; without it touches do nothing.
    static std::function<void(GameManager&, engine::Vec3)> checkTouchHandler;

    int nombreParty = 0;
    int GaucheVictory = 0;
    int DroiteVictory = 0;
    bool Outline1 = false;
    bool Outline2 = false;
    engine::Ref<engine::GameObject> home;
    engine::Ref<engine::GameObject> sound;
    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::GameObject> SoundStop;
    float Volume = 1.0f;
    float VolumeMax = 1.0f;
    engine::Ref<engine::Camera> CameNewScene;
    // Until a player picks from the palette, the fighters wear their own blue and red.
    // The skins start on palette entries, so that the option screen can come back to them.
    int player1Skin = 12;  // the palette's blue
    int player2Skin = 10;  // and red
    engine::Color skinColor = skinPalette(player1Skin);
    engine::Color skinColor2 = skinPalette(player2Skin);
    engine::Ref<engine::GameObject> Skin1;
    engine::Ref<engine::GameObject> Skin2;
    int weaponB = 0;
    int weaponR = 0;
    int AccesorieB = 0;
    int AccesorieR = 0;
    engine::Ref<engine::TextMesh> WeaponBlueText;
    engine::Ref<engine::TextMesh> WeaponRedText;
    bool Changeweapon = false;
    bool OnePlayer = true;
    bool Survival = false;
    // Menu previews of weapons 1..15 per side; kept for the scene, not read here.
    engine::Ref<engine::GameObject> SwordB, MarteauB, GrappinB, ShootB, BaguetteB, YoyoB, ArcB, BootB, PunchB,
        IceCreamB, ChaussureB, KnifeB, GuitareB, KatanaB, BombB;
    engine::Ref<engine::GameObject> SwordR, MarteauR, GrappinR, ShootR, BaguetteR, YoyoR, ArcR, BootR, PunchR,
        IceCreamR, ChaussureR, KnifeR, GuitareR, KatanaR, BombR;
    int TransitionTimerHome = 0;
    int TransitionTimerFight = 0;
    bool HealthBar = false;
    engine::Ref<engine::GameObject> Coeur1, TeteB, chapeauB, EcharpeB, yeuxB, SpartanB, SamuraiB, TeteR, chapeauR,
        EcharpeR, yeuxR, SpartanR, SamuraiR;
    bool CharCustomize = false;
    std::string player2Te = "Player 2";
    std::string AiLevelText;
    static constexpr int kLastMapIndex = 31;  // map: 0..31, 21 being "Random"
    int map = 21;
    bool TwoPlayerSurvival = false;
    bool LeftUser = false;
    int AiLevel = 1;
    float Experience = 0;
    float Constante = 0;
    int Level = 0;
    int SkinNumber = 1;
    int limitNumber = 0;
    float ScoreSurvival = 0;
    engine::Ref<engine::GameObject> SkinWinAffiche;
    engine::Ref<engine::AudioSource> source;
    // Clips by their name in sounds.json.
    std::string wrongSound = "wrong";
    std::string successSound = "success";
    std::string clickSound = "click";
    std::string ButtonPress1 = "buttonPress";
    std::string ButtonPress2;
    bool RandomSameWeapon = false;
    engine::Ref<engine::GameObject> PrivacyButton;
    bool IsEuropean = false;
    bool ActiveAd = false;
    bool initialiseAd = false;
    bool ResetMenuScreen = true;
    // The opponent names of the ladder, read from names.csv at creation when the scene gave none.
    DataNames dataNames;
    std::string curOtherPlayerName;
    bool isAgain = false;
    // The fight being loaded is a ladder battle (set by the versus screen, cleared by the menu).
    bool ladderBattle = false;

    // --- interface
    float CheckWinRate() const;
    std::string GetNameOtherPlayer();
    void BackHome();
    void AddSkinRandom();
    void desactivateSkin();
    void AffichageGdp();
    void ActivatePrivacyButton();
    void checkTouch(engine::Vec3 pos);

    // Redraws the option screen from the settings (the physics step does it when asked to).
    void redrawOptionScreen();

    // The menu text of a weapon id (0 "Random") and the font size it switches to (0: unchanged).
    static std::string_view weaponMenuName(int id);
    static int weaponMenuFontSize(int id);

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void inspect(engine::Inspector& in) override;

private:
    void redrawWeaponText(engine::TextMesh& text, int weapon);
};

}  // namespace game::Skirmish
