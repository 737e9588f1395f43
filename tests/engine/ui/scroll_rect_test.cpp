/*
 * Checks that mouse wheel and keys move a scroll rect's content by exact amounts, and only along
 * the axis left enabled. Input goes in as an SDL event or an injected key, a frame processes it,
 * and the tests read the content's anchored y before and after. Cases run in sequence on one list
 * without a reset, so they compare the change in position and not the position itself.
 */
#include <SDL.h>

#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_scroll_rect.h"
#include "ui_fixture.h"

namespace {

// A vertical list in a masked viewport: the wheel reaches it through SDL's event, the input
// sample and the event system, over the viewport or over an item, and nowhere else.
struct ScrollRectTest : UiTest {
    // The base SetUp has to come first, because image() parents to the canvas made there. The last
    // frame lets the new elements run once before any input arrives.
    void SetUp() override {
        UiTest::SetUp();
        engine::UiImage& view = image("View", {0, 0}, {400, 300});
        view.gameObject().addComponent<engine::UiMask>();
        engine::UiImage& list = image("Content", {0, 0}, {380, 1200}, &view.gameObject());
        content = list.getComponent<engine::UiRect>();
        image("Item", {0, 500}, {300, 100}, &list.gameObject());
        scroll = &view.gameObject().addComponent<engine::UiScrollRect>();
        scroll->content = *content;
        scroll->horizontal = false;
        scroll->wheelStep = 50;
        scroll->keyStep = 30;
        eng.headlessFrame();
    }
    void wheel(float x, float y, float notches, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = notches;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = static_cast<Sint32>(x);
        // SDL counts y from the top and the engine from the bottom. On a screen 720 high, y 360
        // becomes row 359, and the mouse position read back is 360 again.
        e.wheel.mouseY = static_cast<Sint32>(719 - y);
        input.handleEvent(e);
        eng.headlessFrame();
    }
    // Press and release each get their own frame, so the key is up again before the next case and
    // counts as a new press.
    void key(const char* name) {
        input.injectKey(name, true);
        eng.headlessFrame();
        input.injectKey(name, false);
        eng.headlessFrame();
    }
    float y() const { return content->anchoredPosition.y; }
    engine::UiRect* content = nullptr;
    engine::UiScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, WheelTurnsScrollTheListUnderTheMouse) {
    struct Case {
        // The viewport covers x 440 to 840 and y 210 to 510, so 360 + 130 = 490 is still inside,
        // while x 100 and y 600 are outside and must move nothing. Each notch is worth wheelStep,
        // so -3 notches move the content up by 150.
        float x, y, notches;
        bool flipped;
        float moved;
    };
    // Toward the user (negative) goes on down the list, which moves the content up.
    for (const Case c : {Case{640, 360, -1, false, 50}, Case{640, 360, 2, false, -100}, Case{640, 360.f + 130, -3, false, 150},
                         Case{640, 360, 1, true, 50}, Case{100, 360, -4, false, 0}, Case{640, 600, -4, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.notches);
        const float before = y();
        wheel(c.x, c.y, c.notches, c.flipped);
        EXPECT_FLOAT_EQ(y() - before, c.moved);
        EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{c.x, c.y})) << "the wheel event places the mouse";
        eng.headlessFrame();
        EXPECT_EQ(engine::Input::scrollDelta(), (engine::Vec2{0, 0})) << "a turn is seen in one frame only";
    }
}

TEST_F(ScrollRectTest, KeysScrollAlongTheListsAxisOnly) {
    struct Case {
        const char* key;
        float moved;
    };
    // The cases come in pairs that cancel out, which brings the content back to 0. PageDown moves
    // by 300, the height of the viewport.
    for (const Case c : {Case{"Down", 30}, Case{"Up", -30}, Case{"PageDown", 300}, Case{"PageUp", -300}, Case{"Right", 0},
                         Case{"Left", 0}, Case{"End", 1500}, Case{"Home", -1500}}) {
        SCOPED_TRACE(c.key);
        const float before = y();
        key(c.key);
        EXPECT_FLOAT_EQ(y() - before, c.moved);
    }
    scroll->keyboard = false;
    // The position is still 0 from the cancelled pairs, so any response to this key would show.
    key("Down");
    EXPECT_FLOAT_EQ(y(), 0);
}

}  // namespace
