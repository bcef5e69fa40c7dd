#pragma once
#include "Classes/Model.h"
#include "Core/game/Records.h"
