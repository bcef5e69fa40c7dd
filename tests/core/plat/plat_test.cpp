// The base platform object: the result queue, the log-in and pay parsers, platform events, goods,
// purchase orders and the web-page addresses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/core/plat/PlatTestUtil.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "Core/util/CMD5.h"
#include "Core/util/SignKeys.h"
#include "engine/platform/Settings.h"

namespace {

using platformtest::Heard;
using platformtest::RecordingListener;
using platformtest::RecordingPlat;

// EncryptData gets no length, so it can only read up to the terminating zero. The tests use this
// to work out the expected signs from the raw values.
std::string md5(const std::string& text) {
    return CMD5Encrypt::EncryptData(reinterpret_cast<const unsigned char*>(text.c_str()));
}

// Holds userId and icon as texts but time as a number, so the log-in parser has to read both
// forms. Channel, version and IMEI are left out: the record takes them from the platform.
const char* kLogin =
    R"({"userId":"10001","accountName":"Player One","key":"0f1e2d3c4b5a6978","time":1767600000,)"
    R"("gender":"F","icon":"3"})";

// GoogleTest makes a new fixture for each test, so the queue, the registered goods and the heard
// events do not carry over from one test to the next.
class PlatTest : public ::testing::Test {
protected:
    // Before the fixture (and its platform object, which reads the signing key) is made.
    static void SetUpTestSuite() {
        const char* root = std::getenv("HALL_SOURCE_DIR");
        // Without HALL_SOURCE_DIR the resources are looked for under the current folder, so the
        // test must then be started from the source root.
        engine::FileUtils::instance().setResourceRoot(std::string(root ? root : ".") + "/resources");
    }
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("hall-plat-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::instance().setWritablePath(m_dir.string() + "/");
        engine::markEngineThread();
        engine::test::clearLog();
        // Filled before init, so whatever init asks for already has an answer. The channel holds a
        // space and an ampersand on purpose: unencoded, either would damage a web address.
        m_plat.answers = {
            {PLAT_ACTION_GET_IMEI, "860000000000001"}, {PLAT_ACTION_GET_CHANNEL, "tol mira&1"},
            {PLAT_ACTION_GET_LANGUAGE, "en"},          {PLAT_ACTION_GET_NETWORK, "wifi"},
            {PLAT_ACTION_GET_CARRIER, "46000"},        {PLAT_ACTION_GET_VERSION, "106052"},
            {PLAT_ACTION_MOBILE_INFO_1, "Phone"},      {PLAT_ACTION_MOBILE_INFO_2, "Android 13"},
            {PLAT_ACTION_MOBILE_INFO_3, "960x576"}};
        m_plat.setGameVersion(106052);
        m_plat.setMinSDKVersion(108020);
        m_plat.init(106, "http://127.0.0.1/login");
        m_plat.addListener(&m_listener);
    }
    void TearDown() override {
        // m_listener is declared after m_plat and is destroyed first, so the platform must let go
        // of it here.
        m_plat.removeListener(&m_listener);
        std::error_code ec;
        engine::Settings::instance().sync();  // no pending write lands in the folder once it is gone
        std::filesystem::remove_all(m_dir, ec);
    }

    // Runs frames until the queue is empty; returns what was heard.
    std::vector<Heard> drain() {
        while (m_plat.pendingMessages() > 0) m_plat.onGamePlatUpdate();
        // The list is the running total since the last clear, not just this drain, which is why
        // tests look at heard[1] or back() after a second call.
        return m_listener.heard;
    }
    // Puts user 10001 in place for tests that build addresses, then clears the log-in event so
    // they start with an empty list.
    void login() {
        m_plat.onLoginBack(1, kLogin);
        drain();
        m_listener.heard.clear();
    }

    std::filesystem::path m_dir;
    RecordingPlat m_plat;
    RecordingListener m_listener;
};

TEST_F(PlatTest, ResultsComeOutOneAFrameFirstInFirstOut) {
    // Code 0 is a failure and its text is passed on as it stands; code 1 is a success whose text
    // is parsed as JSON.
    m_plat.onLoginBack(0, "refused");
    m_plat.onPayBack(1, R"({"goodsid":"12","goodscount":3})");
    m_plat.onPayBack(0, "no money");
    // For event 102 the subtype picks the result: 0 opens the url, 1 enters the scene given by
    // sceneid.
    m_plat.onEventBack(102, R"({"subtype":0,"url":"http://x/y?a=1"})");
    m_plat.onEventBack(102, R"({"subtype":1,"sceneid":7})");
    m_plat.onEventBack(103, "one-oh-three");
    m_plat.onEventBack(104, "");
    m_plat.onEventBack(105, R"({"order":"o-1","desc":"cheap","goodsid":4})");
    m_plat.onEventBack(115, "one-fifteen");
    // A successful log-in with unreadable text is still queued, as VERIFIED with a null record.
    // Payments differ: an unreadable success text queues nothing.
    m_plat.onLoginBack(1, "not json");
    ASSERT_EQ(m_plat.pendingMessages(), 10u);

    struct Expect {
        int id;
        const char* text;
        long value;
        bool null;
    };
    // One row per call above, in the same order. A field the event does not use keeps the default
    // from Heard, so its text is empty and its value 0.
    const Expect expected[] = {
        {PLAT_EVT_LOGIN_FAILED, "refused", 0, false},
        {PLAT_EVT_PAY_OK, "12|3||", 0, false},
        {PLAT_EVT_PAY_FAILED, "no money", 0, false},
        {PLAT_EVT_OPEN_URL, "http://x/y?a=1", 0, false},
        {PLAT_EVT_ENTER_SCENE, "", 7, false},
        {PLAT_EVT_CODE_103, "one-oh-three", 0, false},
        {PLAT_EVT_CODE_104, "", 0, true},
        {PLAT_EVT_PERSONAL_PAY, "o-1|cheap|4", 0, false},
        {PLAT_EVT_CODE_115, "one-fifteen", 0, false},
        {PLAT_EVT_VERIFIED, "", 0, true},
    };
    for (size_t frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        m_plat.onGamePlatUpdate();
        ASSERT_EQ(m_listener.heard.size(), frame + 1) << "one result a frame";
        const Heard& h = m_listener.heard.back();
        EXPECT_EQ(h.id, expected[frame].id);
        EXPECT_EQ(h.text, expected[frame].text);
        EXPECT_EQ(h.value, expected[frame].value);
        EXPECT_EQ(h.null, expected[frame].null);
    }
    m_plat.onGamePlatUpdate();
    EXPECT_EQ(m_listener.heard.size(), 10u) << "an empty queue raises nothing";
}

// Four threads queue 50 messages each, 200 in all, while this thread raises them. Order is
// promised within a thread, not between threads.
TEST_F(PlatTest, ResultsFromSeveralThreadsKeepEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i) {
                // Odd numbers go in as events and even ones as failed payments, so a thread's
                // order holds only if both entry points feed the same queue.
                if (i % 2)
                    m_plat.onEventBack(103, std::to_string(t) + ":" + std::to_string(i));
                else
                    m_plat.onPayBack(0, std::to_string(t) + ":" + std::to_string(i));
            }
        });
    }
    // The engine thread raises while the Java threads still queue.
    size_t frames = 0;
    // The frame limit stops the loop if a message gets lost; the count check after the drain then
    // fails and the test does not hang.
    while (m_listener.heard.size() < kThreads * kEach && frames < 100000) {
        size_t before = m_listener.heard.size();
        m_plat.onGamePlatUpdate();
        ASSERT_LE(m_listener.heard.size(), before + 1);
        ++frames;
        if (m_listener.heard.size() == before) std::this_thread::yield();
    }
    // Once the threads are joined nobody adds messages, so an empty queue in drain() really means
    // the end.
    for (auto& thread : threads) thread.join();
    drain();
    ASSERT_EQ(m_listener.heard.size(), static_cast<size_t>(kThreads * kEach));
    // next[t] is the number expected next from thread t. "2:7" splits into thread 2 and number 7,
    // must find next[2] at 7, and moves it on to 8.
    std::vector<int> next(kThreads, 0);
    for (const Heard& h : m_listener.heard) {
        const int t = std::stoi(h.text.substr(0, h.text.find(':')));
        const int i = std::stoi(h.text.substr(h.text.find(':') + 1));
        EXPECT_EQ(i, next[t]) << "thread " << t;
        EXPECT_EQ(h.id, i % 2 ? PLAT_EVT_CODE_103 : PLAT_EVT_PAY_FAILED);
        next[t] = i + 1;
    }
}

TEST_F(PlatTest, LogInFillsTheUserRecordAndNeverLogsTheKey) {
    m_plat.onLoginBack(1, kLogin);
    std::vector<Heard> heard = drain();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].id, PLAT_EVT_VERIFIED);
    // The channel, version and carrier are not in the log-in text: they come from the doAction
    // answers and setGameVersion in SetUp.
    EXPECT_EQ(heard[0].text, "10001|Player One|0f1e2d3c4b5a6978|1767600000|F|3|tol mira&1|106052|new");
    PlatUserInfo* user = m_plat.getPlatUserInfo();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->userId, 10001);
    EXPECT_EQ(user->imei, "860000000000001");
    EXPECT_EQ(user->carrier, 46000);
    EXPECT_TRUE(engine::test::logContains("on Login Back:"));
    EXPECT_TRUE(engine::test::logContains("login content:"));
    // The content is logged with the key's value replaced, so the entry stays useful for tracing a
    // log-in.
    EXPECT_TRUE(engine::test::logContains(R"("key":"***")"));
    EXPECT_FALSE(engine::test::logContains("0f1e2d3c4b5a6978"));

    // A text that does not parse leaves the record as it was and reports a null record.
    m_plat.onLoginBack(1, R"({"userId":"5","key":"abc")");
    heard = drain();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[1].null);
    EXPECT_EQ(m_plat.getPlatUserInfo()->userId, 10001);
    EXPECT_FALSE(engine::test::logContains("\"abc"));
}

// No onLoginBack is called here: with game type 1, getPlatUserInfo reads the record from the
// GET_LOGIN_INFO answer when it is called. An empty answer therefore gives null, even after an
// earlier call succeeded.
TEST_F(PlatTest, GameTypeOneReadsTheLogInFromTheLogInAction) {
    m_plat.answers[PLAT_ACTION_GET_GAME_TYPE] = "1";
    m_plat.answers[PLAT_ACTION_GET_LOGIN_INFO] = R"({"userId":"77","accountName":"Seven"})";
    EXPECT_EQ(m_plat.getGameType(), 1);
    PlatUserInfo* user = m_plat.getPlatUserInfo();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->userId, 77);
    EXPECT_EQ(user->accountName, "Seven");
    m_plat.answers[PLAT_ACTION_GET_LOGIN_INFO] = "";
    EXPECT_EQ(m_plat.getPlatUserInfo(), nullptr);
    // A type of "2" is read as 0, not passed through.
    m_plat.answers[PLAT_ACTION_GET_GAME_TYPE] = "2";
    EXPECT_EQ(m_plat.getGameType(), 0);
}

// The cases cover an array or a string where an object is needed, a subtype other than 0 and 1,
// text that is not JSON, and 107, which queues nothing even for a well-formed object.
TEST_F(PlatTest, TextsOfTheWrongKindQueueNothing) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {102, "[]"}, {102, R"({"subtype":2})"}, {102, "nope"}, {105, "[1,2]"}, {105, "\"text\""}, {106, "[]"},
        {107, "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(m_plat.onEventBack(c.code, c.text), "");
    }
    m_plat.onPayBack(1, "[]");
    m_plat.onPayBack(1, "{");
    EXPECT_EQ(m_plat.pendingMessages(), 0u);
    EXPECT_TRUE(engine::test::logContains("parse payback message failed"));
    // A number where a text holding a number is expected is accepted; a wrong kind reads 0.
    m_plat.onPayBack(1, R"({"goodsid":12,"goodscount":"3","goodsname":5,"passfield":"pf"})");
    // The number 12 becomes the goods id, the count "3" is a text and reads 0, and the name 5 is
    // no text and reads empty, which gives "12|0||pf".
    EXPECT_EQ(drain().back().text, "12|0||pf");
    // Events 1 and 2 are answered straight through the return value, with the game version and the
    // minimum SDK version set in SetUp.
    EXPECT_EQ(m_plat.onEventBack(1, ""), "106052");
    EXPECT_EQ(m_plat.onEventBack(2, ""), "108020");
}

TEST_F(PlatTest, LookUpOfAnUnknownGoodsIdRegistersNothing) {
    // An unknown id gives a default item with price -1. The look-up must not insert it, or the
    // goods list would show an item nobody registered.
    EXPECT_EQ(m_plat.getItemInfo(7).price, -1.0f);
    EXPECT_TRUE(m_plat.getGoodsItems().empty());
    ItemInfo real;
    real.id = 7;
    real.price = real.preprice = 6.0f;
    real.goodsname = "coins";
    m_plat.setItemInfo(7, real);
    ItemInfo second = real;
    second.goodsname = "other";
    m_plat.setItemInfo(7, second);
    EXPECT_EQ(m_plat.getItemInfo(7).goodsname, "coins") << "the first registration stays";
    // The test did not set registeredPrice: setItemInfo fills it in, and the bill table is later
    // matched against it.
    EXPECT_EQ(m_plat.getItemInfo(7).registeredPrice, 6.0f);

    for (auto [id, price] : std::vector<std::pair<int, float>>{{8, 6.0f}, {9, 30.5f}, {10, 12.0f}}) {
        ItemInfo item;
        item.preprice = item.price = price;
        m_plat.setItemInfo(id, item);
    }
    m_plat.reqUsableBills();
    // Prices go out as whole numbers, ascending and without repeats: 6, 6, 30.5 and 12 become
    // "6,12,30", with 30.5 cut to 30.
    ASSERT_EQ(m_plat.sentFor(PLAT_ACTION_USABLE_BILLS), std::vector<std::string>{"6,12,30"});
}

TEST_F(PlatTest, CodeMoneyTableRepricesRegisteredGoods) {
    ItemInfo item;
    item.preprice = item.price = 6.0f;
    item.coin = 60000;
    m_plat.setItemInfo(1, item);
    ItemInfo other;
    other.preprice = other.price = 30.0f;
    other.coin = 300000;
    m_plat.setItemInfo(2, other);

    // [6,9] repeats a price already taken, [30] has no second number, "40" is a text, 40.5 is not
    // whole and "x" is no pair. Only [6,8] and [12,15] remain, so the item at 30 is left alone.
    m_plat.onEventBack(106, R"({"codeMoneyArr":[[6,8],[6,9],[30],[30,"40"],[30,40.5],"x",[12,15]]})");
    std::map<int, int> bills = m_plat.getUsableBills();
    EXPECT_EQ(bills, (std::map<int, int>{{6, 8}, {12, 15}})) << "malformed pairs skipped, first b kept";
    ItemInfo repriced = m_plat.getItemInfo(1);
    EXPECT_EQ(repriced.price, 8.0f);
    EXPECT_EQ(repriced.preprice, 8.0f);
    // The item gains 10000 coins for each unit of added price: 60000 + (8 - 6) x 10000 = 80000.
    EXPECT_EQ(repriced.coin, 80000);
    EXPECT_EQ(m_plat.getItemInfo(2).coin, 300000);

    // The registered price stays 6, so the same table matches again and adds (8 - 8) x 10000.
    m_plat.onEventBack(106, R"({"codeMoneyArr":[[6,8]]})");
    EXPECT_EQ(m_plat.getItemInfo(1).coin, 80000);
    EXPECT_EQ(m_plat.getItemInfo(1).price, 8.0f);
    // A text that does not parse changes nothing.
    m_plat.onEventBack(106, "garbage");
    // The second table replaced the first, so the pair for 12 is gone and one entry is left; the
    // unreadable text did not clear it.
    EXPECT_EQ(m_plat.getUsableBills().size(), 1u);
}

// Whole strings are compared, so key order, number format (6.0, not 6) and the closing line feed
// are all part of the check. A new field in an order has to be added here in sorted position.
TEST_F(PlatTest, PurchaseOrdersAreCompactSortedJsonWithALineFeed) {
    // A goods id never registered sends the default item's values.
    EXPECT_EQ(m_plat.orderWithDlg(2, 9, 10001, "n", "p", true, false),
              R"({"coin":-1,"flag":-1,"goodscount":2,"goodsdesc":"","goodsfile":"","goodsid":"9",)"
              R"("goodsname":"","goodtype":-1,"needprotect":true,"note":"n","passfield":"p",)"
              R"("personalized":false,"preprice":-1.0,"price":-1.0,"userid":10001})"
              "\n");
    ItemInfo item;
    item.price = 6.0f;
    // Different from price, so an order that mixed up the two fields would be noticed.
    item.preprice = 6.5f;
    item.goodsname = "60000 coins";
    item.goodsdesc = "a \"bag\"";
    item.goodsfile = "Hall/shop/coin1.png";
    item.coin = 60000;
    item.goodtype = 1;
    item.flag = 0;
    m_plat.setItemInfo(3, item);
    // This order takes the goods id before the count. It sends the id as a number, adds the gameid
    // given to init and has no passfield, unlike the dialog and direct orders.
    EXPECT_EQ(m_plat.orderForPay(3, 1, 10001),
              R"({"coin":60000,"flag":0,"gameid":106,"goodscount":1,"goodsdesc":"a \"bag\"",)"
              R"("goodsfile":"Hall/shop/coin1.png","goodsid":3,"goodsname":"60000 coins","goodtype":1,)"
              R"("note":"","preprice":6.5,"price":6.0,"userid":10001})"
              "\n");
    // The direct order sends the goods id as a text, like the dialog order, but leaves out
    // needprotect and personalized.
    m_plat.buyItemDirect(4, 3, 10001, "", "pf");
    ASSERT_EQ(m_plat.sentFor(PLAT_ACTION_BUY_DIRECT).size(), 1u);
    EXPECT_EQ(
        m_plat.sentFor(PLAT_ACTION_BUY_DIRECT)[0],
        R"({"coin":60000,"flag":0,"goodscount":4,"goodsdesc":"a \"bag\"","goodsfile":"Hall/shop/coin1.png",)"
        R"("goodsid":"3","goodsname":"60000 coins","goodtype":1,"note":"","passfield":"pf",)"
        R"("preprice":6.5,"price":6.0,"userid":10001})"
        "\n");
    m_plat.buyItemWithDlg(1, 3, 10001, "", "", false, true);
    EXPECT_EQ(m_plat.sentFor(PLAT_ACTION_BUY_WITH_DLG).size(), 1u);

    // The last four arguments are x, y, width and height, in that order. With false the address
    // and sizes are dropped and an empty text is sent.
    m_plat.popWebView(true, "http://a/b?c=d", 1, 2, 3, 4);
    m_plat.popWebView(false, "ignored", 0, 0, 0, 0);
    EXPECT_EQ(m_plat.sentFor(PLAT_ACTION_POP_WEB_VIEW),
              (std::vector<std::string>{R"({"height":4,"url":"http://a/b?c=d","width":3,"x":1,"y":2})"
                                        "\n",
                                        ""}));
}

TEST_F(PlatTest, SmallActionsSendWhatTheySay) {
    m_plat.exitGame(false);
    m_plat.exitGame(true);
    EXPECT_EQ(m_plat.sentFor(PLAT_ACTION_EXIT_GAME), (std::vector<std::string>{"0", "1"}));
    // The order text is passed on as it is, while dataReport percent-encodes its bills: "1,2&x"
    // becomes "1%2C2%26x".
    m_plat.payByOrders("o&1");
    EXPECT_EQ(m_plat.sentFor(PLAT_ACTION_PAY_ORDERS), std::vector<std::string>{"o&1"});
    m_plat.dataReport("http://r/report", "1,2&x");
    EXPECT_EQ(m_plat.sentFor(PLAT_ACTION_DATA_REPORT),
              std::vector<std::string>{"http://r/report?bills=1%2C2%26x"});

    std::string url = "unchanged";
    m_plat.answers[PLAT_ACTION_QUERY_MORE_GAME] = R"({"ret":0,"url":"http://more"})";
    EXPECT_TRUE(m_plat.existMoreGame(url));
    EXPECT_EQ(url, "http://more");
    url = "unchanged";
    // The return value depends on ret being 0, but the url is written even when ret is 1. Only the
    // empty answer leaves the caller's string as it was, so callers must check the result before
    // using the url.
    m_plat.answers[PLAT_ACTION_QUERY_MORE_GAME] = R"({"ret":1,"url":"http://more"})";
    EXPECT_FALSE(m_plat.existMoreGame(url));
    EXPECT_EQ(url, "http://more");
    url = "unchanged";
    m_plat.answers[PLAT_ACTION_QUERY_MORE_GAME] = "";
    EXPECT_FALSE(m_plat.existMoreGame(url));
    EXPECT_EQ(url, "unchanged");
}

TEST_F(PlatTest, WebPageAddressesAreEncodedAndSignedOverTheRawValues) {
    // The addresses need the user id 10001 and the log-in time from this record.
    login();
    const std::string key = signkeys::platKey();
    // Both sides of the comparison take the key from signkeys, so a key that was not loaded could
    // still give matching signs. The length check rules that out.
    ASSERT_EQ(key.size(), 34u);
    const std::string channel = "tol mira&1";  // raw, as signed
    const std::string encChannel = "tol%20mira%261";
    const std::string base = "http://127.0.0.1:1/page";

    struct Case {
        const char* what;
        std::string actual;
        std::string expected;
    };
    // The three phone answers, the game id, the version and the raw channel, joined by bars. The
    // help address signs this text as it stands and sends it encoded, with each bar as %7C.
    const std::string mobileInfo = "Phone|Android 13|960x576|106|106052|" + channel;
    // The pages differ in parameter names and order, so each address is written out in full. The
    // activation page expires an hour after the log-in time: 1767600000 + 3600 = 1767603600. The
    // activity page signs the list as "3,5" but sends "3%2C5"; without ids the signed text keeps
    // the empty place as two dots in a row.
    const Case cases[] = {
        {"more games", m_plat.getMoreGameUrl(base, "a b"),
         base + "?gameid=106&channelid=" + encChannel + "&version=106052&uid=10001&type=a%20b"},
        {"notice", m_plat.getNoticeUrl(base, "1"),
         base + "?gameid=106&channelid=" + encChannel + "&version=106052&uid=10001&type=1"},
        {"full", m_plat.getFullUrl(base, "1", "t#1", "ff00ff"),
         base + "?gameid=106&channelid=" + encChannel +
             "&version=106052&uid=10001&type=1&template=t%231&rgb=ff00ff"},
        {"activation", m_plat.getActivationUrl(base, "2"),
         base + "?gameId=106&userId=10001&channel=" + encChannel + "&expireTime=1767603600&sign=" +
             md5("106.10001." + channel + ".1767603600." + key) + "&version=106052&type=2"},
        {"activity", m_plat.getActivityUrl(base, {3, 5}),
         base + "?gameid=106&channel=" + encChannel + "&uid=10001&version=106052&isshow=3%2C5&sign=" +
             md5("106.10001." + channel + ".106052.3,5." + key)},
        {"activity without ids", m_plat.getActivityUrl(base, {}),
         base + "?gameid=106&channel=" + encChannel +
             "&uid=10001&version=106052&isshow=&sign=" + md5("106.10001." + channel + ".106052.." + key)},
        {"help", m_plat.getGameHelpUrl(base, "3"),
         base + "?uid=10001&mobileInfo=Phone%7CAndroid%2013%7C960x576%7C106%7C106052%7Ctol%20mira%261&sign=" +
             md5("10001." + mobileInfo + "." + key) + "&type=3"},
        {"exchange", m_plat.getExchangeFareUrl(base, "4"),
         base + "?gameid=106&uid=10001&sign=" + md5("106.10001." + key) +
             "&version=106052&channelid=" + encChannel + "&type=4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }

    m_plat.newExchangeFare(base, "tp", "5");
    m_plat.showWebView(base, "tp", "rgb");
    // An empty base address sends an empty text, without any query or sign added to it.
    m_plat.showWebView("", "tp", "rgb");
    EXPECT_EQ(m_plat.sentFor(PLAT_ACTION_SHOW_WEB_VIEW),
              (std::vector<std::string>{
                  base + "?gameid=106&uid=10001&sign=" + md5("106.10001." + key) +
                      "&version=106052&channelid=" + encChannel + "&type=5&template=tp",
                  base + "?gameid=106&channel=" + encChannel + "&uid=10001&version=106052&sign=" +
                      md5("106.10001." + channel + ".106052." + key) + "&template=tp&rgb=rgb",
                  ""}));
    // The address contents were checked above, so only the action each call uses is counted here.
    m_plat.activation(base, "2");
    m_plat.moreGame(base, "1");
    EXPECT_EQ(m_plat.sentFor(PLAT_ACTION_OPEN_WEB).size(), 1u);
    EXPECT_EQ(m_plat.sentFor(PLAT_ACTION_MORE_GAMES).size(), 1u);

    // The logged addresses show their signs as "***"; no sign or key value reaches the log.
    EXPECT_TRUE(engine::test::logContains("&sign=***"));
    // Looks for the exchange sign and the key itself, since the calls above used both and their
    // addresses were logged.
    for (const std::string& line : engine::test::logLines()) {
        EXPECT_EQ(line.find(md5("106.10001." + key)), std::string::npos) << line;
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
}

TEST_F(PlatTest, AddressesAreCutAtTheirBuffers) {
    login();
    const std::string base = "http://h/" + std::string(1100, 'p');
    // The base is 9 + 1100 = 1109 characters, longer than the limit by itself, so the result is
    // 1023 characters of base with no query: a 1024-byte buffer less its terminator.
    EXPECT_EQ(m_plat.getMoreGameUrl(base, "1").size(), 1023u);
    // 200 characters in the first part alone exceed the limit, so the cut text holds only the
    // letter m, and "&sign=" follows it directly.
    m_plat.answers[PLAT_ACTION_MOBILE_INFO_1] = std::string(200, 'm');
    const std::string help = m_plat.getGameHelpUrl("http://h/help", "1");
    // mobileInfo is cut to 127 characters before it is encoded.
    EXPECT_NE(help.find("mobileInfo=" + std::string(127, 'm') + "&sign="), std::string::npos) << help;
    // Forty ids would make 239 characters. The list is cut to 31 before encoding: five times
    // "12345," is 30, plus the "1" of the sixth id. Cutting first means that no %2C is split, and
    // the final ampersand in the expected text shows that nothing more follows.
    std::vector<int> many(40, 12345);
    const std::string activity = m_plat.getActivityUrl("http://h/act", many);
    const std::string isshow = "12345%2C12345%2C12345%2C12345%2C12345%2C1&";
    EXPECT_NE(activity.find("isshow=" + isshow), std::string::npos) << activity;
}

}  // namespace

namespace {

// Uses the real GamePlatAndroid and not the recording one, and hands it no Java VM. Each call must
// then return quietly: actions answer empty, the game type falls back to 0, and neither the log-in
// nor the purchase queues a result.
TEST(PlatWithoutJava, ActionsAnswerEmptyAndCallsDoNothing) {
    engine::markEngineThread();
    GamePlatAndroid plat;
    EXPECT_EQ(plat.doAction(PLAT_ACTION_GET_CHANNEL, ""), "");
    plat.login(true);
    plat.logout(false);
    plat.buyItem(1, 1, 1);
    EXPECT_EQ(plat.getGameType(), 0);
    EXPECT_EQ(plat.pendingMessages(), 0u);
}

}  // namespace
