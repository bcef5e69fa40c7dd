// HallApplication: the system's application object. The engine calls its three callbacks on the
// engine thread: finished launching attaches the shared view, sets the frame loop (no statistics,
// 1/60 s) and the 960 x 576 exact-fit design resolution, and runs the start-up; background and
// foreground stop and restart the frame loop and pause and resume the background music.
//
// The renderer-start native (HallMain.cpp) creates the one instance when the first surface appears;
// it lives until the library unloads.
#pragma once

#include "engine/director/Application.h"

namespace engine {
class View;
}

class HallApplication : public engine::Application {
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    // The view the host's surface is drawn in, shared by the renderer-start native and the launch.
    static engine::View* sharedView();
};
