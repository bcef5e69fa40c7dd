#include "engine/jni/RendererNatives.h"

#include <jni.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/input/HostInput.h"
#include "engine/jni/Jni.h"
#include "engine/platform/FileUtils.h"

namespace engine {

void rendererInputLinked() {}

}  // namespace engine

extern "C" {

// phase: 0 began, 1 moved, 2 ended, 3 cancelled; x and y in view pixels (top-left origin). True when
// the touch was dispatched (a began touch: some receiver took it).
JNIEXPORT jboolean JNICALL Java_com_tolmira_engine_EngineRenderer_nativeTouch(JNIEnv*, jclass, jint phase,
                                                                             jint id, jfloat x, jfloat y) {
    using engine::input::TouchPhase;
    if (phase < 0 || phase > 3) {
        engine::log("renderer: unknown touch phase %d", static_cast<int>(phase));
        return JNI_FALSE;
    }
    static const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                        TouchPhase::Cancelled};
    return engine::input::touchInView(phases[phase], id, engine::Point{x, y}) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_tolmira_engine_EngineRenderer_nativeBack(JNIEnv*, jclass) {
    return engine::input::pressBack() ? JNI_TRUE : JNI_FALSE;
}

// The text the player entered for the field being edited (see input::textEntered).
JNIEXPORT jboolean JNICALL Java_com_tolmira_engine_EngineRenderer_nativeTextEntered(JNIEnv* env, jclass,
                                                                                   jstring text) {
    return engine::input::textEntered(engine::Jni::toString(env, text)) ? JNI_TRUE : JNI_FALSE;
}

// From now on the log's records also go to the file of that name in the writable folder (appended);
// null or "" stops that. False when the name is not a plain file name or the file cannot be opened.
JNIEXPORT jboolean JNICALL Java_com_tolmira_engine_EngineRenderer_nativeLogToFile(JNIEnv* env, jclass,
                                                                                 jstring fileName) {
    const std::string name = fileName ? engine::Jni::toString(env, fileName) : std::string();
    if (name.empty()) return engine::setLogFile(std::string()) ? JNI_TRUE : JNI_FALSE;
    if (name.find('/') != std::string::npos || name == "." || name == "..") {
        engine::log("renderer: the log file must be a plain file name, not %s", name.c_str());
        return JNI_FALSE;
    }
    const std::string path = engine::FileUtils::instance().writablePath() + name;
    if (!engine::setLogFile(path)) {
        engine::log("renderer: cannot open the log file %s", path.c_str());
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

}  // extern "C"
