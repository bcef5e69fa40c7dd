// The quick exchange and the relief prompt, opened on a bare hall screen as the shop and the hall's
// main screen open them, against the recording platform and the scripted game manager.
#include <string>
#include <vector>

#include "tests/support/ScreenHarness.h"
#include "lobbylayer/HallDialogs.h"
#include "lobbylayer/common/CommPromptDialog.h"
#include "lobbylayer/common/QuickExchangeLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"

namespace {
using namespace screentest;

// Has to equal HallDialogs::kTagPrompt: the prompt is opened under that tag, yet its tests look it
// up and remove it under this one.
constexpr int kTag = 1030;

// Two offers only: the third keeps its layout texts.
const char* kTwoOffers = R"(<gameconfig>
  <goods channel="default">
    <good goodid="5" goodname="Diamonds" gooddesc="d" goodpic="d.png" goodmoney="6" coin="60" goodtype="3" flag="0" onoff="0"/>
  </goods>
  <exchanges>
    <exchange diamod="10" coins="100000" goodid="5" goodcount="2"/>
    <exchange diamod="50" coins="600000" goodid="6" goodcount="1"/>
  </exchanges>
</gameconfig>)";

// Both dialogs open on the same bare hall screen: the exchange through its own static open, the
// prompt through the hall's dialog table. The user's diamonds are set on manager before a press,
// and the outcome is read back from manager's calls for server requests and from plat for
// purchases. After one frame the test holds no reference, so a press that closes a dialog also
// destroys it.
class QuickExchangeTest : public ScreenHarness {
protected:
    // Goods 5 is listed for the channel, while goods 6 appears only in the second offer. Its
    // purchase is still expected to go out with id 6.
    std::string serverConfig() override { return kTwoOffers; }
    void SetUp() override {
        ScreenHarness::SetUp();
        hall = runScreen();
    }
    QuickExchangeLayer* openExchange() {
        QuickExchangeLayer* dialog = QuickExchangeLayer::open(hall, 100, kTag);
        engine::test::step(1.0f / 60);  // the screen holds the only reference now
        return dialog;
    }
    // The table passes plain numbers by position: the relief amount first, then the remaining
    // count.
    CommPromptDialog* openPrompt(int amount, int remain) {
        HallDialogRequest request;
        request.values = {amount, remain};
        auto* prompt = dynamic_cast<CommPromptDialog*>(HallDialogs::open(hall, HallDialogs::kTagPrompt, 100, request));
        engine::test::step(1.0f / 60);
        return prompt;
    }
    static engine::MenuItem* item(engine::Node* dialog, const char* name) {
        return dynamic_cast<engine::MenuItem*>(engine::test::find(dialog, name));
    }
    // rfind with start position 0 is a prefix test, so only calls that begin with "buy" are kept
    // and the platform's other calls are ignored.
    std::vector<std::string> buys() const {
        std::vector<std::string> out;
        for (const std::string& call : plat->nonActions())
            if (call.rfind("buy", 0) == 0) out.push_back(call);
        return out;
    }

    TestScreen* hall = nullptr;
};

TEST_F(QuickExchangeTest, TheConfiguredOffersShowAndAMissingThirdKeepsItsLayoutTexts) {
    QuickExchangeLayer* dialog = openExchange();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->coinsLabel(1)->getString(), "100000 coins");
    EXPECT_EQ(dialog->diamondLabel(1)->getString(), "10");
    EXPECT_EQ(dialog->coinsLabel(2)->getString(), "600000 coins");
    EXPECT_EQ(dialog->diamondLabel(2)->getString(), "50");
    // A missing offer leaves the "-" of the layout; it is neither hidden nor shown as zero.
    EXPECT_EQ(dialog->coinsLabel(3)->getString(), "-");
    EXPECT_EQ(dialog->diamondLabel(3)->getString(), "-");
    EXPECT_EQ(dialog->getAnchorPoint().y, 1);
    // Every button lies on the screen, where a player can touch it.
    for (const char* name : {"m_pMenuItemExchange1", "m_pMenuItemExchange2", "m_pMenuItemExchange3", "m_pMenuItemClose"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(item(dialog, name), nullptr);
        // Uses the world box, so the dialog's own offset and anchor count too. The lower bounds
        // are inclusive and the upper ones exclusive on a screen of 960 by 576.
        const engine::Point centre = item(dialog, name)->worldBoundingBox().center();
        EXPECT_TRUE(centre.x >= 0 && centre.x < 960 && centre.y >= 0 && centre.y < 576) << centre.x << ", " << centre.y;
    }

    engine::test::tapNode(item(dialog, "m_pMenuItemExchange3"));
    EXPECT_EQ(hall->getChildByTag(kTag), nullptr) << "the third offer only closes";
    EXPECT_TRUE(manager->calls.empty());
    EXPECT_TRUE(buys().empty());
}

TEST_F(QuickExchangeTest, EnoughDiamondsExchangeThroughTheServerFewerBuyTheGoods) {
    // (diamonds held, offer) -> what the press does; the dialog goes each time.
    const struct {
        // Each offer is tried at its price and one below. Offer 1 costs 10: holding 10 sends the
        // exchange request, holding 9 buys goods 5 twice, as its goodcount is 2. Offer 2 does the
        // same at 50 and 49 with one piece of goods 6.
        int diamonds;
        const char* button;
        std::vector<std::string> requests;
        std::vector<std::string> buys;
    } cases[] = {
        {10, "m_pMenuItemExchange1", {"reqExChangeCoins 10"}, {}},
        {9, "m_pMenuItemExchange1", {}, {"buy dialog 2 5 4242 [][] personalized"}},
        {50, "m_pMenuItemExchange2", {"reqExChangeCoins 50"}, {}},
        {49, "m_pMenuItemExchange2", {}, {"buy dialog 1 6 4242 [][] personalized"}},
    };
    for (const auto& c : cases) {
        manager->calls.clear();
        plat->calls.clear();
        // The diamonds are kept in gameGold. The value is set before the dialog opens, so the row
        // holds whether it is read on opening or on the press.
        manager->user.gameinfo.gameGold = c.diamonds;
        g_lobby.payTip = "stale";
        QuickExchangeLayer* dialog = openExchange();
        ASSERT_NE(dialog, nullptr);
        // One more reference here would keep the dialog alive through the press and hide a handler
        // that touches its own object after closing it.
        ASSERT_EQ(dialog->refCount(), 2) << "held by the hall and the touch dispatcher only";
        engine::test::tapNode(item(dialog, c.button));
        EXPECT_EQ(manager->calls, c.requests) << c.diamonds;
        EXPECT_EQ(buys(), c.buys) << c.diamonds;
        // Only a purchase has to clear the stale tip; for the exchange rows the test makes no
        // demand on it.
        if (!c.buys.empty()) {
            EXPECT_EQ(g_lobby.payTip, "");
        }
        EXPECT_EQ(hall->getChildByTag(kTag), nullptr);
        engine::test::step(1.0f / 60);
    }
}

TEST_F(QuickExchangeTest, ReliefPromptDrawsTheAmountCentredAndTheRemainingCount) {
    // 2000 becomes four digit pictures at x 0, 30, 60 and 90. Half of the last x is 45, which is
    // how far the row moves left.
    CommPromptDialog* prompt = openPrompt(2000, 3);
    ASSERT_NE(prompt, nullptr);
    engine::Node* coins = prompt->coinNode();
    ASSERT_NE(coins, nullptr);
    // The loop below indexes four children, so a shorter row has to stop the test here.
    ASSERT_EQ(coins->getChildrenCount(), 4u);
    const char* digits[] = {"JingJiCame/num_2.png", "JingJiCame/num_0.png", "JingJiCame/num_0.png",
                            "JingJiCame/num_0.png"};
    for (size_t i = 0; i < 4; ++i) {
        auto* digit = dynamic_cast<engine::Sprite*>(coins->getChildren()[i]);
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(digit->pictureName(), digits[i]) << i;
        EXPECT_EQ(digit->getPosition().x, 30.0f * i) << i;  // digit pictures are 30 wide
    }
    // Centred: moved left by half the last digit's x from the layout's position (480, 330).
    EXPECT_EQ(coins->getPosition().x, 480 - 45);
    EXPECT_EQ(coins->getPosition().y, 330);
    EXPECT_TRUE(prompt->remainSprite()->isVisible());
    EXPECT_EQ(prompt->remainSprite()->pictureName(), "JingJiCame/num_3.png");

    // Again: the old digits go, and the number is centred on the same start.
    prompt->setDate(7, 12);
    ASSERT_EQ(coins->getChildrenCount(), 1u);
    // A single digit sits at x 0 and needs no shift, so the row returns to 480. Centring from the
    // already moved position would have left it at 435.
    EXPECT_EQ(coins->getPosition().x, 480);
    EXPECT_EQ(prompt->remainSprite()->pictureName(), "JingJiCame/num_3.png")
        << "no picture for 12: the previous one stays";
    EXPECT_FALSE(item(prompt, "m_pMenuItemSure")->isVisible()) << "the OK button stays hidden";
    EXPECT_TRUE(item(prompt, "m_pMenuItemVip")->isVisible());
}

// Records which callback ran, in order. The VIP entry also tells whether a sender was passed, so a
// null sender fails the comparison.
struct PromptTarget : engine::RefCounted {
    std::vector<std::string> calls;
    void onVip(engine::RefCounted* sender) { calls.push_back(sender ? "vip" : "vip null"); }
    void onSure(engine::RefCounted*) { calls.push_back("sure"); }
    void onClose(engine::RefCounted*) { calls.push_back("close"); }
};

TEST_F(QuickExchangeTest, ReliefPromptButtonsCallTheirCallbackAndATouchBesideClosesSilently) {
    engine::RefPtr<PromptTarget> target(new PromptTarget());
    // Gives up the reference that came with new, leaving the RefPtr as the only owner, so the
    // target is freed at the end of the test.
    target->release();
    const struct {
        const char* button;  // null: a touch beside the panel, or on it
        engine::Point touch;
        std::vector<std::string> calls;
        bool closed;
    } cases[] = {
        {"m_pMenuItemVip", {}, {"vip"}, true},
        {"m_pMenuItemClose", {}, {"close"}, true},
        {nullptr, {480, 300}, {}, false},  // on the panel
        {nullptr, {100, 100}, {}, true},   // beside it
    };
    for (const auto& c : cases) {
        target->calls.clear();
        CommPromptDialog* prompt = openPrompt(2000, 1);
        ASSERT_NE(prompt, nullptr);
        // Menu callbacks are stored as pointers to members of the base class. The casts are valid
        // because the target handed over with them really is a PromptTarget.
        prompt->setCallBack(target.get(), static_cast<engine::MenuFn>(&PromptTarget::onVip),
                            static_cast<engine::MenuFn>(&PromptTarget::onSure),
                            static_cast<engine::MenuFn>(&PromptTarget::onClose));
        ASSERT_EQ(prompt->refCount(), 2) << "held by the hall and the touch dispatcher only";
        if (c.button)
            engine::test::tapNode(item(prompt, c.button));
        else
            engine::test::tap(c.touch);
        // An empty list is a real expectation: a touch beside the panel closes the prompt without
        // running the close callback. The OK callback has no row, as its button stays hidden.
        EXPECT_EQ(target->calls, c.calls) << (c.button ? c.button : "touch");
        EXPECT_EQ(hall->getChildByTag(kTag) == nullptr, c.closed);
        // Needed after the touch on the panel, which leaves the prompt open; in the other rows it
        // is already gone.
        hall->removeChildByTag(kTag, true);
        engine::test::step(1.0f / 60);
    }
}

}  // namespace
