#include "game/core/menu_type.h"
