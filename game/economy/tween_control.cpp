/*
 * Starts a slide or a scale entrance on each enable, as `type` selects, and offers a separate
 * slide to the end position.
 */
#include "game/economy/tween_control.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/economy/entrance_tweens.h"

namespace game {

void TweenControl::onEnable() {
    // Only the scale entrance receives delayTime; a slide is started without it.
    if (type == TypeTween1::move) moveEntrance(*this, start, time, ease);
    else scaleEntrance(*this, {start, delayTime, time, ease, true, nullptr});
}

void TweenControl::DoMove() {
    if (type == TypeTween1::move) engine::Tween::moveLocal(gameObject(), end, time).setEase(ease);
}

void TweenControl::inspect(engine::Inspector& in) {
    in.field("type", type);
    in.field("time", time);
    in.field("delayTime", delayTime);
    in.field("ease", ease);
    in.field("start", start);
    in.field("end", end);
}

}  // namespace game
