// ReceivedQueue: the hand-over of received messages from the network thread to the engine thread,
// without a lock.
//
// A fixed ring of slots and two counters. The network thread (the one producer) fills slots and
// publishes them by advancing the tail; the engine thread (the one consumer) takes them in order,
// one a call, and advances the head. The slots from head to tail belong to the engine thread, all
// others to the network thread, so each slot has one writer at a time and the counters' release
// and acquire order the hand-over. Messages the ring has no room for wait, in order, in the
// network thread's backlog and join as the engine thread frees slots.
//
// Instances travel back: the engine thread leaves the instance it handled last in the slot of the
// next message it takes, and the network thread collects it from there (publish's collect) to copy
// a later reply into, so that steady traffic allocates nothing.
//
// Dropping: dropAll (network thread) forgets the backlog, releasing its storage, and marks every
// published message as dropped; the engine thread skips the marked ones at its next take and
// destroys them, so a dropped flood's memory goes back to the system instead of to the instance
// pool.
//
// Size: a message counts once and weighs its frame's length (head.totalLen); size and bytes add
// the published messages not yet taken or dropped and the backlog.
//
// Ownership: the queue owns every message in it; take moves one out to the caller.
// Threads: push, publish and dropAll on the network thread only; take on the engine thread only;
// size and bytes on any thread (a moment's snapshot; exact on the network thread, but for what the
// engine thread took meanwhile). The same thread may play both parts, and the producer's part may
// pass from one thread to another when a lock orders the hand-over (the connection's receive turn,
// which the engine thread also takes to receive for itself).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "Core/net/MsgHead.h"

// One received message waiting for the engine thread; the entry owns the message.
struct GSMessage {
    MsgHead head;
    std::unique_ptr<google::protobuf::MessageLite> message;
};

class ReceivedQueue {
public:
    static constexpr size_t kSlots = 512;

    ReceivedQueue();
    ~ReceivedQueue();
    ReceivedQueue(const ReceivedQueue&) = delete;
    ReceivedQueue& operator=(const ReceivedQueue&) = delete;

    // Network thread: adds a message to the backlog; it is seen by take only after publish.
    void push(GSMessage message) {
        m_backlogBytes.store(m_backlogBytes.load(std::memory_order_relaxed) + message.head.totalLen,
                             std::memory_order_relaxed);
        m_backlog.push_back(std::move(message));
        m_backlogSize.store(m_backlog.size(), std::memory_order_relaxed);
    }
    bool hasBacklog() const { return !m_backlog.empty(); }

    // Network thread: hands every instance the engine thread is done with (handled, or skipped as
    // dropped) to collect(GSMessage&&), then moves as much of the backlog into the ring as fits.
    template <class Collect>
    void publish(Collect&& collect) {
        const uint64_t head = m_head.load(std::memory_order_acquire);
        for (; m_collected < head; ++m_collected) {
            Slot& slot = m_slots[m_collected % kSlots];
            if (slot.message.message) collect(std::move(slot.message));
            if (slot.returned.message) collect(std::move(slot.returned));
        }
        publishBacklog(head);
    }

    // Network thread: forgets the backlog and marks everything published as dropped. Returns how
    // many messages were waiting.
    size_t dropAll();

    // Engine thread: moves the oldest waiting message to *entry and leaves *handled (the instance
    // the caller is done with, may be empty) in its slot for the network thread. False, with
    // neither touched, when nothing is waiting.
    bool take(GSMessage* entry, GSMessage* handled);

    // Messages published and not yet taken or dropped, plus the backlog; and their bytes.
    size_t size() const;
    size_t bytes() const;

private:
    struct Slot {
        GSMessage message;   // published, not yet taken (or skipped as dropped)
        GSMessage returned;  // the instance the engine thread left here when it took message
    };

    void publishBacklog(uint64_t head);

    std::unique_ptr<Slot[]> m_slots;
    // The counters only grow (64 bits do not wrap); a counter's slot is counter % kSlots. Each
    // sits on its own cache line so that the two threads do not share one.
    alignas(64) std::atomic<uint64_t> m_tail{0};  // written by the network thread
    alignas(64) std::atomic<uint64_t> m_head{0};  // written by the engine thread
    alignas(64) std::atomic<uint64_t> m_dropTo{0};  // network thread: published before this is dropped
    std::atomic<size_t> m_backlogSize{0};           // network thread: the backlog's size, for size()
    // Bytes as positions in the stream of messages, like the counters: all published before the
    // tail, all taken or skipped before the head, all published before the drop mark. The
    // bytes held in the ring are the tail's less the later of the other two.
    alignas(64) std::atomic<uint64_t> m_tailBytes{0};    // written by the network thread
    alignas(64) std::atomic<uint64_t> m_headBytes{0};    // written by the engine thread
    alignas(64) std::atomic<uint64_t> m_dropToBytes{0};  // written by the network thread
    std::atomic<size_t> m_backlogBytes{0};              // network thread: the backlog's bytes
    uint64_t m_collected = 0;                       // network thread: slots before this are collected
    std::vector<GSMessage> m_backlog;               // network thread
};
