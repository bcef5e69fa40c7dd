#include "BullFight.pb.h"
#include "Classes/Model.h"
#include "lobbylayer/State.h"
