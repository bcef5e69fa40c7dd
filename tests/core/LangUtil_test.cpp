/*
 * Checks the table of tip texts: which XML entries it takes in, what a lookup returns, and how
 * values are put into the numbered markers of a text. Most tests build a small table in memory
 * with tableOf, while the last one loads the packaged file and holds it to the keys and markers
 * listed there. A failed load empties the table instead of keeping the old texts, and a key that
 * is not found gives an empty string, so callers see no error from getStr itself.
 */
#include "Core/LangUtil.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/core/CoreTestUtil.h"
#include "engine/base/Log.h"

namespace {

// The constructor loads a file at once, so it is given a name that does not exist and starts
// empty; the entries then come from the given XML alone. That failed load also writes to the log.
LangUtil tableOf(const std::string& xml) {
    LangUtil lang("no-such-file.xml");
    lang.addData(xml.data(), xml.size());
    return lang;
}

TEST(LangUtilTest, LoadsTipstrEntriesOnly) {
    engine::test::clearLog();
    LangUtil lang = tableOf(
        "<anything><tipstr id=\"A\" str=\"first\"/><other id=\"B\" str=\"no\"/>"
        "<tipstr id=\"A\" str=\"second\"/><tipstr str=\"no id\"/><tipstr id=\"E\"/>"
        "<group><tipstr id=\"C\" str=\"nested\"/></group></anything>");
    EXPECT_EQ(lang.getStr("A"), "second");  // a later entry replaces the earlier
    EXPECT_EQ(lang.getStr("B"), "");
    EXPECT_EQ(lang.getStr("C"), "");  // only the root's children count
    // An entry without a str attribute reads the same as a key that is absent.
    EXPECT_EQ(lang.getStr("E"), "");
    // The entry without an id must not end up under the empty key, where this lookup would find
    // "no id".
    EXPECT_EQ(lang.getStr(""), "");
    EXPECT_EQ(lang.getStr("missing"), "");
    // With no text to fill, the values are ignored and the result stays empty.
    EXPECT_EQ(lang.getStr("missing", "%d%s", 5, "x"), "");
}

TEST(LangUtilTest, MissingOrBrokenFileLeavesTheTableEmpty) {
    engine::test::clearLog();
    LangUtil missing("no-such-file.xml");
    EXPECT_TRUE(engine::test::logContains("parse file: no-such-file.xml"));
    EXPECT_TRUE(engine::test::logContains("parse tips xml error"));
    LangUtil lang = tableOf("<t><tipstr id=\"A\" str=\"a\"/></t>");
    EXPECT_EQ(lang.getStr("A"), "a");
    std::string broken = "<t><tipstr id=\"A\" str=\"a\"/>";
    // The root element is never closed, so parsing fails although the entry itself is complete.
    // The "A" loaded before is gone afterwards: a failed load does not fall back to the earlier
    // table.
    EXPECT_FALSE(lang.addData(broken.data(), broken.size()));
    EXPECT_EQ(lang.getStr("A"), "");
}

// Entities are declared in the document type, so refusing any document that has one means that
// nested entities are never expanded. The table is emptied as for broken XML, and the same object
// can load a good document afterwards.
TEST(LangUtilTest, DocumentWithADocumentTypeIsRefused) {
    engine::test::clearLog();
    LangUtil lang = tableOf("<t><tipstr id=\"A\" str=\"a\"/></t>");
    const std::string bomb = coretest::readSourceFile("tests/core/fixtures/entity_expansion.xml");
    // An empty text would fail to load for another reason, so the fixture must really have been
    // read.
    ASSERT_FALSE(bomb.empty());
    EXPECT_FALSE(lang.addData(bomb.data(), bomb.size()));
    EXPECT_TRUE(engine::test::logContains("xml refused: the document declares a document type"));
    EXPECT_TRUE(engine::test::logContains("parse tips xml error"));
    EXPECT_EQ(lang.getStr("A"), "");
    const std::string good = "<t><tipstr id=\"A\" str=\"b\"/></t>";
    EXPECT_TRUE(lang.addData(good.data(), good.size()));
    EXPECT_EQ(lang.getStr("A"), "b");
}

// getStr goes through the kinds string from left to right, and the nth % directive replaces the
// first {n} in the text. With "%d%d", 5 and 300, "{2} before {1}" becomes "300 before 5": the
// directive's number counts, not the marker's place. Directives without a marker change nothing,
// markers without a directive stay, and other characters between directives are skipped.
TEST(LangUtilTest, PlaceholderFilling) {
    // Values go in one after another, into the text as filled so far. In "chain" the first value
    // is itself "{2}", so "[{1}]" becomes "[{2}]" and the second directive turns that into "[4]".
    LangUtil lang = tableOf(
        "<t><tipstr id=\"two\" str=\"{1} and {2}\"/><tipstr id=\"rev\" str=\"{2} before {1}\"/>"
        "<tipstr id=\"twice\" str=\"{1}+{1}\"/><tipstr id=\"plain\" str=\"no markers\"/>"
        "<tipstr id=\"three\" str=\"{1}|{2}|{3}\"/><tipstr id=\"ten\" str=\"{10}:{1}\"/>"
        "<tipstr id=\"chain\" str=\"[{1}]\"/></t>");
    struct Case {
        const char* what;
        std::string got;
        std::string want;
    };
    // Longer than the 1023 bytes kept of a value, so the last 977 are dropped.
    const std::string longText(2000, 'x');
    // %S and %x both put an empty string in their marker, but only %x uses up an argument. So
    // "%S%d" with 42 still puts 42 in {2}, while "%x%d%s" with 9, 8 and "s" discards the 9 and
    // gives "|8|s". Were this to change, the arguments after such a directive would be read out of
    // step.
    const Case cases[] = {
        {"in order", lang.getStr("two", "%d%s", 5, "cats"), "5 and cats"},
        {"reversed markers", lang.getStr("rev", "%d%d", 5, 300), "300 before 5"},
        {"only the first marker", lang.getStr("twice", "%d", 1), "1+{1}"},
        {"no markers", lang.getStr("plain", "%d", 1), "no markers"},
        {"%S takes no argument", lang.getStr("two", "%S%d", 42), " and 42"},
        {"other letters consume one", lang.getStr("three", "%x%d%s", 9, 8, "s"), "|8|s"},
        {"more directives than markers", lang.getStr("two", "%d%d%d", 1, 2, 3), "1 and 2"},
        {"more markers than directives", lang.getStr("three", "%d", 1), "1|{2}|{3}"},
        {"text between directives", lang.getStr("two", "a %d, b %s!", 1, "z"), "1 and z"},
        {"trailing percent", lang.getStr("two", "%d%", 1), "1 and {2}"},
        {"null kinds", lang.getStr("two", nullptr), "{1} and {2}"},
        {"null text argument", lang.getStr("two", "%s%d", static_cast<const char*>(nullptr), 2), " and 2"},
        {"negative number", lang.getStr("two", "%d%d", -7, 0), "-7 and 0"},
        {"value fills the next marker", lang.getStr("chain", "%s%d", "{2}", 4), "[4]"},
        {"{1} is not {10}", lang.getStr("ten", "%d", 1), "{10}:1"},
        {"values cut at 1023 bytes", lang.getStr("chain", "%s", longText.c_str()),
         "[" + std::string(1023, 'x') + "]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(LangUtilTest, ReplaceStr) {
    EXPECT_EQ(LangUtil::replaceStr("a{1}b{1}", "{1}", "X"), "aXb{1}");
    EXPECT_EQ(LangUtil::replaceStr("abc", "{1}", "X"), "abc");
    // An empty marker would be found at position 0 of any text, so it has to be left out of the
    // search or "X" would be put in front.
    EXPECT_EQ(LangUtil::replaceStr("abc", "", "X"), "abc");
    // A null value counts as empty text: the marker is removed and nothing takes its place.
    EXPECT_EQ(LangUtil::replaceStr("a{1}", "{1}", nullptr), "a");
}

// Every key the system looks up is in the packaged file, with a marker for each of its values.
TEST(LangUtilTest, PackagedTipsHoldEveryKeyWithItsMarkers) {
    // Must come before the table is made, because the constructor is what reads the packaged file.
    coretest::useProjectResources();
    LangUtil lang;
    const char* plainKeys[] = {
        "GET_CONFIG_ERROR", "HD_STR_WAN", "NETWORK_ERROR", "OTHER_PLACE_LOGIN", "STR_PAYTIP_5", "STR_CHAT_CUSTOM",
        "STR_CHAT_EXPRESS", "STR_CHAT_FACE", "GET_CONGIF_FAIL", "KICKED_REASON", "KICKED_REASON_2",
        "KICKED_REASON_3", "KICKED_REASON_6", "MAIL_STR_D", "MAIL_STR_M", "MODEL_NOTOPEN", "NICKNAME_ERROR",
        "NICKNAME_ERROR3", "NICKNAME_ERROR4", "NICKNAME_ERROR5", "NO_VIP_GOODS", "PAY_REASON_5",
        "SELFINFO_STR_JINGYAN", "SELFINFO_STR_SHENGFU", "SELFINFO_STR_SHENGLV", "SELFINFO_STR_TOUXIAN",
        "SENSITIVE_WORD_1", "SENSITIVE_WORD_2", "SHOP_STR_BUY", "SHOP_STR_TIPS2", "SHOP_STR_TIPS3",
        "SHOP_STR_TIPS4", "STR_BANKRUPT_CONTENT1", "STR_BANKRUPT_CONTENT2", "STR_BANKRUPT_TITLE",
        "STR_CHANGESCENE_TITLE", "STR_CHAT_SENSITIVE", "STR_ENTER", "STR_EXITAPP_TITLE", "STR_LABEL_MORE",
        "STR_LABEL_PUSHMSG", "STR_LABEL_RANKWEI", "STR_LABEL_UNRANK", "STR_LEFTFARES", "STR_MONEY", "STR_NEXT",
        "STR_PAYTIP_1", "STR_TICKET", "STR_WIFI_DOWNRES", "STR_CHAT_SHORT_01", "STR_CHAT_SHORT_02",
        "STR_CHAT_SHORT_03", "STR_CHAT_SHORT_04", "STR_CHAT_SHORT_05", "STR_CHAT_SHORT_06", "STR_CHAT_SHORT_07",
        "STR_CHAT_SHORT_08", "STR_CHAT_SHORT_09", "STR_CHAT_SHORT_10", "STR_LABEL_ADD", "STR_LABEL_ALLIN",
        "STR_LABEL_DISCARD", "STR_LABEL_FOLLOW", "STR_LABEL_SIKAO", "STR_LABEL_WAIT", "STR_LABEL_WATCH",
        "Table_Help_Tittle", "DN_PART_POKER_TIP1", "DN_PART_POKER_TIP2", "GAME_TIPS_GIFT", "QZ_CHANGETABLE_TIPS",
        "STR_BRABKUP", "STR_CHANGE_HIGHTABLE", "STR_CHAT_ERROR", "STR_DUIJUREWARD_TITLE", "STR_EXITGAME_CONTENT",
        "STR_EXITGAME_TITLE", "STR_GAMEMORECOINS", "STR_LABEL_COMPAIRCARD", "STR_LABEL_SELECTCARD", "STR_NOFARE",
        "STR_PAYTIP_2", "STR_PAYTIP_3", "HD_CHANGETABLE_TIPS", "HD_FONT_NAME", "HD_STR_BANKBET", "HD_STR_BETSTART",
        "HD_STR_ERRORREQE", "HD_STR_FONT", "HD_STR_LOADBANKED", "HD_STR_LOADSUCC", "HD_STR_NOTBETTIME",
        "HD_STR_OVERUP", "HD_STR_PROMPTYITEM1", "HD_STR_SENDPOKER", "HD_STR_THINKTIME", "HD_STR_UPBANKED",
        "HD_STR_UPSUCC", "HD_WIN_BEISHU1", "HD_WIN_BEISHU2", "HD_WIN_BEISHU3", "HD_WIN_BEISHU5", "HD_WIN_BEISHU6",
        "HD_WIN_BEISHU10", "HD_XIAZHU_OUTFRIELD", "JJ_CHANGETABLE_TIPS", "STR_LABEL_TEXT1", "STR_LABEL_TEXT2",
    };
    // The number is the highest marker the text must hold. For "PROGRESS", 2 means that {1} and
    // {2} are both there and {3} is not.
    const std::pair<const char*, int> keysWithValues[] = {
        {"KEEP_LOGIN_ARARD", 1}, {"STR_ERROR_CODE", 1}, {"STR_JIDIPAYFAILE_CONTENT", 1},
        {"STR_JIDIPAYSUCCESS_CONTENT", 2}, {"Continue_Lab_Coins", 1}, {"JUSHU", 1}, {"KICKED_REASON_4", 2},
        {"PRE_RECHARGE", 1}, {"PRE_WIN", 1}, {"PROGRESS", 2}, {"RANK_GET_TIPS", 1}, {"STR_EXCHANGECOINS", 2},
        {"STR_EXITAPP_CONTENT", 2}, {"STR_FIRSTPAY", 1}, {"STR_FIRSTPAYBUY", 1}, {"STR_LABEL_PLAYCOUNT", 1},
        {"STR_LABEL_RANK", 1}, {"STR_LABEL_WINRATE", 1}, {"STR_PAYDIAMOD_INFO", 2}, {"STR_PAYTIP_0", 1},
        {"STR_PAY_INFO", 2}, {"STR_SCRETGIFT", 1}, {"STR_VIPDAYREWARD", 1}, {"STR_VIPMONEY", 1},
        {"STR_VIPREWARD", 1}, {"STR_VIP_PAY_INFO", 1}, {"STR_LABEL_DYNAMICEXPRESSION", 2}, {"Tiger_Times", 1},
        {"STR_DUIJUREWARD_CONTENT", 1}, {"STR_GAMEMORECOINSMONEY", 2}, {"STR_LABEL_CURRTIME", 1},
        {"STR_LABEL_PXTASKFINISH", 2}, {"STR_LABEL_SCENENAME", 1}, {"STR_LABEL_TICKET", 2}, {"Task_noMoney", 1},
        {"STR_HDBETMIN", 1}, {"STR_HDLIM", 1}, {"STR_LABEL_TOTALCOUNT", 1}, {"STR_LABEL_TEXT3", 1},
        {"STR_LABEL_TEXT4", 1}, {"STR_LABEL_TEXT41", 1}, {"STR_LABEL_TEXT5", 1}, {"STR_LABEL_TEXT6", 1},
        {"STR_TAKECOIN_COUNT", 1}, {"STR_TIME_GIFT", 1},
    };
    // Pins the size of both lists together, so adding or dropping a key means changing this number
    // too.
    EXPECT_EQ(std::size(plainKeys) + std::size(keysWithValues), 153u);
    for (const char* key : plainKeys) EXPECT_FALSE(lang.getStr(key).empty()) << key;
    for (auto [key, values] : keysWithValues) {
        std::string text = lang.getStr(key);
        for (int n = 1; n <= values; ++n)
            EXPECT_NE(text.find("{" + std::to_string(n) + "}"), std::string::npos) << key << " {" << n << "}";
        // The next marker must be absent, since the caller has no value for it and players would
        // see the bare braces.
        EXPECT_EQ(text.find("{" + std::to_string(values + 1) + "}"), std::string::npos) << key;
    }
    // The kick reasons that the base scene builds from the code.
    for (int code : {1, 2, 3, 4, 5, 6}) EXPECT_FALSE(lang.getStr("KICKED_REASON_" + std::to_string(code)).empty());
    // The chat prefixes must tell the kinds apart, and the refused words must refuse something.
    std::set<std::string> prefixes = {lang.getStr("STR_CHAT_FACE"), lang.getStr("STR_CHAT_CUSTOM"),
                                      lang.getStr("STR_CHAT_EXPRESS")};
    // Equal prefixes would merge in the set and leave fewer than three. A single empty prefix
    // would pass here, but the loop below catches it, because an empty string is found in any
    // other.
    EXPECT_EQ(prefixes.size(), 3u);
    for (const std::string& p : prefixes)
        for (const std::string& q : prefixes)
            if (p != q) {
                // Each pair is tried both ways round, as a short prefix inside a longer one would
                // make the kinds ambiguous.
                EXPECT_EQ(p.find(q), std::string::npos) << p << " holds " << q;
            }
    // Compares the whole packaged sentence, so rewording it in the file means changing it here.
    EXPECT_EQ(lang.getStr("KEEP_LOGIN_ARARD", "%d", 500), "Daily log-in reward: 500 coins.");
}

}  // namespace
