/*
 * Plays slide-in and grow-in entrances: the object's current pose is read as the target, the
 * object jumps to its starting pose, and a tween brings it back. A slide tweens at once, while a
 * growth leaves its wait and its tween to a coroutine on the host.
 */
#include "game/economy/entrance_tweens.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace game {
namespace {

engine::Coroutine growAfter(engine::GameObject& target, engine::Vec3 rest, ScaleEntrance e) {
    // The wait and the tween follow the same clock, so with realTime both run on at time scale 0.
    if (e.realTime) co_await engine::WaitForSecondsRealtime{e.delay};
    else co_await engine::WaitForSeconds{e.delay};
    target.transform().setLocalScale(e.start);
    if (e.onStart) e.onStart();
    engine::Tween::scale(target, rest, e.seconds).from(e.start).setEase(e.ease).setRealTime(e.realTime);
}

}  // namespace

void moveEntrance(engine::Component& host, engine::Vec3 from, float seconds, engine::Ease ease) {
    engine::GameObject& target = host.gameObject();
    // Comes before the position is read: a slide cut off midway would otherwise make its halfway
    // point the new rest.
    engine::Tween::killAll(target, true);
    const engine::Vec3 rest = target.transform().localPosition();
    target.transform().setLocalPosition(from);
    engine::Tween::moveLocal(target, rest, seconds).from(from).setEase(ease);
}

void scaleEntrance(engine::Component& host, ScaleEntrance entrance) {
    engine::GameObject& target = host.gameObject();
    engine::Tween::killAll(target, true);
    const engine::Vec3 rest = target.transform().localScale();
    // Invisible during the delay; growAfter then jumps to the start scale just before onStart
    // runs.
    target.transform().setLocalScale({0, 0, 0});
    host.startCoroutine(growAfter(target, rest, std::move(entrance)));
}

}  // namespace game
