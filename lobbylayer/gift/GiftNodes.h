// Small node steps the gift screens repeat, each skipping an unbound (null) node. Engine thread only.
#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace gift {

inline void number(engine::Label* label, int value) {
    if (label) label->setString(std::to_string(value));
}

}  // namespace gift
