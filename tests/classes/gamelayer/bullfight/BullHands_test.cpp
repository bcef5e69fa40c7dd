// The bullfight table's hands on a bare table scene with the real game logic: the own hand's touch
// selection and its hit edges, the arithmetic panel, the show and no-bull checks and what they
// send, the special hand sent on the deal, the deal's timing and mirrored slots, the settled
// drawing and the world-war compare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameLayer/bullfight/DN_AllPoker.h"
#include "Classes/GameLayer/bullfight/DN_clock.h"
#include "Core/GameSoundEff.h"
#include "engine/platform/Audio.h"
#include "tests/classes/gamelayer/bullfight/BullTestKit.h"

namespace {

using tablewidgettest::kOwnUserId;
using tablewidgettest::player;

constexpr int A = 1, J = 11, Q = 12, K = 13;
// The point sits in the low four bits and the suit above it, so card(K) is 0x1D and card(J, 2) is
// 0x2B. Hands with distinct points can leave the suit at 1; equal points need different suits to
// be different cards.
int card(int point, int suit = 1) { return (suit << 4) | point; }

// Each sound id plays a file of its own, so a test can count what was played.
std::string soundFile(int id) { return "bullsound/" + std::to_string(id) + ".mp3"; }
void registerSounds() {
    for (int id = 0; id < 66; ++id) {
        engine::test::addKnownSound(soundFile(id));
        GameSoundEff::Instance()->setSoundEff(id, soundFile(id));
    }
    GameSoundEff::Instance()->setPlaySound(true);
    // Clearing comes last so that played() counts from zero in every fixture that calls this from
    // SetUp.
    engine::test::clearAudioRecords();
}
int played(int id) {
    int n = 0;
    // The comparison adds 0 or 1; records of other operations, or of another id's file, add
    // nothing.
    for (const auto& r : engine::test::audioRecords()) n += r.op == "playEffect" && r.path == soundFile(id);
    return n;
}

// Puts the clock, the own hand and a touch probe on one scene. The hand must know the clock before
// a choice opens, because an accepted show or no-bull hides it. The tests tell a claimed touch
// from an ignored one by the probe's counter.
class BullOwnHandTest : public bulltest::BullWidgetTest {
protected:
    void SetUp() override {
        BullWidgetTest::SetUp();
        registerSounds();
        m_clock = addWidget<DN_clock>("ccb/Clock.ccbi");
        m_hand = addWidget<DN_myPoker>("ccb/MyPoker.ccbi");
        ASSERT_TRUE(m_clock && m_hand);
        // Counts the touches that get past the hand; touchCard() and the edge test compare the
        // counter before and after a tap.
        m_probe = addProbe();
        m_hand->registerClock(m_clock);
        frames(1);
        seatOwn(0);
    }
    // Deals a hand and opens the choice, as the scene does after the deal.
    void open(const std::vector<int>& values) {
        // The hand gets a bare pointer without a length, so every vector passed to open() has to
        // hold five cards.
        m_hand->setPokers(values.data());
        m_hand->btnSetVisiable(true);
        m_hand->setCalLayerVisiable(true);
        m_hand->setChoiceEnable(true);
        // A refused show or no-bull leaves the clock visible and an accepted one hides it, so it
        // has to be running before a button is tapped.
        m_clock->setClockNum(10);
    }
    // A touch at the middle of card i's home, raised by dy.
    bool touchCard(int i, float dy = 0) {
        // The point is measured from the card's home, not from where it stands now, so touching a
        // raised card again hits it and lowers it. The result says whether the touch was claimed,
        // not whether a card moved: lowering works and still returns false.
        const int before = m_probe->reached;
        tapAt(m_hand->convertToWorldSpace(m_hand->getPokerPos(i) + engine::Point(0, dy)));
        return m_probe->reached == before;  // swallowed: claimed by the hand
    }
    // Lists slots from left to right, not in the order of choice: raising 1, 0, 2 still gives {0,
    // 1, 2}. The order of choice is seen through chosenValue() and the message sent.
    std::vector<int> raised() const {
        std::vector<int> r;
        for (int i = 0; i < 5; ++i)
            if (m_hand->isRaised(i)) r.push_back(i);
        return r;
    }
    DN_clock* m_clock = nullptr;
    DN_myPoker* m_hand = nullptr;
    tablewidgettest::TouchProbe* m_probe = nullptr;
};

TEST_F(BullOwnHandTest, HitEdgesDecideTheCardATouchRaises) {
    open({card(3), card(7), card(K), card(4), card(5)});
    // Edges 0 to 4 are the left edges of the cards and edge 5 is the right edge of the last one. A
    // card owns its left edge but not the next card's, while the last card also owns edge 5.
    const engine::Point e0 = m_hand->hitEdge(0), e1 = m_hand->hitEdge(1), e4 = m_hand->hitEdge(4),
                        e5 = m_hand->hitEdge(5);
    const float h = static_cast<float>(m_hand->halfHeight());
    ASSERT_GT(h, 0);
    // Neighbouring edges lie as far apart as neighbouring cards, so where cards overlap a touch
    // belongs to the card whose left edge was passed last.
    EXPECT_EQ(e1.x - e0.x, m_hand->getPokerPos(1).x - m_hand->getPokerPos(0).x);
    struct Case {
        engine::Point at;
        int card;
        const char* why;
    } cases[] = {
        {{e0.x, e0.y}, 0, "the left edge of card 0"},
        {{e1.x - 0.5f, e0.y}, 0, "between two left edges: the left card"},
        {{e1.x, e0.y}, 1, "the next card's left edge"},
        {{e5.x, e4.y}, 4, "the right edge of the last card"},
        {{e5.x + 0.5f, e4.y}, -1, "past the last card"},
        {{e0.x - 0.5f, e0.y}, -1, "before the first card"},
        {{e0.x + 1, e0.y + h - 0.5f}, 0, "just under half a card above the home line"},
        {{e0.x + 1, e0.y + h}, -1, "half a card above"},
        {{e0.x + 1, e0.y - h}, -1, "half a card below"},
    };
    for (const Case& c : cases) {
        // Puts the cards back down first. The first two cases both hit card 0, and without this
        // the second tap would lower it and raised() would be empty.
        m_hand->recoverPos();
        const int before = m_probe->reached;
        tapAt(m_hand->convertToWorldSpace(c.at));
        EXPECT_EQ(raised(), c.card < 0 ? std::vector<int>() : std::vector<int>({c.card})) << c.why;
        // A miss must get through to the probe exactly once and a hit not at all, so a touch
        // beside the cards stays usable for what lies below the hand.
        EXPECT_EQ(m_probe->reached, before + (c.card < 0 ? 1 : 0)) << c.why;
    }
    // A raised card's raised part is not part of it: 20 up plus half a card misses.
    m_hand->recoverPos();
    ASSERT_TRUE(touchCard(2));
    EXPECT_FALSE(touchCard(2, 20 + h));
    EXPECT_EQ(raised(), std::vector<int>({2}));
    // Nothing is selected while the choice is off.
    m_hand->recoverPos();
    // With the choice off the hand must also let the touch through, which is why touchCard() is
    // expected to return false and not merely to raise nothing.
    m_hand->setChoiceEnable(false);
    EXPECT_FALSE(touchCard(0));
    EXPECT_TRUE(raised().empty());
}

TEST_F(BullOwnHandTest, AFourthCardStartsANewChoiceAndLoweringLeavesThePanel) {
    open({card(3), card(7), card(K), card(4), card(5)});
    const engine::Point home0 = m_hand->getPokerPos(0);
    EXPECT_TRUE(touchCard(0));
    EXPECT_EQ(m_hand->getPokerSprite(0)->getPosition(), home0 + engine::Point(0, 20));
    EXPECT_TRUE(touchCard(1));
    EXPECT_TRUE(touchCard(2));
    // 3 + 7 + 10 = 20, as the king counts ten. Three cards with a sum divisible by ten also bring
    // up the result mark.
    EXPECT_EQ(m_hand->m_Label4->getString(), "20");
    EXPECT_TRUE(m_hand->m_calResult->isVisible());
    EXPECT_TRUE(touchCard(3));  // a fourth: the three drop, card 3 is the first of a new choice
    EXPECT_EQ(raised(), std::vector<int>({3}));
    // The chosen values are kept in order of choice and 0 marks a free place, so after the restart
    // card 3's value stands first and the second place is empty.
    EXPECT_EQ(m_hand->chosenValue(0), card(4));
    EXPECT_EQ(m_hand->chosenValue(1), 0);
    EXPECT_EQ(m_hand->getPokerSprite(0)->getPosition(), home0);
    EXPECT_EQ(m_hand->m_Label1->getString(), "4");
    EXPECT_FALSE(m_hand->m_Label2->isVisible());
    EXPECT_TRUE(touchCard(4));
    // The new choice holds 4 and 5; nothing of the dropped 20 may be left in the sum.
    EXPECT_EQ(m_hand->m_Label4->getString(), "9");
    // Lowering is not claimed and leaves the labels until the next raise.
    EXPECT_FALSE(touchCard(4));
    EXPECT_EQ(raised(), std::vector<int>({3}));
    EXPECT_EQ(m_hand->m_Label2->getString(), "5");
    EXPECT_TRUE(m_hand->m_Label2->isVisible());
    EXPECT_EQ(m_hand->m_Label4->getString(), "9");
    // Lowering card 4 freed the second place, so the 7 goes there and not into the third: 4 + 7 =
    // 11. This raise is also what replaces the old 5 and 9 on the labels.
    EXPECT_TRUE(touchCard(1));
    EXPECT_EQ(m_hand->m_Label2->getString(), "7");
    EXPECT_EQ(m_hand->m_Label4->getString(), "11");
    // Choosing cards is local; only the show, the no-bull button or a special hand sends
    // something.
    EXPECT_TRUE(m_table.sent.empty());
}

// The message carries the three raised cards in the order they were raised, then the other two in
// hand order. Raising 4, 3, 0 of {A, 9, 6, 4, 5} gives 5 + 4 + 1 = 10 and sends 5, 4, A, 9, 6. The
// refused rows raise two cards that make ten, and three that make 14.
TEST_F(BullOwnHandTest, ShowSendsTheThreeRaisedCardsFirstOrRefuses) {
    struct Case {
        std::vector<int> hand;
        std::vector<int> raise;
        std::vector<int> sent;  // empty: refused with the tip
    } cases[] = {
        {{card(3), card(7), card(K), card(4), card(5)}, {1, 0, 2}, {card(7), card(3), card(K), card(4), card(5)}},
        {{card(J), card(Q), card(K), card(2), card(8)}, {2, 0, 1}, {card(K), card(J), card(Q), card(2), card(8)}},
        {{card(A), card(9), card(6), card(4), card(5)}, {4, 3, 0}, {card(5), card(4), card(A), card(9), card(6)}},
        {{card(3), card(7), card(K), card(4), card(5)}, {0, 1}, {}},
        {{card(3), card(7), card(K), card(4), card(5)}, {0, 1, 3}, {}},
    };
    for (const Case& c : cases) {
        // An accepted show closes the choice and hides the buttons, so each case gets a freshly
        // built table. SetUp() also renews m_hand, m_clock and m_probe; pointers taken before it
        // must not be used after it.
        TearDown();
        SetUp();
        m_table.sent.clear();
        plat->calls.clear();
        plat->actions.clear();
        open(c.hand);
        for (int i : c.raise) touchCard(i);
        ASSERT_TRUE(tap(m_hand->m_mliangpai));
        // The tap sounds whether the show is accepted or refused. The count starts at zero for
        // each case because SetUp() clears the records.
        EXPECT_EQ(played(0), 1);
        if (c.sent.empty()) {
            EXPECT_TRUE(m_table.sent.empty());
            EXPECT_EQ(plat->toasts(), std::vector<std::string>({lang("DN_PART_POKER_TIP2")}));
            // After a refusal the player must be able to correct the choice, so the clock, the
            // button and the touch selection stay as they were.
            EXPECT_TRUE(m_clock->isVisible());
            EXPECT_TRUE(m_hand->m_mliangpai->isVisible());
            EXPECT_TRUE(m_hand->choiceEnabled());
            continue;
        }
        EXPECT_EQ(lastFields(1205), c.sent);
        EXPECT_FALSE(m_clock->isVisible());
        EXPECT_FALSE(m_hand->m_mliangpai->isVisible());
        EXPECT_FALSE(m_hand->m_meiNiu->isVisible());
        EXPECT_FALSE(m_hand->m_calLayer->isVisible());
        EXPECT_FALSE(m_hand->choiceEnabled());
        // The cards drop back to their home line once the hand is sent, although three of them
        // were raised.
        EXPECT_TRUE(raised().empty());
    }
}

TEST_F(BullOwnHandTest, NoBullIsAcceptedOnlyForAHandWithoutABull) {
    // No three of 1, 2, 3, 4, 10 add up to a multiple of ten. In the second hand 3 + 7 + 10 = 20
    // does, and the third is five face cards, so both must be refused.
    const std::vector<int> noBull = {card(A), card(2), card(3), card(4), card(10)};
    const std::vector<int> bull = {card(3), card(7), card(K), card(4), card(5)};
    const std::vector<int> special = {card(J), card(Q), card(K), card(J, 2), card(Q, 2)};
    // Walks over pointers so that the body can tell the accepted hand by its address.
    for (const auto* hand : {&bull, &special, &noBull}) {
        TearDown();
        SetUp();
        m_table.sent.clear();
        plat->actions.clear();
        open(*hand);
        ASSERT_TRUE(tap(m_hand->m_meiNiu));
        if (hand != &noBull) {
            EXPECT_TRUE(m_table.sent.empty());
            EXPECT_EQ(plat->toasts(), std::vector<std::string>({lang("DN_PART_POKER_TIP1")}));
            EXPECT_TRUE(m_clock->isVisible());
            continue;
        }
        EXPECT_EQ(lastFields(1205), noBull);  // in the stored order
        EXPECT_FALSE(m_clock->isVisible());
        EXPECT_FALSE(m_hand->choiceEnabled());
    }
}

// Five cards with a sum of at most nine, four of one point, and five face cards are special, and
// setting the values sends them without a button. Four aces and a two add up to 6. The last row is
// a bull-bull, but a ten is not a face card, so that hand waits for the player.
TEST_F(BullOwnHandTest, ASpecialHandIsSentAtOnceOnTheDeal) {
    struct Case {
        std::vector<int> hand;
        bool special;
    } cases[] = {
        {{card(A), card(A, 2), card(A, 4), card(A, 8), card(2)}, true},
        {{card(5), card(K), card(5, 2), card(5, 4), card(5, 8)}, true},
        {{card(J), card(Q), card(K), card(J, 2), card(Q, 2)}, true},
        {{card(10), card(J), card(Q), card(K), card(10, 2)}, false},
    };
    for (const Case& c : cases) {
        // The same hand widget serves all rows, so the earlier message has to be cleared;
        // otherwise the last row would find the one sent for the row before.
        m_table.sent.clear();
        m_hand->setPokserVal(c.hand.data());
        EXPECT_EQ(m_hand->isBigPoker(), c.special);
        EXPECT_EQ(lastFields(1205), c.special ? c.hand : std::vector<int>());
    }
}

// ---- the container: deal, settled hands and the compare ----

class BullAllPokerTest : public bulltest::BullWidgetTest {
protected:
    void SetUp() override {
        BullWidgetTest::SetUp();
        registerSounds();
        m_all = addWidget<DN_AllPoker>("ccb/AllPoker.ccbi");
        ASSERT_NE(m_all, nullptr);
        frames(1);
    }
    DN_AllPoker* m_all = nullptr;
};

TEST_F(BullAllPokerTest, ADealGoesRoundTheSeatsInTimeAndMirrorsSeatsOneAndTwo) {
    // Screen seats count on from the own seat: with the own player at 2, seat 3 appears at screen
    // seat 1 and seat 5 at (5 - 2) = 3.
    seatOwn(2);
    for (int s = 0; s < 6; ++s)
        if (s != 2) enter(player(20 + s, s));
    pump();
    m_all->onSelfSitDown(2, false);
    advance(0.1f);
    std::vector<SendPoker> deal;
    // The deal is a flat list, one card to each seat per round, and a card's place in it sets its
    // start time. Seat s in round r is entry 6r + s, so seat 5's fifth card is entry 6 x 4 + 5 =
    // 29, counted from 0.
    for (int round = 0; round < 5; ++round)
        for (int s = 0; s < 6; ++s) deal.push_back({s, card(round + 1, 1 << (s % 4))});
    m_all->onSendPoker(deal);
    // Seat 3 stands at screen seat 1: its first card lies in the last slot.
    DN_userPoker* mirrored = m_all->getPokerItem(3);
    EXPECT_EQ(mirrored->getViewSeat(), 1);
    EXPECT_EQ(mirrored->getPokerSprite(0), mirrored->m_userPoker5.get());
    EXPECT_EQ(mirrored->getPokerSprite(4), mirrored->m_userPoker1.get());
    DN_userPoker* plain = m_all->getPokerItem(5);  // screen seat 3
    EXPECT_EQ(plain->getPokerSprite(0), plain->m_userPoker1.get());
    // The 30th card (seat 5's fifth) starts after 29 x 0.12 = 3.48 s.
    engine::Sprite* last = plain->getPokerSprite(4);
    // 3.46 s is just short of the card's start at 3.48 s, and the next 0.04 s reaches 3.50 s.
    // Changing the gap between cards or the number of seats moves both figures.
    advance(3.46f);
    EXPECT_FALSE(last->isVisible());
    advance(0.04f);
    EXPECT_TRUE(last->isVisible());
    advance(0.4f);
    EXPECT_EQ(last->getPosition(), plain->getPokerPos(4));
    EXPECT_EQ(last->getScale(), plain->cardScale());
    // One deal sound for each other seat's card; the own cards fly silently into the own hand while
    // the own seat's hand keeps them hidden.
    EXPECT_EQ(played(DN_userPoker::kDealSound), 25);
    EXPECT_EQ(m_all->m_myPoker->dealt().size(), 5u);
    EXPECT_TRUE(m_all->m_myPoker->isVisible());
    // The own seat's table hand receives the cards too, although it stays hidden, because the
    // compare moves that hand and not the large one.
    EXPECT_EQ(m_all->getPokerItem(2)->dealt().size(), 5u);
    EXPECT_FALSE(m_all->getPokerItem(2)->isVisible());
    EXPECT_EQ(m_all->m_myPoker->getPokerSprite(4)->getPosition(), m_all->m_myPoker->getPokerPos(4));
}

TEST_F(BullAllPokerTest, SettledHandsAreTintedByType) {
    seatOwn(0);
    enter(player(30, 1, "p", 1000));
    pump();
    // One set of cards serves every row: the type is passed in with the result, so the tint, the
    // picture and the voice follow the given type and not the cards.
    const int values[5] = {card(3), card(7), card(K), card(4), card(5)};
    struct Case {
        int type;
        bool dim[5];
        int voice;
    } cases[] = {
        {0, {true, true, true, true, true}, 1},     {9, {true, true, true, false, false}, 10},
        {10, {true, true, true, false, false}, 11}, {12, {false, false, false, false, false}, 13},
    };
    // No bull dims all five cards, a bull dims the first three and leaves the last two bright, and
    // a special hand dims none. With sex 0 the voice id is the type plus one, so type 9 plays
    // sound 10.
    for (const Case& c : cases) {
        engine::test::clearAudioRecords();
        m_all->setWorldUserPokerRet(1, values, c.type);
        DN_userPoker* hand = m_all->getPokerItem(1);
        EXPECT_TRUE(hand->isVisible());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(hand->getPokerSprite(i)->getColor(), c.dim[i] ? BullHand::kDimmed : BullHand::kWhite)
                << c.type << " " << i;
        // Types up to 10 show m_pResult and higher ones m_pResultLayer, never both; type 10 is the
        // last on the first side.
        EXPECT_EQ(hand->m_pResult->isVisible(), c.type <= 10) << c.type;
        EXPECT_EQ(hand->m_pResultLayer->isVisible(), c.type > 10) << c.type;
        EXPECT_EQ(played(c.voice), 1) << c.type;  // player 30 is female (sex 0)
        // Takes the tint off before the next row; the special hand after the bull-bull expects
        // five white cards.
        m_all->recoverAllColor();
        m_all->setAllResultVisable(false);
    }
}

TEST_F(BullAllPokerTest, TheCompareMovesBothBestHandsAndBadgesTheWinner) {
    seatOwn(0);
    const int values[5] = {card(3), card(7), card(K), card(4), card(5)};
    // The compare finds its two hands by user id, so setting the id on the hands is enough here
    // and no player has to enter.
    m_all->getPokerItem(1)->setUserId(30);  // right of the table
    m_all->getPokerItem(4)->setUserId(40);  // left
    // Both hands need all five cards before the compare; a hand with fewer does not move.
    m_all->onSetPokers(1, values);
    m_all->onSetPokers(4, values);
    DN_userPoker* loser = m_all->getPokerItem(1);
    DN_userPoker* winner = m_all->getPokerItem(4);
    const engine::Point loserHome = loser->getPosition(), winnerHome = winner->getPosition();
    const engine::Size win = engine::Director::instance()->winSize();

    m_all->onMovePoker(30, 40, 0.0f);  // the winner second
    advance(0.45f);
    // The place depends on the side of the table, not on who wins: the right hand goes to 0.8 of
    // the width and the left one to 0.4, even though the loser is passed first.
    EXPECT_EQ(loser->getPosition(), engine::Point(win.width * 0.8f, win.height * 0.5f));
    EXPECT_EQ(winner->getPosition(), engine::Point(win.width * 0.4f, win.height * 0.5f));
    ASSERT_NE(m_all->shockSprite(), nullptr);
    EXPECT_EQ(played(DN_AllPoker::kShockSound), 1);
    EXPECT_EQ(m_all->bestBadge(), nullptr);
    advance(2.0f);  // 2.45 s
    ASSERT_NE(m_all->bestBadge(), nullptr);
    // The badge is set against the winner's moved position, so it must appear before the hands go
    // home and be gone by then.
    EXPECT_EQ(m_all->bestBadge()->getPosition(), winner->getPosition());
    advance(1.0f);  // 3.45 s
    EXPECT_EQ(m_all->bestBadge(), nullptr);
    advance(0.4f);  // 3.85 s
    EXPECT_EQ(loser->getPosition(), loserHome);
    EXPECT_EQ(winner->getPosition(), winnerHome);
    EXPECT_NE(m_all->shockSprite(), nullptr);  // stays until the next hand
    m_all->clearAllPoker();
    EXPECT_EQ(m_all->shockSprite(), nullptr);
}

TEST_F(BullAllPokerTest, TheOwnHandTakesPartThroughTheHiddenSeatHand) {
    seatOwn(0);
    enter(player(40, 3));
    pump();
    m_all->onSelfSitDown(0, false);
    advance(0.1f);
    m_all->getPokerItem(3)->setUserId(40);
    std::vector<SendPoker> deal;
    for (int round = 0; round < 5; ++round)
        for (int s : {0, 3}) deal.push_back({s, card(round + 2)});
    m_all->onSendPoker(deal);
    // Ten cards were dealt, so the last starts after 9 x 0.12 = 1.08 s; two seconds let it land
    // before the compare begins.
    advance(2);
    DN_userPoker* mine = m_all->getPokerItem(0);
    ASSERT_EQ(mine->getUserId(), kOwnUserId);
    m_all->onMovePoker(kOwnUserId, 40, 0.0f);
    // For the length of the compare the seat's hand stands in for the large own hand. The two swap
    // visibility, so the own cards are not shown twice, and swap back at the end.
    EXPECT_TRUE(mine->isVisible());
    EXPECT_FALSE(m_all->m_myPoker->isVisible());
    advance(4);
    EXPECT_FALSE(mine->isVisible());
    EXPECT_TRUE(m_all->m_myPoker->isVisible());

    // A hand of four cards cannot take part: nothing moves.
    DN_userPoker* other = m_all->getPokerItem(3);
    other->clearPokerVal();
    for (int i = 0; i < 4; ++i) other->setPoker(card(i + 1));
    const engine::Point home = other->getPosition();
    m_all->onMovePoker(kOwnUserId, 40, 0.0f);
    advance(1);
    EXPECT_EQ(other->getPosition(), home);
    EXPECT_TRUE(m_all->m_myPoker->isVisible());
}

}  // namespace
