#include "game/fighter/skin_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/weapons/skin_bleu.h"
#include "game/weapons/skin_rouge.h"

namespace game {

namespace {

bool spriteShown(const engine::Component& c) {
    if (!c.gameObject().activeInHierarchy()) return false;
    auto* r = c.getComponent<engine::SpriteRenderer>();
    return r && r->enabled();
}

void show(engine::GameObject* o, bool shown) {
    if (!o) return;
    o->setActive(shown);
    if (auto* r = o->getComponent<engine::SpriteRenderer>()) r->setEnabled(shown);
}

// 2^UnlockNum as the decomposition compares it; 0 when no int bit stands for it (31 and above, or
// negative), so such an entry is never unlocked by a reward.
int unlockBit(int unlockNum) { return unlockNum < 0 || unlockNum > 30 ? 0 : 1 << unlockNum; }

// One entry's share of the top-down decomposition: each power of two present in the mask is
// compared with the entry's unlock bit.
template <class Entry>
void unlockFromMask(Entry& entry, int mask, int top) {
    int rest = mask;
    for (int p = top; p >= 1; p /= 2) {
        if (rest - p >= 0) {
            if (unlockBit(entry.UnlockNum) == p) entry.Accessible = true;
            rest -= p;
        }
    }
}

}  // namespace

int SkinManager::highestPowerOfTwo(int mask, int previous) {
    if (mask < 1) return previous;
    int p = 1;
    while (p <= mask / 2) p *= 2;
    return p;
}

void SkinManager::start() {
    if (!Gmanaj) Gmanaj = Skirmish::GameManager::instance.get();
    invoke([this] { DataSkin(); }, 0.1f);
    invokeRepeating([this] { activeSkin(); }, 0.2f, 0.2f);
}

void SkinManager::DataSkin() {
    if (!Gmanaj) Gmanaj = Skirmish::GameManager::instance.get();
    if (Gmanaj) SkinMaskNumber = Gmanaj->SkinNumber;
    skinB.clear();
    skinR.clear();
    for (SkinBleu* b : scene().findObjectsOfType<SkinBleu>(true)) skinB.emplace_back(b);
    for (SkinRouge* r : scene().findObjectsOfType<SkinRouge>(true)) skinR.emplace_back(r);
    if (skinB.size() != skinR.size())
        engine::Log::write("SkinManager: " + std::to_string(skinB.size()) + " blue and " +
                           std::to_string(skinR.size()) + " red accessories");
    limitNumber = highestPowerOfTwo(SkinMaskNumber, limitNumber);
    for (std::size_t i = 0; i < skinB.size(); ++i) {
        SkinAssetNumber = static_cast<int>(i);
        CheckAvailableSkin();
    }
}

void SkinManager::CheckAvailableSkin() {
    if (limitNumber < 1 || SkinAssetNumber < 0) return;
    const auto i = static_cast<std::size_t>(SkinAssetNumber);
    // The lists pair by index; a red list shorter than the blue one leaves its missing entries out.
    if (i < skinB.size() && skinB[i]) unlockFromMask(*skinB[i], SkinMaskNumber, limitNumber);
    if (i < skinR.size() && skinR[i]) unlockFromMask(*skinR[i], SkinMaskNumber, limitNumber);
}

void SkinManager::activeSkin() {
    if (!Gmanaj) Gmanaj = Skirmish::GameManager::instance.get();
    if (!Gmanaj) return;
    Gmanaj->ResetMenuScreen = true;
    if (!Gmanaj->CharCustomize) return;
    for (const auto& b : skinB)
        if (b && spriteShown(*b)) show(VerrouBleu.get(), !b->Accessible);
    for (const auto& r : skinR)
        if (r && spriteShown(*r)) show(VerrouRouge.get(), !r->Accessible);
}

void SkinManager::inspect(engine::Inspector& in) {
    in.readOnly("skinB", static_cast<int>(skinB.size()));
    in.readOnly("skinR", static_cast<int>(skinR.size()));
    in.field("Gmanaj", Gmanaj);
    in.field("SkinMaskNumber", SkinMaskNumber);
    in.field("limitNumber", limitNumber);
    in.field("SkinAssetNumber", SkinAssetNumber);
    in.field("VerrouBleu", VerrouBleu);
    in.field("VerrouRouge", VerrouRouge);
}

}  // namespace game
