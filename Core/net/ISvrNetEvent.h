// ISvrNetEvent: how a socket client (GameClient) and a heartbeat (HeartBeat) report to the server
// connection that owns them.
//
// Threads: onNetConnect on the connect-attempt thread; onGameserverMsg, onDecodeError, onError,
// onHeartReq on the network thread; onNetClose on the thread that closed the link (the network
// thread for a receive failure or a dead heartbeat). No lock of the caller is held during a call.
#pragma once

#include "Core/net/MsgHead.h"

namespace google {
namespace protobuf {
class MessageLite;
}
}  // namespace google

class ISvrNetEvent {
public:
    virtual ~ISvrNetEvent() = default;

    // A normal reply parsed into its command's prototype. The prototype stays the client's and is
    // overwritten by the next frame of the same command: copy what you keep before returning.
    virtual void onGameserverMsg(MsgHead head, google::protobuf::MessageLite* message) = 0;
    // A normal reply whose body did not parse into its prototype.
    virtual void onDecodeError(MsgHead head) = 0;
    // A connection attempt ended.
    virtual void onNetConnect(bool ok) = 0;
    // The link was lost (or declared dead by the heartbeat).
    virtual void onNetClose() = 0;
    // An error reply (msgType 3); body is valid only during the call.
    virtual void onError(MsgHead head, const char* body, int length) = 0;
    // The heartbeat asks for a keep-alive frame.
    virtual void onHeartReq() = 0;
};
