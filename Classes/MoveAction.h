// One entry of a table scene's own action queue, handed over by the game logic.
//
// Type 1 carries a hand result: the serialized result message of the table as it arrived and, when
// the game logic parsed it on arrival, that parsed message, so the scene plays it without reading the
// bytes again (an action made from bytes alone is parsed when played). Type 2 says that the local
// player was removed from the table and carries no data. Type 3 says that a hand the table was found
// in (entered while it ran, its start never seen) has ended: its result is not shown, and the scene
// goes on to what follows a hand; no data. A plain value type; engine thread.
#pragma once

#include <memory>
#include <string>

#include <google/protobuf/message_lite.h>

#include "Core/platmsg/MsgWire.h"

#include <memory>
#include <string>
#include <utility>

struct MoveAction {
    enum { kResult = 1, kRemoved = 2, kHandOver = 3 };

    MoveAction() = default;
    MoveAction(int type, std::string bytes,
               std::shared_ptr<const google::protobuf::MessageLite> parsed = nullptr)
        : actionType(type), data(std::move(bytes)), message(std::move(parsed)) {}

    int actionType = 0;
    std::string data;
    std::shared_ptr<const google::protobuf::MessageLite> message;

    // The result as T: the parsed message when it is a T, else `data` parsed into `scratch`; null
    // when the bytes do not parse.
    template <class T>
    const T* result(T& scratch) const {
        if (const T* parsed = dynamic_cast<const T*>(message.get())) return parsed;
        return platmsg::parseMessage(scratch, data) ? &scratch : nullptr;
    }
};
