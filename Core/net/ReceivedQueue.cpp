#include "Core/net/ReceivedQueue.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Gives the heap pages freed by a drop back to the system: the allocator keeps a flood's many
// small blocks for reuse otherwise, and a dropped flood is not the traffic that follows it.
void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

ReceivedQueue::ReceivedQueue() : m_slots(new Slot[kSlots]) {}

ReceivedQueue::~ReceivedQueue() = default;

[[gnu::hot]] void ReceivedQueue::publishBacklog(uint64_t head) {
    if (m_backlog.empty()) return;
    uint64_t tail = m_tail.load(std::memory_order_relaxed);
    // Every slot below head is collected, so the free slots [tail, head + kSlots) are empty.
    const uint64_t room = head + kSlots - tail;
    const size_t moved = static_cast<size_t>(std::min<uint64_t>(room, m_backlog.size()));
    uint64_t movedBytes = 0;
    for (size_t i = 0; i < moved; ++i) {
        movedBytes += m_backlog[i].head.totalLen;
        m_slots[(tail + i) % kSlots].message = std::move(m_backlog[i]);
    }
    if (moved == m_backlog.size())
        m_backlog.clear();  // keeps its storage for the next step
    else
        m_backlog.erase(m_backlog.begin(), m_backlog.begin() + static_cast<std::ptrdiff_t>(moved));
    m_backlogSize.store(m_backlog.size(), std::memory_order_relaxed);
    m_backlogBytes.store(m_backlogBytes.load(std::memory_order_relaxed) - movedBytes, std::memory_order_relaxed);
    m_tailBytes.store(m_tailBytes.load(std::memory_order_relaxed) + movedBytes, std::memory_order_relaxed);
    m_tail.store(tail + moved, std::memory_order_release);
}

size_t ReceivedQueue::dropAll() {
    const size_t waiting = size();
    std::vector<GSMessage>().swap(m_backlog);  // the messages and the storage that held them
    m_backlogSize.store(0, std::memory_order_relaxed);
    m_backlogBytes.store(0, std::memory_order_relaxed);
    m_dropToBytes.store(m_tailBytes.load(std::memory_order_relaxed), std::memory_order_release);
    m_dropTo.store(m_tail.load(std::memory_order_relaxed), std::memory_order_release);
    returnFreedMemory();
    return waiting;
}

[[gnu::hot]] bool ReceivedQueue::take(GSMessage* entry, GSMessage* handled) {
    uint64_t head = m_head.load(std::memory_order_relaxed);
    // The drop mark first: the tail read after it is at least the mark.
    const uint64_t dropTo = m_dropTo.load(std::memory_order_acquire);
    const uint64_t tail = m_tail.load(std::memory_order_acquire);
    uint64_t headBytes = m_headBytes.load(std::memory_order_relaxed);
    if (head < dropTo) {
        // Skipped: their messages are destroyed here (the slots are this thread's until the head
        // passes them), so the network thread collects nothing from them.
        for (; head < dropTo; ++head) {
            GSMessage& dropped = m_slots[head % kSlots].message;
            headBytes += dropped.head.totalLen;
            dropped = GSMessage{};
        }
        m_headBytes.store(headBytes, std::memory_order_release);
        if (head == tail) m_head.store(head, std::memory_order_release);
        returnFreedMemory();
    }
    if (head == tail) return false;
    Slot& slot = m_slots[head % kSlots];
    *entry = std::move(slot.message);
    slot.returned = std::move(*handled);
    m_headBytes.store(headBytes + entry->head.totalLen, std::memory_order_release);
    m_head.store(head + 1, std::memory_order_release);
    return true;
}

size_t ReceivedQueue::size() const {
    // Head and the drop mark before the tail, so that the tail read is at least both.
    const uint64_t head = std::max(m_head.load(std::memory_order_acquire), m_dropTo.load(std::memory_order_acquire));
    const uint64_t tail = m_tail.load(std::memory_order_acquire);
    return static_cast<size_t>(tail - head) + m_backlogSize.load(std::memory_order_relaxed);
}

size_t ReceivedQueue::bytes() const {
    // The same order as size: the tail read last is at least the other two.
    const uint64_t from = std::max(m_headBytes.load(std::memory_order_acquire),
                                   m_dropToBytes.load(std::memory_order_acquire));
    const uint64_t tail = m_tailBytes.load(std::memory_order_acquire);
    return static_cast<size_t>(tail - from) + m_backlogBytes.load(std::memory_order_relaxed);
}
