#include "game/stunt/course_props.h"
#include "game/stunt/hazards/stunt_hazard_prefabs.h"
#include "game/stunt/stunt_props.h"

namespace game {

// One line per file of stunt props.
void installStuntProps() {
    registerCourseProps();
    registerStuntHazardProps();
}

}  // namespace game
