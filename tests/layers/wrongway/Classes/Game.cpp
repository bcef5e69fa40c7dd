#include "Classes/Model.h"
#include "lobbylayer/State.h"
