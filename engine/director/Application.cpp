/*
 * Keeps a pointer to the newest application and launches each application at most once,
 * remembering the result.
 */
#include "engine/director/Application.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
Application* g_app = nullptr;
}

Application::Application() {
    if (g_app) log("Application: a second application replaces the first");
    g_app = this;
}

Application::~Application() {
    // A replaced application must not clear its successor's pointer.
    if (g_app == this) g_app = nullptr;
}

Application* Application::instance() { return g_app; }

bool Application::run() {
    if (!m_launched) {
        // Set before launching, so a nested run() returns false instead of launching again.
        m_launched = true;
        m_result = didFinishLaunching();
        if (!m_result) log("Application: didFinishLaunching failed");
    }
    return m_result;
}

}  // namespace engine
