// UserHeadBase: one seat of a table. It shows whether the seat is empty or taken, the seated
// player's head picture, nickname and coins (or take-in), the banker and non-banker marks of a hand,
// the winner badge and light after a result, a VIP mark, a countdown ring while the player is to
// act, and a short action text in place of the nickname. UserHeadItem is the head of the bullfight
// and athletics tables (six in the seat-head layer); the hundred-player table derives its own.
//
// Built by the layout reader (class "UserHeadItem", layout "ccb/UserHeadItem.ccbi"); its members
// bind only to the head itself and are retained until the head goes; a member the layout lacks is
// skipped by every step that uses it. The ring, smoke and winner-light nodes are children of the
// head, so removing the head (with cleanup) ends them, the 0.1 s colour tick and every pending step.
//
// Two user actions reach the owner through stored callbacks (target not retained, which must
// outlive the head or clear it): the seat button ("onSeatClick") and a touch on the head picture,
// claimed only while the head is occupied, visible and has an owner. Touches at -300, swallowed.
// Engine thread only; nothing fails beyond doing nothing.
#pragma once

#include <string>

#include "Core/game/HallRecords.h"
#include "engine/base/Callbacks.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class RadialProgress;
class Texture;
class Touch;
}  // namespace engine

class UserHeadBase : public kit::Screen<UserHeadBase> {
public:
    static constexpr int kTouchPriority = -300;
    static constexpr float kMarkDelay = 0.7f;         // the mark shows while the smoke still plays
    static constexpr float kSmokeFrameDelay = 0.12f;  // eight frames
    static constexpr int kSmokeFrames = 8;
    static constexpr int kSmokeZ = 100;
    static constexpr int kWinnerZ = 11;
    static constexpr float kWinnerFrameDelay = 0.3f;
    static constexpr const char* kSmokeSheet = "smoke";
    static constexpr const char* kWinnerFolder = "game/images/";
    // Tags of the delayed shows of the two marks: a mark taken back cancels its own.
    static constexpr int kBankerShowTag = 0x6b01;
    static constexpr int kOtherShowTag = 0x6b02;

    // ---- seat state ----
    virtual void allDisable();
    virtual void setNotSeat();
    virtual void setCanSitdown();
    virtual void setUserSit();
    // A hidden head, and one without a player, is emptied.
    void setVisible(bool visible) override;
    virtual void visibleHead(bool visible);
    virtual void setSeatId(int seat) { m_nSeatId = seat; }
    virtual int getSeatId() { return m_nSeatId; }
    virtual void setCallBack(engine::RefCounted* target, engine::NodeFn sitCallback,
                             engine::NodeFn touchCallback);
    bool isEmpty() const { return m_bEmpty; }
    int getUserId() const { return m_nUserId; }

    // ---- player data ----
    virtual void setUserInfo(PlayerInfo info);
    virtual void setNickname(const std::string& text);
    virtual void setInfoNickname(const std::string& text) { m_strNickname = text; }
    virtual void setNicknameMaxLength(int width) { m_nNicknameMaxLength = width; }
    virtual void setGender(int sex) { m_info.sex = sex; }
    virtual void setHeadIcon(int index);
    virtual void setBobo(int amount);
    void setTakeCoin(int amount);
    void setDiamod(int diamonds) { m_info.gameGold = diamonds; }
    virtual void setPour(int) {}
    virtual void resetData();
    void setVipLevel(int level);
    void showViplv(bool visible);
    virtual std::string getHeadUrl() { return m_strHeadUrl; }
    engine::Texture* getHeadText() const;
    // The record the head keeps of its player: seat and user id, nickname, head url and counters.
    PlayerInfo storedInfo() const;
    int shownAmount() const { return m_nShownAmount; }

    // ---- marks ----
    virtual void setBanker(bool visible);
    virtual void setOther(bool visible);
    virtual void setBankerWithAction(bool visible);
    virtual void setOtherWithAction(bool visible);
    void onShowBankerEnd();
    void onShowOtherEnd();
    void removeAction();
    void hideBank();
    void setWinnerVisiable(bool visible);
    void showWinner(bool visible) { setWinnerVisiable(visible); }
    void removeAnimationChild();

    // ---- countdown ring and action texts ----
    void startTimer(float seconds);
    void stopTimer();
    void endTimerAnimation();
    void showTimerAnimation(float dt);
    void showActionName(int flag);
    void cleanActionName() { showActionName(1); }
    void cleanAllActions() { stopTimer(); }
    static std::string getActionName(int code);
    engine::RadialProgress* ring() const { return m_pRing; }
    int colourStep() const { return m_nColourStep; }

    // ---- touch and the seat button ----
    virtual void onSeatClick(engine::RefCounted* sender);
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    // Bound members, for the table scenes and tests.
    kit::Bound<engine::Sprite> m_pSpriteTimer;
    kit::Bound<engine::Layer> m_pSeatLayer;
    kit::Bound<engine::Sprite> m_pSpriteArrow;
    kit::Bound<engine::Layer> m_pHeadLayer;
    kit::Bound<engine::Sprite> m_pSpHeadIcon;
    kit::Bound<engine::Sprite> m_pSpBanker;
    kit::Bound<engine::Sprite> m_pSpOther;
    kit::Bound<engine::Sprite> m_pSpriteVIP;
    kit::Bound<engine::Sprite> m_pWinnerLight;
    kit::Bound<engine::Label> m_pLabNickname;
    kit::Bound<engine::Label> m_pLabBobo;
    kit::Bound<engine::Sprite> winner;
    kit::Bound<engine::Sprite> m_pSpSeatDisable;

    engine::Sprite* smokeNode() const { return m_pSmoke; }
    engine::Sprite* winnerLightNode() const { return m_pWinnerLightNode; }

protected:
    int m_nNicknameMaxLength = 0;

private:
    // Plays the smoke on the head and shows `mark` after the delay through `end` (an action tagged
    // `showTag`).
    void playSmokeThen(engine::Sprite* mark, engine::VoidFn end, int showTag);

    engine::RefCounted* m_pTarget = nullptr;
    engine::NodeFn m_pfnSit = nullptr;
    engine::NodeFn m_pfnTouch = nullptr;
    engine::Sprite* m_pSmoke = nullptr;
    engine::Sprite* m_pWinnerLightNode = nullptr;
    engine::RadialProgress* m_pRing = nullptr;
    float m_fRingSeconds = 0;
    int m_nColourStep = 0;
    bool m_bEmpty = true;
    int m_nSeatId = -1;
    int m_nUserId = -1;
    std::string m_strNickname;
    std::string m_strHeadUrl;
    PlayerInfo m_info;  // the sixteen counters of the seated player
    int m_nShownAmount = 0;
};

// The head of the bullfight and athletics tables: nicknames four wide; its screen seat is set by the
// seat-head layer.
class UserHeadItem : public UserHeadBase {
public:
    static UserHeadItem* create();
    UserHeadItem() { m_nNicknameMaxLength = 4; }

    int m_nViewSeat = 0;
};

using UserHeadItemLoader = kit::ScreenLoader<UserHeadItem>;
