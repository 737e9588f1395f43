#include "game/core/menu_arme_rouge.h"
