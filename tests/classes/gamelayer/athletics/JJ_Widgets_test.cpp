// The athletics table's widgets read from their layouts onto a bare table scene with the real game
// logic: the own hand's action bar and raise-chip panel from the turn state, its buttons and the
// owner's handlers, the watch answer and the result reveal with their timing; another seat's
// mirrored hand; the card container's round-ordered deal and the seating turn; the bet counters;
// the buy-in dialog's slider, steps, defaults, choices and closing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/GameLayer/athletics/JJ_AllPokerLayer.h"
#include "Classes/GameLayer/athletics/JJ_BetCountLayer.h"
#include "Classes/GameLayer/athletics/JJ_TakeCoinLayer.h"
#include "Core/GameInfoSave.h"
#include "Core/GameSoundEff.h"
#include "Core/LangUtil.h"
#include "engine/platform/Audio.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

constexpr int K = 13;
// The suit sits above the low four bits that hold the point, so card(13) is 16 + 13 = 29. A plain
// 0 stands for a face-down card in the hands below.
constexpr int card(int point, int suit = 1) { return (suit << 4) | point; }

std::string soundFile(int id) { return "jjsound/" + std::to_string(id) + ".mp3"; }
// Counts how often the sound was started since the records were last cleared. The path comes from
// soundFile(), as in SetUp, so the two cannot drift apart.
int played(int id) {
    int n = 0;
    for (const auto& r : engine::test::audioRecords()) n += r.op == "playEffect" && r.path == soundFile(id);
    return n;
}

// What the scene's handlers see: the handler names in order and the last sender.
class Owner : public engine::RefCounted {
public:
    // Each handler records its own name, so a test can tell which callback slot a button was wired
    // to, and in what order the calls came.
    void watch(engine::RefCounted* s) { got("watch", s); }
    void discard(engine::RefCounted* s) { got("discard", s); }
    void allIn(engine::RefCounted* s) { got("allin", s); }
    void follow(engine::RefCounted* s) { got("follow", s); }
    void chip1(engine::RefCounted* s) { got("chip1", s); }
    void chip2(engine::RefCounted* s) { got("chip2", s); }
    void chip3(engine::RefCounted* s) { got("chip3", s); }
    void chip4(engine::RefCounted* s) { got("chip4", s); }
    void chip5(engine::RefCounted* s) { got("chip5", s); }
    void buy(engine::RefCounted* s) { got("buy", s); }
    void take(engine::RefCounted* s) { got("take", s); }
    std::vector<std::string> calls;
    // Kept for comparing addresses; no reference is taken, so it must not be used after the sender
    // is gone.
    engine::RefCounted* sender = nullptr;

private:
    void got(const char* what, engine::RefCounted* s) {
        calls.push_back(what);
        sender = s;
    }
};

// The shared ground of the widget tests: one configured room, known sounds and chip values, and
// helpers that write the turn state straight into the game logic. The fixtures derived from it add
// the widget under test.
class JJWidgetTest : public tablewidgettest::TableWidgetTest {
protected:
    // Describes a single room of scenetype 1. Its pourcoinlower of 1000 and pourcoinup of 10000
    // are the slider bounds that the buy-in tests expect, so changing them here changes those
    // numbers.
    std::string serverConfig() override {
        return "<config><scenes><table scenetype=\"1\" goldlower=\"0\" desc=\"one\" goodid=\"1\" multyuser=\"0\" "
               "goldup=\"-1\" pointup=\"-1\" pointlower=\"0\" pourcoinup=\"10000\" pourcoinlower=\"1000\" "
               "ticket=\"100\" peopleup=\"6\" peoplelower=\"2\" skin=\"100\" flag=\"0\" goodcount=\"2\"/></scenes>"
               "</config>";
    }
    void SetUp() override {
        TableWidgetTest::SetUp();
        // Sixty ids cover both voice blocks, whose highest id is 35. Each is made known to the
        // audio test double and to the game's sound table under the same path.
        for (int id = 0; id < 60; ++id) {
            engine::test::addKnownSound(soundFile(id));
            GameSoundEff::Instance()->setSoundEff(id, soundFile(id));
        }
        GameSoundEff::Instance()->setPlaySound(true);
        // Drops whatever was recorded while setting up, so that played() counts just the sounds of
        // the test itself.
        engine::test::clearAudioRecords();
        // Stored under 1, the scenetype of the configured room. The expected bars and panels are
        // worked out from these five values.
        m_logic->m_chipValues[1] = {100, 200, 500, 1000, 2000};
    }
    // Seats the own user. The default sex of 0 puts the hand type voices in the block of type + 1.
    void seatOwn(int seat, int sex = 0) {
        PlayerInfo me = player(kOwnUserId, seat, "me", 5000);
        me.sex = sex;
        enter(me);
        pump();
    }
    // Whether the sprite shows the card drawn for `value`.
    bool shows(engine::Sprite* sprite, int value) const {
        // Lets the game logic draw the value on a fresh sprite and compares the outcome, so no
        // test needs to know the picture layout. Both texture and rectangle are compared, since
        // different cards may come from one texture. A null sprite counts as not showing the card.
        engine::Sprite* ref = engine::Sprite::create();
        m_logic->setPockerTexture(ref, value);
        return sprite && sprite->getTexture() == ref->getTexture() && sprite->getTextureRect() == ref->getTextureRect();
    }
    // Writes the fields the bar and the panel are worked out from, in the same order as turn() in
    // the rules tests. Nothing is redrawn here; a test has to call showActionButton(true)
    // afterwards.
    void setTurn(int left, bool watched, bool acted = true, int held = -1, int myBet = 0, int maxBet = 0) {
        m_logic->m_myTakeCoins = left;
        m_logic->m_bWatched = watched;
        m_logic->m_bJJActionFlag = acted;
        m_logic->m_pendingSpeaker = held;
        m_logic->m_myBet = myBet;
        m_logic->m_maxBet = maxBet;
    }
    // Stays null until a derived fixture makes one. That fixture also retains it and releases it
    // in its TearDown.
    Owner* m_owner = nullptr;
};

// ---- the own hand ----

class JJOwnHandTest : public JJWidgetTest {
protected:
    // Loads the container, lets one frame pass, seats the own user and then connects the recording
    // owner to the four action slots and the five chip slots.
    void SetUp() override {
        JJWidgetTest::SetUp();
        m_all = addWidget<JJ_AllPokerLayer>("ccb/JJ_AllPokerLayer.ccbi");
        ASSERT_TRUE(m_all && m_all->getMyPokerLayer());
        m_own = m_all->getMyPokerLayer();
        // Counts the touches that get as far as the probe, which is how claimed() finds out
        // whether the panel took one.
        m_probe = addProbe();
        frames(1);
        seatOwn(0);
        m_owner = engine::makeAutoreleased<Owner>();
        // The object is autoreleased, so without this reference it would be gone once the pool
        // drains, while the widget still calls it.
        m_owner->retain();
        m_all->setCallBack1(m_owner, ENGINE_MENU(Owner::watch), ENGINE_MENU(Owner::discard), ENGINE_MENU(Owner::allIn),
                            ENGINE_MENU(Owner::follow));
        m_all->setCallBack2(m_owner, ENGINE_MENU(Owner::chip1), ENGINE_MENU(Owner::chip2), ENGINE_MENU(Owner::chip3),
                            ENGINE_MENU(Owner::chip4), ENGINE_MENU(Owner::chip5));
    }
    void TearDown() override {
        // The widget is cut off from the owner before the reference is given up, so no action
        // button can call a released object.
        m_all->setCallBack1(nullptr, nullptr, nullptr, nullptr, nullptr);
        if (m_owner) m_owner->release();
        JJWidgetTest::TearDown();
    }
    // The bar as shown: each visible item as its name (enabled) or [name], then the digits drawn.
    std::string bar() const {
        // The order matches the names in the rules tests' barText(), so the expected texts of both
        // files read alike.
        const std::pair<const char*, engine::MenuItem*> items[] = {
            {"watch", m_own->m_pMenuItem_Watch},   {"discard", m_own->m_pMenuItem_Discard},
            {"allin1", m_own->m_pMenuItem_AllIn1}, {"allin2", m_own->m_pMenuItem_AllIn2},
            {"bet", m_own->m_pMenuItem_Bet},       {"follow", m_own->m_pMenuItem_Follow},
            {"plus", m_own->m_pMenuItem_Plus}};
        std::string out;
        for (const auto& item : items) {
            if (!item.second->isVisible()) continue;
            out += item.second->isEnabled() ? std::string(item.first) : "[" + std::string(item.first) + "]";
            out += " ";
        }
        // The number at the end counts the digit sprites, not the amount: 100 is drawn as 3 and 50
        // as 2. A result of "0" alone means that no item is visible and nothing is drawn.
        return out + std::to_string(m_own->m_pNode->getChildrenCount());
    }
    std::string chips() const {
        engine::MenuItem* const items[] = {m_own->m_pMenuItem_BetChip1, m_own->m_pMenuItem_BetChip2,
                                           m_own->m_pMenuItem_BetChip3, m_own->m_pMenuItem_BetChip4,
                                           m_own->m_pMenuItem_BetChip5};
        engine::Sprite* const covers[] = {m_own->m_pSprite_ChipFg1, m_own->m_pSprite_ChipFg2, m_own->m_pSprite_ChipFg3,
                                          m_own->m_pSprite_ChipFg4, m_own->m_pSprite_ChipFg5};
        std::string out;
        // Enabled is looked at first, then the cover; a dot is a chip that is off without being
        // covered, as after a press.
        for (int i = 0; i < 5; ++i) out += items[i]->isEnabled() ? 'E' : (covers[i]->isVisible() ? 'C' : '.');
        return out;
    }
    // True when the tap never got to the probe, meaning something in front of it took the touch.
    bool claimed(const engine::Point& world) {
        const int before = m_probe->reached;
        tapAt(world);
        return m_probe->reached == before;
    }
    JJ_AllPokerLayer* m_all = nullptr;
    JJ_MyPokerLayer* m_own = nullptr;
    tablewidgettest::TouchProbe* m_probe = nullptr;
};

TEST_F(JJOwnHandTest, ActionBarIsLaidOutFromTheTurnState) {
    struct Case {
        const char* what;
        int left;
        bool watched, acted;
        int held, myBet, maxBet;
        std::string bar;
    };
    // The same rules as in the pure tables, now seen on the real menu items. With 250 left and 100
    // to follow, 150 is short of twice the first chip, so 250 - 200 = 50 is drawn in two digits;
    // with 300 left the follow amount of 100 takes three.
    const Case cases[] = {
        {"opening turn: no amount", 500, false, true, 2, 0, 0, "[watch] discard [bet] plus 0"},
        {"follow count 100 drawn in three digits", 500, false, true, -1, 0, 0, "watch discard follow plus 3"},
        {"nothing left after following", 100, false, true, -1, 0, 0, "discard allin1 0"},
        {"watched, short: maxBet - myBet (50) drawn, follow off until acted", 250, true, false, -1, 200, 250,
         "[watch] discard allin2 [follow] 2"},
        {"watched, enough for a double raise", 300, true, false, -1, 0, 0, "[watch] discard follow plus 3"},
    };
    for (const Case& c : cases) {
        setTurn(c.left, c.watched, c.acted, c.held, c.myBet, c.maxBet);
        // The amount has to be set before the bar is shown, because the layout is what draws it.
        m_all->showFollowText(100);
        m_all->showActionButton(true);
        EXPECT_EQ(bar(), c.bar) << c.what;
    }
    // The stored follow amount is drawn only by the next layout of the bar.
    m_all->cleanActionButton();
    EXPECT_EQ(bar(), "0");
    setTurn(500, false);
    m_all->showFollowText(12345);
    EXPECT_EQ(bar(), "0");
    m_all->showActionButton(true);
    // The amount is kept in full from showFollowText() on, whether or not the bar was up at that
    // time.
    EXPECT_EQ(m_own->getFollowCount(), 12345);
    EXPECT_NE(bar(), "0");
}

TEST_F(JJOwnHandTest, ActionButtonsCallTheOwnerWithTheLayerAndHideTheBar) {
    setTurn(500, false);
    m_all->showFollowText(100);
    const std::pair<engine::MenuItem*, const char*> presses[] = {
        {m_own->m_pMenuItem_Discard, "discard"}, {m_own->m_pMenuItem_Follow, "follow"}};
    for (const auto& press : presses) {
        // A press hides the bar, so it has to be laid out again for each button.
        m_all->showActionButton(true);
        m_owner->calls.clear();
        ASSERT_TRUE(tap(press.first)) << press.second;
        EXPECT_EQ(m_owner->calls, std::vector<std::string>({press.second}));
        // The owner receives the hand layer as sender, not the menu item that was pressed.
        EXPECT_EQ(m_owner->sender, m_own);
        EXPECT_EQ(bar(), "0") << press.second;
    }
    // All in from a short stack, and watch (which leaves the bar to the scene).
    setTurn(100, false);
    m_all->showActionButton(true);
    m_owner->calls.clear();
    ASSERT_TRUE(tap(m_own->m_pMenuItem_AllIn1));
    EXPECT_EQ(m_owner->calls, std::vector<std::string>({"allin"}));
    setTurn(500, false);
    m_all->showActionButton(true);
    ASSERT_TRUE(tap(m_own->m_pMenuItem_Watch));
    EXPECT_EQ(m_owner->calls.back(), "watch");
    // The bar is unchanged after the watch button, so hiding it or laying it out anew is up to the
    // handler.
    EXPECT_EQ(bar(), "watch discard follow plus 3");
    // Without an owner the buttons still hide the bar.
    m_all->setCallBack1(nullptr, nullptr, nullptr, nullptr, nullptr);
    m_owner->calls.clear();
    ASSERT_TRUE(tap(m_own->m_pMenuItem_Discard));
    EXPECT_TRUE(m_owner->calls.empty());
    EXPECT_EQ(bar(), "0");
}

TEST_F(JJOwnHandTest, RaisePanelCoversWhatCannotBeAffordedAndClosesOnATouchBeside) {
    setTurn(500, true);  // watched: 400 left after following halves to 200
    m_all->showFollowText(100);
    m_all->showActionButton(true);
    engine::Layer* panel = m_own->m_pLayer_BetChip;
    // Taken before the panel opens, as both the slide up and the return are measured from here.
    const engine::Point home = panel->getPosition();
    ASSERT_TRUE(tap(m_own->m_pMenuItem_Plus));
    // Plus swaps the bar for the panel at once, without waiting for the slide.
    EXPECT_EQ(bar(), "0");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(chips(), "EECCC");
    EXPECT_EQ(m_own->m_pLabel_BetChip3->getString(), "500");
    advance(0.3f);
    // The panel rises by exactly its own height; 0.3 seconds are enough for the slide to end.
    EXPECT_EQ(panel->getPosition(), home + engine::Point(0, panel->getContentSize().height));

    // A covered chip inside the panel: the touch is claimed and nothing happens.
    EXPECT_TRUE(claimed(m_own->m_pMenuItem_BetChip4->convertToWorldSpace(engine::Point(2, 2))));
    EXPECT_TRUE(m_owner->calls.empty());
    // A chip the player can afford calls its handler; the chips go off, the panel stays.
    ASSERT_TRUE(tap(m_own->m_pMenuItem_BetChip2));
    EXPECT_EQ(m_owner->calls, std::vector<std::string>({"chip2"}));
    // After a press the two enabled chips go off while the covers of the other three stay, so a
    // second chip cannot be sent from the same panel.
    EXPECT_EQ(chips(), "..CCC");
    EXPECT_TRUE(panel->isVisible());

    // A touch beside the open panel is not claimed; the panel slides down and the bar comes back.
    EXPECT_FALSE(claimed(engine::Point(900, 550)));
    advance(0.3f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), home);
    EXPECT_EQ(bar(), "[watch] discard follow plus 3");
    // While the panel is hidden the layer claims nothing.
    EXPECT_FALSE(claimed(m_own->m_pMenuItem_BetChip1->convertToWorldSpace(engine::Point(2, 2))));
}

TEST_F(JJOwnHandTest, SceneSlidesThePanelOutAfterAChip) {
    setTurn(5000, false);
    // With nothing to follow, all of the 5000 counts for the chips and even the 2000 one is
    // enabled.
    m_all->showFollowText(0);
    m_all->showActionButton(true);
    ASSERT_TRUE(tap(m_own->m_pMenuItem_Plus));
    EXPECT_EQ(chips(), "EEEEE");
    advance(0.3f);
    engine::Layer* panel = m_own->m_pLayer_BetChip;
    const engine::Point up = panel->getPosition();
    // The way the scene closes the panel: the chips go off immediately and the panel then slides
    // down. The handler of a chip leaves the panel open, so this call has to come from the scene.
    m_all->cleanChipButton();
    EXPECT_EQ(chips(), ".....");
    advance(0.3f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), up - engine::Point(0, panel->getContentSize().height));
    // Sliding out a hidden panel leaves it where it is.
    m_all->cleanChipButton();
    advance(0.3f);
    EXPECT_EQ(panel->getPosition(), up - engine::Point(0, panel->getContentSize().height));
}

TEST_F(JJOwnHandTest, WatchAnswerDrawsTheHiddenCardsAtOnceThenSortsAndShowsTheType) {
    std::map<int, std::vector<PokerUnitInfo>> deal;
    const int dealt[3] = {card(3), card(7), card(K)};
    // The deal is keyed by round, and each entry gives user, seat, round and card. Three rounds
    // fill slots 0 to 2 and leave slots 3 and 4 for the watch.
    for (int r = 0; r < 3; ++r) deal[r] = {{kOwnUserId, 0, r, dealt[r]}};
    float delay = 0;
    // The delay is passed by reference and comes back as the time at which the deal is over, so
    // waiting for it plus a margin lets the last card settle.
    m_all->sendPoker(deal, delay);
    advance(delay + 0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shows(m_own->getPoker(i), dealt[i])) << i;

    const int hidden[2] = {card(4), card(5)};
    // The type is handed in and not worked out by the layer: K + 7 + 3 leaves 5 + 4, which is 9,
    // yet the picture and the voice checked below are those of type 7.
    m_all->watchPokerSelf(7, 2, hidden);
    EXPECT_TRUE(m_own->getPoker(3)->isVisible());
    EXPECT_TRUE(shows(m_own->getPoker(3), card(4)));
    EXPECT_TRUE(shows(m_own->getPoker(4), card(5)));
    EXPECT_EQ(m_own->cardCount(), 3);  // the count stays with the deal
    // The two waits enclose the moment of sorting, which must fall between 2.3 and 2.45 seconds
    // after the answer.
    advance(2.3f);
    EXPECT_EQ(m_own->card(0), card(3));  // not reordered yet
    advance(0.15f);
    // Sorted K 7 5 4 3; K + 7 + 3 makes 20 and goes in front. Only the dealt slots are redrawn.
    const int order[5] = {card(K), card(7), card(3), card(5), card(4)};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m_own->card(i), order[i]) << i;
    EXPECT_TRUE(shows(m_own->getPoker(0), card(K)));
    // Sorting comes first and the type picture later, somewhere within the next 0.4 seconds.
    EXPECT_FALSE(m_own->m_pSprite_NiuNiu->isVisible());
    advance(0.4f);
    EXPECT_TRUE(m_own->m_pSprite_NiuNiu->isVisible());
    EXPECT_EQ(m_own->m_pSprite_NiuNiu->pictureName(), "game/images/bull_7.png");
    // Type 7 plus 1 is voice 8, and the count of 1 also shows that it was not started twice.
    EXPECT_EQ(played(8), 1);  // type 7's voice for a player who is not of sex 1
}

TEST_F(JJOwnHandTest, ResultRevealGrowsTheDelayByTheTypeAndADropTurnsTheCardsDown) {
    const int values[5] = {card(K, 1), card(K, 2), card(K, 4), card(K, 8), card(2)};
    float delay = 1.0f;
    m_all->openPokerSelf(12, 5, values, delay);
    EXPECT_FLOAT_EQ(delay, 4.0f);
    // The first second is the delay passed in; the cards turn over in the 0.45 seconds after it.
    advance(1.0f + 0.45f);
    EXPECT_TRUE(shows(m_own->getPoker(4), card(2)));  // slots 3 and 4 turned over
    advance(1.0f + 0.8f);
    EXPECT_TRUE(m_own->m_pSprite_PokerTypeBg->isVisible());
    EXPECT_EQ(m_own->m_pSprite_PokerTypeBg->pictureName(), "game/images/zhadan_bg.png");
    delay = 0;
    m_all->openPokerSelf(3, 5, values, delay);
    EXPECT_FLOAT_EQ(delay, 2.0f);

    const int down[5] = {0, 0, 0, 0, 0};
    // Stops the reveal started just above. Otherwise its pending steps could turn the cards up
    // again after the drop.
    m_all->cleanAllActions();
    m_all->dropPokerSelf(5, down);
    advance(0.45f);
    // The reference for 0 is the picture of a face-down card, so this checks that all five slots
    // show their backs.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(shows(m_own->getPoker(i), 0)) << i;
}

// ---- another seat's hand and the container ----

class JJContainerTest : public JJWidgetTest {
protected:
    void SetUp() override {
        JJWidgetTest::SetUp();
        m_all = addWidget<JJ_AllPokerLayer>("ccb/JJ_AllPokerLayer.ccbi");
        ASSERT_NE(m_all, nullptr);
        frames(1);
        // Remembers where the layout puts each seat before anyone sits down. Later positions are
        // compared with these, as a turned seat takes over the place of another.
        for (int n = 0; n < 6; ++n) m_layoutPos[n] = m_all->getUserPokerLayer(n)->getPosition();
    }
    // Counts the cards of the six seat hands and of the separate own hand, so a deal can be
    // followed without knowing which seat comes next.
    int visibleCards() const {
        int n = 0;
        for (int seat = 0; seat < 6; ++seat)
            for (int slot = 0; slot < 5; ++slot) n += m_all->getUserPokerLayer(seat)->getPokerSprite(slot)->isVisible();
        for (int slot = 0; slot < 5; ++slot) n += m_all->getMyPokerLayer()->getPoker(slot)->isVisible();
        return n;
    }
    JJ_AllPokerLayer* m_all = nullptr;
    engine::Point m_layoutPos[6];
};

TEST_F(JJContainerTest, DealIsOneCardEveryStepInRoundOrderAndSkipsSeatsWithoutAHand) {
    seatOwn(0);
    // With false the hands are placed without the turning animation, so one frame is enough before
    // the deal.
    m_all->onSelfSitDown(0, false);
    frames(1);
    std::map<int, std::vector<PokerUnitInfo>> deal;
    // Three seats with three cards each make nine cards on the table. The card values differ by
    // seat and round, so a card that lands in the wrong place would be noticed.
    for (int r = 0; r < 3; ++r)
        deal[r] = {{kOwnUserId, 0, r, card(r + 1)}, {21, 2, r, card(r + 4)}, {22, 3, r, card(r + 7)},
                   {23, 9, r, card(1)}};  // seat 9 has no hand: its cards are dropped
    float delay = 0.5f;
    m_all->sendPoker(deal, delay);
    // Nine steps of 0.15 and a tail of 0.2 seconds take the delay from 0.5 to 2.05. The cards of
    // seat 9 use up no steps, or twelve would be counted.
    EXPECT_NEAR(delay, 0.5f + 9 * 0.15f + 0.2f, 1e-4);
    // Stops just before the starting delay of 0.5 is over, when no card may be visible yet.
    advance(0.45f);
    EXPECT_EQ(visibleCards(), 0);
    // The samples fall at 0.6, 0.75 and so on, and each must find exactly one card more. Two cards
    // leaving together or a skipped step would break the count.
    for (int k = 1; k <= 9; ++k) {
        advance(0.15f);
        EXPECT_EQ(visibleCards(), k) << k;
    }
    // Round order: the fourth card out is seat 0's second card (round 1).
    EXPECT_TRUE(m_all->getMyPokerLayer()->getPoker(1)->isVisible());
    advance(0.5f);
    // Seat 3 gets card(r + 7) in round r, so its last slot must show a 9.
    EXPECT_TRUE(shows(m_all->getUserPokerLayer(3)->getPokerSprite(2), card(9)));
}

TEST_F(JJContainerTest, MirroredSeatsDealRightToLeftAndMarkOnTheRight) {
    seatOwn(0);
    m_all->onSelfSitDown(0, false);
    frames(1);
    struct Case {
        int seat;
        bool mirrored;
    };
    // The own user sits at seat 0, so view seats and table seats have the same numbers. The cases
    // take both seats expected to be mirrored and two that are not.
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{5, false}}) {
        JJ_UserPokerLayer* hand = m_all->getUserPokerLayer(c.seat);
        ASSERT_EQ(hand->getViewSeatId(), c.seat);
        std::map<int, std::vector<PokerUnitInfo>> deal;
        // The K goes out first and card(4) last, so the two ends of the hand tell in which
        // direction it was dealt.
        deal[0] = {{30 + c.seat, c.seat, 0, card(K)}};
        for (int r = 1; r < 5; ++r) deal[r] = {{30 + c.seat, c.seat, r, card(r)}};
        float delay = 0;
        m_all->sendPoker(deal, delay);
        advance(delay + 0.3f);
        // On a mirrored seat the first card lands on the sprite numbered 5 and the last on number
        // 1; slots count in dealing order, not in the order of the sprite names.
        engine::Sprite* first = c.mirrored ? hand->m_pSprite_Poker5 : hand->m_pSprite_Poker1;
        engine::Sprite* last = c.mirrored ? hand->m_pSprite_Poker1 : hand->m_pSprite_Poker5;
        EXPECT_TRUE(shows(first, card(K))) << c.seat;
        EXPECT_TRUE(shows(last, card(4))) << c.seat;
        // The target of slot 0 must follow the mirroring too, or the flying card would end at the
        // wrong side of the hand.
        EXPECT_EQ(hand->getPointPoint(0), first->getPosition()) << c.seat;

        m_all->showActionName(c.seat, jjwidget::kActionFollow);
        m_all->showWatchPoker(c.seat);
        EXPECT_EQ(hand->m_pSpriteR->isVisible(), c.mirrored) << c.seat;
        EXPECT_EQ(hand->m_pSpriteL->isVisible(), !c.mirrored) << c.seat;
        EXPECT_EQ(hand->m_pSprite_WatchR->isVisible(), c.mirrored) << c.seat;
        EXPECT_EQ(hand->m_pSprite_WatchL->isVisible(), !c.mirrored) << c.seat;
        EXPECT_EQ((c.mirrored ? hand->m_pSpriteR : hand->m_pSpriteL)->pictureName(), "JingJiCame/action_follow.png");
        m_all->showActionName(c.seat, 27);  // not an action: both marks hidden
        EXPECT_FALSE(hand->m_pSpriteR->isVisible() || hand->m_pSpriteL->isVisible());
        // Clearing takes down the watch mark whichever side it was on.
        m_all->cleanWatchState(c.seat);
        EXPECT_FALSE(hand->m_pSprite_WatchR->isVisible() || hand->m_pSprite_WatchL->isVisible());
    }
}

TEST_F(JJContainerTest, AnotherSeatsRevealLetsFaceDownCardsMakeTheTriple) {
    seatOwn(0);
    m_all->onSelfSitDown(0, false);
    frames(1);
    // Sorted this hand is 7 4 0 0 0. The sums with 7 or 4 give 11, 7 and 4, so the three face-down
    // cards with sum 0 are the first triple and move in front.
    const int values[5] = {card(7), 0, card(4), 0, 0};
    float delay = 0;
    m_all->openPoker(4, 0, 5, values, delay);
    EXPECT_FLOAT_EQ(delay, 2.0f);
    // The order is checked after the sorting but before the type picture is waited for; that one
    // follows in the next half second.
    advance(1.45f);
    JJ_UserPokerLayer* hand = m_all->getUserPokerLayer(4);
    const int order[5] = {0, 0, 0, card(7), card(4)};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hand->card(i), order[i]) << i;
    advance(0.5f);
    EXPECT_EQ(hand->m_pSprite_NiuNiu->pictureName(), "game/images/bull_0.png");
    // Type 0 has a picture of its own, so it must not be taken for having nothing to show.
    EXPECT_TRUE(hand->m_pSprite_NiuNiu->isVisible());
}

TEST_F(JJContainerTest, SittingDownTurnsTheHandsAndHidesTheOwnSeat) {
    seatOwn(3);
    // With true the hands travel to their new places. The check after 0.5 seconds finds seat 3
    // still away from its start, and by 1.1 seconds the turn is over.
    m_all->onSelfSitDown(3, true);
    advance(0.5f);
    EXPECT_NE(m_all->getUserPokerLayer(3)->getPosition(), m_layoutPos[3]);  // on its way round
    advance(0.6f);
    JJ_UserPokerLayer* own = m_all->getUserPokerLayer(3);
    // View seats count from the own seat: (seat - 3 + 6) % 6 gives 0 for seat 3, 3 for seat 0 and
    // 1 for seat 4.
    EXPECT_EQ(own->getViewSeatId(), 0);
    EXPECT_EQ(own->getPosition(), m_layoutPos[0]);
    EXPECT_EQ(own->getUserId(), kOwnUserId);
    // The own cards are drawn by the separate own hand layer, so the seat hand at the same table
    // seat must not show any.
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(own->getPokerSprite(slot)->isVisible());
    EXPECT_EQ(m_all->getUserPokerLayer(0)->getViewSeatId(), 3);
    EXPECT_EQ(m_all->getUserPokerLayer(0)->getPosition(), m_layoutPos[3]);
    EXPECT_EQ(m_all->getUserPokerLayer(4)->getViewSeatId(), 1);
    // A second sit-down at the same seat moves nothing and only places the hands again.
    m_all->onSelfSitDown(3, true);
    // No running action means that no new turn was started, although true was passed again.
    for (int seat = 0; seat < 6; ++seat) EXPECT_EQ(m_all->getUserPokerLayer(seat)->numberOfRunningActions(), 0u);
    advance(1.1f);
    EXPECT_EQ(m_all->getUserPokerLayer(0)->getPosition(), m_layoutPos[3]);
    // Seat operations outside the table do nothing.
    EXPECT_EQ(m_all->getUserPokerLayer(6), nullptr);
    // These calls have no expectation of their own; the test passes if they return without
    // touching a hand that does not exist.
    m_all->showActionName(-1, jjwidget::kActionFollow);
    m_all->showWatchPoker(6);
}

// ---- the bet counters ----

class JJBetCountTest : public JJWidgetTest {
protected:
    void SetUp() override {
        JJWidgetTest::SetUp();
        m_bets = addWidget<JJ_BetCountLayer>("ccb/JJ_BetCountLayer.ccbi");
        ASSERT_NE(m_bets, nullptr);
        frames(1);
    }
    JJ_BetCountLayer* m_bets = nullptr;
};

TEST_F(JJBetCountTest, AmountsShowInFullOnTheirSeatsCounter) {
    EXPECT_FALSE(m_bets->getLayerColor(2)->isVisible());
    // An amount of 0 is a value to show, not a reason to hide the counter. Seats count from 0 and
    // the label names from 1, so seat 2 writes to BetCount3.
    m_bets->setBetCount(2, 0);
    EXPECT_TRUE(m_bets->getLayerColor(2)->isVisible());
    EXPECT_EQ(m_bets->m_pLabel_BetCount3->getString(), "0");
    m_bets->setBetCount(0, 12345);
    EXPECT_EQ(m_bets->m_pLabel_BetCount1->getString(), "12345");
    // Seats beyond either end of the table are ignored, so the count below finds just the counters
    // of seats 2 and 0.
    m_bets->setBetCount(6, 100);
    m_bets->setBetCount(-1, 100);
    int shown = 0;
    for (int seat = 0; seat < 6; ++seat) shown += m_bets->getLayerColor(seat)->isVisible();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(m_bets->getLayerColor(6), nullptr);
    m_bets->setAllVisible(false);
    EXPECT_FALSE(m_bets->getLayerColor(0)->isVisible());
}

TEST_F(JJBetCountTest, CountersTurnWithTheSeatsAndPutTheChipOnTheRightAtSeatsOneAndTwo) {
    // Both places are read before anyone sits down, while each counter still stands at the seat of
    // its own number.
    const engine::Point view1 = m_bets->getLayerColor(1)->getPosition();
    const engine::Point view5 = m_bets->getLayerColor(5)->getPosition();
    seatOwn(4);
    m_bets->onSelfSitDown(4, false);
    frames(1);
    // The tag holds the view seat: with the own user at 4, seat 5 becomes (5 - 4 + 6) % 6 = 1 and
    // seat 3 becomes 5.
    EXPECT_EQ(m_bets->getLayerColor(5)->getTag(), 1);
    EXPECT_EQ(m_bets->getLayerColor(5)->getPosition(), view1);
    // The side of the chip goes by the view seat and not by the table seat: seat 5 now stands at
    // view 1 and has it on the right, seat 3 at view 5 on the left. The sprite names count seats
    // from 1.
    EXPECT_TRUE(m_bets->m_pSprite_ChipRight_6->isVisible());
    EXPECT_FALSE(m_bets->m_pSprite_ChipLeft_6->isVisible());
    EXPECT_EQ(m_bets->getLayerColor(3)->getTag(), 5);
    EXPECT_EQ(m_bets->getLayerColor(3)->getPosition(), view5);
    EXPECT_TRUE(m_bets->m_pSprite_ChipLeft_4->isVisible());
    EXPECT_FALSE(m_bets->m_pSprite_ChipRight_4->isVisible());
}

// ---- the buy-in dialog ----

class JJTakeCoinTest : public JJWidgetTest {
protected:
    void SetUp() override {
        JJWidgetTest::SetUp();
        // Selects the configured room, from which the dialog takes its limits of 1000 and 10000.
        manager->table.sceneId = 1;
        m_owner = engine::makeAutoreleased<Owner>();
        m_owner->retain();
    }
    void TearDown() override {
        if (m_owner) m_owner->release();
        JJWidgetTest::TearDown();
    }
    JJ_TakeCoinLayer* open(int coins) {
        // The coins must be set before the dialog opens, since the slider's range depends on them.
        manager->user.gameinfo.coin = coins;
        auto* dialog = kit::openDialog<JJ_TakeCoinLayer>(m_scene, "ccb/JJ_TakeCoinLayer.ccbi", 20, 106);
        // A dialog that could not be opened is returned as null, and the tests assert on it before
        // going on.
        if (dialog) dialog->setCallBack(m_owner, ENGINE_MENU(Owner::buy), ENGINE_MENU(Owner::take));
        frames(1);
        return dialog;
    }
    // The saved settings are one shared object, so the tests write the keys they depend on before
    // opening the dialog.
    static GameInfoSave* save() { return GameInfoSave::instance(); }
    // Looks for the tag that open() gives the dialog, so this also works after the dialog has been
    // removed and its pointer is stale.
    bool isOpen() const { return m_scene->getChildByTag(106) != nullptr; }
};

TEST_F(JJTakeCoinTest, FirstOpeningRemembersUpToHalfTheMaximumAndTurnsTheFirstChoiceOn) {
    struct Case {
        int coins, remembered;
    };
    for (const Case& c : {Case{3000, 3000}, Case{8000, 5000}}) {
        // The first opening sets both keys, so they have to be reset on each pass or the second
        // case would no longer be a first opening.
        save()->setBoolForKey("Run1st", false);
        save()->setBoolForKey("TAKE_WAY_1", false);
        JJ_TakeCoinLayer* dialog = open(c.coins);
        ASSERT_NE(dialog, nullptr);
        // Half of the maximum of 10000 is 5000: 3000 coins are remembered as they are, 8000 are
        // cut to 5000.
        EXPECT_EQ(save()->getIntegerForKey("TAKECOINCOUNT", 0), c.remembered) << c.coins;
        EXPECT_TRUE(save()->getBoolForKey("Run1st", false));
        EXPECT_TRUE(save()->getBoolForKey("TAKE_WAY_1", false));
        EXPECT_TRUE(dialog->m_pMenuItem_CheckBox1->isSelected());
        EXPECT_FLOAT_EQ(dialog->slider()->getValue(), static_cast<float>(c.remembered));
        // Closes the dialog and gives it a frame to go, so that the next pass does not open a
        // second one under the same tag.
        dialog->onClickClose(nullptr);
        frames(1);
    }
}

TEST_F(JJTakeCoinTest, SliderIsBoundedByTheCoinsAndTheRememberedAmountIsMarked) {
    save()->setBoolForKey("Run1st", true);
    // Remembers more than the player now owns, so the amount on the slider and the remembered
    // amount come apart.
    save()->setIntegerForKey("TAKECOINCOUNT", 6000);
    JJ_TakeCoinLayer* dialog = open(4000);
    ASSERT_NE(dialog, nullptr);
    engine::Slider* slider = dialog->slider();
    EXPECT_FLOAT_EQ(slider->getMinimumAllowedValue(), 1000);
    EXPECT_FLOAT_EQ(slider->getMaximumAllowedValue(), 4000);
    // The scale of the slider still reaches to the room's 10000; the coins limit just how far the
    // thumb may go on it.
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 10000);
    EXPECT_FLOAT_EQ(slider->getValue(), 4000);
    EXPECT_FALSE(dialog->m_pMenuItem_Increase->isEnabled());
    EXPECT_TRUE(dialog->m_pMenuItem_Decrease->isEnabled());
    // The chosen amount of 4000 is drawn as four digit sprites.
    EXPECT_EQ(dialog->m_pNode_Count->getChildrenCount(), 4u);
    // The label keeps naming the 6000 that was remembered, even though the slider had to be held
    // at 4000.
    const std::string remembered = g_pLangUtil->getStr("STR_LABEL_TEXT4", "%d", 6000) +
                                   g_pLangUtil->getStr("STR_LABEL_TEXT41", "%d", 6000);
    EXPECT_EQ(dialog->m_pLabel_TakeCoinCount->getString(), remembered);
    EXPECT_EQ(dialog->m_pLabel_TakeCoinCount->getColor(), (engine::Color3{0, 128, 0}));
    EXPECT_EQ(dialog->m_pLabel_LimitLow->getString(), g_pLangUtil->getStr("STR_LABEL_TEXT5", "%d", 1000));
    EXPECT_EQ(dialog->m_pLabel_TotalCoinCount->getString(), g_pLangUtil->getStr("STR_LABEL_TEXT3", "%d", 4000));
}

TEST_F(JJTakeCoinTest, StepsStopAtTheBoundsAndSwitchThePlusAndMinusButtons) {
    save()->setBoolForKey("Run1st", true);
    // Less than one step of 100 below the allowed maximum, so the next increase has to be cut
    // short.
    save()->setIntegerForKey("TAKECOINCOUNT", 3950);
    JJ_TakeCoinLayer* dialog = open(4000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->m_pMenuItem_Increase->isEnabled());
    ASSERT_TRUE(tap(dialog->m_pMenuItem_Increase));
    EXPECT_FLOAT_EQ(dialog->slider()->getValue(), 4000);  // not 4050
    EXPECT_FALSE(dialog->m_pMenuItem_Increase->isEnabled());
    dialog->slider()->setValue(1050);
    EXPECT_TRUE(dialog->m_pMenuItem_Decrease->isEnabled());
    // One step down from 1050 would be 950, so the value stops at the minimum of 1000 and minus
    // goes off.
    ASSERT_TRUE(tap(dialog->m_pMenuItem_Decrease));
    EXPECT_FLOAT_EQ(dialog->slider()->getValue(), 1000);
    EXPECT_FALSE(dialog->m_pMenuItem_Decrease->isEnabled());
    EXPECT_TRUE(dialog->m_pMenuItem_Increase->isEnabled());
    // The digits are replaced at each change and not added to the old ones, so 1000 still has
    // four.
    EXPECT_EQ(dialog->m_pNode_Count->getChildrenCount(), 4u);
}

TEST_F(JJTakeCoinTest, CoinsBelowTheMinimumFixTheSliderThere) {
    save()->setBoolForKey("Run1st", true);
    save()->setIntegerForKey("TAKECOINCOUNT", 3000);
    JJ_TakeCoinLayer* dialog = open(500);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->slider()->getValue(), 1000);
    // The slider itself enforces the range: with both allowed ends at 1000, a value set from code
    // is pulled back like a dragged one.
    dialog->slider()->setValue(5000);
    EXPECT_FLOAT_EQ(dialog->slider()->getValue(), 1000);
    EXPECT_FALSE(dialog->m_pMenuItem_Increase->isEnabled());
}

TEST_F(JJTakeCoinTest, AtMostOneAutomaticChoiceIsOn) {
    save()->setBoolForKey("Run1st", true);
    save()->setBoolForKey("TAKE_WAY_1", true);
    JJ_TakeCoinLayer* dialog = open(4000);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(tap(dialog->m_pMenuItem_CheckBox2));
    EXPECT_TRUE(save()->getBoolForKey("TAKE_WAY_2", false));
    // The default handed in here is the opposite of the expected value, so a key that was never
    // written fails the check instead of passing it.
    EXPECT_FALSE(save()->getBoolForKey("TAKE_WAY_1", true));
    EXPECT_TRUE(dialog->m_pMenuItem_CheckBox2->isSelected());
    EXPECT_FALSE(dialog->m_pMenuItem_CheckBox1->isSelected());
    ASSERT_TRUE(tap(dialog->m_pMenuItem_CheckBox2));  // an active choice switches off
    EXPECT_FALSE(save()->getBoolForKey("TAKE_WAY_2", true));
    EXPECT_FALSE(dialog->m_pMenuItem_CheckBox2->isSelected());
    // Switching off the second choice does not bring the first one back, so having none on is a
    // valid state.
    EXPECT_FALSE(save()->getBoolForKey("TAKE_WAY_1", true));
}

TEST_F(JJTakeCoinTest, TakeRemembersTheAmountAndCallsTheSceneOnlyBetweenHands) {
    save()->setBoolForKey("Run1st", true);
    struct Case {
        int status;
        bool called;
    };
    // Stage 3 stands for a running hand here, where the scene must not be called; stages 1 and 5
    // let the call through.
    for (const Case& c : {Case{3, false}, Case{1, true}, Case{5, true}}) {
        // Put back on each pass, so that the 2500 found afterwards must come from this pass.
        save()->setIntegerForKey("TAKECOINCOUNT", 2000);
        m_logic->m_gameStage = c.status;
        m_owner->calls.clear();
        JJ_TakeCoinLayer* dialog = open(4000);
        ASSERT_NE(dialog, nullptr);
        // The slider holds a float; the amount saved from 2500.7 is the whole number 2500.
        dialog->slider()->setValue(2500.7f);
        dialog->onClickTakeCoin(nullptr);
        frames(1);
        // The amount is remembered and the dialog closes at all three stages; the stage decides
        // just whether the scene is called.
        EXPECT_EQ(save()->getIntegerForKey("TAKECOINCOUNT", 0), 2500) << c.status;
        EXPECT_EQ(m_owner->calls.size(), c.called ? 1u : 0u) << c.status;
        EXPECT_FALSE(isOpen()) << c.status;
    }
}

TEST_F(JJTakeCoinTest, ATouchBesideTheDialogClosesItWithoutTaking) {
    save()->setBoolForKey("Run1st", true);
    save()->setIntegerForKey("TAKECOINCOUNT", 2000);
    m_logic->m_gameStage = 1;
    // Added before the dialog opens, so the dialog lies in front of it and the probe sees a touch
    // that the dialog lets through.
    tablewidgettest::TouchProbe* probe = addProbe();
    JJ_TakeCoinLayer* dialog = open(4000);
    ASSERT_NE(dialog, nullptr);
    // A point inside the background picture but away from its controls: the dialog takes the touch
    // and stays open.
    tapAt(dialog->m_pSpriteBg->convertToWorldSpace(engine::Point(5, 5)));
    EXPECT_TRUE(isOpen());
    tapAt(engine::Point(10, 10));
    frames(1);
    EXPECT_FALSE(isOpen());
    // Unlike the raise panel, the dialog also claims the touch that closes it, so the table
    // beneath does not react.
    EXPECT_EQ(probe->reached, 0);
    EXPECT_TRUE(m_owner->calls.empty());
    // Buy hands over to the scene and closes too.
    dialog = open(4000);
    ASSERT_NE(dialog, nullptr);
    dialog->onClickBuyCoin(nullptr);
    frames(1);
    EXPECT_EQ(m_owner->calls, std::vector<std::string>({"buy"}));
    EXPECT_FALSE(isOpen());
}

}  // namespace
