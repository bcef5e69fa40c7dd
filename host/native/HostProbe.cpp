// The system-facing natives of the test host's Java class com.tolmira.hall.EngineHost: the scene
// registry's current scene id, the hall events with their names and the names of the commands sent,
// for the host's scenario steps and transcript. The engine-facing natives of the same class are the
// engine's host bridge, which this file keeps in the test host's library (libhallhost.so; the
// shipped library has neither). Engine thread only (the host calls from the thread that steps frames).
#include <jni.h>

#include <vector>

#include "Core/GameEventNames.h"
#include "Core/net/CommandNames.h"
#include "Core/GameEventProducer.h"
#include "Core/IGameEvent.h"
#include "lobbylayer/Lobby.h"
#include "Core/SceneControl.h"
#include "engine/jni/HostBridge.h"
#include "Core/game/GameSDK.h"
#include "Core/plat/BaseGamePlat.h"
#include "Core/res/GameResDown.h"

namespace {

// Hears every event of the game manager, the platform object and the resource downloader, and keeps
// their ids until the host takes them. It joins each source once that source exists.
class HostEventProbe : public IGameEvent {
public:
    void onGameEvent(int, int id, void*) override { m_ids.push_back(id); }

    void joinSources() {
        if (!m_sdk && g_lobby.getGameSDK()) {
            m_sdk = g_lobby.getGameSDK();
            m_sdk->addListener(this);
        }
        if (!m_plat && g_lobby.getGamePlat()) {
            m_plat = g_lobby.getGamePlat();
            m_plat->addListener(this);
        }
        if (!m_download) {
            m_download = GameResDown::instance();
            m_download->addListener(this);
        }
    }

    std::vector<int> take() {
        std::vector<int> taken;
        taken.swap(m_ids);
        return taken;
    }

private:
    std::vector<int> m_ids;
    GameSDK* m_sdk = nullptr;
    BaseGamePlat* m_plat = nullptr;
    GameResDown* m_download = nullptr;
};

HostEventProbe& probe() {
    static HostEventProbe* instance = new HostEventProbe;  // lives as long as the sources it joined
    return *instance;
}

}  // namespace

extern "C" {

// The current scene id of the registry (-1 before the first change).
JNIEXPORT jint JNICALL Java_com_tolmira_hall_EngineHost_nativeSceneId(JNIEnv*, jclass) {
    engine::hostBridgeLinked();  // the call keeps the bridge's natives in the library
    return SceneControl::instance()->currentScene();
}

// The ids of the hall events raised since the last call, oldest first (the sources that exist by
// then are joined first, so the first call returns nothing).
JNIEXPORT jintArray JNICALL Java_com_tolmira_hall_EngineHost_nativeTakeEvents(JNIEnv* env, jclass) {
    probe().joinSources();
    std::vector<int> ids = probe().take();
    std::vector<jint> values(ids.begin(), ids.end());
    jintArray array = env->NewIntArray(static_cast<jsize>(values.size()));
    if (array && !values.empty())
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return array;
}

// The readable name of a hall event id ("" for an id the catalogue lacks).
JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativeEventName(JNIEnv* env, jclass, jint id) {
    const char* name = gameEventName(id);
    return env->NewStringUTF(name ? name : "");
}

// The readable name of an outer command id the system sends ("" for an id it does not send).
JNIEXPORT jstring JNICALL Java_com_tolmira_hall_EngineHost_nativeCommandName(JNIEnv* env, jclass, jint id) {
    const char* name = commandName(id);
    return env->NewStringUTF(name ? name : "");
}

}  // extern "C"
