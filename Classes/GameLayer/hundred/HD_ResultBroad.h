// HD_ResultBroad: the board the hundred-player table shows after a round: the local player's name
// and win, and a second name and win (the banker's). Part of the table's layout (class
// "HDResultBroad"); the scene fills it, shows it and hides it.
//
// While on stage it swallows every touch at -400 (its menu at -401). A touch outside the background
// (every touch without one) hides the board and unregisters it, without the close callback; from then
// on it takes no touch until it enters again, while its close button keeps working. The close button
// only calls the close callback (target not retained); the scene hides the board there. Bound members
// are retained until the board goes; setDate skips unbound labels. Engine thread only.
#pragma once

#include <string>

#include "engine/base/Callbacks.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/NineSliceSprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class HD_ResultBroad : public kit::Screen<HD_ResultBroad> {
public:
    void setDate(int selfCoin, int winnerCoin, std::string selfName, std::string winnerName);
    void setCallBack(engine::RefCounted* target, engine::NodeFn selector);
    void onCloseClick(engine::RefCounted* sender);
    engine::NineSliceSprite* getSpriteBg() const { return m_pSpriteBg; }
    // Takes the board off the touch dispatcher (until it enters again).
    void removeTouch();
    void initFontName();

    void onEnter() override;
    void onExit() override;
    void registerTouch() override;
    bool touchBegan(engine::Touch* touch) override;

    engine::MenuFn resolveMenuCallback(engine::RefCounted* target, const char* name) override;
    bool bindMember(engine::RefCounted* target, const char* name, engine::Node* node) override;

    kit::Bound<engine::NineSliceSprite> m_pSpriteBg;
    kit::Bound<engine::Label> m_pSelfName;
    kit::Bound<engine::Label> m_pSelfCoin;
    kit::Bound<engine::Label> m_pWinnerName;
    kit::Bound<engine::Label> m_pWinnerCoin;
    kit::Bound<engine::Label> m_pBenCoin;
    kit::Bound<engine::Menu> m_pMenu;

private:
    engine::RefCounted* m_pTarget = nullptr;
    engine::NodeFn m_pfnClose = nullptr;
};
