// One thrown expression on its way to one target, built by the game logic when the server relays it
// and handed to the table scene, once per shown target.
//
// The two points are (0, 0) from the game logic; the expression widget fills them with the seat
// positions on screen. msg is the expression kind as decimal text (0 .. 7). A plain value type.
#pragma once

#include <string>

#include "engine/geom/Geometry.h"

struct MyExpChatMsg {
    int fromSeatid = -1;
    int toSeatid = -1;
    int fromViewSeatId = -1;
    int toViewSeatId = -1;
    int payCoin = 0;
    std::string msg;
    engine::Point fromPos;
    engine::Point toPos;
};
