// A small library in the place of the system, for the host program's own tests: it exports the
// renderer natives and the registry's scene id the host calls, and runs two scenes of its own.
// Scene 0 ("FixtureStart") holds a button m_pStart; tapping it logs "fixture: start tapped" and
// switches to scene 2 ("FixtureHall"), raising event 301 ("fixture start"). Scene 0 also holds a hidden
// panel m_pHiddenPanel with a label, which dumps leave out unless asked, and a single-line text input
// m_pName of at most 12 characters, starting as "old", that logs "fixture: name now <text>" when editing
// ends. For the strict taps it holds a button inside the hidden panel (m_pHiddenButton), a disabled
// button (m_pDisabled), a button under a swallowing layer (m_pCovered under m_pCover), a button shown
// only a second after the scene starts (m_pLate, "fixture: late tapped"), a paddle that follows the
// finger (m_pPaddle, "fixture: paddle let go at X Y" in design coordinates) and a label with two
// spaces ("x3  300"). Each scene's layer logs the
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
#include "engine/input/Automation.h"
#include "engine/input/Touch.h"
#include "engine/jni/HostBridge.h"
#include "engine/jni/RendererNatives.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/TextInput.h"

namespace {

int g_sceneId = -1;
std::vector<int> g_events;

// A box that takes the touches inside it, swallowing them; a paddle also follows the finger.
class TouchBox : public engine::Layer {
public:
    static TouchBox* create(const char* name, const engine::Rect& box, int priority, bool follows) {
        TouchBox* layer = engine::makeAutoreleased<TouchBox>();
        layer->setName(name);
        layer->setContentSize(box.size);
        layer->setPosition(box.origin);
        layer->m_follows = follows;
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(true);
        layer->setTouchEnabled(true);
        return layer;
    }
    bool touchBegan(engine::Touch* touch) override {
        return isVisibleInTree() && worldBoundingBox().contains(touch->location());
    }
    void touchMoved(engine::Touch* touch) override {
        if (!m_follows) return;
        const engine::Size size = getContentSize();
        setPosition(engine::Point{touch->location().x - size.width / 2, touch->location().y - size.height / 2});
    }
    void touchEnded(engine::Touch* touch) override {
        if (m_follows)
            engine::log("fixture: paddle let go at %.0f %.0f", static_cast<double>(touch->location().x),
                        static_cast<double>(touch->location().y));
        else
            engine::log("fixture: %s took a touch", getName().c_str());
    }

private:
    bool m_follows = false;
};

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

    void onLate(engine::RefCounted*) { engine::log("fixture: late tapped"); }
    void onOther(engine::RefCounted*) { engine::log("fixture: a guarded button was tapped"); }
    void showLate(float) {
        if (engine::Node* late = engine::automation::find("m_pLate")) late->setVisible(true);
    }

    static engine::MenuItem* button(FixtureLayer* layer, const char* name, engine::Point at, engine::MenuFn fn) {
        engine::MenuItem* item = engine::MenuItem::withSize(engine::Size{120, 60}, layer, fn);
        item->setName(name);
        item->setPosition(at);
        return item;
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
            engine::MenuItem* disabled = button(layer, "m_pDisabled", {100, 520}, ENGINE_MENU(FixtureLayer::onOther));
            disabled->setEnabled(false);
            engine::MenuItem* covered = button(layer, "m_pCovered", {860, 520}, ENGINE_MENU(FixtureLayer::onOther));
            engine::MenuItem* late = button(layer, "m_pLate", {860, 60}, ENGINE_MENU(FixtureLayer::onLate));
            late->setVisible(false);
            engine::Menu* menu = engine::Menu::create({start, disabled, covered, late});
            menu->setPosition(engine::Point{0, 0});
            layer->addChild(menu);
            layer->scheduleOnce(ENGINE_TIMER(FixtureLayer::showLate), 1.0f);
            // Over m_pCovered, asked before the menu (-128).
            layer->addChild(TouchBox::create("m_pCover", engine::Rect{780, 470, 160, 100}, -200, false));
            layer->addChild(TouchBox::create("m_pPaddle", engine::Rect{50, 50, 100, 40}, -100, true));
            layer->addChild(engine::Label::create("x3  300", "", 20));
            engine::Layer* hidden = engine::Layer::create();
            hidden->setName("m_pHiddenPanel");
            hidden->setVisible(false);
            hidden->addChild(engine::Label::create("hidden text", "", 20));
            engine::Menu* hiddenMenu =
                engine::Menu::create({button(layer, "m_pHiddenButton", {480, 100}, ENGINE_MENU(FixtureLayer::onOther))});
            hiddenMenu->setPosition(engine::Point{0, 0});
            hidden->addChild(hiddenMenu);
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

JNIEXPORT jstring JNICALL Java_com_tolmira_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass, jint width,
                                                                            jint height) {
    engine::markEngineThread();
    engine::Director* director = engine::Director::instance();
    if (director->view()) return env->NewStringUTF("");
    engine::View* view = engine::View::create();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setDesignResolution(960, 576);
    director->setView(view);
    engine::hostBridgeLinked();
    engine::rendererInputLinked();
    g_application = std::make_unique<FixtureApplication>();
    g_application->run();
    return env->NewStringUTF("");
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
