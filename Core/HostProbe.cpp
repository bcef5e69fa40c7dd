// The system-facing natives of the host program's Java class com.tolmira.hall.EngineHost: the scene
// registry's current scene id, for the host's scenario steps and transcript. The engine-facing
// natives of the same class are the engine's host bridge, which this file keeps in the library.
// Engine thread only (the host calls from the thread that steps frames).
#include <jni.h>

#include "SceneControl.h"
#include "engine/jni/HostBridge.h"

extern "C" {

// The current scene id of the registry (-1 before the first change).
JNIEXPORT jint JNICALL Java_com_tolmira_hall_EngineHost_nativeSceneId(JNIEnv*, jclass) {
    engine::hostBridgeLinked();  // the call keeps the bridge's natives in the library
    return SceneControl::instance()->currentScene();
}

}  // extern "C"
