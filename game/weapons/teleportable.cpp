#include "game/weapons/teleportable.h"
