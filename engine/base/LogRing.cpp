#include "engine/base/LogRing.h"

#include <cstring>
#include <limits>

namespace engine {
namespace detail {

LogRing::LogRing(size_t storeBytes, size_t maxRecords)
    : m_storeBytes(storeBytes < std::numeric_limits<uint32_t>::max() ? storeBytes
                                                                     : std::numeric_limits<uint32_t>::max()),
      m_maxRecords(maxRecords > 0 ? maxRecords : 1) {}

void LogRing::push(const char* text, size_t length) {
    if (!m_store) {
        // Left unfilled, so the system gives the pages only as records reach them.
        m_store.reset(new char[m_storeBytes]);
        m_starts.reset(new uint32_t[m_maxRecords]);
    }
    if (length > m_storeBytes) length = m_storeBytes;
    if (m_used == m_maxRecords) dropOldest();
    size_t at = 0;
    for (;;) {
        if (m_used == 0) {
            m_wrapped = false;
            at = 0;
            break;
        }
        if (m_wrapped) {
            // Free: from the newest record's end up to the oldest record.
            if (m_starts[m_oldest] - m_end >= length) {
                at = m_end;
                break;
            }
        } else {
            // Free: past the newest record to the store's end, then the start up to the oldest.
            if (m_storeBytes - m_end >= length) {
                at = m_end;
                break;
            }
            if (m_starts[m_oldest] >= length) {
                m_wrapped = true;
                m_wrapSlot = m_next;
                m_wrapEnd = m_end;
                at = 0;
                break;
            }
        }
        dropOldest();
    }
    if (length > 0) std::memcpy(m_store.get() + at, text, length);
    m_starts[m_next] = static_cast<uint32_t>(at);
    m_end = at + length;
    m_next = following(m_next);
    ++m_used;
}

size_t LogRing::lengthOf(size_t index) const {
    const size_t next = following(index);
    if (next == m_next) return m_end - m_starts[index];  // the newest record
    if (m_wrapped && next == m_wrapSlot) return m_wrapEnd - m_starts[index];
    return m_starts[next] - m_starts[index];
}

void LogRing::dropOldest() {
    m_oldest = following(m_oldest);
    --m_used;
    if (m_wrapped && m_oldest == m_wrapSlot) m_wrapped = false;  // the oldest is now at the start
}

std::vector<std::string> LogRing::lines() const {
    std::vector<std::string> out;
    out.reserve(m_used);
    forEach([&out](std::string_view line) { out.emplace_back(line); });
    return out;
}

void LogRing::clear() {
    m_oldest = m_next;
    m_used = 0;
    m_end = 0;
    m_wrapped = false;
}

}  // namespace detail
}  // namespace engine
