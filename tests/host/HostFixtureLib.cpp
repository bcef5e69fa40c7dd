// A small library in the place of the system, for the host program's own tests: it exports the
// renderer natives and the registry's scene id the host calls, and runs two scenes of its own.
// Scene 0 ("FixtureStart") holds a button m_pStart; tapping it logs "fixture: start tapped" and
// switches to scene 2 ("FixtureHall"), raising event 301 ("fixture start"). Scene 0 also holds a hidden
// panel m_pHiddenPanel with a label, which dumps leave out unless asked, and a single-line text input
// m_pName of at most 12 characters, starting as "old", that logs "fixture: name now <text>" when editing
// ends. Each scene's layer logs the
// back key; the application logs going to the background and coming back. The engine's host bridge
// comes with the engine.
#include <jni.h>

#include <memory>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/jni/HostBridge.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/TextInput.h"

namespace {

int g_sceneId = -1;
std::vector<int> g_events;

class FixtureLayer : public engine::Layer {
public:
    void keyBackClicked() override { engine::log("fixture: back pressed in scene %d", g_sceneId); }

    void onNameEdited(engine::RefCounted* sender, unsigned) {
        if (auto* input = dynamic_cast<engine::TextInput*>(sender))
            engine::log("fixture: name now %s", input->getText().c_str());
    }

    void onStart(engine::RefCounted*) {
        engine::log("fixture: start tapped");
        g_events.push_back(301);
        showScene(2, "FixtureHall");
    }

    static void showScene(int id, const char* name) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        FixtureLayer* layer = engine::makeAutoreleased<FixtureLayer>();
        layer->setName("m_pRoot");
        layer->setBackKeyEnabled(true);
        scene->addChild(layer);
        if (id == 0) {
            engine::MenuItem* start =
                engine::MenuItem::withSize(engine::Size{200, 80}, layer, ENGINE_MENU(FixtureLayer::onStart));
            start->setName("m_pStart");
            start->setPosition(engine::Point{480, 400});
            engine::Menu* menu = engine::Menu::create({start});
            menu->setPosition(engine::Point{0, 0});
            layer->addChild(menu);
            engine::Layer* hidden = engine::Layer::create();
            hidden->setName("m_pHiddenPanel");
            hidden->setVisible(false);
            hidden->addChild(engine::Label::create("hidden text", "", 20));
            layer->addChild(hidden);
            engine::TextInput* name = engine::TextInput::create(engine::Size{300, 50}, nullptr);
            name->setName("m_pName");
            name->setText("old");
            name->setMaxLength(12);
            name->setInputMode(engine::InputMode::SingleLine);
            name->setPosition(engine::Point{480, 250});
            name->addHandler(layer, ENGINE_CONTROL(FixtureLayer::onNameEdited), engine::kControlEditingEnded);
            layer->addChild(name);
        }
        g_sceneId = id;
        engine::Director* director = engine::Director::instance();
        if (director->runningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
    }
};

class FixtureApplication : public engine::Application {
public:
    bool didFinishLaunching() override {
        engine::log("fixture: launched");
        FixtureLayer::showScene(0, "FixtureStart");
        return true;
    }
    void didEnterBackground() override {
        engine::log("fixture: background");
        engine::Director::instance()->stopAnimation();
    }
    void willEnterForeground() override {
        engine::log("fixture: foreground");
        engine::Director::instance()->startAnimation();
    }
};

std::unique_ptr<FixtureApplication> g_application;

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_tolmira_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                         jint height) {
    engine::markEngineThread();
    engine::Director* director = engine::Director::instance();
    if (director->view()) return;
    engine::View* view = engine::View::create();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setDesignResolution(960, 576);
    director->setView(view);
    engine::hostBridgeLinked();
    g_application = std::make_unique<FixtureApplication>();
    g_application->run();
}

JNIEXPORT void JNICALL Java_com_tolmira_engine_EngineRenderer_nativeRender(JNIEnv*, jclass, jfloat seconds) {
    engine::Director::instance()->step(seconds);
}

JNIEXPORT void JNICALL Java_com_tolmira_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (g_application) g_application->didEnterBackground();
}

JNIEXPORT void JNICALL Java_com_tolmira_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (g_application) g_application->willEnterForeground();
}

JNIEXPORT jint JNICALL Java_com_tolmira_hall_EngineHost_nativeSceneId(JNIEnv*, jclass) {
    return g_sceneId;
}

JNIEXPORT jintArray JNICALL Java_com_tolmira_hall_EngineHost_nativeTakeEvents(JNIEnv* env, jclass) {
    std::vector<jint> ids(g_events.begin(), g_events.end());
    g_events.clear();
    jintArray array = env->NewIntArray(static_cast<jsize>(ids.size()));
    if (array && !ids.empty()) env->SetIntArrayRegion(array, 0, static_cast<jsize>(ids.size()), ids.data());
    return array;
}

JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativeEventName(JNIEnv* env, jclass, jint id) {
    return env->NewStringUTF(id == 301 ? "fixture start" : "");
}

}  // extern "C"
