#pragma once
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {
class Scene;
class TextMesh;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class GameBegin;
class barre;
class UIGameOver;

// The duel's battle screen: the 3-2-1 countdown that releases the fighters, and the end-of-round
// result (who won, the round score, a "next round" button that loads the fight scene again).
// One per duel scene, reached through `instance`.
class CanvasGamePlay : public engine::Component {
    ENGINE_COMPONENT("CanvasGamePlay")
public:
    static engine::Ref<CanvasGamePlay> instance;

    engine::Ref<engine::GameObject> panelJoystick;
    engine::Ref<engine::GameObject> panel321;
    engine::Ref<engine::UiText> img321;
    std::array<std::string, 3> spr321s{"3", "2", "1"};
    engine::Ref<GameBegin> gameBegin;
    engine::Ref<engine::UiText> txtCoinmain;
    engine::Ref<engine::GameObject> uiGameOver;
    engine::Ref<engine::TextMesh> playerName;
    engine::Ref<engine::TextMesh> otherPlayerName;
    // The result card of this first battle screen.
    engine::Ref<engine::UiText> txtWinner;
    engine::Ref<engine::UiText> txtScore;
    engine::Ref<engine::UiText> txtRound;
    engine::Ref<engine::UiButton> BtnNext;
    // The way out: the result card's home button, the pause button and the pause panel.
    engine::Ref<engine::UiButton> BtnHome;
    engine::Ref<engine::UiButton> BtnPause;
    engine::Ref<engine::GameObject> panelPause;
    engine::Ref<engine::UiButton> BtnResume;
    engine::Ref<engine::UiButton> BtnRestart;
    engine::Ref<engine::UiButton> BtnPauseHome;
    // The keys, shown over the first fight of a match.
    engine::Ref<engine::GameObject> controlHint;

    // A ladder battle: one round, then the ladder's result screen.
    bool battleLadder = false;
    engine::Ref<UIGameOver> battleResult;
    // Interstitial requests of the battle screen since the last one shown, kept across scenes.
    static inline int countads = 0;
    static constexpr int kVideoBonusCoins = 200;

    // The scene the next round loads, and the title the way home leads to.
    static constexpr const char* kFightScene = "duel 1";
    static constexpr const char* kHomeScene = "Menu";
    // Keys that open and close the pause panel (pad buttons read as keys "Pad1 Start"...).
    static constexpr const char* kPauseKeys[5] = {"Escape", "Pad1 Start", "Pad1 Back", "Pad2 Start", "Pad2 Back"};
    // Seconds the control hint stays after the countdown.
    static constexpr float kHintSeconds = 4;
    // The beat between a round's end and its result card: this long in real time, the game at
    // this time scale and the camera pushing in on the loser.
    static constexpr float kBeatSeconds = 0.9f;
    static constexpr float kBeatTimeScale = 0.25f;

    void SetJoyStick(bool bStatus);
    void DelayBeforeBattle();
    // The first fighter won the round / the second did.
    void ShowWin();
    void ShowLose();
    void NextRound();
    // The ladder's coin counter and advertising.
    void WatchVideo();
    void Bonus();
    void SettextCoin();  // refreshes the coin counter once the coin fly-in has landed
    void UpdateTextCoin();
    void ShowInter();
    // The pause panel: the game stands still (time scale 0) while the panel works in real time.
    void Pause();
    void Resume();
    bool paused() const { return paused_; }
    // The round again from its countdown, the score kept.
    void Restart();
    // Back to the title; the match's score is dropped.
    void Home();

    // Which fighter won the last result shown: 0 none yet, 1 the first, 2 the second.
    int shownWinner() const { return shownWinner_; }
    // The slow-motion beat before the result card is playing.
    bool inBeat() const { return inBeat_; }

    // Adds the battle screen to a duel scene with everything the round end needs: the countdown
    // and result canvas, the joystick panel (the scene's "Left Joystick" / "Right Joystick" move
    // under it), the health bars "BarreGauche" / "BarreDroite" (inactive until the set-up asks for
    // them), the round-end banner "EndMessage", the rating prompt "Rate" with its "Yes" / "No"
    // buttons and the scene fade. Call after the fighters and the camera are built.
    static CanvasGamePlay& addToScene(engine::Scene& scene);
    // One fighter's health bar pinned at `viewport` of the view, inactive: a dark frame, the fill
    // that `barre` shrinks, a flash border and a heart lit for a while after each hit.
    static barre& buildHealthBar(engine::Scene& scene, const char* name, engine::Vec2 viewport, engine::Color fill,
                                 bool emptyingWinsFirst);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void inspect(engine::Inspector& in) override;

private:
    // The ladder's pieces: coin counter, the names over the fighters, the result screen.
    static void addBattleParts(engine::Scene& scene, engine::GameObject& canvas, CanvasGamePlay& screen);
    void revealBattleResult(bool firstWon);
    engine::Coroutine refreshCoinLater();
    engine::Coroutine countdown();
    void showResult(bool firstWon);
    void leaveFor(const char* sceneName);
    engine::Coroutine hideHintLater();
    engine::Coroutine resultBeat(bool firstWon);
    bool inBeat_ = false;
    int shownWinner_ = 0;
    bool paused_ = false;
    float scaleBeforePause_ = 1;
};

}  // namespace game
