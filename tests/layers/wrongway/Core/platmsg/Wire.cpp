#include "BullFight.pb.h"
#include "Hall.pb.h"
#include "Core/game/Records.h"
