#include "Core/util/MyMutex.h"

MyMutex::MyMutex() { pthread_mutex_init(&m_mutex, nullptr); }

MyMutex::~MyMutex() { pthread_mutex_destroy(&m_mutex); }

int MyMutex::Lock() const { return pthread_mutex_lock(&m_mutex); }

int MyMutex::Unlock() const { return pthread_mutex_unlock(&m_mutex); }
