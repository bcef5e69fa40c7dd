// UserDetailLayer: the modal pop-up that shows one seated player (head picture, nickname, the user
// id when allowed, coins, the own diamonds, level, win rate, sex and VIP marks). For somebody else,
// and with at least the room's least coins in hand, its five expression buttons throw a paid
// expression at that player: the thrown-expression chat text goes to the table and the pop-up closes.
//
// Built from "ccb/UserDetail.ccbi" through UserDetailLoader (registered as "UserDetailLayer" by the
// opener). The opener adds it, then calls setCanSeeID, setDynamicExpressionInfo, setUserDetail and
// setHeadText in that order. Swallows every touch at -400 (its menu at -405); a touch outside the
// background, the close button, the back key or a throw removes it from its parent. Bound members are
// retained until it goes; missing ones are skipped (without a background the first touch closes it).
// The price is the server's to enforce: the client only decides whether the buttons can be pressed.
// Engine thread only.
#pragma once

#include <vector>

#include "Core/game/HallRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/BackKey.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class Texture;
class Touch;
}  // namespace engine

class UserDetailLayer : public kit::Dialog<UserDetailLayer, -400>, public kit::BackKeyTaker {
public:
    static constexpr int kMenuPriority = -405;  // five below the pop-up, not one
    static constexpr int kNicknameWidth = 8;
    static constexpr int kButtons = 5;
    static constexpr const char* kManPicture = "Hall/common/user_detail_man.png";
    static constexpr const char* kLadyPicture = "Hall/common/user_detail_lady.png";

    void setCanSeeID(bool see) { m_bSeeId = see; }
    // [price per throw, least own coins] of the room; empty where the room has none.
    void setDynamicExpressionInfo(const std::vector<int>& settings) { m_settings = settings; }
    void setUserDetail(const PlayerInfo& info);
    void setHeadText(engine::Texture* texture);
    void sendDynamicExp(bool flag, int number, const std::vector<int>& targets,
                        const std::vector<int>& others);
    const PlayerInfo& shownPlayer() const { return m_info; }

    void onClickDynamicExp1(engine::RefCounted* sender);
    void onClickDynamicExp2(engine::RefCounted* sender);
    void onClickDynamicExp3(engine::RefCounted* sender);
    void onClickDynamicExp4(engine::RefCounted* sender);
    void onClickDynamicExp5(engine::RefCounted* sender);
    void onClickClose(engine::RefCounted* sender);
    // The back key: the press goes to the topmost thing open (kit/BackKey.h); when that is this
    // pop-up, it closes and the press ends.
    void keyBackClicked() override;
    engine::Node* backKeyTarget() override { return this; }
    void takeBackKey() override { close(); }

    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;
    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;

    kit::Bound<engine::NineSliceSprite> m_pSpBG;
    kit::Bound<engine::Sprite> m_pSpHead;
    kit::Bound<engine::Sprite> m_pSpSex;
    kit::Bound<engine::Sprite> m_pSpriteVIP;
    kit::Bound<engine::Label> m_pLabNickname;
    kit::Bound<engine::Label> m_pLabID;
    kit::Bound<engine::Label> m_pCoin;
    kit::Bound<engine::Label> m_pDiamond;
    kit::Bound<engine::Label> m_pLabLevel;
    kit::Bound<engine::Label> m_pLabWin;
    kit::Bound<engine::Label> m_pLabLose;
    kit::Bound<engine::Label> m_pLabDraw;
    kit::Bound<engine::Label> m_pLabWinRate;
    kit::Bound<engine::Label> m_pLabel_DynamicExp;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::MenuItem> m_pMenuItem1;
    kit::Bound<engine::MenuItem> m_pMenuItem2;
    kit::Bound<engine::MenuItem> m_pMenuItem3;
    kit::Bound<engine::MenuItem> m_pMenuItem4;
    kit::Bound<engine::MenuItem> m_pMenuItem5;
    kit::Bound<engine::Sprite> m_pDiamodBg;

private:
    std::vector<engine::MenuItem*> buttons() const;
    void throwAtShownPlayer(int button);
    void close();

    std::vector<int> m_settings;
    PlayerInfo m_info;
    bool m_bSeeId = false;
};

using UserDetailLoader = kit::ScreenLoader<UserDetailLayer>;
