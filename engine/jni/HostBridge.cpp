#include "engine/jni/HostBridge.h"

#include <jni.h>
#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Automation.h"
#include "engine/jni/Jni.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void hostBridgeLinked() {}

namespace {

std::string argText(JNIEnv* env, jstring text) {
    return Jni::toString(env, text);
}

jobjectArray toJavaArray(JNIEnv* env, const std::vector<std::string>& lines) {
    JniLocal<jclass> stringClass(env, env->FindClass("java/lang/String"));
    if (!stringClass.get()) {
        Jni::clearException(env);
        return nullptr;
    }
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass.get(), nullptr);
    if (!array) {
        Jni::clearException(env);
        return nullptr;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        JniLocal<jstring> line(env, Jni::newString(env, lines[i]));
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line.get());
    }
    return array;
}

// The scene's name; else that of its first named child (the screen's root layer); else its kind.
std::string sceneName(const Scene* scene) {
    if (!scene->getName().empty()) return scene->getName();
    for (const Node* child : scene->getChildren())
        if (child && !child->getName().empty()) return child->getName();
    return scene->kind();
}

}  // namespace
}  // namespace engine

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_tolmira_hall_EngineHost_nativeHasNode(JNIEnv* env, jclass, jstring name) {
    return engine::automation::find(engine::argText(env, name)) != nullptr ? JNI_TRUE : JNI_FALSE;
}

// Who took live touch id ("" when no receiver did).
JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativeTouchTaker(JNIEnv* env, jclass, jint id) {
    return engine::Jni::newString(env, engine::automation::takerOf(id));
}

// A player's tap on the node of that name or path (see automation::tapAsPlayer): "" when it was
// made, else why not.
JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativePlayerTap(JNIEnv* env, jclass, jstring name) {
    const engine::automation::Press press = engine::automation::tapAsPlayer(engine::argText(env, name));
    return engine::Jni::newString(env, press.taken ? std::string() : press.reason);
}

// Finger id down on the node of that name or path (see automation::press): "" when the node took
// it (the finger stays down for nativeTouch's moves and end), else why not.
JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativePress(JNIEnv* env, jclass, jstring name, jint id) {
    const engine::automation::Press press = engine::automation::press(engine::argText(env, name), id);
    return engine::Jni::newString(env, press.taken ? std::string() : press.reason);
}

// The centre of the node of that name or path in view pixels {x, y}; null when there is none.
JNIEXPORT jfloatArray JNICALL Java_com_tolmira_hall_EngineHost_nativeNodeCentre(JNIEnv* env, jclass, jstring name) {
    engine::Node* node = engine::automation::find(engine::argText(env, name));
    if (!node) return nullptr;
    const engine::Point view = engine::automation::toView(node->worldBoundingBox().center());
    jfloatArray array = env->NewFloatArray(2);
    if (!array) {
        engine::Jni::clearException(env);
        return nullptr;
    }
    const jfloat xy[2] = {view.x, view.y};
    env->SetFloatArrayRegion(array, 0, 2, xy);
    return array;
}

// Begins editing the text input of that name or path (see automation::beginTyping); the text then
// enters through the renderer's nativeTextEntered, as a player's does.
JNIEXPORT jboolean JNICALL Java_com_tolmira_hall_EngineHost_nativeBeginTyping(JNIEnv* env, jclass, jstring name) {
    return engine::automation::beginTyping(engine::argText(env, name)) ? JNI_TRUE : JNI_FALSE;
}

// The running scene's dump; hidden nodes and their subtrees only when includeHidden is true.
JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativeDump(JNIEnv* env, jclass, jboolean includeHidden) {
    return engine::Jni::newString(env, engine::automation::dumpRunningScene(includeHidden == JNI_TRUE));
}

// Whether the running scene shows a node of that name or path (itself and every ancestor visible).
JNIEXPORT jboolean JNICALL Java_com_tolmira_hall_EngineHost_nativeShown(JNIEnv* env, jclass, jstring name) {
    return engine::automation::shown(engine::argText(env, name)) ? JNI_TRUE : JNI_FALSE;
}

// "" when the node `top` is not drawn over the node `under`, else what is wrong (see automation::drawnOver).
JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativeDrawnOver(JNIEnv* env, jclass, jstring top,
                                                                          jstring under) {
    return engine::Jni::newString(env,
                                  engine::automation::drawnOver(engine::argText(env, top), engine::argText(env, under)));
}

// The picture of the running scene's visible nodes, as SVG text headed by the title ("" without a scene).
JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativePicture(JNIEnv* env, jclass, jstring title) {
    return engine::Jni::newString(env, engine::automation::pictureOfRunningScene(engine::argText(env, title)));
}

// The running scene's name (else its root layer's, else its kind); "" before the first scene or while
// a transition runs, so the host sees a scene only once it is in place.
JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativeRunningScene(JNIEnv* env, jclass) {
    engine::Director* director = engine::Director::instance();
    engine::Scene* scene = director->runningScene();
    std::string name;
    if (scene && !director->isTransitioning() && !director->hasPendingSceneChange())
        name = engine::sceneName(scene);
    return engine::Jni::newString(env, name);
}

// An identity of the running scene that changes when another scene object takes its place; 0 while
// none is in place (as for nativeRunningScene). Only compared, never turned back into a pointer.
JNIEXPORT jlong JNICALL Java_com_tolmira_hall_EngineHost_nativeRunningSceneKey(JNIEnv*, jclass) {
    engine::Director* director = engine::Director::instance();
    engine::Scene* scene = director->runningScene();
    if (!scene || director->isTransitioning() || director->hasPendingSceneChange()) return 0;
    return static_cast<jlong>(reinterpret_cast<uintptr_t>(scene));
}

JNIEXPORT jlong JNICALL Java_com_tolmira_hall_EngineHost_nativeFrameCount(JNIEnv*, jclass) {
    return static_cast<jlong>(engine::Director::instance()->frameCount());
}

// The bytes of the C heap in use by the whole process (the library's allocations and the VM's own
// native ones), for the host's memory figures; -1 where the allocator cannot tell.
JNIEXPORT jlong JNICALL Java_com_tolmira_hall_EngineHost_nativeHeapInUse(JNIEnv*, jclass) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return static_cast<jlong>(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

// The log records since the last call; echo off, so the host's transcript is their one outlet.
JNIEXPORT jobjectArray JNICALL Java_com_tolmira_hall_EngineHost_nativeTakeLog(JNIEnv* env, jclass) {
    engine::test::setLogEcho(false);
    return engine::toJavaArray(env, engine::test::takeLogLines());
}

}  // extern "C"
