#include "game/core/menu_arme_bleu.h"
