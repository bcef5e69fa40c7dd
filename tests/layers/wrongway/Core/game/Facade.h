#pragma once
#include "Core/game/Records.h"
#include "Core/net/Connection.h"
