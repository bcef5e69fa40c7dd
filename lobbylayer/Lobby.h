// Lobby: the hall state shared by every screen, and the hall pump.
//
// One process-wide instance, g_lobby, built when the library loads: its constructor registers the hall
// scenes with the scene registry and schedules the pump (updateGameSDK) on the engine's scheduler for
// every frame. The pump drives the platform object's result queue and then the game manager, one step
// each a frame. The state holds the handles of the platform object, the SDK facade and the game logic
// (owned by Game, never deleted here), the switches and the activity list received after log-in, a
// copy of the server's game configuration, the log-in time, the kick record, the sound table and the
// hall's flags, plus the amount, avatar and activity-picture helpers and the click report. Nothing reports an error: a missing
// handle makes the step that needs it do nothing. Engine thread only; nothing is locked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "Core/game/GsGameCfg.h"
#include "Core/web/WebRecords.h"

class BaseGamePlat;
class CGameLogic;
class IGameSession;
class GameSDK;
class IGameManager;

// The last kick, kept for the next screen that shows it.
struct KickedMsg {
    int type = -1;
    std::string text;
};

class Lobby : public engine::RefCounted {
public:
    Lobby();
    ~Lobby() override;

    // The pump: the platform object's step, then the SDK facade's. The argument is ignored.
    void updateGameSDK(float dt);
    // On: the pump runs every frame. Off: it stops, except while a bullfight or athletics table
    // (scene 100 or 102) is current, where the request is ignored.
    void setUpdateGameSDK(bool on);

    void setGameSDK(GameSDK* sdk) { m_pGameSDK = sdk; }
    GameSDK* getGameSDK() const { return m_pGameSDK; }
    void setGamePlat(BaseGamePlat* plat) { m_pGamePlat = plat; }
    BaseGamePlat* getGamePlat() const { return m_pGamePlat; }
    // The game logic, borrowed (start-up sets it, null for none), seen twice: whole, as the table
    // scenes drive it, and as the session it is told of (IGameSession), which is all the hall uses.
    void setGameLogic(CGameLogic* logic, IGameSession* session) {
        m_pGameLogic = logic;
        m_pGameSession = session;
    }
    CGameLogic* getGameLogic() const { return m_pGameLogic; }
    IGameSession* getGameSession() const { return m_pGameSession; }
    // The game manager behind the SDK facade (null without one). Tests may put a scripted manager in
    // its place with setGameManager; null goes back to the facade's.
    IGameManager* getGameManager() const;
    void setGameManager(IGameManager* manager) { m_pGameManager = manager; }

    void setKicked(const KickedMsg& kicked) { m_kicked = kicked; }
    KickedMsg getKicked() const { return m_kicked; }
    void setLoginTime(long seconds) { m_loginTime = seconds; }
    long getLoginTime() const { return m_loginTime; }

    // The per-day log-in counter: setLoadTimes saves "logintimes" as 1 on a new server day (see
    // loadtimesupdate), otherwise previous + 1. loadtimesupdate is true, and saves the day as
    // "lastlogintime", when the server's day has moved on since the last saved one.
    void setLoadTimes(int previous);
    bool loadtimesupdate();

    void setFirstLogin(bool first) { m_firstLogin = first; }
    bool isFirstLogin() const { return m_firstLogin; }

    // Registers the sound table with the sound player, once.
    void initSound();
    // Registers the hall scenes 0, 2, 5, 3, 4.
    void initLobby();

    // Amounts: below 10000 in plain decimal, otherwise in ten-thousands with the unit text.
    std::string changeNum(int n);
    // The digits of the fraction of r / 10000 without trailing zeros ("" for r <= 0).
    std::string getNum(int r);
    // The amount as digit pictures of the athletics table, left to right.
    void changeNumPath(int n, std::vector<std::string>& names);
    // Appends the decimal digits of n, least significant first (n itself when n <= 9).
    void spliteNumber(int n, std::vector<int>& digits);

    // The avatar picture of index (0-19; any other index is 0), from the avatar package when present.
    std::string getHeadPath(int index);
    // The activity picture of that name from the activity package; the packaged default picture when
    // the package is absent or the name is not a plain file name.
    std::string getActivePath(const std::string& name);

    // A click report "action|value|game id|user id" sent to the report address.
    void saveBill(int action, int value);

    // Hall state, read and written by the screens.
    std::string payTip;
    bool hdOpen = false;
    bool highPay = false;
    bool smsConfirm = false;
    bool soundChecked = false;
    // The player ticked "no more questions" on the resource download question (this process only).
    bool downResCancelled = false;
    std::vector<ActiveConfigStr> activeConfigs;
    bool hasNewerGive = false;
    // The claims the hall offers. One sent and not settled yet counts as taken until its answer, an
    // error reply to its request (or a new log-in), so that nothing offers it again and no second
    // request goes out: the VIP daily coins (answered by hall event 141), the seven-day gift (203),
    // the consecutive-login reward (111) and the bankruptcy relief (151). A refused claim can be
    // taken again. The offers read the game manager's records through kit::vipGivingState,
    // kit::sevenDaysState, kit::keepLoginState and the relief's owner.
    enum class Claim { VipCoins, SevenDays, KeepLogin, Relief };
    void claimSent(Claim claim) { m_claimsInFlight |= claimBit(claim); }
    void claimAnswered(Claim claim) { m_claimsInFlight &= ~claimBit(claim); }
    bool claimInFlight(Claim claim) const { return (m_claimsInFlight & claimBit(claim)) != 0; }
    void clearClaims() { m_claimsInFlight = 0; }
    // Settles the claim that hall event `eventId` ends: the claim it answers, or for 107 (an error
    // reply) the claim whose request the game manager's last error refused (getErrorCmdId); no
    // other claim changes. True when a claim in flight ended. Every scene that hears the game
    // manager's events calls it once per event (a second call changes nothing).
    bool settleClaim(int eventId);
    std::map<int, std::string> soundMap;
    bool loginState = false;
    bool leavingGame = false;
    GsGameCfg gameCfg;
    int hallViewMode = 0;
    int curPlayType = -1;
    int defaultPlayType = 1;

    bool isLoadSound() const { return m_isLoadSound; }
    // Tests: the state of a freshly loaded library (handles and registrations stay).
    void resetForTest();

private:
    static unsigned claimBit(Claim claim) { return 1u << static_cast<unsigned>(claim); }

    unsigned m_claimsInFlight = 0;
    bool m_firstLogin = false;
    bool m_isLoadSound = false;
    GameSDK* m_pGameSDK = nullptr;
    BaseGamePlat* m_pGamePlat = nullptr;
    CGameLogic* m_pGameLogic = nullptr;
    IGameSession* m_pGameSession = nullptr;
    KickedMsg m_kicked;
    long m_loginTime = 0;
    IGameManager* m_pGameManager = nullptr;
};

extern Lobby g_lobby;
