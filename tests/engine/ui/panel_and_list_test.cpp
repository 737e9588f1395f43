/*
 * Drives a fading panel and a snapping list through the whole engine, frame by frame, and checks
 * both their state and the callbacks they fire. Each test builds its widget from the fixture's
 * image() and then alternates between changing something and running headless frames, since fades
 * and settling progress only as frames pass. The counters and the selection vector record how
 * often a callback fires, so a duplicate report fails as surely as a missing one.
 */
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_snap_list.h"
#include "ui_fixture.h"

namespace {

using engine::TouchPhase;

TEST_F(UiTest, PanelFadesInAndOutInRealTime) {
    auto& img = image("Shop", {0, 0}, {600, 400});
    auto& panel = img.gameObject().addComponent<engine::UiPanel>();
    panel.fadeSeconds = 0.25f;
    int shown = 0, hidden = 0;
    panel.onShown = [&] { ++shown; };
    panel.onHidden = [&] { ++hidden; };
    panel.hideImmediate();
    EXPECT_FALSE(img.gameObject().activeSelf());
    EXPECT_EQ(hidden, 1);

    // With a scale of 0, a fade counted in scaled time would stay at its first alpha for good, so
    // the frames below prove that it uses unscaled time.
    engine::Time::setTimeScale(0);  // a paused game
    panel.show();
    EXPECT_TRUE(panel.isShown());
    auto* group = img.getComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->interactable) << "buttons wait for the fade";
    // Eight frames must land inside the 0.25 s fade; the ten after them must carry it past the
    // end.
    for (int i = 0; i < 8; ++i) eng.headlessFrame();
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 1.0f);
    for (int i = 0; i < 10; ++i) eng.headlessFrame();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(shown, 1);

    panel.hide();
    EXPECT_FALSE(panel.isShown());
    for (int i = 0; i < 20; ++i) eng.headlessFrame();
    EXPECT_FALSE(img.gameObject().activeSelf());
    EXPECT_EQ(hidden, 2);
    engine::Time::setTimeScale(1);
}

TEST_F(UiTest, SnapListSettlesOnTheNearestItemAndReportsIt) {
    auto& viewport = image("Avatars", {0, 0}, {600, 200});
    auto& list = viewport.gameObject().addComponent<engine::UiSnapList>();
    auto& content = eng.scene().createObject("content", &viewport.gameObject());
    auto& contentRect = content.addComponent<engine::UiRect>();
    contentRect.place({0.5f, 0.5f}, {0, 0}, {0, 200});
    for (int i = 0; i < 5; ++i) image("avatar" + std::to_string(i), {0, 0}, {150, 150}, &content);
    list.content = engine::Ref<engine::UiRect>(contentRect);
    list.spacing = 50;  // item centres 200 apart
    std::vector<int> selections;
    list.onSelectionChanged.push_back([&](int i) { selections.push_back(i); });
    eng.headlessFrame();
    EXPECT_EQ(list.itemCount(), 5);
    EXPECT_NEAR(list.item(0)->screenCenter().x, 640, 1e-3) << "the first item starts in the middle";

    // Drag left by 1.4 items, slowly, and let go: it settles on the nearest, item 1.
    touch(0, TouchPhase::Began, 640, 360);
    // The finger goes from 640 to 360, which is 280 / 200 = 1.4 items. Item 1 is then 80 from the
    // middle and item 2 is 120 away. Steps of 10 per frame keep the release slow.
    for (int x = 630; x >= 360; x -= 10) touch(0, TouchPhase::Moved, static_cast<float>(x), 360);
    touch(0, TouchPhase::Ended, 360, 360);
    for (int i = 0; i < 120; ++i) eng.headlessFrame();
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_TRUE(list.isSettled());
    EXPECT_NEAR(list.item(1)->screenCenter().x, 640, 0.6f);
    EXPECT_EQ(selections, (std::vector<int>{1}));

    // No frame runs before the next check, so the jump has to place the items at once.
    list.snapTo(4, false);
    EXPECT_NEAR(list.item(4)->screenCenter().x, 640, 1e-3);
    list.next();
    EXPECT_EQ(list.selectedIndex(), 4) << "clamped at the end";
    EXPECT_EQ(selections, (std::vector<int>{1, 4}));
}

}  // namespace
