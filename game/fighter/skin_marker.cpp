#include "game/fighter/skin_marker.h"
