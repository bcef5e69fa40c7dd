#include "Core/platmsg/MsgWire.h"

#include <limits>
#include <memory>

namespace platmsg {

using google::protobuf::MessageLite;

std::string serializeRequest(const MessageLite& msg) {
    std::string out;
    msg.SerializePartialToString(&out);
    return out;
}

bool parseMessage(MessageLite& msg, const void* data, std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        msg.Clear();
        return false;
    }
    // The library's full parse writes its own error line when a required field is missing; the
    // partial parse with the same test afterwards accepts exactly the same bytes and writes nothing.
    return msg.ParsePartialFromArray(data, static_cast<int>(size)) && msg.IsInitialized();
}

bool parseMessage(MessageLite& msg, const std::string& bytes) {
    return parseMessage(msg, bytes.data(), bytes.size());
}

bool parsePartialFromString(MessageLite& msg, const std::string& bytes, bool clearFirst) {
    if (clearFirst) msg.Clear();
    // The library's own partial parse without its Clear: the same reading and end-of-input test.
    return msg.ParseFrom<MessageLite::kMergePartial>(bytes);
}

bool mergePartialInto(MessageLite& held, const std::string& bytes) {
    std::unique_ptr<MessageLite> copy(held.New());
    copy->CheckTypeAndMergeFrom(held);
    if (!parsePartialFromString(*copy, bytes, false)) return false;
    held.Clear();
    held.CheckTypeAndMergeFrom(*copy);
    return true;
}

}  // namespace platmsg
