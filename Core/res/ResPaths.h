// Paths of the pictures that the hall and the tables share: the packaged picture, or the one from a
// downloaded resource package when that package is unpacked.
//
// Engine thread only (reads the game configuration). No failure: a path is always returned.
#pragma once

#include <string>

// The packaged pictures the hall and the tables share.
inline constexpr const char* kHallCommonDir = "Hall/common/";

// The avatar picture of index (0-19; any other index is 0): from the avatar package of the current
// game when it is unpacked, otherwise the packaged one.
std::string getHeadPath(int index);
