#include "game/weapons/effacable.h"
