/*
 * Shows a reward box with an icon and an amount, or a message in their place, with a burst of
 * flying coins for coin rewards. addToScene builds the objects and fills the references; showCoin,
 * ShowItems and ShowText each start a coroutine that waits, fills the box and pops it up. The
 * waits run on real time and the burst on unscaled time, so both go on while game time is stopped.
 */
#include "game/economy/effect_add_coin.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/panel_animator.h"

namespace game {

using engine::Color;
using engine::Sprite;
using engine::Vec2;
namespace ui = engine::ui;

namespace {
const Color kGold = Color::rgb(250, 204, 21);
const Color kCream = Color::rgb(255, 248, 231);
constexpr int kBurstCoins = 8;
constexpr float kBurstSeconds = 1.2f;
}  // namespace

// The order is what gain indexes: 0 coin, 1 flyer, 2 magnet, 3 x2. BoosterType numbers the magnet
// 1 and the flyer 2, so the two numberings aren't interchangeable.
std::vector<Sprite> itemIconSprites() {
    const Color ink = ui::kInk;
    Sprite coin = Sprite::circle(1, kGold).outlined(0.08f, ink);
    engine::SpritePart rim = engine::SpritePart::painted(engine::SpriteShape::Ring, {0.62f, 0.62f}, {0, 0},
                                                         Color::rgb(234, 179, 8), 0, 0, ink);
    rim.thickness = 0.08f;
    rim.detail = true;
    coin.add(std::move(rim));
    // A wing for the flyer.
    Sprite flyer = Sprite::polygon({{-0.5f, -0.2f}, {0.5f, 0.45f}, {0.3f, 0.05f}, {0.45f, -0.05f}, {0.2f, -0.3f}},
                                   Color::rgb(96, 165, 250))
                       .outlined(0.07f, ink);
    // A horseshoe magnet: red arc with silver tips.
    Sprite magnet = Sprite::polygon({{-0.45f, 0.45f}, {-0.2f, 0.45f}, {-0.2f, -0.05f}, {0, -0.22f}, {0.2f, -0.05f},
                                     {0.2f, 0.45f}, {0.45f, 0.45f}, {0.45f, -0.1f}, {0, -0.48f}, {-0.45f, -0.1f}},
                                    Color::rgb(239, 68, 68))
                        .outlined(0.07f, ink);
    // Each tip is centred on an arm of the horseshoe: the left arm runs from -0.45 to -0.2, so its
    // middle is -0.325 and its width 0.25.
    for (float x : {-0.325f, 0.325f}) {
        engine::SpritePart tip = engine::SpritePart::painted(engine::SpriteShape::Rectangle, {0.25f, 0.14f}, {x, 0.38f},
                                                             Color::rgb(226, 232, 240), 0, 0.05f, ink);
        tip.detail = true;
        magnet.add(std::move(tip));
    }
    Sprite x2 = Sprite::star(6, 1, 0.72f, Color::rgb(168, 85, 247)).outlined(0.07f, ink);
    return {std::move(coin), std::move(flyer), std::move(magnet), std::move(x2)};
}

// The first instance to wake keeps the role; later ones leave it alone.
void EffectAddCoin::awake() {
    if (!Instance) Instance = this;
}

// Only the registered instance clears the pointer, so destroying another one leaves it valid.
void EffectAddCoin::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void EffectAddCoin::popBox() {
    if (PanelAnimator* box = anim.get()) popUp(*box);
}

engine::Coroutine EffectAddCoin::gain(int icon, int amount, bool coinBurst) {
    if (engine::UiImage* img = imgItem.get()) {
        // An index outside itemSprites, such as 4 with the four built icons, keeps the previous
        // picture.
        if (icon >= 0 && static_cast<std::size_t>(icon) < itemSprites.size())
            img->sprite = itemSprites[static_cast<std::size_t>(icon)];
        img->gameObject().setActive(true);
    }
    co_await engine::WaitForSecondsRealtime{0.7f};
    if (engine::UiText* t = textCoin.get()) t->text = "+ " + std::to_string(amount);
    popBox();
    if (coinBurst)
        if (engine::GameObject* burst = AnimCoin.get()) {
            burst->setActive(true);
            if (auto* a = burst->getComponent<engine::Animator>()) a->play("burst", 0);
        }
    // Slightly longer than the 1.2 second burst clip, so the coins have faded out before their
    // object is switched off.
    co_await engine::WaitForSecondsRealtime{1.3f};
    if (engine::GameObject* burst = AnimCoin.get()) burst->setActive(false);
}

// Takes the text by value because the coroutine reads it only after the first wait, when the
// string passed to ShowText may be gone.
engine::Coroutine EffectAddCoin::message(std::string text) {
    co_await engine::WaitForSecondsRealtime{0.7f};
    if (engine::UiText* t = textContent.get()) {
        t->text = std::move(text);
        t->gameObject().setActive(true);
    }
    // The message spans the same box as the amount and icon, so both make way for it.
    if (engine::UiText* t = textCoin.get()) t->gameObject().setActive(false);
    if (engine::UiImage* img = imgItem.get()) img->gameObject().setActive(false);
    popBox();
    co_await engine::WaitForSecondsRealtime{2.0f};
    if (engine::GameObject* burst = AnimCoin.get()) burst->setActive(false);
    // gain only sets the amount's text and relies on its label being active, so the label is
    // restored here. The icon can stay off, since gain activates it itself.
    if (engine::UiText* t = textCoin.get()) t->gameObject().setActive(true);
    if (engine::UiText* t = textContent.get()) t->gameObject().setActive(false);
}

void EffectAddCoin::showCoin(int coin) { startCoroutine(gain(kIconCoin, coin, true)); }
void EffectAddCoin::ShowItems(int type, int num) { startCoroutine(gain(type, num, false)); }
void EffectAddCoin::ShowText(const std::string& text) { startCoroutine(message(text)); }

// The component sits on the canvas root, which isn't switched off here; only the box, the message
// and the burst start inactive.
EffectAddCoin& EffectAddCoin::addToScene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);
    engine::GameObject& root = ui::canvas(s, "EffectAddCoin", 900);
    auto& effect = root.addComponent<EffectAddCoin>();
    effect.itemSprites = itemIconSprites();

    engine::UiRect& box = ui::element(s, "Box", root, {0.5f, 0.5f}, {0, 150}, {460, 130});
    ui::box(box, engine::UiShape::RoundedBox, kCream, 6, 26);
    effect.anim = addPopUpAnimation(box.gameObject(), 1.6f);
    effect.imgItem = ui::picture(ui::element(s, "ImgItem", box.gameObject(), {0, 0.5f}, {80, 0}, {88, 88}), effect.itemSprites[kIconCoin]);
    effect.textCoin = ui::label(ui::element(s, "TextCoin", box.gameObject(), {0.5f, 0.5f}, {50, 0}, {300, 100}), "", 64,
                                kGold, 6);
    engine::UiText& content = ui::label(ui::element(s, "TextContent", box.gameObject(), {0.5f, 0.5f}, {0, 0}, {440, 100}),
                                        "", 34, ui::kInk);
    effect.textContent = content;
    content.gameObject().setActive(false);
    box.gameObject().setActive(false);

    // The coin burst: coins fly out of the box's icon and fade.
    engine::UiRect& burst = ui::element(s, "AnimCoin", root, {0.5f, 0.5f}, {-150, 150}, {10, 10});
    engine::AnimationClip clip("burst", kBurstSeconds);
    for (int i = 0; i < kBurstCoins; ++i) {
        // The clip's tracks find their coin by this name, so the object and the keys below must
        // use the same one.
        const std::string name = "Coin" + std::to_string(i);
        engine::UiRect& c = ui::element(s, name, burst.gameObject(), {0.5f, 0.5f}, {0, 0}, {40, 40});
        c.gameObject().addComponent<engine::UiImage>().sprite = effect.itemSprites[kIconCoin];
        // Spreads the coins evenly over a full turn, 45 degrees apart, with the whole ring turned
        // by 0.3 radians.
        const float angle = 6.2831853f * static_cast<float>(i) / kBurstCoins + 0.3f;
        // End points lie on an ellipse raised by 40: coin 0, at 0.3 radians, ends near (162, 75).
        const Vec2 out{std::cos(angle) * 170, std::sin(angle) * 120 + 40};
        // Alpha holds at 1 until 0.72 s, 60% of the clip, then falls to 0 at 1.2 s. Odd coins turn
        // by +360 degrees and even ones by -360, so neighbours spin opposite ways.
        clip.position(0, {0, 0}, engine::KeyInterpolation::Smooth, name)
            .position(kBurstSeconds, out, engine::KeyInterpolation::Linear, name)
            .alpha(0, 1, engine::KeyInterpolation::Linear, name)
            .alpha(kBurstSeconds * 0.6f, 1, engine::KeyInterpolation::Linear, name)
            .alpha(kBurstSeconds, 0, engine::KeyInterpolation::Linear, name)
            .rotation(0, 0, engine::KeyInterpolation::Linear, name)
            .rotation(kBurstSeconds, 360.0f * (i % 2 ? 1 : -1), engine::KeyInterpolation::Linear, name);
    }
    auto& burstAnim = burst.gameObject().addComponent<engine::Animator>();
    // Matches the real-time waits in gain; on scaled time a paused game would freeze the coins and
    // gain would hide them in mid-flight.
    burstAnim.unscaledTime = true;
    burstAnim.addState("burst", std::move(clip));
    effect.AnimCoin = burst.gameObject();
    burst.gameObject().setActive(false);
    return effect;
}

void EffectAddCoin::inspect(engine::Inspector& in) {
    in.field("anim", anim);
    in.field("imgItem", imgItem);
    in.field("textCoin", textCoin);
    in.field("textContent", textContent);
    in.field("AnimCoin", AnimCoin);
}

}  // namespace game
