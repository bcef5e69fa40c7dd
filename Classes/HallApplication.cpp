/*
 * Brings the hall up and ties its frame loop and background music to the foreground state. One
 * view, created on first request, is shared with the caller that sizes it before the launch.
 */
#include "Classes/HallApplication.h"

#include "Classes/Game.h"
#include "Core/GameSoundEff.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"

engine::View* HallApplication::sharedView() {
    static engine::RefPtr<engine::View> view(engine::View::create());
    return view.get();
}

bool HallApplication::didFinishLaunching() {
    engine::Director* director = engine::Director::instance();
    director->setView(sharedView());
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    sharedView()->setDesignResolution(960, 576, engine::ResolutionPolicy::ExactFit);
    // Runs last, so the start-up finds the view, frame interval and design resolution already set.
    g_game.initGame();
    return true;
}

void HallApplication::didEnterBackground() {
    engine::Director::instance()->stopAnimation();
    GameSoundEff::Instance()->parseBgMusic();
}

void HallApplication::willEnterForeground() {
    engine::Director::instance()->startAnimation();
    GameSoundEff::Instance()->resumeBgMusic();
}
