// Wire helpers for the protocol messages: how a request body is written and how a received body is
// read into a message.
//
// - A request goes out exactly as built: serialising never tests required fields, so a request that
//   lacks one is sent without it, and every present field is written (also one set to its default).
// - A full parse clears the message, reads the bytes to their end and then requires every required
//   field, also inside each present nested message.
// - A partial parse reads the bytes into the message without the required-field test, clearing it
//   first only when asked; without clearing, the fields present in the bytes take their new values
//   and every other field keeps its value and presence (a player's changed fields applied to the
//   cached player record).
//
// Any thread; a message object is used by one thread at a time. Nothing here throws or logs: the
// result says whether the bytes were accepted, and the caller logs what it drops.
#pragma once

#include <cstddef>
#include <string>

#include <google/protobuf/message_lite.h>

namespace platmsg {

// The encoding of every present field of msg, in ascending field number; never fails.
std::string serializeRequest(const google::protobuf::MessageLite& msg);

// Full parse: true when the bytes are well formed, read to their end and every required field is
// present. On false the message holds whatever was read before the fault; do not use it. Nothing is
// written to the error stream, also when a required field is missing.
bool parseMessage(google::protobuf::MessageLite& msg, const void* data, std::size_t size);
bool parseMessage(google::protobuf::MessageLite& msg, const std::string& bytes);

// Partial parse, no required-field test: clears msg first only when clearFirst is true, then merges
// the bytes into it. True when the bytes are well formed and read to their end; on false the fields
// read before the fault stay merged.
bool parsePartialFromString(google::protobuf::MessageLite& msg, const std::string& bytes, bool clearFirst);

// The merge of changed fields into a held record, all or nothing: the bytes are merged into a copy of
// held, which replaces held only when the merge succeeds. On false held is unchanged.
bool mergePartialInto(google::protobuf::MessageLite& held, const std::string& bytes);

}  // namespace platmsg
