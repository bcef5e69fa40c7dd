// The records of one log channel, packed one after another in a single byte store.
//
// A record is its bytes alone, written right after the previous one, so short records lie densely
// and keeping one writes a few bytes sequentially; a ring of start offsets holds the order and
// bounds the count. A record's length is where the next one starts less where it starts (or, for
// the newest, where the store's written part ends). When a record does not fit, the oldest records
// give way until it does: one long record may push out many short ones. A record that does not fit
// before the store's end goes to its start, the bytes left at the end unused until the next round.
//
// Memory: at most `storeBytes` plus 4 bytes a record of `maxRecords`, taken on the first record
// and never again. Not thread-safe: the owner locks. A record longer than the store keeps its
// first `storeBytes` bytes (the log's own records are bounded well below the store's size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace detail {

class LogRing {
public:
    LogRing(size_t storeBytes, size_t maxRecords);

    void push(const char* text, size_t length);

    // Calls fn(std::string_view) for each record, oldest first.
    template <class Fn>
    void forEach(Fn fn) const {
        size_t at = m_oldest;
        for (size_t i = 0; i < m_used; ++i) {
            fn(std::string_view(m_store.get() + m_starts[at], lengthOf(at)));
            at = following(at);
        }
    }

    std::vector<std::string> lines() const;
    size_t size() const { return m_used; }

    // Forgets the records; the store is kept for the next ones.
    void clear();

private:
    size_t following(size_t index) const { return index + 1 == m_maxRecords ? 0 : index + 1; }
    size_t lengthOf(size_t index) const;
    void dropOldest();

    const size_t m_storeBytes;
    const size_t m_maxRecords;
    std::unique_ptr<char[]> m_store;
    std::unique_ptr<uint32_t[]> m_starts;  // by record slot: the record's offset in the store
    size_t m_oldest = 0;                   // the oldest record's slot
    size_t m_next = 0;                     // the slot the next record takes
    size_t m_used = 0;
    size_t m_end = 0;  // where the newest record ends in the store
    // Whether the kept records run to m_wrapEnd and go on from the store's start, the first of those
    // at the start being in slot m_wrapSlot.
    bool m_wrapped = false;
    size_t m_wrapSlot = 0;
    size_t m_wrapEnd = 0;
};

}  // namespace detail
}  // namespace engine
