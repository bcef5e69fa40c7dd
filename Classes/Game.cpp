/*
 * Builds the long-lived objects in dependency order, hands them to the hall state and to each
 * other, and tears them down again. initGame only fills the gaps, so a platform object or game
 * logic installed beforehand is used as it is. The destructor shares resetForTest, with
 * g_unloading telling it to leave g_lobby alone.
 */
#include "Classes/Game.h"

#include "Classes/GameLayer/TableScenes.h"
#include "Classes/CGameLogic.h"
#include "Classes/Table.h"
#include "Core/GameConfig.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "lobbylayer/Lobby.h"
#include "Core/SceneControl.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "Core/game/GameSDK.h"
#include "Core/plat/GamePlatAndroid.h"
#include "Core/res/DownLoadFile.h"
#include "Core/res/GameResDown.h"

Game g_game;

namespace {
// Set while g_game itself is destroyed at unload, when the hall state (a static object of another
// file) may already be gone: its handle is then left alone.
bool g_unloading = false;
}  // namespace

Game::~Game() {
    g_unloading = true;
    resetForTest();
}

void Game::setGamePlat(BaseGamePlat* plat) {
    if (m_pGamePlat && m_pGamePlat != plat) delete m_pGamePlat;
    m_pGamePlat = plat;
}

void Game::setGameLogic(CGameLogic* logic) {
    // Retaining first keeps the object alive when logic is the one already held and the release
    // below would drop its last reference.
    if (logic) logic->retain();
    if (m_pGameLogic) m_pGameLogic->release();
    m_pGameLogic = logic;
    g_lobby.setGameLogic(logic, logic);
}

void Game::resetForTest() {
    delete m_pGamePlat;
    m_pGamePlat = nullptr;
    delete m_pGameSDK;
    m_pGameSDK = nullptr;
    // Compared before the release, while the pointer is still held; a different logic in the hall
    // state stays in place.
    if (!g_unloading && g_lobby.getGameLogic() == m_pGameLogic) g_lobby.setGameLogic(nullptr, nullptr);
    if (m_pGameLogic) m_pGameLogic->release();
    m_pGameLogic = nullptr;
    m_soundMap.clear();
}

void Game::initGame() {
    if (!m_pGamePlat) m_pGamePlat = new GamePlatAndroid();
    m_pGamePlat->setGameVersion(106052);
    m_pGamePlat->setMinSDKVersion(108020);

    if (m_pGamePlat->getGameType() == 1) {
        std::string path = m_pGamePlat->doAction(PLAT_ACTION_GET_SEARCH_PATH, "");
        engine::log("the search path is :%s", path.c_str());
        engine::FileUtils::instance().setSearchPaths({path});
    }

    if (!m_pGameSDK) m_pGameSDK = new GameSDK(std::make_unique<Table>());
    // The reference that comes with new is the one held here, so there is no retain; resetForTest
    // gives it back.
    if (!m_pGameLogic) m_pGameLogic = new CGameLogic();
    if (!g_pGameConfig) g_pGameConfig = new GameConfig();
    DownLoadFile::instance()->setLimits(g_pGameConfig->getDownloadLimits());
    if (!g_pLangUtil) g_pLangUtil = new LangUtil();

    g_lobby.setGamePlat(m_pGamePlat);
    g_lobby.setGameSDK(m_pGameSDK);
    g_lobby.setGameLogic(m_pGameLogic, m_pGameLogic);
    m_pGameSDK->regGame(m_pGameLogic);
    // The game logic asks the game manager for the own user id at the table.
    m_pGameLogic->setGameManager(m_pGameSDK->getGameManager());

    // Must follow the creation of g_pGameConfig, or the paths would be built for game id 0.
    initSound();
    g_lobby.soundMap = m_soundMap;

    SceneChange start;
    start.type = SCENE_RUN;
    start.sceneId = 0;
    start.action = 0;
    SceneControl::instance()->changeScene(start, true);

    registerTableScenes();
}

void Game::initSound() {
    const std::string root = GameResDown::getResPath(g_pGameConfig ? g_pGameConfig->getGameID() : 0);
    // emplace keeps an entry that already exists, so a second call changes no path unless
    // resetForTest has cleared the map.
    for (const auto& row : GameSoundEff::soundTable()) m_soundMap.emplace(row.first, root + row.second);
}
