// The library's entry points from Java: JNI_OnLoad, and the natives of the engine's renderer class
// com.tolmira.engine.EngineRenderer that the host calls on its GL thread (which thereby becomes the
// engine thread): nativeInit when a surface is created, nativeRender once a frame, nativeOnPause and
// nativeOnResume when the application goes to the background and comes back. The renderer's input
// natives (touches, the back key, entered text) are the engine's (engine/jni/RendererNatives.h).
#include <jni.h>

#include <memory>
#include <string>

#include "Classes/HallApplication.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/jni/Jni.h"
#include "engine/jni/RendererNatives.h"
#include "engine/platform/FileUtils.h"

namespace {
std::unique_ptr<HallApplication>& application() {
    static std::unique_ptr<HallApplication> app;
    return app;
}
}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return engine::Jni::onLoad(vm);
}

// A new surface: the first one creates the application and starts it; later ones (the host
// re-creating its view) change nothing. Returns "" then; when the resource root or the writable
// folder cannot be used, nothing starts and the reason (naming the folder) is returned and logged.
JNIEXPORT jstring JNICALL Java_com_tolmira_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass, jint width,
                                                                            jint height) {
    engine::rendererInputLinked();
    engine::markEngineThread();
    engine::Director* director = engine::Director::instance();
    if (director->view() != nullptr) return engine::Jni::newString(env, std::string());
    const std::string problem = engine::FileUtils::instance().startProblem();
    if (!problem.empty()) {
        engine::log("start-up refused: %s", problem.c_str());
        return engine::Jni::newString(env, problem);
    }
    HallApplication::sharedView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    if (!application()) application() = std::make_unique<HallApplication>();
    application()->run();
    return engine::Jni::newString(env, std::string());
}

JNIEXPORT void JNICALL Java_com_tolmira_engine_EngineRenderer_nativeRender(JNIEnv*, jclass, jfloat seconds) {
    engine::Director::instance()->step(seconds);
}

JNIEXPORT void JNICALL Java_com_tolmira_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::instance()) app->didEnterBackground();
}

JNIEXPORT void JNICALL Java_com_tolmira_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::instance()) app->willEnterForeground();
}

}  // extern "C"
