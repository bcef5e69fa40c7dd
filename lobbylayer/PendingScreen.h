// PendingScreen: the stand-in for a screen whose own layer is not part of the build yet.
//
// preLoad(screen, pictures) gives the scene record (the screen's pictures and a factory) under which
// the scene registry knows the screen; the factory builds a bare base scene, named after the screen,
// and logs that the screen itself is not there. It hears every hall event like any screen; the back
// key with nothing open does nothing. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "lobbylayer/BaseLayer.h"
#include "Core/SceneControl.h"

class PendingScreen : public BaseLayer {
public:
    static PendingScreen* create(const std::string& screen);
    static ScenePreload preLoad(const std::string& screen, std::vector<std::string> pictures);

    void onKeyBack() override {}
    const std::string& screen() const { return m_screen; }

    explicit PendingScreen(std::string screen) : m_screen(std::move(screen)) {}

private:
    std::string m_screen;
};
