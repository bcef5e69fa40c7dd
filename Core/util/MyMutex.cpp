/*
 * Lock and Unlock hand the pthread result back unchanged; the mutex must be unlocked when it is
 * destroyed.
 */
#include "Core/util/MyMutex.h"

MyMutex::MyMutex() { pthread_mutex_init(&m_mutex, nullptr); }

MyMutex::~MyMutex() { pthread_mutex_destroy(&m_mutex); }

int MyMutex::Lock() const NO_THREAD_SAFETY_ANALYSIS { return pthread_mutex_lock(&m_mutex); }

int MyMutex::Unlock() const NO_THREAD_SAFETY_ANALYSIS { return pthread_mutex_unlock(&m_mutex); }
