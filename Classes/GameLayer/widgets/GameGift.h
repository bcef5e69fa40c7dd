// GameGift: the floating gift of a server gift notice (type 100) at the bullfight and hundred-player
// tables. A picture flies in from a random corner (motion 0) or drifts across the screen (motion 1),
// the notice text shows briefly in a box in the middle of the screen, and a tap on the picture
// claims the gift once: the gift stops taking touches and calls the owner's tap callback, which
// reads the ticket. Lifetime seconds after entry, tapped or not, it calls the owner's end callback,
// which removes it. Built in code (no layout).
//
// setData copies the notice and stores the owner (not retained; it must outlive the gift) and its
// two callbacks; the owner then places the gift at (0, 0) and adds it. The picture name comes from
// the server and is resolved by the hall state's activity-picture path (a name that is not a plain
// file name gets the packaged picture); a picture that cannot be loaded falls back to
// "Hall/common/activemoren.png", and without any picture the gift only shows its text and cannot be
// tapped. Touches at -400, never claimed, so they reach the layers below too. Engine thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/GameLayer/widgets/SeatWidgetRules.h"
#include "Core/game/PushMsg.h"
#include "engine/base/Callbacks.h"
#include "engine/geom/Geometry.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class GameGift : public kit::Screen<GameGift> {
public:
    static constexpr int kTouchPriority = -400;
    static constexpr const char* kFallbackPicture = "Hall/common/activemoren.png";
    static constexpr const char* kBoxPicture = "Hall/common/combox.png";
    static constexpr float kDescribeFontSize = 25;

    void setData(const NotifyStru& notice, engine::RefCounted* owner, engine::NodeFn tapCallback,
                 engine::NodeFn endCallback);
    void setValue();

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;

    bool isTouch(engine::Node* node, engine::Touch* touch) const;
    void disTouched(engine::Node* node);
    void disappear(float dt);
    void initPoint();
    bool getPtGroupById(int group, std::vector<engine::Point>& points) const;
    float getRotatoById(int group) const;
    void showAction();
    void showDescribe();

    int ticket() const { return m_params.ticket; }
    int motion() const { return m_params.motion; }
    int lifetime() const { return m_params.lifetime; }
    const std::string& picturePath() const { return m_strPicturePath; }
    const std::string& description() const { return m_strDescription; }
    bool isTapped() const { return m_bTapped; }
    engine::Sprite* giftSprite() const { return m_pGiftSprite; }

private:
    int m_nType = 0;
    int m_nFirst = 0;
    int m_nSecond = 0;
    std::string m_strText;
    std::vector<std::string> m_noticeParams;
    std::string m_strPicturePath;
    std::string m_strDescription;
    seatrules::GiftParams m_params;           // stay, delay, lifetime, ticket, motion, slide times
    engine::Sprite* m_pGiftSprite = nullptr;  // a child of the gift
    bool m_bTapped = false;
    engine::RefCounted* m_pOwner = nullptr;
    engine::NodeFn m_pfnTap = nullptr;
    engine::NodeFn m_pfnEnd = nullptr;
    std::vector<engine::Point> m_points;
    std::map<int, std::vector<engine::Point>> m_groups;
    std::map<int, float> m_rotations;
};
