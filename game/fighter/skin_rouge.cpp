#include "game/fighter/skin_rouge.h"
