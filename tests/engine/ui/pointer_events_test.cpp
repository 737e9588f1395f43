/*
 * Checks how touches become pointer events: which element is hit, in what order it hears down,
 * drag, up and click, and what keeps an element from being hit at all. Touches enter through the
 * static Input, a headless frame lets the event system deliver them, and hooks or a button record
 * the outcome. Other tests call raycast directly and need no frame between a change and its
 * effect. Positions are screen pixels with the canvas centre at (640, 360), so an image at (100,
 * 0) is centred on (740, 360).
 */
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_pointer_hooks.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

namespace {

using engine::PointerEventData;
using engine::TouchPhase;
using engine::Vec2;

// Collects the pointer events of several objects in one list, so a test compares their order
// across objects as well as their content. The hooks keep this Log's address, so it has to stay in
// place while frames are still delivering events.
struct Log {
    std::vector<std::string> lines;
    void hook(engine::GameObject& o, const std::string& name) {
        auto& h = o.addComponent<engine::UiPointerHooks>();
        // The name is captured by value because the callback outlives the call to hook, and with
        // it the reference parameter.
        h.down = [this, name](PointerEventData& e) { add(name, "down", e); };
        h.up = [this, name](PointerEventData& e) { add(name, "up", e); };
        h.click = [this, name](PointerEventData& e) { add(name, "click", e); };
        h.beginDrag = [this, name](PointerEventData& e) { add(name, "beginDrag", e); };
        h.drag = [this, name](PointerEventData& e) { add(name, "drag", e); };
        h.endDrag = [this, name](PointerEventData& e) { add(name, "endDrag", e); };
    }
    void add(const std::string& who, const char* what, const PointerEventData& e) {
        // Coordinates are cut to whole pixels, which keeps the expected strings free of decimals;
        // the tests use whole positions, so nothing is lost.
        lines.push_back(who + " " + what + " #" + std::to_string(e.fingerId) + " " +
                        std::to_string(static_cast<int>(e.position.x)) + "," +
                        std::to_string(static_cast<int>(e.position.y)));
    }
};

TEST_F(UiTest, TopmostTargetTakesDownDragUpAndBlocksWhatLiesBehind) {
    Log log;
    auto& back = image("back", {0, 0}, {400, 400});
    auto& front = image("front", {100, 0}, {200, 200});  // later sibling: on top
    log.hook(back.gameObject(), "back");
    log.hook(front.gameObject(), "front");

    // The front covers x from 640 to 840 and the back from 440 to 840. The move to 745 is 5 pixels
    // and leaves no line; 760,370 is about 22 from the press and yields beginDrag and drag in the
    // same frame. At 900 the finger is outside both images, yet the front still gets the drag,
    // then up before endDrag.
    touch(2, TouchPhase::Began, 740, 360);       // over both
    touch(2, TouchPhase::Moved, 745, 360);       // under the drag threshold
    touch(2, TouchPhase::Moved, 760, 370);       // past it
    touch(2, TouchPhase::Moved, 900, 370);       // off the front, still its drag
    touch(2, TouchPhase::Ended, 900, 370);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"front down #2 740,360", "front beginDrag #2 760,370",
                                                   "front drag #2 760,370", "front drag #2 900,370",
                                                   "front up #2 900,370", "front endDrag #2 900,370"}))
        << "no click after a drag; the back hears nothing";

    log.lines.clear();
    // The front's left edge is at 640, so 560 meets the back alone. A press and release in place
    // give up before click.
    touch(0, TouchPhase::Began, 560, 300);  // the back only
    touch(0, TouchPhase::Ended, 560, 300);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"back down #0 560,300", "back up #0 560,300", "back click #0 560,300"}));
}

TEST_F(UiTest, TwoFingersAreTrackedApart) {
    Log log;
    auto& left = image("left", {-400, 0}, {200, 200});
    auto& right = image("right", {400, 0}, {200, 200});
    log.hook(left.gameObject(), "left");
    log.hook(right.gameObject(), "right");
    // Both touches are injected before a single frame, which touch() cannot do because it runs a
    // frame per call. The second pair mixes a move of 20 pixels, enough to start a drag, with a
    // release in place, so a state shared between fingers would cost the right image its click.
    engine::Input::injectTouch(0, TouchPhase::Began, 240, 360);
    engine::Input::injectTouch(1, TouchPhase::Began, 1040, 360);
    eng.headlessFrame();
    engine::Input::injectTouch(0, TouchPhase::Moved, 260, 360);
    engine::Input::injectTouch(1, TouchPhase::Ended, 1040, 360);
    eng.headlessFrame();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"left down #0 240,360", "right down #1 1040,360",
                                                   "left beginDrag #0 260,360", "left drag #0 260,360",
                                                   "right up #1 1040,360", "right click #1 1040,360"}));
}

TEST_F(UiTest, NonTargetsGroupsAndMasksDecideWhatTakesThePointer) {
    auto& back = image("back", {0, 0}, {400, 400});
    auto& label = eng.scene().createObject("label", &canvas->gameObject());
    label.addComponent<engine::UiRect>().place({0.5f, 0.5f}, {0, 0}, {400, 400});
    label.addComponent<engine::UiText>().text = "Play";
    auto* hit = events.raycast({640, 360});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), &back.gameObject()) << "texts let pointers through by default";

    // The cover is created last and so lies over both the label and the back. Once its group stops
    // blocking, the ray has to pass it and the label to reach the back.
    auto& cover = image("cover", {0, 0}, {400, 400});
    auto& group = cover.gameObject().addComponent<engine::CanvasGroup>();
    EXPECT_EQ(&events.raycast({640, 360})->gameObject(), &cover.gameObject());
    group.blocksRaycasts = false;
    EXPECT_EQ(&events.raycast({640, 360})->gameObject(), &back.gameObject());
    cover.gameObject().setActive(false);

    // A masked child is hit only inside its mask.
    back.gameObject().addComponent<engine::UiMask>();
    // The child spans x from 140 to 1140 while the mask on the back spans 440 to 840. The point at
    // 1000 is therefore inside the child's own rectangle but outside the mask, and nothing else
    // lies there to be hit.
    auto& wide = image("wide", {0, 0}, {1000, 100}, &back.gameObject());
    EXPECT_EQ(&events.raycast({640, 360})->gameObject(), &wide.gameObject());
    EXPECT_EQ(events.raycast({1000, 360}), nullptr) << "clipped away";
    // The two hits are the child and the back itself; the label lets pointers through and the
    // cover is inactive.
    EXPECT_EQ(events.raycastAll({640, 360}).size(), 2u);
}

// Both images cover the same point, so only the canvas order can decide. The fixture's canvas
// keeps its default order, which falls between the 5 and the -1 tried here, and the change takes
// effect on the next raycast.
TEST_F(UiTest, CanvasesStackBySortingOrder) {
    auto& low = image("low", {0, 0}, {100, 100});
    auto& topCanvas = eng.scene().createObject("Top").addComponent<engine::Canvas>();
    topCanvas.sortingOrder = 5;
    auto& high = image("high", {0, 0}, {100, 100}, &topCanvas.gameObject());
    EXPECT_EQ(&events.raycast({640, 360})->gameObject(), &high.gameObject());
    topCanvas.sortingOrder = -1;
    EXPECT_EQ(&events.raycast({640, 360})->gameObject(), &low.gameObject());
}

TEST_F(UiTest, PointerOverUiTellsWorldTouchesToStandBack) {
    image("hud", {0, 300}, {1280, 120});
    // The bar is centred at y 660 and is 120 high, so it covers 600 to 720: a touch at 700 is on
    // it and one at 100 is not.
    engine::Input::injectTouch(0, TouchPhase::Began, 640, 700);
    engine::Input::injectTouch(1, TouchPhase::Began, 640, 100);
    eng.headlessFrame();
    EXPECT_TRUE(engine::EventSystem::pointerOverUi(0));
    EXPECT_FALSE(engine::EventSystem::pointerOverUi(1));
    EXPECT_FALSE(engine::EventSystem::pointerOverUi(7)) << "no such finger";
}

TEST_F(UiTest, ButtonClicksWithPressFeedback) {
    auto& img = image("Go", {0, 0}, {200, 80});
    img.color = {0.2f, 0.6f, 1, 1};
    auto& button = img.gameObject().addComponent<engine::UiButton>();
    button.transition = engine::ButtonTransition::TintAndScale;
    int clicks = 0;
    button.addOnClick([&] { ++clicks; });

    touch(0, TouchPhase::Began, 640, 360);
    EXPECT_TRUE(button.isPressed());
    // The button's feedback goes into the image's tint, apart from its color, which is why the
    // color set above can be compared unchanged while the button is held.
    EXPECT_EQ(img.tint(), button.pressedColor);
    EXPECT_NEAR(img.transform().localScale().x, 0.92f, 1e-5);
    EXPECT_EQ(img.color, (engine::Color{0.2f, 0.6f, 1, 1})) << "the game's colour stays";
    touch(0, TouchPhase::Ended, 640, 360);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img.tint(), button.normalColor);
    EXPECT_EQ(img.transform().localScale().x, 1);

    // Released elsewhere: no click. Sliding off drops the pressed look.
    touch(0, TouchPhase::Began, 640, 360);
    // The button reaches from y 320 to 400, so 600 is well off it. The look is dropped while the
    // finger is still down, before the release.
    touch(0, TouchPhase::Moved, 640, 600);
    EXPECT_EQ(img.tint(), button.normalColor);
    touch(0, TouchPhase::Ended, 640, 600);
    EXPECT_EQ(clicks, 1);

    // Not interactable (its own flag or a group above): no press, no click, disabled look.
    button.interactable = false;
    touch(0, TouchPhase::Began, 640, 360);
    touch(0, TouchPhase::Ended, 640, 360);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img.tint(), button.disabledColor);
    button.interactable = true;
    // The button's own flag is back on, so the group on the canvas, two levels of setting apart
    // from it, is the only thing left to stop the click.
    canvas->gameObject().addComponent<engine::CanvasGroup>().interactable = false;
    touch(0, TouchPhase::Began, 640, 360);
    touch(0, TouchPhase::Ended, 640, 360);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AClickThatDestroysItsButtonIsSafe) {
    auto& img = image("Close", {0, 0}, {100, 100});
    auto& button = img.gameObject().addComponent<engine::UiButton>();
    auto* go = &img.gameObject();
    // The object is destroyed from inside its own click callback, while the event system is still
    // handling that release.
    button.addOnClick([this, go] { eng.scene().destroy(*go); });
    touch(0, TouchPhase::Began, 640, 360);
    touch(0, TouchPhase::Ended, 640, 360);
    // One more frame runs with the pressed object destroyed, so anything the event system still
    // remembers about it is put to use before the lookup.
    eng.headlessFrame();
    EXPECT_EQ(eng.scene().find("Close"), nullptr);
}

}  // namespace
