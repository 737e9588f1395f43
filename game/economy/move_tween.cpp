/*
 * Plays an entrance on its own object at every enable, chosen by type, and leaves the motion
 * itself to the entrance functions.
 */
#include "game/economy/move_tween.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/economy/entrance_tweens.h"

namespace game {

void MoveTween::onEnable() {
    switch (type) {
        case TypeTween::move:
            // Without a point the object just appears in place. The position is local to the
            // point's parent, so it marks the same spot only if both objects share a parent space.
            if (point) moveEntrance(*this, point->transform().localPosition(), time, ease);
            break;
        case TypeTween::scale:
            // The false picks game time: at time scale 0 neither the delay nor the growth
            // advances. The sound callback runs after the delay, hence the Ref test; a missing
            // source or clip means a silent entrance.
            scaleEntrance(*this, {start, delayTime, time, ease, false, [ref = engine::Ref<MoveTween>(*this)] {
                                      if (!ref) return;
                                      if (auto* source = ref->getComponent<engine::AudioSource>();
                                          source && source->clip)
                                          source->playOneShot(source->clip);
                                  }});
            break;
        case TypeTween::ffdfd: break;
    }
}

void MoveTween::inspect(engine::Inspector& in) {
    in.field("type", type);
    in.field("time", time);
    in.field("delayTime", delayTime);
    in.field("point", point);
    in.field("ease", ease);
    in.field("start", start);
}

}  // namespace game
