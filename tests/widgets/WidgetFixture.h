// A clean engine for each widget test: virtual clock, a running scene with a layer to add widgets
// to, and the pictures the widgets are built from.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/test/TestHooks.h"
#include "engine/textures/PictureManifest.h"

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("HALL_SOURCE_DIR");
        engine::FileUtils::instance().setResourceRoot(std::string(root ? root : ".") + "/resources");
        engine::test::reset();
        auto& m = engine::PictureManifest::instance();
        m.addPicture("w/track.png", engine::Size(200, 20));
        m.addPicture("w/fill.png", engine::Size(200, 20));
        m.addPicture("w/thumb.png", engine::Size(30, 30));
        m.addPicture("w/panel.png", engine::Size(90, 60));
        m.addPicture("w/ring.png", engine::Size(80, 80));
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::instance()->runWithScene(scene);
        engine::test::step(0);
    }
    void TearDown() override { engine::test::reset(); }

    engine::Layer* layer = nullptr;  // on stage, owned by the running scene
};
