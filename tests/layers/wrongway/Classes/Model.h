#pragma once
#include "Core/game/Records.h"
#include "Model.h"
