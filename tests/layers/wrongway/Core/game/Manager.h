#pragma once
#include "Core/game/Facade.h"
#include "Classes/Model.h"
