// The application: the system's entry object. The host (or a test) creates the one application,
// calls run() once, which calls didFinishLaunching, then drives frames through Director::step and
// forwards the background and foreground notices. Engine thread only.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application that exists, or null.
    static Application* instance();

    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}

    // Calls didFinishLaunching the first time; later calls return its first result. Returns false
    // when launching failed.
    bool run();

private:
    bool m_launched = false;
    bool m_result = false;
};

}  // namespace engine
