// PlaySceneItem: one entry of the hall's room list: the room's name, its entry bound, its ticket
// count or its remaining prizes with a live countdown to the next ones, and a button that reports a
// tap.
//
// Built by the layout reader from "Hall/ccb/PlaySceneItem.ccbi" through PlaySceneItemLoader
// ("PlaySceneItem"). The hall hands it its room (setTableConfig), the room's prize data when every
// room of the list has some (setSceneRemainFare) and a callback target, called with the entry from
// the button ("onClickScene"). While on stage a one-second tick runs the countdown down to 0; the last
// text shown stays. The entry claims no touch itself (its menu is served at -301, before the list's
// entries at -300). Members the layout did not bind are skipped; the target is not retained. Engine thread
// only.
#pragma once

#include "Core/GameConfig.h"
#include "Core/game/HallTaskRecords.h"
#include "engine/geom/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

namespace engine {
class Touch;
}

class PlaySceneItem : public kit::Screen<PlaySceneItem> {
public:
    static constexpr int kTouchPriority = -300;
    static constexpr int kMenuPriority = -301;

    void setTableConfig(const TableConfig& room);
    void setSceneRemainFare(const SceneRemainFare& fare);
    void setCallBack(engine::RefCounted* target, engine::MenuFn callback);
    int getPlaySceneId() const { return m_room.scenetype; }
    const TableConfig& getTableConfig() const { return m_room; }
    engine::Size getBgSize() const { return m_box.size; }
    void setDiZhu(int) {}
    // "00" for n <= 0, "0n" for 1-9, the decimal of n above.
    static std::string getStringTime(int n);
    // The countdown tick (every second while on stage).
    void onTimeGiftTime(float dt);
    void onClickScene(engine::RefCounted* sender);

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    int countdown() const { return m_nCountdown; }
    const SceneRemainFare& sceneRemainFare() const { return m_fare; }

private:
    kit::Bound<engine::Sprite> m_pSpriteBg;
    kit::Bound<engine::Sprite> m_pSpriteFlag;
    kit::Bound<engine::Menu> m_pMenu;
    kit::Bound<engine::Label> m_pLabelSceneName;
    kit::Bound<engine::Label> m_pLabelSceneLimit;
    kit::Bound<engine::Label> m_pLabelSceneLimitCount;
    kit::Bound<engine::Label> m_pLabelSceneFare;
    kit::Bound<engine::Label> m_pLabelSceneFareCount;

    TableConfig m_room;
    SceneRemainFare m_fare;
    engine::RefCounted* m_pTarget = nullptr;
    engine::MenuFn m_pfnCallBack = nullptr;
    engine::Rect m_box;
    int m_nCountdown = 0;
};

using PlaySceneItemLoader = kit::ScreenLoader<PlaySceneItem>;
