// The hundred-player table scene: the betting round (table state on entry, round start, betting
// window, chips, bets and their answers, totals, the deal) and the result on its timeline.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Classes/CGameLogic.h"
#include "Classes/GameLayer/hundred/HD_GameLayer.h"
#include "Classes/GameLayer/hundred/HundredRules.h"
#include "Classes/GameLayer/widgets/TableScene.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "Core/game/IGameManager.h"
#include "Core/util/CoinMath.h"
#include "Core/util/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "lobbylayer/Lobby.h"
#include "lobbylayer/kit/HallKit.h"
#include "lobbylayer/kit/SceneIds.h"

namespace {

// Entry k of this table, of kDefaultChips and of m_chipValue all describe the same chip, in the
// order blue, orange, red. The three must be reordered together, or a paddle would carry one
// picture and bet another stake.
constexpr const char* kChipPictures[HD_GameLayer::kChips] = {"HundredGame/images/chip_5000.png",
                                                             "HundredGame/images/chip_10000.png",
                                                             "HundredGame/images/chip_50000.png"};
// Stakes that changeNum1 falls back on when the table's scene has no room configuration.
constexpr int kDefaultChips[HD_GameLayer::kChips] = {5000, 10000, 50000};
constexpr int kBetSound = 65;
constexpr int kHandCards = 5;
// Seconds between the openings of two hands, so hand k opens k seconds after openPoker runs.
constexpr float kHandStep = 1.0f;
// Seconds from openPoker to the result board. With five hands the last one starts opening at 4 s,
// which leaves it one second before the board comes up.
constexpr float kBoardAt = 5.0f;
// Counted from the board, not from the start, so onGameEndAnim1 runs 5 + 3 = 8 seconds after
// openPoker and the action queue stays locked that long.
constexpr float kEndAfterBoard = 3.0f;
constexpr float kThinkAfterBoard = 3.0f;
constexpr int kCoinShower = 30;

CGameLogic* gameLogic() {
    return g_lobby.getGameLogic();
}

void buttonSound() {
    GameSoundEff::Instance()->playSoundEff(0);
}

// (position - anchor x size, size): the rectangle a node covers in its parent.
engine::Rect nodeRect(const engine::Node* node) {
    // The content size is used without the node's scale. With x = 100, width 40 and anchor 0.5 the
    // rectangle starts at 100 - 20 = 80.
    const engine::Size size = node->getContentSize();
    const engine::Point anchor = node->getAnchorPoint();
    const engine::Point pos = node->getPosition();
    return engine::Rect(pos.x - anchor.x * size.width, pos.y - anchor.y * size.height, size.width, size.height);
}

// A std::map is walked in ascending key order, so where rectangles overlap the lowest key wins. A
// point outside all of them gives -1, which is no valid area or chip key.
int keyAt(const std::map<int, engine::Rect>& rects, const engine::Point& point) {
    for (const auto& entry : rects)
        if (entry.second.contains(point)) return entry.first;
    return -1;
}

// The per-area wins of each result entry, in entry order.
std::vector<std::vector<int>> entryWins(const tutorial::Ans_HBFResult& result) {
    std::vector<std::vector<int>> out;
    for (const tutorial::HBFResultInfo& entry : result.retlists())
        out.emplace_back(entry.coinsarr().begin(), entry.coinsarr().end());
    return out;
}

// Added up in 64 bits, since several int wins together can pass the int range. Callers clamp the
// sum before it goes to the board.
long long sumOf(const tutorial::HBFResultInfo& entry) {
    long long sum = 0;
    for (int v : entry.coinsarr()) sum += v;
    return sum;
}


std::string nickOf(int userId) {
    return splitHeadString(GameInfoSave::instance()->getNickName(userId), 8, "..");
}

}  // namespace

// --- amounts and chips

std::string HD_GameLayer::changeNum(int coin) const {
    engine::log("enter function %s coin %d", "changeNum", coin);
    const std::string text = hundredrules::amountText(coin, kit::lang("HD_STR_WAN"));
    engine::log("enter function %s end", "changeNum");
    return text;
}

// Fills m_chipValue from the room configuration and writes the three chip labels. It has to run
// before initPaddle, which stamps these stakes on the paddles.
void HD_GameLayer::changeNum1() {
    // Without a game logic or a table the lookup is made with scene 0, and if that finds no room
    // the default stakes apply.
    int sceneId = 0;
    if (CGameLogic* logic = gameLogic())
        if (ITable* table = logic->getTable()) sceneId = table->getTableInfo().sceneId;
    const GameInfoConfig* room = m_gameConfig.getGameInfoCoing(sceneId);
    if (room) {
        m_chipValue = {room->coins1, room->coins2, room->coins3};
    } else {
        m_chipValue = {kDefaultChips[0], kDefaultChips[1], kDefaultChips[2]};
    }
    engine::Label* labels[kChips] = {m_pBlueChip, m_pOrangeChip, m_pRedChip};
    for (int i = 0; i < kChips; ++i)
        if (labels[i]) labels[i]->setString(changeNum(m_chipValue[i]));
}

// Builds the draggable paddles anew. The old ones are removed first, so a second call does not
// stack paddles on top of each other.
void HD_GameLayer::initPaddle() {
    for (Paddle* paddle : m_paddles) paddle->removeFromParent(true);
    m_paddles.clear();
    for (int k = 0; k < kChips; ++k) {
        Paddle* paddle = Paddle::paddleWithTexture(engine::TextureCache::instance().addImage(kChipPictures[k]));
        // A paddle that could not be made is skipped, so m_paddles can be shorter than kChips and
        // its index is not a reliable chip index.
        if (!paddle) continue;
        if (engine::MenuItem* button = chipButton(k)) {
            paddle->setPosition(button->getPosition());
            paddle->setAnchorPoint(button->getAnchorPoint());
        }
        paddle->setCallBack(this, ENGINE_CALL_N(HD_GameLayer::onMoveEndBet));
        paddle->setTouchCallBack(this, ENGINE_CALL_N(HD_GameLayer::onTouchBeganCallBack));
        // The type is the stake itself, not the chip number. onTouchBeganCallBack compares it with
        // m_chipValue, so the paddles must be rebuilt after the stakes change, or their touches
        // match no chip.
        paddle->setBtnType(m_chipValue[k]);
        // The paddle lies over its chip button and takes the touch there: named after its chip
        // (1 = blue, 2 = orange, 3 = red) so that it can be found like the buttons.
        paddle->setName("m_pPaddle" + std::to_string(k + 1));
        addChild(paddle, kPaddleZ);
        m_paddles.push_back(paddle);
    }
}

// Keys are the area numbers 1 to 4 that sendBet passes on, while areaLight counts from 0. The
// rectangles are a snapshot: if the lights are moved, this must run again before drops are
// resolved.
void HD_GameLayer::initMapXiaZhu() {
    m_mapXiaZhu.clear();
    for (int i = 0; i < kAreas; ++i)
        if (engine::Sprite* light = areaLight(i)) m_mapXiaZhu[i + 1] = nodeRect(light);
}

// Keys are the chip positions 0 to 2, unlike the 1-based area keys above.
void HD_GameLayer::initMapSeatRect() {
    m_mapSeatRect.clear();
    for (int i = 0; i < kChips; ++i)
        if (engine::MenuItem* button = chipButton(i)) m_mapSeatRect[i] = nodeRect(button);
}

int HD_GameLayer::getXiaZhuByPoint(const engine::Point& point) const {
    return keyAt(m_mapXiaZhu, point);
}

int HD_GameLayer::getSeatByPoint(const engine::Point& point) const {
    return keyAt(m_mapSeatRect, point);
}

void HD_GameLayer::AllBetUnSelect() {
    for (int i = 0; i < kChips; ++i)
        if (engine::MenuItem* button = chipButton(i)) button->unselected();
}

// Clears the whole row before selecting, so at most one chip looks chosen. A null item leaves the
// row with none selected.
void HD_GameLayer::setBetSelect(engine::MenuItem* item) {
    AllBetUnSelect();
    if (item) item->selected();
}

void HD_GameLayer::onBlueClick(engine::RefCounted*) {
    engine::log("enter function %s", "onBlueClick");
    buttonSound();
    // m_chipIndex counts from 1, and SetBet reads the stake from m_chipValue[m_chipIndex - 1].
    m_chipIndex = 1;
    setBetSelect(m_P_Btn_BlueChip);
}

void HD_GameLayer::onOrangeClick(engine::RefCounted*) {
    engine::log("enter function %s", "onOrangeClick");
    buttonSound();
    m_chipIndex = 2;
    setBetSelect(m_P_Btn_OrangeChip);
}

void HD_GameLayer::onRedClick(engine::RefCounted*) {
    engine::log("enter function %s", "onRedClick");
    buttonSound();
    m_chipIndex = 3;
    setBetSelect(m_P_Btn_RedChip);
}

// Touching a paddle does what a click on its chip button does and also records the stake for
// dragging. Tap bets go by m_chipIndex and drag bets by m_currentBet, so both have to be set here
// to stay in step.
void HD_GameLayer::onTouchBeganCallBack(engine::Node* node) {
    auto* paddle = dynamic_cast<Paddle*>(node);
    if (!paddle) return;
    const int type = paddle->getBtnType();
    // If two chips had the same stake, the first match would win. The amount bet is the same
    // either way, only the highlighted button differs.
    if (type == m_chipValue[0]) {
        onBlueClick(this);
    } else if (type == m_chipValue[1]) {
        onOrangeClick(this);
    } else if (type == m_chipValue[2]) {
        onRedClick(this);
    } else {
        // A stake that belongs to no chip leaves the earlier choice and m_currentBet as they were.
        return;
    }
    m_currentBet = type;
}

// --- betting

void HD_GameLayer::onMoveEndBet(engine::Node* node) {
    auto* paddle = dynamic_cast<Paddle*>(node);
    if (!paddle) return;
    // Everything the decision needs is gathered into one input and judged by
    // hundredrules::dragBet. This method only carries out the verdict.
    const engine::Point drop = paddle->getDropPoint();
    hundredrules::DragBetInput in;
    in.area = getXiaZhuByPoint(drop);
    // Lets the rule tell a paddle let go over the chip row from one dropped elsewhere on the
    // table, since both have area -1 when no area is hit.
    const int button = getSeatByPoint(drop);
    in.onChipButton = button >= 0 && button <= 2;
    in.betOpen = m_betOpen;
    in.tableTotal = tableTotal();
    in.chip = m_currentBet;
    in.betUpper = m_betUpper;
    in.myRoundBet = m_myRoundBet;
    in.coins = m_selfInfo.coin;
    switch (hundredrules::dragBet(in)) {
        case hundredrules::DragBet::Ignore:
            break;
        case hundredrules::DragBet::OutOfField:
            toast(kit::lang("HD_XIAZHU_OUTFRIELD"));
            break;
        case hundredrules::DragBet::OverUp:
            toast(kit::lang("HD_STR_OVERUP"));
            break;
        case hundredrules::DragBet::Send:
            sendBet(in.area, m_currentBet);
            engine::log("xiazhu = %d ,m_currentBet =%d", in.area, m_currentBet);
            break;
    }
    // The paddle goes back to its start on each verdict, including a sent bet, because it is only
    // the handle for the drag. The chip on the table is added by onBetBack.
    paddle->setPosition(paddle->getStartPoint());
}

void HD_GameLayer::onYaTianClick(engine::RefCounted*) {
    engine::log("enter function %s", "onYaTianClick");
    buttonSound();
    // The four area buttons pass 1 to 4, the same numbers as the keys of m_mapXiaZhu, so tapping
    // and dragging address the same areas.
    SetBet(1);
}

void HD_GameLayer::onYaDiClick(engine::RefCounted*) {
    engine::log("enter function %s", "onYaDiClick");
    buttonSound();
    SetBet(2);
}

void HD_GameLayer::onYaXuanClick(engine::RefCounted*) {
    engine::log("enter function %s", "onYaXuanClick");
    buttonSound();
    SetBet(3);
}

void HD_GameLayer::onYaHuangClick(engine::RefCounted*) {
    engine::log("enter function %s", "onYaHuangClick");
    buttonSound();
    SetBet(4);
}

// The tap counterpart of onMoveEndBet. It also hands over the banker flag and the chosen chip
// index, as a tap carries no stake of its own; hundredrules::tapBet decides and the switch acts.
void HD_GameLayer::SetBet(int area) {
    engine::log("enter function %s area %d", "SetBet", area);
    hundredrules::TapBetInput in;
    in.betOpen = m_betOpen;
    in.isBanker = m_isBanker;
    in.chipIndex = m_chipIndex;
    in.chipValues = m_chipValue;
    in.tableTotal = tableTotal();
    in.betUpper = m_betUpper;
    in.myRoundBet = m_myRoundBet;
    in.coins = m_selfInfo.coin;
    // The range check keeps an index outside 1 to 3 from reading past m_chipValue and gives 0
    // instead. With the default stakes, index 2 gives m_chipValue[1] = 10000.
    const int chip = in.chipIndex >= 1 && in.chipIndex <= kChips ? m_chipValue[in.chipIndex - 1] : 0;
    switch (hundredrules::tapBet(in)) {
        case hundredrules::TapBet::NotBetTime:
            onShowToast(kit::lang("HD_STR_NOTBETTIME"));
            break;
        case hundredrules::TapBet::BankBet:
            onShowToast(kit::lang("HD_STR_BANKBET"));
            break;
        case hundredrules::TapBet::Nothing:
            break;
        case hundredrules::TapBet::BetMin:
            // The amount named is four times the smallest chip: with the default stakes 4 x 5000 =
            // 20000.
            if (g_pLangUtil)
                toast(g_pLangUtil->getStr("STR_HDBETMIN", "%s", changeNum(4 * m_chipValue[0]).c_str()));
            onMoreCoins(this);
            break;
        case hundredrules::TapBet::Limit:
            if (g_pLangUtil) toast(g_pLangUtil->getStr("STR_HDLIM", "%s", changeNum(chip).c_str()));
            onMoreCoins(this);
            break;
        case hundredrules::TapBet::OverUp:
            onShowToast(kit::lang("HD_STR_OVERUP"));
            break;
        case hundredrules::TapBet::Send:
            sendBet(area, chip);
            engine::log("SetBet area =%d ,chip =%d", area, chip);
            break;
    }
}

// Both ways of betting end here. Nothing is charged or drawn yet: the pair waits in m_betsSent
// until onBetBack finds it, and only then do coins and labels change.
void HD_GameLayer::sendBet(int area, int chip) {
    CGameLogic* logic = gameLogic();
    // Nothing is recorded when the bet could not be passed on, so m_betsSent holds only bets that
    // can be answered.
    if (!logic) return;
    logic->hdSetBet(area, chip);
    m_betsSent.emplace_back(area, chip);
}

void HD_GameLayer::onShowToast(const std::string& text) {
    engine::log("enter function %s", "onShowToast");
    if (text.empty() || !m_pBetTipsLayer) return;
    // A tip may still be on its way up. Stopping it and resetting through showToastend removes the
    // old label and puts the layer back at m_tipsHome; otherwise the relative move below would
    // start from wherever the last tip had got to.
    m_pBetTipsLayer->stopAllActions();
    showToastend();
    if (m_pBetTipsbg) m_pBetTipsbg->setVisible(true);
    m_pBetTipsLayer->setVisible(true);
    engine::Label* label = engine::Label::create(text, "", 22);
    label->setColor(engine::Color3{246, 177, 96});
    label->setAnchorPoint(engine::Point(0.5f, 0));
    const engine::Size size = label->getContentSize();
    label->setPositionY(0.2f * size.height);
    // The background follows the text: 15 points of margin on each side and 1.3 times its height,
    // with the label raised by 0.2 of that height.
    if (m_pBetTipsbg) m_pBetTipsbg->setContentSize(engine::Size(size.width + 30, size.height * 1.3f));
    m_pBetTipsLayer->addChild(label, 1, kTagTipLabel);
    // Up 60 points in 0.4 s, held for one second, then hidden, so a tip lasts 1.4 s.
    m_pBetTipsLayer->runAction(engine::act::sequence({engine::act::moveBy(0.4f, engine::Point(0, 60)),
                                                      engine::act::wait(1.0f),
                                                      engine::act::call(this, ENGINE_CALL(HD_GameLayer::showToastend))}));
}

// Serves both as the end of the tip animation and as the reset before a new tip, so it must work
// when no label is present.
void HD_GameLayer::showToastend() {
    if (!m_pBetTipsLayer) return;
    m_pBetTipsLayer->removeChildByTag(kTagTipLabel, true);
    m_pBetTipsLayer->setPosition(m_tipsHome);
    m_pBetTipsLayer->setVisible(false);
}

void HD_GameLayer::setBtnVal(bool flag) {
    for (Paddle* paddle : m_paddles) paddle->setVisible(flag);
    for (int i = 0; i < kAreas; ++i)
        if (engine::Sprite* light = areaLight(i)) light->setVisible(flag);
    // The stake labels are shown whatever the flag is, so the chip values stay readable while
    // betting is closed.
    for (engine::Label* label : {static_cast<engine::Label*>(m_pBlueChip), static_cast<engine::Label*>(m_pOrangeChip),
                                 static_cast<engine::Label*>(m_pRedChip)})
        if (label) label->setVisible(true);
}

// The clock's target for both countdowns, the betting window from onBetStart and the pause from
// thinkShow. It must therefore be harmless to run when betting is closed already.
void HD_GameLayer::onEndBet(engine::RefCounted*) {
    engine::log("enter function %s", "onEndBet");
    m_betOpen = false;
    if (m_pLabelTimeName) m_pLabelTimeName->setVisible(false);
    setBtnVal(false);
}

void HD_GameLayer::lightShow(int index, float delay) {
    engine::Sprite* l = areaLight(index);
    if (!l) return;
    // Drops a blink still running from an earlier call, so that its late switch-off cannot cut
    // into the new one.
    l->stopAllActions();
    l->runAction(engine::act::sequence(
        {engine::act::wait(delay), engine::act::callND(this, ENGINE_CALL_ND(HD_GameLayer::light), nullptr),
         engine::act::wait(0.4f),
         engine::act::callND(this, ENGINE_CALL_ND(HD_GameLayer::light), reinterpret_cast<void*>(1))}));
}

// The data pointer is used as a flag and is not dereferenced: null shows the node, any other value
// hides it.
void HD_GameLayer::light(engine::Node* node, void* data) {
    if (node) node->setVisible(data == nullptr);
}

// --- the area labels

void HD_GameLayer::drawAllCoin(int index) {
    engine::Label* label = allCoinLabel(index);
    if (!label) return;
    label->setString(changeNum(m_Allcoin[index]));
    // Stretches the background to the width of the text. A label twice as wide as m_coinBgWidth
    // gives a scale of 2. It has to follow setString, as the width depends on the new text.
    if (engine::Sprite* bg = coinsBg(index)) bg->setScaleX(label->getContentSize().width / m_coinBgWidth);
}

// Takes an area from 1 to 4 and adds to it, whereas setAllCoin takes an index from 0 and replaces.
// With 5000 of the player's own in a total of 20000, an amount of 10000 makes them 15000 and
// 30000.
void HD_GameLayer::setYaCoin(int area, int amount) {
    if (area < 1 || area > kAreas) return;
    const int i = area - 1;
    m_YaCoin[i] = coins::add(m_YaCoin[i], amount);
    m_Allcoin[i] = coins::add(m_Allcoin[i], amount);
    drawAllCoin(i);
    if (engine::Label* own = yaCoinLabel(i)) own->setString(std::to_string(m_YaCoin[i]));
    engine::log("setAllcoin %d id=%d", amount, area);
}

// Sets the area's total outright and leaves the player's own part in m_YaCoin alone. An index
// outside 0 to 3 is ignored, so callers may pass a longer list.
void HD_GameLayer::setAllCoin(int index, int total) {
    if (index < 0 || index >= kAreas) return;
    engine::log("enter function %s pos %d coin %d", "setAllCoin", index, total);
    m_Allcoin[index] = total;
    drawAllCoin(index);
    engine::log("setAllcoin %d id=%d", total, index);
    engine::log("enter function %s end", "setAllCoin");
}

void HD_GameLayer::cleanCoin() {
    m_YaCoin.fill(0);
    m_Allcoin.fill(0);
    for (int i = 0; i < kAreas; ++i) {
        setAllCoin(i, 0);
        // Adding 0 changes no amount, but it makes setYaCoin redraw the player's own label, which
        // setAllCoin does not touch.
        setYaCoin(i + 1, 0);
    }
}

void HD_GameLayer::upMyCoin(int amount) {
    m_selfInfo.coin = coins::afterPaying(m_selfInfo.coin, amount);
}

// Summed in 64 bits, because four int totals can together exceed an int.
long long HD_GameLayer::tableTotal() const {
    long long sum = 0;
    for (int v : m_Allcoin) sum += v;
    return sum;
}

void HD_GameLayer::showTableTotal(long long total) {
    // The format takes an int, so the 64-bit total is clamped to the int range first.
    if (m_pDanzhu && g_pLangUtil)
        m_pDanzhu->setString(g_pLangUtil->getStr("STR_LABEL_TOTALCOUNT", "%d", coins::clamp(total)));
}

// --- records and the banker's head

void HD_GameLayer::setUserInfo(PlayerInfo info, int asBanker) {
    engine::log("enter function %s", "setUserInfo");
    // 0 stores the player's own record, 1 stores the banker's and redraws his head. Other values
    // change nothing.
    if (asBanker == 0) {
        m_selfInfo = info;
    } else if (asBanker == 1) {
        m_bankerInfo = info;
        setPlayerInfo(info);
    }
}

void HD_GameLayer::setPlayerInfo(const PlayerInfo& info) {
    if (!m_userHeadItemBank) return;
    m_userHeadItemBank->setVisible(true);
    m_userHeadItemBank->setUserSit();
    m_userHeadItemBank->setUserInfo(info);
    m_userHeadItemBank->setBobo(info.coin);
    char* end = nullptr;
    const long head = std::strtol(info.headUrl.c_str(), &end, 10);
    // The text counts as a number only if strtol consumed all of it. "7" gives icon 7, while an
    // empty text, "7a" or "25" falls back to icon 0.
    const bool number = !info.headUrl.empty() && end && *end == '\0';
    m_userHeadItemBank->setHeadIcon(number && head >= 0 && head <= 19 ? static_cast<int>(head) : 0);
    m_userHeadItemBank->setInfoNickname(info.nickName);
}

// --- table state on entry, round start, window, answers, deal

void HD_GameLayer::gethDTableInfo(tutorial::Ans_OnEnterHundredBullFight& msg) {
    engine::log("enter function %s tablestatus =%d", "gethDTableInfo", msg.tablestatus());
    engine::log("1enter function %s", "gethDTableInfo");
    m_startMsg = msg.anshundredbullfightstart();
    engine::log("2enter function %s", "gethDTableInfo");
    m_bankerUserId = m_startMsg.bankerid();
    m_betUpper = m_startMsg.betupper();
    // Depends on the player's own record, so setUserInfo must have stored it before the table
    // state is handled.
    m_isBanker = m_startMsg.bankerid() == m_selfInfo.userID;
    const int status = msg.tablestatus();
    if (status == 1) {
        engine::log("3enter function %s", "gethDTableInfo");
        setAllVisiableFalse();
        // Called directly, without the timeline: it zeroes the round bet and the total label and
        // unlocks the action queue.
        onGameEndAnim1();
    }
    if (status == 3) {
        engine::log("4enter function %s", "gethDTableInfo");
        // The banker does not bet against himself, so the window is closed for him even though the
        // table is in its betting state.
        if (m_bankerInfo.userID == m_selfInfo.userID) m_betOpen = false;
        // One value per area; a value past the fourth belongs to no area and is not the player's bet.
        for (int i = 0; i < kAreas && i < msg.mybetlist_size(); ++i) {
            // setYaCoin adds the bet to the area's total too. The setAllCoin calls below then
            // overwrite each total the message carries, so the own bet is not counted twice there.
            setYaCoin(i + 1, msg.mybetlist(i));
            m_myRoundBet = coins::add(m_myRoundBet, msg.mybetlist(i));
        }
        if (m_myRoundBet <= 0) showWaitNextTurn(true);
        if (m_pChip) m_pChip->clearChips();
        // The four totals first, then each pile drawn once from its total.
        for (int i = 0; i < msg.totalbetlist_size(); ++i) {
            setAllCoin(i, msg.totalbetlist(i));
            engine::log(" i =%d ,coin =%d", i, msg.totalbetlist(i));
        }
        if (m_pChip)
            for (int i = 0; i < kAreas; ++i) m_pChip->addTestChip(0, m_Allcoin[i], i);
        showTableTotal(tableTotal());
    }
    if (status == 3 || status == 4 || status == 5) {
        engine::log("5enter function %s", "gethDTableInfo");
        showWaitNextTurn(true);
        for (int i = 0; i < msg.pockerarr_size(); ++i) {
            // Someone who enters in mid-round gets the cards laid down at once. The flag also
            // makes onSendPoker skip the dealing animation, until onGameOver sets it again.
            m_dealAnimated = false;
            const tutorial::PockerInfo& hand = msg.pockerarr(i);
            // Cards the message does not carry stay 0, so onSetPokers is given five values for
            // each hand.
            int cards[kHandCards] = {0, 0, 0, 0, 0};
            for (int j = 0; j < kHandCards && j < hand.pockerarr_size(); ++j) cards[j] = hand.pockerarr(j);
            setPokerInfo(i, cards, 0);
        }
    }
    engine::log("8enter function %s", "gethDTableInfo");
}

void HD_GameLayer::setPokerInfo(int hand, const int* cards, int) {
    if (m_pAllPoker) m_pAllPoker->onSetPokers(hand, cards);
}

void HD_GameLayer::onStartGame(tutorial::Ans_HundredBullFightStart msg) {
    engine::log("enter function %s", "onStartGame");
    if (m_pAllPoker) m_pAllPoker->clearAllPoker();
    m_sendPokers.clear();
    m_startMsg = msg;
    CGameLogic* logic = gameLogic();
    if (logic) logic->hdUpBankList();
    const int own = ownUserId();
    // Compares the banker of the last round with the new one, so it must come before
    // m_bankerUserId is overwritten. It is true only when the player has just lost the bank.
    if (m_bankerUserId == own && msg.bankerid() != own) {
        if (m_pMenuItemUp) m_pMenuItemUp->setVisible(true);
        toast(kit::lang("HD_STR_LOADBANKED"));
    }
    m_bankerUserId = msg.bankerid();
    m_betUpper = msg.betupper();
    // The board of the last round may still be open when a new one starts, so it is closed here
    // and its touch handling removed.
    if (m_pResultBroadLayer) {
        m_pResultBroadLayer->removeTouch();
        m_pResultBroadLayer->setVisible(false);
    }
    if (msg.bankerid() == own) {
        m_isBanker = true;
        toast(kit::lang("HD_STR_UPBANKED"));
        if (m_pMenuItemUp) m_pMenuItemUp->setVisible(false);
        if (m_pMenuItemDown) m_pMenuItemDown->setVisible(false);
    } else {
        m_isBanker = false;
    }
    // The lights run across the areas, starting at 0.01, 0.41, 0.81 and 1.21 s. Each stays on for
    // 0.4 s, so one goes out as the next comes on.
    for (int i = 0; i < kAreas; ++i) lightShow(i, 0.01f + 0.4f * static_cast<float>(i));
}

// Opens the betting window with empty areas. It relies on onStartGame having set m_isBanker for
// this round, since that decides whether the paddles appear.
void HD_GameLayer::onBetStart() {
    onColorLayerShow(false);
    if (m_pChip) m_pChip->clearChips();
    cleanCoin();
    engine::log("enter function %s", "onBetStart");
    m_betOpen = true;
    // Bets left from an earlier window are forgotten, so an answer that arrives late for one of
    // them is dropped by onBetBack and not charged to this round.
    m_betsSent.clear();
    if (!m_isBanker) setBtnVal(true);
    if (m_pChip) m_pChip->clearChips();
    for (int i = 0; i < kAreas; ++i) setAllCoin(i, 0);
    if (m_pClock) {
        m_pClock->setClockNum(kBetSeconds);
        if (m_pLabelTimeName) {
            m_pLabelTimeName->setString(kit::lang("HD_STR_BETSTART"));
            m_pLabelTimeName->setVisible(true);
        }
        // When the betting clock runs out the window closes on the client through onEndBet;
        // onSendPoker closes it as well, whichever comes first.
        m_pClock->setTarget(this, ENGINE_MENU(HD_GameLayer::onEndBet));
    }
    // The chip chosen earlier stays chosen across rounds, so its button is highlighted again. The
    // index is 1-based, the button lookup 0-based.
    setBetSelect(chipButton(m_chipIndex - 1));
    // What the player holds as the window opens: the last round settled and his record since (the
    // soak compares it with the server's).
    engine::log("betting opens, own coins %d", m_selfInfo.coin);
}

void HD_GameLayer::onBetBack(int bet, int area) {
    // The answer takes the oldest unanswered bet of its area and amount; one that answers no bet
    // (repeated, or never asked) would charge the player's stake twice.
    const auto asked = std::find(m_betsSent.begin(), m_betsSent.end(), std::make_pair(area, bet));
    if (asked == m_betsSent.end()) {
        engine::log("a bet answer (area %d, bet %d) for no bet sent was dropped", area, bet);
        return;
    }
    m_betsSent.erase(asked);
    // Looks for the chip the bet was made with, so that it comes from the right button. An amount
    // that matches no stake uses the first chip.
    int source = 0;
    for (int i = 0; i < kChips; ++i)
        if (m_chipValue[i] == bet) {
            source = i;
            break;
        }
    // addChip gets the area counted from 1, while addTestChip elsewhere gets it counted from 0.
    if (m_pChip) m_pChip->addChip(source, bet, area);
    GameSoundEff::Instance()->playSoundEff(kBetSound);
    engine::log("onBetBack source =%d ,bet =%d ,area =%d", source, bet, area);
    // The label, the coins and the round bet change together, and only for an answered bet.
    // m_myRoundBet later decides whether resultBroadAction opens the board for a player who is not
    // the banker.
    setYaCoin(area, bet);
    upMyCoin(bet);
    m_myRoundBet = coins::add(m_myRoundBet, bet);
}

void HD_GameLayer::onAllBetBack(tutorial::Ans_TotalBet msg) {
    for (int i = 0; i < kAreas && i < msg.totalbetlist_size(); ++i) {
        // Only the difference is drawn as new chips. If the area shows 25000, the player's own
        // answered bet included, and the message says 30000, chips for 5000 are added. The cast
        // keeps the subtraction in 64 bits.
        const long long growth = static_cast<long long>(msg.totalbetlist(i)) - m_Allcoin[i];
        if (growth <= 0) continue;  // totals only grow
        if (m_pChip) m_pChip->addTestChip(0, coins::clamp(growth), i);
        engine::log("m_Allcoin_tian coin =%d ,id =%d ,msg.totalbetlist(i)=%d", m_Allcoin[i], i, msg.totalbetlist(i));
        setAllCoin(i, msg.totalbetlist(i));
    }
    showTableTotal(tableTotal());
}

void HD_GameLayer::onSendPoker(tutorial::Ans_HBFDealPocker msg) {
    engine::log("enter function %s", "onSendPoker");
    // The deal ends betting even if the clock has not run out yet.
    m_betOpen = false;
    if (m_pAllPoker) m_pAllPoker->clearAllPokerVal();
    // Kept because openPoker and ShowResult read the hands and their types from it once the result
    // arrives.
    m_dealMsg = msg;
    m_sendPokers.clear();
    if (m_dealAnimated) {
        // The card number is the outer loop, so the list goes round the table: the first card of
        // every hand, then the second, and so on.
        for (int j = 0; j < kHandCards; ++j) {
            for (const tutorial::PockerInfo& hand : msg.pockerarr()) {
                HD_AllPoker::SendPoker card;
                card.index = hand.seatid();
                if (j < hand.pockerarr_size()) {
                    card.value = hand.pockerarr(j);
                } else {
                    card.value = 0;
                    // A card that is missing from the message is dealt as 0, and the flag is
                    // cleared, so another deal before the result is laid down without animation.
                    m_dealAnimated = false;
                }
                m_sendPokers.push_back(card);
            }
        }
        if (m_pAllPoker) m_pAllPoker->onSendPoker(m_sendPokers);
    } else {
        // Without animation the list goes hand by hand and holds only the cards that the message
        // carries.
        for (const tutorial::PockerInfo& hand : msg.pockerarr())
            for (int value : hand.pockerarr()) m_sendPokers.push_back({hand.seatid(), value});
        if (m_pAllPoker) m_pAllPoker->onSetPokers(m_sendPokers);
    }
    if (m_pLabelTimeName) {
        m_pLabelTimeName->setString(kit::lang("HD_STR_SENDPOKER"));
        m_pLabelTimeName->setVisible(true);
    }
}

// --- the action queue

void HD_GameLayer::onReadySave(MoveAction action) {
    // Once the player is leaving, new actions are not queued: the scene goes back to the hall at
    // once.
    if (g_lobby.leavingGame) {
        backToHall();
        return;
    }
    m_actions.push_back(std::move(action));
}

void HD_GameLayer::backToHall() {
    tablescene::toHall();
}

void HD_GameLayer::update(float) {
    // actionFlat is the lock of the queue. A result sets it and the timeline releases it in
    // onGameEndAnim1, so later actions, a removal included, wait until the result has been shown.
    while (!m_actions.empty() && !actionFlat) {
        // Taken off the queue before it is handled, so the early returns below cannot leave it
        // there to be run again.
        MoveAction action = std::move(m_actions.front());
        m_actions.pop_front();
        engine::log("GameLayer::update actions.actionType %d", action.actionType);
        if (action.actionType == MoveAction::kResult) {
            actionFlat = true;
            // Declared outside the call so that it lives as long as the result pointer is in use.
            tutorial::Ans_HBFResult scratch;
            const tutorial::Ans_HBFResult* result = action.result(scratch);
            if (!result) {
                engine::log("a result that does not parse is dropped");
                // No timeline is started for this action, so nothing else would release the lock
                // and the queue would stand still.
                actionFlat = false;
                return;
            }
            onGameOver(*result);
        } else if (action.actionType == MoveAction::kRemoved) {
            backToHall();
            return;
        }
    }
}

// --- the result

void HD_GameLayer::onGameOver(tutorial::Ans_HBFResult result) {
    // The next round is dealt with animation again, even if this one was entered midway or had a
    // short hand.
    m_dealAnimated = true;
    engine::log("enter function %s", "onGameOver");
    // The message is copied into the member because the timeline steps read it seconds later.
    m_resultMsg = result;
    m_betOpen = false;
    if (m_pLabelTimeName) m_pLabelTimeName->setVisible(false);
    onGameEndAnim0();
}

void HD_GameLayer::onGameEndAnim0() {
    engine::log("enter function %s", "onGameEndAnim0");
    // The steps are one sequence on this node, so their order is fixed: the hands, the board, then
    // the unlocking of the queue.
    runAction(engine::act::sequence({engine::act::call(this, ENGINE_CALL(HD_GameLayer::openPoker)),
                                     engine::act::wait(kBoardAt),
                                     engine::act::call(this, ENGINE_CALL(HD_GameLayer::resultBroadAction)),
                                     engine::act::wait(kEndAfterBoard),
                                     engine::act::call(this, ENGINE_CALL(HD_GameLayer::onGameEndAnim1))}));
}

std::vector<int> HD_GameLayer::resultWins() const {
    return hundredrules::handWins(entryWins(m_resultMsg), m_isBanker);
}

// Opens the hands one after another, using the cards and types from the deal and the wins from the
// result. If the two lists differ in length, only the hands present in both are opened.
void HD_GameLayer::openPoker() {
    engine::log("enter function %s", "openPoker");
    const std::vector<int> wins = resultWins();
    int bankerType = 0;
    const int hands = m_dealMsg.pockerarr_size();
    for (int k = 0; k < hands && k < static_cast<int>(wins.size()); ++k) {
        const tutorial::PockerInfo& entry = m_dealMsg.pockerarr(k);
        const int type = entry.caretype();
        int compared = type;
        // Hand 0 is the banker's and has to come first, because each later hand is compared with
        // his type.
        if (k == 0) {
            bankerType = type;
        } else {
            // The higher of the two types is passed along: a banker type of 7 against a hand of
            // type 4 gives 7.
            compared = std::max(bankerType, type);
        }
        int cards[kHandCards] = {0, 0, 0, 0, 0};
        // Cards are passed only when at least five are present; a shorter hand goes in as five
        // zeros, not as part of a hand.
        if (entry.pockerarr_size() > 4)
            for (int j = 0; j < kHandCards; ++j) cards[j] = entry.pockerarr(j);
        const float delay = static_cast<float>(k) * kHandStep;
        if (m_pAllPoker) m_pAllPoker->setUserPokerRet(k, cards, type, delay, compared, wins[k]);
        // Only a hand of five cards has a settled type, so only it shows its area's result text.
        if (entry.pockerarr_size() == kHandCards) {
            // The hand number travels inside the data pointer and ShowResult casts it back. The
            // delay equals the one given to setUserPokerRet, so text and cards start together.
            runAction(engine::act::sequence(
                {engine::act::wait(delay), engine::act::callND(this, ENGINE_CALL_ND(HD_GameLayer::ShowResult),
                                                               reinterpret_cast<void*>(static_cast<intptr_t>(k)))}));
        }
    }
}

void HD_GameLayer::ShowResult(engine::Node*, void* data) {
    const int k = static_cast<int>(reinterpret_cast<intptr_t>(data));
    // The banker's hand has no area of its own, so it has no result label.
    if (k == 0) return;
    const std::vector<int> wins = resultWins();
    int mult = 1;
    // The multiplier text follows the hand's type, with 1 as the lowest. A type of 0, or a hand
    // missing from either list, is shown as 1.
    if (m_dealMsg.pockerarr_size() > 0 && !wins.empty() && k < m_dealMsg.pockerarr_size() &&
        k < static_cast<int>(wins.size()))
        mult = std::max(1, m_dealMsg.pockerarr(k).caretype());
    std::string text = getBeishu(mult) + "  ";
    // Labels start with hand 1, so hand k uses entry k - 1, and there must be at least k of them.
    if (static_cast<int>(m_resultLabels.size()) >= k) {
        // A hand without a win (a short result) shows 0.
        text += std::to_string(k < static_cast<int>(wins.size()) ? wins[k] : 0);
        if (engine::Label* label = m_resultLabels[k - 1]) label->setString(text);
    }
}

std::string HD_GameLayer::getBeishu(int type) const {
    // A type without a text key gives an empty string, so ShowResult then shows only the spaces
    // and the win.
    const char* key = hundredrules::multiplierKey(type);
    return key ? kit::lang(key) : std::string();
}

// Adds up the wins, settles the player's coins, opens the board and schedules thinkShow. It runs
// five seconds after openPoker, when the opening of the hands is under way or done.
void HD_GameLayer::resultBroadAction() {
    engine::log("enter function %s", "resultBroadAction");
    std::string ownName, bankerName;
    long long ownWin = 0, bankerWin = 0;
    const int own = ownUserId();
    for (const tutorial::HBFResultInfo& entry : m_resultMsg.retlists()) {
        // While the player is banker, each entry of the result goes into the bank's sum and the
        // names come from the last entry read.
        if (m_isBanker) {
            bankerWin += sumOf(entry);
            ownName = nickOf(entry.userid());
            bankerName = ownName;
            continue;
        }
        if (entry.userid() == m_bankerUserId) {
            bankerWin += sumOf(entry);
            bankerName = splitHeadString(m_bankerInfo.nickName, 8, "..");
        }
        if (entry.userid() == own) {
            ownWin += sumOf(entry);
            ownName = nickOf(own);
            // The server's balance replaces the one that onBetBack had been reducing bet by bet,
            // so any drift ends with the round.
            m_selfInfo.coin = entry.coins();
        }
    }
    if (m_isBanker) ownWin = bankerWin;
    const auto think = engine::act::sequence(
        {engine::act::wait(kThinkAfterBoard), engine::act::call(this, ENGINE_CALL(HD_GameLayer::thinkShow))});
    // A player who bet nothing sees no board, but the pause must still start. The action therefore
    // runs on the scene itself in that case.
    if (m_myRoundBet > 0 && m_pResultBroadLayer) {
        m_pResultBroadLayer->setDate(coins::clamp(ownWin), coins::clamp(bankerWin), ownName, bankerName);
        m_pResultBroadLayer->setVisible(true);
        m_pResultBroadLayer->runAction(think);
    } else {
        runAction(think);
    }
    // The flag works once: it is cleared here and skips the coin shower and the banker's board for
    // this result only.
    if (m_kickedFlag) {
        m_kickedFlag = false;
        return;
    }
    if (m_isBanker) {
        if (bankerWin > 0) winAction();
        if (m_pResultBroadLayer) {
            // The banker gets his board even without a bet of his own, and his win fills both the
            // own and the banker column.
            m_pResultBroadLayer->setDate(coins::clamp(bankerWin), coins::clamp(bankerWin), ownName, bankerName);
            m_pResultBroadLayer->setVisible(true);
            m_pResultBroadLayer->runAction(engine::act::sequence(
                {engine::act::wait(kThinkAfterBoard), engine::act::call(this, ENGINE_CALL(HD_GameLayer::thinkShow))}));
        }
    } else if (ownWin > 0) {
        winAction();
    }
}

void HD_GameLayer::winAction() {
    engine::log("enter function %s", "winAction");
    const engine::Size win = engine::Director::instance()->winSize();
    for (int i = 0; i < kCoinShower; ++i) {
        const float x = win.width * static_cast<float>(lrand48() % 100) / 100.0f;
        // Coins start above the screen, between 1.0 and 1.94 screen heights up, so they come down
        // spread out and not in one row.
        const float y = win.height + win.height * static_cast<float>(lrand48() % 95) / 100.0f;
        engine::Sprite* coin = engine::Sprite::create();
        coin->setPosition(convertToNodeSpace(engine::Point(x, y)));
        addChild(coin, kCoinZ);
        if (engine::Action* frames = AnimateManager::AddAnimateFrames("Hall/coin/coin", 0.1f, 6, -1))
            coin->runAction(frames);
        // The fall of 2.2 screen heights brings even the highest coin, from 1.94, to -0.26, below
        // the lower edge. The coin then removes itself; the action runs on the coin, so the
        // captured pointer is still valid.
        coin->runAction(engine::act::sequence({engine::act::moveBy(3.0f, engine::Point(0, -2.2f * win.height)),
                                               engine::act::callFn([coin]() { coin->removeFromParent(true); })}));
    }
}

// Starts the pause between rounds on the same clock that times the betting. Without a clock, only
// the waiting notice is taken down.
void HD_GameLayer::thinkShow() {
    showWaitNextTurn(false);
    if (!m_pClock) return;
    m_pClock->setClockNum(kThinkSeconds);
    if (m_pLabelTimeName) {
        m_pLabelTimeName->setString(kit::lang("HD_STR_THINKTIME"));
        m_pLabelTimeName->setVisible(true);
    }
    m_pClock->setTarget(this, ENGINE_MENU(HD_GameLayer::onEndBet));
}

// Ends the result and lets update go on to the next queued action. The round bet is cleared only
// here, because resultBroadAction still needs it three seconds earlier.
void HD_GameLayer::onGameEndAnim1() {
    engine::log("enter function %s", "onGameEndAnim1");
    m_myRoundBet = 0;
    showTableTotal(0);
    actionFlat = false;
}

void HD_GameLayer::onResultBoradback(engine::Node*) {
    if (m_pResultBroadLayer) m_pResultBroadLayer->setVisible(false);
}

void HD_GameLayer::onKicked(int reason) {
    engine::log("enter function %s", "onKicked");
    // Each call sets the flag anew: reason 2 clears it, any other reason sets it. The next
    // resultBroadAction reads and resets it.
    m_kickedFlag = reason != 2;
}
