/*
 * onLoop does the counting: m_tick spaces the heartbeats and m_retry counts down those left
 * unanswered. The other methods set or read the shared fields under m_mutex. onLoop copies the
 * listener pointer and unlocks before either callback, so the listener can call back into these
 * methods.
 */
#include "Core/net/HeartBeat.h"

namespace {
constexpr uint8_t kResetTick = 50;
constexpr int kRetries = 5;
}  // namespace

HeartBeat::HeartBeat(ISvrNetEvent* listener) : m_pListener(listener) {}

HeartBeat::~HeartBeat() {
    Lock guard(m_mutex);
    m_pListener = nullptr;
}

void HeartBeat::resetTimeOutCount() {
    Lock guard(m_mutex);
    m_tick = kResetTick;
    m_retry = kRetries;
}

// Leaves m_retry as it is: made visible again with m_retry at 0, the next onLoop reports
// onNetClose once more unless resetTimeOutCount, registAdapter or onRecvAlive ran first.
void HeartBeat::setVisible(bool visible) {
    Lock guard(m_mutex);
    m_bVisible = visible;
}

void HeartBeat::onLoop() {
    m_mutex.Lock();
    ISvrNetEvent* listener = m_pListener;
    if (m_tick > kResetTick) {
        if (m_bVisible) {
            m_mutex.Unlock();
            if (listener) listener->onHeartReq();
            m_mutex.Lock();
            m_tick = 0;
            --m_retry;
        }
    } else if (m_bVisible) {
        ++m_tick;
    }
    bool dead = m_retry <= 0 && m_bVisible && listener != nullptr;
    if (dead) m_bVisible = false;
    m_mutex.Unlock();
    // The listener deletes this heartbeat when it hears of the dead link; nothing touches it after.
    if (dead) listener->onNetClose();
}

bool HeartBeat::onRecvAlive() {
    Lock guard(m_mutex);
    // m_tick is left alone, so a reply does not shift the time of the next heartbeat.
    m_retry = kRetries;
    return true;
}

void HeartBeat::registAdapter(ISvrNetEvent* listener) {
    Lock guard(m_mutex);
    m_tick = kResetTick;
    m_pListener = listener;
    m_retry = kRetries;
}

bool HeartBeat::isVisible() const {
    Lock guard(m_mutex);
    return m_bVisible;
}

int HeartBeat::retry() const {
    Lock guard(m_mutex);
    return m_retry;
}

int HeartBeat::tick() const {
    Lock guard(m_mutex);
    return m_tick;
}
