// Every message type of the protocol by its full type name, for the tests and the fuzz target.
//
// The list is generated when the build is configured, from the messages listed in
// data/messages.tsv, in that order; each entry makes a fresh, empty message owned by the caller.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <google/protobuf/message_lite.h>

namespace msgtest {

struct MessageFactory {
    const char* typeName;
    std::unique_ptr<google::protobuf::MessageLite> (*create)();
};

const MessageFactory* allMessages(std::size_t* count);

// A fresh message of that full type name, or nullptr when none has it.
std::unique_ptr<google::protobuf::MessageLite> newMessage(const std::string& typeName);

}  // namespace msgtest
