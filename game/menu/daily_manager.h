#pragma once
#include <compare>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {
class Scene;
class UiButton;
}  // namespace engine

namespace game {

class ButtonGetCoin_Daily;
class DailyAnim;

// A calendar date as the daily track counts it.
struct CalendarDay {
    int day = 0, month = 0, year = 0;
    bool operator==(const CalendarDay&) const = default;
    // Earlier and later by the calendar: year first.
    auto operator<=>(const CalendarDay& o) const {
        if (year != o.year) return year <=> o.year;
        if (month != o.month) return month <=> o.month;
        return day <=> o.day;
    }
};

// The seven-day track of the main menu: one step per calendar day on which the menu opens, the
// daily reset of the other daily features, and the panel that offers today's reward (a tap, or
// a rewarded video for twice the reward).
class DailyManager : public engine::Component {
    ENGINE_COMPONENT("DailyManager")
public:
    static inline DailyManager* Instance = nullptr;
    static constexpr int kDays = 7;
    static constexpr float kPanelDelay = 0.25f;

    engine::Ref<engine::GameObject> winDaily;
    int dayCount = 1;
    int DayLate = 0, monthLate = 0, yearLate = 0;
    int currentDay = 0, currentMonth = 0, currentYear = 0;
    std::vector<engine::Ref<ButtonGetCoin_Daily>> btnGetCoin;
    engine::Ref<DailyAnim> dailyAnim;
    engine::Ref<engine::UiButton> btnX2;
    bool X2FirstClick = false;

    void clickBackDaily();
    void X2Gift();
    void SetX2Gift();
    void resetAlldayly(const std::string& key);
    ButtonGetCoin_Daily* today() const;  // the button of day `dayCount`, or nullptr
    // The panel is up and not on its way out.
    bool panelOpen() const;

    // Where the track goes from the last counted day: a later date moves it one step (7 wraps to
    // 1) and asks for the daily reset; the same date or an earlier one (the clock was put back)
    // changes nothing.
    struct Step {
        int dayCount;
        CalendarDay counted;
        bool dailyReset;
    };
    static Step advance(int dayCount, CalendarDay last, CalendarDay today);
    // The daily reset of the prize wheel's free spin and the daily video rewards (written; the
    // day count's save right after takes them along).
    static void dailyReset();

    // The panel with its seven days, hidden, and the manager.
    static DailyManager& addToScene(engine::Scene& scene);

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Coroutine panelCheck();
    void payTwice(ButtonGetCoin_Daily& button, int times);
    bool closing_ = false;
};

}  // namespace game
