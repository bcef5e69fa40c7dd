/*
 * Makes a bare layer named after its screen, either directly or through the factory that preLoad()
 * puts in the scene record.
 */
#include "lobbylayer/PendingScreen.h"

#include "engine/base/Log.h"

PendingScreen* PendingScreen::create(const std::string& screen) {
    engine::log("screen %s is not there yet: showing a bare scene", screen.c_str());
    PendingScreen* layer = new PendingScreen(screen);
    layer->setName(screen);
    layer->autorelease();
    return layer;
}

ScenePreload PendingScreen::preLoad(const std::string& screen, std::vector<std::string> pictures) {
    ScenePreload preload;
    preload.pictures = std::move(pictures);
    // The name is captured by value because the factory outlives this call; the layer is built,
    // and the line logged, only when the factory runs.
    preload.factory = [screen]() -> engine::Node* { return PendingScreen::create(screen); };
    return preload;
}
