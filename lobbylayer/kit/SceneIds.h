// The scene ids under which the screens are registered with the scene registry (values fixed: the
// server, the platform and saved settings speak them). Hall screens come first, the table scenes
// from 100 on. (The kinds of a change, SCENE_RUN ... SCENE_POP, are the registry's own.)
#pragma once

enum SceneId {
    SCENE_ID_START = 0,        // start scene: configuration, goods, log-in
    SCENE_ID_HALL = 2,         // hall main screen: play types and rooms
    SCENE_ID_RANK = 3,         // rankings
    SCENE_ID_SELF_INFO = 4,    // the player's profile
    SCENE_ID_SHOP = 5,         // shop
    SCENE_ID_BULLFIGHT = 100,  // six-seat bullfight table
    SCENE_ID_HUNDRED = 101,    // hundred-player table
    SCENE_ID_ATHLETICS = 102,  // six-seat athletics table
};
