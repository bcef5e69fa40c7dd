// InitLayer: the start scene (scene 0), the first screen and the one the system returns to after a
// lost connection or a log-in elsewhere.
//
// On entry it asks the platform for the version and channel, shows the loading overlay and asks the
// game manager for the downloaded configuration. When that arrives (hall event 208) it registers every
// goods entry and mystery-shop entry of the channel with the platform object for payment and starts
// the platform log-in; the base scene carries the log-in on to the hall. A failed configuration opens
// a common dialog (tag 2017: exit or fetch again); a lost connection or a failed platform log-in
// (108, 302, 301 without an account) opens one after 0.1 s (tag 2018: exit or log in again). Work is
// only scheduled from the event handler and runs on a later frame. Without a platform object nothing
// logs in and no goods are registered. Built from "Hall/ccb/InitLayer.ccbi" through InitLayerLoader
// ("InitLayer"); the three tip labels are layout-bound. Engine thread only.
#pragma once

#include "Core/SceneControl.h"
#include "engine/scene/Label.h"
#include "lobbylayer/BaseLayer.h"
#include "lobbylayer/kit/ScreenKit.h"

class InitLayer : public kit::Screen<InitLayer, BaseLayer> {
public:
    static constexpr int kTagConfigFailed = 2017;
    static constexpr int kTagNetworkError = 2018;
    static constexpr int kDialogZ = 200;

    // Reads the start scene's layout and returns its root, or null when it cannot be read.
    static engine::Node* preLoad();
    // The start scene's pictures and factory, as the scene registry keeps them.
    static ScenePreload getPreLoad();

    void onEnter() override;
    void onExit() override;
    void onGameEvent(int source, int id, void* data) override;
    void onKeyBack() override;

    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    void onGetonfig(float dt);
    void onLoginFair(float dt);
    void OnReLogin(engine::RefCounted* sender);
    void OnRefrushGetConfig(engine::RefCounted* sender);
    void OnExitGameCallBack(engine::RefCounted* sender);

    bool isConfigSucceeded() const { return m_bGetConfigSucced; }
    engine::Label* label(int n) const {
        return n == 1   ? m_pStaticLab1.get()
               : n == 2 ? m_pStaticLab2.get()
               : n == 3 ? m_pStaticLab3.get()
                        : nullptr;
    }

private:
    // Shows the loading overlay and asks for the configuration of this version and channel.
    void requestConfig();
    // The network-error or configuration-failure dialog with its exit and retry buttons.
    void openDialog(int tag, int viewType, const char* contentKey, engine::MenuFn retry);
    // Starts the platform log-in with the downloaded configuration's game and address.
    void requestLogin();
    void registerGoods();

    kit::Bound<engine::Label> m_pStaticLab1;
    kit::Bound<engine::Label> m_pStaticLab2;
    kit::Bound<engine::Label> m_pStaticLab3;
    bool m_bGetConfigSucced = false;
};

using InitLayerLoader = kit::ScreenLoader<InitLayer>;
