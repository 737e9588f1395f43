#include "game/fighter/skin_bleu.h"
