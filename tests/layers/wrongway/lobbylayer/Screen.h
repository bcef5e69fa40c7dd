#pragma once
#include "Core/game/Facade.h"
#include "Hall.pb.h"
#include "lobbylayer/State.h"
