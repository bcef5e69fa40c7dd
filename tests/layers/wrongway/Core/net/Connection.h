#pragma once
#include "Hall.pb.h"
