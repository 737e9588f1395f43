/*
 * Publishes the first setup to wake as the shared Instance; later ones leave it alone, and only
 * its holder clears it.
 */
#include "game/stunt/file_setup.h"

namespace game {

void FileSetup::awake() {
    if (!Instance) Instance = this;
}

void FileSetup::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FileSetup::inspect(engine::Inspector& in) {
    in.field("colorNormal0", colorNormal[0]);
    in.field("colorNormal1", colorNormal[1]);
}

}  // namespace game
