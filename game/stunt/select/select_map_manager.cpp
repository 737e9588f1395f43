/*
 * Runs the level panel from the saved unlock keys: enabling it refills the level buttons, then the
 * coin label, the video offers, the list's rectangle and the badge. The refill comes first because
 * the badge adds up what the buttons report. Choosing a level stores its index, starts the fade
 * and loads the stunt scene after a short wait. The current manager is reachable through a static
 * pointer that is cleared on destruction.
 */
#include "game/stunt/select/select_map_manager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/animator.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"
#include "game/economy/coin_manager.h"
#include "game/economy/fade_script.h"
#include "game/economy/panel_animator.h"
#include "game/economy/saved_keys.h"
#include "game/economy/sound_music_manager.h"
#include "game/services/cas_manager.h"
#include "game/stunt/select/button_choose_map.h"
#include "game/stunt/select/scroll_view_map.h"
#include "game/stunt/select/unlock_map_by_video.h"

namespace game {

namespace {
// The list's rectangle with and without the video offers beside it.
constexpr engine::Vec2 kWideSize{-188, 511.1f}, kWideAt{-0.5f, -102.91f};
constexpr engine::Vec2 kNarrowSize{-402, 511.1f}, kNarrowAt{-107.5f, -102.91f};
}  // namespace

void SelectMapManager::awake() { Instance = this; }

// The check keeps a manager that is going away from clearing the pointer of one that has since
// taken its place.
void SelectMapManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The pop-up function needs its namespace here, since the member of the same name hides it.
void SelectMapManager::onEnable() {
    // Opening the panel: built again from the store, which the rest of the menu may have changed.
    if (PanelAnimator* panel = popUp.get()) game::popUp(*panel);
    SetSttMap();
}

void SelectMapManager::SetSttMap() {
    // The first level is marked open on each refill, so there is a level to play even with an
    // empty store.
    writeAndSave(unlockedKey(kFirstLevel), 1);
    btnsChooseMap.clear();
    if (btnMaps) {
        std::size_t i = 0;
        for (engine::GameObject* child : btnMaps->children()) {
            auto* button = child->getComponent<ButtonChooseMap>();
            // The index advances only for children that are level buttons, so other children in
            // the row do not shift names, prices and pictures. Buttons beyond the last name are
            // left out.
            if (!button || i >= nameMaps.size()) continue;
            button->setUp(static_cast<int>(i), nameMaps[i], i < prices.size() ? prices[i] : 0,
                          i < imgMaps.size() ? imgMaps[i] : engine::Sprite{});
            btnsChooseMap.emplace_back(button);
            ++i;
        }
    }
    SetTextCoin();
    CheckLayoutMap();
}

// Counts the open levels among those listed for videos and gives the locked ones to the two
// offers. An empty list counts as all open, so the level list takes its wide form.
void SelectMapManager::CheckLayoutMap() {
    count = 0;
    int listed = 0;
    for (int level : listMapUnlockByVideo) {
        if (level < 0 || level >= static_cast<int>(nameMaps.size())) continue;
        ++listed;
        const std::string& id = nameMaps[static_cast<std::size_t>(level)];
        if (readInt(unlockedKey(id)) != 0) {
            ++count;
            continue;
        }
        const engine::Sprite picture = level < static_cast<int>(imgMaps.size()) ? imgMaps[static_cast<std::size_t>(level)] : engine::Sprite{};
        // Zero marks a free offer. A filled one keeps its level on later calls, and the comparison
        // with the first stops the same level from being offered twice.
        if (mapvideo1 == 0) {
            mapvideo1 = level;
            if (BtnVideo1) BtnVideo1->SetData(level, id, picture);
        } else if (mapvideo2 == 0 && level != mapvideo1) {
            mapvideo2 = level;
            if (BtnVideo2) BtnVideo2->SetData(level, id, picture);
        }
    }
    const bool allOpen = count == listed;
    if (engine::UiRect* list = ScrollViewLevel.get()) {
        list->setSizeDelta(allOpen ? kWideSize : kNarrowSize);
        list->setAnchoredPosition(allOpen ? kWideAt : kNarrowAt);
        std::ostringstream line;
        line << "level list at " << list->anchoredPosition.x << ", " << list->anchoredPosition.y;
        engine::Log::write(line.str());
    }
    if (BtnVideo1) BtnVideo1->gameObject().setActive(!allOpen);
    // The second offer needs two levels still locked: with 5 listed and 4 open, 5 - 4 = 1 leaves
    // only the first button on.
    if (BtnVideo2) BtnVideo2->gameObject().setActive(!allOpen && listed - count > 1);
    // Must follow the resize above, because the scroll range is worked out from the list's width.
    updateBounds();
    if (textStatus) textStatus->text = std::to_string(CheckStatus());
    if (status) status->setActive(CheckStatus() > 0);
}

void SelectMapManager::updateBounds() {
    ScrollViewMap* view = scrollView.get();
    engine::UiRect* list = ScrollViewLevel.get();
    if (!view || !list) return;
    // The row starts at the list's left edge; its end may come as far as the right edge.
    view->maxX = 0;
    // A row 2000 wide in a list 800 wide may move to x = -1200; a row narrower than the list gets
    // 0 and stays put.
    view->minX = std::min(0.0f, list->size().x - contentWidth);
}

void SelectMapManager::SetTextCoin() {
    if (txtCoin) txtCoin->text = std::to_string(CoinManager::coin);
}

int SelectMapManager::CheckStatus() const {
    int n = 0;
    for (const auto& b : btnsChooseMap)
        if (b) n += b->CheckStatus();
    return n;
}

void SelectMapManager::AnimNotEnoughCoin() {
    if (notEnoughCoins) notEnoughCoins();
    else startCoroutine(shakeCoins());
}

// Eight steps of 0.05 s, 0.4 s in all, switch between red at 8 units right and the original colour
// at 8 units left, then restore both.
engine::Coroutine SelectMapManager::shakeCoins() {
    engine::UiText* label = txtCoin.get();
    if (!label) co_return;
    // The label can be destroyed during a wait, so it is checked through this reference before
    // each use.
    const engine::Ref<engine::UiText> keep(label);
    const engine::Color was = label->color;
    auto* rect = label->getComponent<engine::UiRect>();
    const engine::Vec2 at = rect ? rect->anchoredPosition : engine::Vec2{};
    for (int i = 0; i < 8; ++i) {
        if (!keep) co_return;
        keep->color = i % 2 == 0 ? engine::Color::rgb(239, 68, 68) : was;
        if (rect) rect->setAnchoredPosition(at + engine::Vec2{i % 2 == 0 ? 8.0f : -8.0f, 0});
        co_await engine::WaitForSecondsRealtime{0.05f};
    }
    if (!keep) co_return;
    keep->color = was;
    if (rect) rect->setAnchoredPosition(at);
}

void SelectMapManager::playLevel(int index) {
    if (fade) fade->showFade();
    // Stored before the scene change, as the level to be played.
    BadLogic::nameMap = index;
    if (SoundMusicManager::Instance) SoundMusicManager::Instance->StopAudio();
    startCoroutine(loadLevel());
    if (CASManager::Instance) CASManager::Instance->HideBanner();
    if (auto* a = anim.get()) a->setEnabled(false);
    if (effect1) effect1->setActive(false);
    if (effect2) effect2->setActive(false);
}

// Waits in real time, so the half second passes even when game time is stopped.
engine::Coroutine SelectMapManager::loadLevel() {
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (engine::SceneManager* scenes = engine::SceneManager::current()) scenes->loadScene("TEST");
}

void SelectMapManager::inspect(engine::Inspector& in) {
    in.field("count", count);
    in.field("mapvideo1", mapvideo1);
    in.field("mapvideo2", mapvideo2);
    in.field("contentWidth", contentWidth);
    in.readOnly("levels", static_cast<int>(btnsChooseMap.size()));
    in.readOnly("status", CheckStatus());
}

}  // namespace game
