// BaseLayer: the root layer of every screen that is a scene of its own (the start scene, the hall, the
// mail box and the three tables).
//
// From construction to destruction it listens to every hall event of the game manager, the platform
// object and the resource downloader (all raised on the engine thread); onGameEvent hands each event
// to the one part of the base scene that takes it:
//   - the log-in flow (BaseLayerLogin.cpp): the platform's verification, the log-in answer, a log-in
//     elsewhere, a lost connection, a server error;
//   - table entry (BaseLayerTables.cpp): the entry into a table opens its scene; the platform's
//     request to enter a scene starts a table (the quick start);
//   - pushed dialogs and notices (BaseLayerDialogs.cpp): two queues, polled every 0.5 s while on
//     stage and shown one at a time, the message dialogs, the system notice and the personalised pay
//     offer (one pay dialog for an order, whichever live base scene opened it);
//   - the copies into the hall state, the page and sound-package requests (BaseLayer.cpp).
// Reactions that touch the scene are scheduled on the screen once, after 0 s, so they run on the next
// frame while the screen is on stage. It also owns the loading overlay, the back key (a press goes
// to the topmost thing open on screen, kit/BackKey.h; here: the overlay, then the message dialogs by
// tag, then onKeyBack, which runs the screen's own order), vibration,
// the coin rain and the coin offer. A look-up that finds nothing (room, region, goods, handle) makes
// its step do nothing. Engine thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Core/IGameEvent.h"
#include "engine/scene/Layer.h"
#include "lobbylayer/kit/BackKey.h"
#include "Core/game/PushMsg.h"

class BaseGamePlat;
class GameSDK;
class LoadingLayer;

namespace engine {
class Action;
}

// Frame animations of the coin rain.
class AnimateManager {
public:
    // The frames base-name "_1.png" ... "_<count>.png" of the sheet base + ".plist", `delay` seconds
    // each, repeated for ever when repeat < 0, else `repeat` times; null when the sheet has no frames.
    static engine::Action* AddAnimateFrames(const std::string& base, float delay, int count, int repeat);
};

class BaseLayer : public engine::Layer, public IGameEvent, public kit::BackKeyTaker {
public:
    // Tags of the base scene's own dialogs.
    static constexpr int kTagMsgDialog = 5001;
    static constexpr int kTagJidiDialog = 5002;
    static constexpr int kTagPayMsgDialog = 5003;
    static constexpr int kTagGeneralDialog = 5004;
    static constexpr int kTagDialog5005 = 5005;
    static constexpr int kTagSysDialog = 5006;
    static constexpr int kTagNotifyDialog = 1009;
    static constexpr int kTagPayDlg = 999;
    static constexpr int kTagOldPayDlg = 500;
    // The push type of the base scene's own coin rain.
    static constexpr int kPushCoinRain = 1000;

    BaseLayer();
    ~BaseLayer() override;

    virtual void addLoading(const char* text);
    virtual void removeLoading();
    virtual void onCancleLoading(engine::RefCounted* sender);
    // What the screen does on the back key when nothing of the base scene is open: its own order
    // (backKeyOrder), then its own step when nothing of that is open.
    virtual void onKeyBack() = 0;
    // The screen's back-key order, asked after the overlay and the message dialogs; none by default.
    virtual kit::BackKeyOrder backKeyOrder() { return kit::BackKeyOrder(); }
    void onGameEvent(int source, int id, void* data) override;
    virtual void onCoinNotEnough();
    virtual void onCoinTooEnough(std::string text);
    virtual void onShock();
    virtual int getGoodIdBySceneId(int sceneId);
    virtual void showGiftNotify(NotifyStru notify);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    // The overlay, else the first open message dialog, else the first open row of the screen's
    // order, else the screen itself (its own step).
    engine::Node* backKeyTarget() override;
    void takeBackKey() override;

    // The two polls (every 0.5 s while on stage).
    void updateDialog(float dt);
    void updateNotify(float dt);
    void updatePushMsg(PushMsg msg);
    void saveNotify(NotifyStru notify);
    void showNotify(NotifyStru notify);
    // The end of a floating gift: removes the node and clears notice showing (null changes nothing).
    void endShowNotify(engine::Node* node);
    void coinMoveStart();
    void checkActivation();
    void changeToGame();

    // Reactions scheduled on the next frame (the argument is ignored).
    void loginSucess(float dt);
    void onPlatAuthFailed(float dt);
    void onNetError(float dt);
    void loginOtherPlace(float dt);
    void onConfigError(float dt);
    void onEventError(float dt);
    void onOpenWeb(float dt);
    void onEnterTable(float dt);
    void onLoadSound(float dt);
    void onShowSysDialog(float dt);

    // The message dialogs (tags 5001-5004, 5006, 1009).
    void onShowMsg(const std::string& text);
    void onjidiBuySuccess(const std::string& goodsName, const std::string& text);
    void onShowPayMsg(const std::string& text);
    void onShowGeneralDialog(const std::string& text);

    // The dialogs' confirm and close callbacks: each does its step and removes the dialog.
    void onMsgDialogDone(engine::RefCounted* dialog);     // 5001, 5003, 5004: clears dialog showing
    void onJidiDialogDone(engine::RefCounted* dialog);    // 5002
    void onSysDialogDone(engine::RefCounted* dialog);     // 5006: empties the system dialog text
    void onNotifyDialogDone(engine::RefCounted* dialog);  // 1009: clears notice showing

    // Observation.
    LoadingLayer* loading() const { return m_pLoading; }
    bool isDialogShowing() const { return m_dialogShowing; }
    bool isNotifyShowing() const { return m_notifyShowing; }
    size_t pushQueueSize() const { return pushQueue.size(); }
    size_t notifyQueueSize() const { return notifyQueue.size(); }
    const std::string& sysDialogText() const { return m_sysDialogText; }
    const std::string& webUrl() const { return m_webUrl; }
    // Tests: forget the last accepted back press.
    static void resetBackKeyForTest();

protected:
    // The base scene's own handling of hall event `id`, which onGameEvent runs for every event: a
    // screen that does not pass every event on (the hundred-player table) runs it for those it
    // shares with every screen.
    void takeBaseEvent(int id, void* data);

    std::deque<PushMsg> pushQueue;
    std::deque<NotifyStru> notifyQueue;

private:
    // The parts' handlers of onGameEvent: each takes the events of its concern and says whether it
    // took this one.
    bool onLoginEvent(int id, void* data);
    // Whether this screen lies in the scene on top of the director (the incoming one during a
    // change of scene), or no scene runs yet.
    bool onTopScene() const;
    bool onTableEntryEvent(int id);
    bool onDialogEvent(int id, void* data);
    bool onHallStateEvent(int id, void* data);
    // The decimal value of a text from the platform; 0 when it holds none.
    static int decimalOf(const std::string& text);
    static void changeScene(int kind, int scene, int transition, bool throttled);
    // The message dialogs (5001-5006) as the back key closes them, in tag order.
    kit::BackKeyOrder messageDialogs();
    // Builds one of the base scene's message dialogs (the common dialog) under this layer (z 470, the
    // kind's tag); false, nothing shown, when its layout cannot be read.
    bool openDialog(int tag, int viewType, const std::string& content, engine::MenuFn done);
    void openPayDialog(const std::string& desc, const std::string& order, int goodsId);
    void toast(const std::string& text);
    void toastErrorCode(int code);

    // The producers joined at construction, left at destruction.
    GameSDK* m_pJoinedSDK;
    BaseGamePlat* m_pJoinedPlat;
    LoadingLayer* m_pLoading = nullptr;
    bool m_dialogShowing = false;
    std::string m_sysDialogText;
    std::string m_webUrl;
    bool m_notifyShowing = false;
};
