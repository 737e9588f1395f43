/*
 * Drives the menu's pop-ups, fades, button and audio components and reads their public state back.
 * The fixture tests build objects in scene(), trigger a component, let time pass with frames() or
 * seconds(), then check the resulting pose, colour, active flag or mute flag. Several interrupt an
 * effect halfway, since a component that took its current value for its resting value would end in
 * the wrong place on the next run.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "game/economy/saved_keys.h"
#include "game/economy/background_auto_scale.h"
#include "game/economy/fade_script.h"
#include "game/economy/panel_animator.h"
#include "game/economy/sound_script.h"
#include "game/economy/sound_music_manager.h"
#include "game/economy/tween_control.h"
#include "game/economy/ui_button_custom.h"

namespace economy_test {
namespace {

using engine::Vec3;

// The animation has to advance with the time scale at 0, so it cannot depend on scaled time.
// Hiding begins while the scale is still below 1, and the second popUp must reach exactly 1
// instead of keeping that partial scale as its target.
TEST_F(EconomyTest, PanelHiddenWhileItAnimatesInEndsHiddenAndShowsAgainWhole) {
    engine::GameObject& panel = scene().createObject("Panel");
    game::PanelAnimator& anim = game::addPopUpAnimation(panel);
    engine::Time::setTimeScale(0);  // over a paused game
    game::popUp(anim);
    frames(4);
    EXPECT_LT(panel.transform().localScale().x, 1.0f);
    anim.hide();
    seconds(0.5f);
    EXPECT_FALSE(panel.activeSelf());

    game::popUp(anim);
    seconds(0.6f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
}

TEST_F(EconomyTest, FadeReplayedWhileRunningRestartsAndEndsOpaque) {
    engine::GameObject& root = engine::ui::canvas(scene(), "Canvas", 0);
    engine::UiRect& veil = engine::ui::fill(scene(), "Fade", root);
    engine::UiImage& image = engine::ui::box(veil, engine::UiShape::Rectangle, engine::Color::rgb(0, 0, 0));
    game::FadeScript& fade = game::addFadeAnimation(veil.gameObject(), 0.5f);
    fade.showFade();
    seconds(0.3f);
    const float midway = image.color.a;
    EXPECT_GT(midway, 0.3f);
    fade.showFade();
    frames(2);
    EXPECT_LT(image.color.a, midway);  // started over from clear
    seconds(0.6f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    fade.hideFade();
    seconds(0.6f);
    EXPECT_FALSE(veil.gameObject().activeSelf());
}

// The card rests at x 100 and enters from -500 over 0.4 s, so halfway it is near -200. Switching
// it off and on there must not make that the new rest pose: the replay still ends at 100.
TEST_F(EconomyTest, EntranceReplayedMidwayStartsFromTheRestPose) {
    engine::GameObject& card = scene().createObject("Card");
    card.transform().setLocalPosition({100, 0, 0});
    {
        engine::Scene::BuildScope scope(scene());
        auto& t = card.addComponent<game::TweenControl>();
        t.start = {-500, 0, 0};
        t.time = 0.4f;
        t.ease = engine::Ease::Linear;
    }
    frames(1);
    seconds(0.2f);
    EXPECT_LT(card.transform().localPosition().x, 0.0f);
    card.setActive(false);
    card.setActive(true);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(card.transform().localPosition().x, 100.0f);
}

// A release is ignored while the button is not interactable, so bDown stays set and the button
// stays 5 below rest. The next press must not sink it to 10 below; the release accepted after that
// restores height and scale.
TEST_F(EconomyTest, ButtonMadeNonInteractableWhilePressedStaysPressedUntilPressedAgain) {
    engine::GameObject& root = engine::ui::canvas(scene(), "Canvas", 0);
    engine::UiButton& button =
        engine::ui::button(scene(), "Play", root, {0.5f, 0.5f}, {0, 0}, {200, 80}, engine::Color::white(), "PLAY", {});
    auto& press = button.gameObject().addComponent<game::UIButtonCustom>();
    const Vec3 rest = button.transform().localPosition();
    engine::PointerEventData e;
    press.onPointerDown(e);
    EXPECT_TRUE(press.bDown);
    EXPECT_FLOAT_EQ(button.transform().localPosition().y, rest.y - 5);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.95f);

    button.interactable = false;
    press.onPointerUp(e);
    EXPECT_TRUE(press.bDown);
    button.interactable = true;
    press.onPointerDown(e);  // already pressed: no second sink
    EXPECT_FLOAT_EQ(button.transform().localPosition().y, rest.y - 5);
    press.onPointerUp(e);
    EXPECT_FALSE(press.bDown);
    EXPECT_FLOAT_EQ(button.transform().localPosition().y, rest.y);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
}

TEST(BackgroundAutoScale, SpansTheViewOfA16By9Screen) {
    // Orthographic size 5 on 1280 x 720, a sprite 10 units wide: 17.78 / 10.
    EXPECT_NEAR(game::BackgroundAutoScale::widthScale(5, 1280, 720, 5), 1.78f, 0.005f);
    // Both arguments are half heights: a view 10 units high over a sprite 5 units high gives 2.
    EXPECT_FLOAT_EQ(game::BackgroundAutoScale::heightScale(5, 2.5f), 2);
}

// For both keys a stored 1 means switched off and 0 means on. The start is therefore sound off,
// music on: click is muted, while bg is not muted but does not play. MuteSound then flips its key
// from 1 to 0, and MuteMusic flips the other from 0 to 1.
TEST_F(EconomyTest, MutedSoundPausesTheMenuMusicEvenWithMusicOn) {
    game::writeAndSave(game::keys::sound, 1);
    game::writeAndSave(game::keys::music, 0);
    engine::GameObject& music = scene().createObject("Music");
    music.setTag("MUSIC");
    auto& bg = music.addComponent<engine::AudioSource>();
    bg.playOnAwake = false;
    auto& click = scene().createObject("Click").addComponent<engine::AudioSource>();
    game::SoundMusicManager* manager = nullptr;
    {
        engine::Scene::BuildScope scope(scene());
        manager = &scene().createObject("SoundMusicManager").addComponent<game::SoundMusicManager>();
        manager->adBG = bg;
    }
    frames(1);
    EXPECT_FALSE(bg.isPlaying());
    EXPECT_FALSE(bg.mute);  // the music switch is on
    EXPECT_TRUE(click.mute);

    manager->MuteSound();
    EXPECT_FALSE(click.mute);
    EXPECT_EQ(game::readInt(game::keys::sound), 0);
    manager->MuteMusic();
    EXPECT_TRUE(bg.mute);
    EXPECT_EQ(game::readInt(game::keys::music), 1);
}

// Five channels; a busy one drops a new request, except for the fireworks.
TEST_F(EconomyTest, SoundScriptDropsRequestsOnABusyChannel) {
    auto device = std::make_unique<engine::NullAudioDevice>();
    // Taken before the device moves into Audio. Moving a unique_ptr leaves the object at its
    // address, so records() stays readable through this reference.
    engine::NullAudioDevice& sound = *device;
    engine::Audio audio(std::move(device), engine::ClipLibrary::fromFile(engine::ClipLibrary::defaultPath()));
    game::SoundScript& fx = game::SoundScript::addToScene(scene());
    ASSERT_EQ(fx.clipBodyHit.size(), 3u);
    ASSERT_EQ(fx.clipHurt0.size(), 2u);
    ASSERT_NE(fx.clipFireWork, nullptr);
    frames(1);
    auto played = [&] { return sound.records().size(); };

    fx.PlayClipHitBody();
    fx.PlayClipHitBody();  // channel 0 still busy
    fx.PlayClipBoneBreak();
    EXPECT_EQ(played(), 2u);
    fx.playClipBreakVehicle();
    fx.playClip_fireWork();  // same channel, played anyway
    EXPECT_EQ(played(), 4u);
    EXPECT_EQ(sound.records().back().clip, "firework");

    // Gives the earlier clips time to end, so that the unchanged count below is due to muteSound
    // and not to a busy channel.
    seconds(2);
    fx.muteSound = true;
    fx.PlayClipStart();
    fx.PlayTick();
    EXPECT_EQ(played(), 4u);
    // audio is a local and dies when this body returns, while the fixture's scene lives on, so the
    // scene has to be emptied here.
    scene().clearAll();  // the sources go before the device they play on
}

}  // namespace
}  // namespace economy_test
