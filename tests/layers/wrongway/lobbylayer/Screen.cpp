#include "Classes/Game.h"
#include "lobbylayer/Screen.h"
