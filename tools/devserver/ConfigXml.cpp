/*
 * Writes the whole configuration document into one string, section after section. The room, goods
 * and exchange tables of World.h fill most sections, the caller's ConfigAddresses supplies web
 * base, game port and resource modules, and the rest is fixed text. webPaths feeds both the
 * document and webUrl, so the two give the same address for a key. Text from the tables goes
 * through esc, while numbers are written as they are. The attribute names, odd spellings included,
 * are what a reader of the document has to match, so renaming one changes the format.
 */
#include "tools/devserver/ConfigXml.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "tools/devserver/World.h"

namespace devserver {
namespace {

// Built on the first call and shared afterwards. Keys must stay unique, since webUrl stops at the
// first match, and free of characters that XML reserves, since the document writes them without
// esc.
const std::vector<std::pair<const char*, const char*>>& webPaths() {
    static const std::vector<std::pair<const char*, const char*>> kPaths = {
        {"recommondurl", "/recommond"},      {"gameconfigurl", "/config/"},
        {"switchurl", "/switch"},            {"activeconfurl", "/activeconf"},
        {"modifyurl", "/modify"},            {"gameresurl", "/res/"},
        {"reporturl", "/report"},            {"noticeurl", "/notice"},
        {"exchangeurl", "/exchange"},        {"activityurl", "/activity"},
        {"gamehelpurl", "/help"},            {"newactivity", "/newactivity"},
        {"moregameurl", "/moregame"},        {"updateurl", "/update"},
        {"loginurl", "/login"},              {"serverurl", "/servers"},
    };
    return kPaths;
}

// Works one character at a time, so the ampersand of an inserted entity is not escaped again.
// Single quotes can stay because the attributes are delimited by double quotes, and the bytes of
// multi-byte UTF-8 characters pass through unchanged.
std::string esc(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::string webUrl(const ConfigAddresses& at, const std::string& webKey) {
    // The base and the path are joined without adding a slash: the paths bring their own, so a
    // base ending in one would give two. The result is not escaped, and an unknown key falls
    // through to an empty string.
    for (const auto& [key, path] : webPaths())
        if (webKey == key) return at.webBase + path;
    return std::string();
}

std::string buildConfigXml(const ConfigAddresses& at) {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n";
    x << "  <webs>\n";
    for (const auto& [key, path] : webPaths())
        x << "    <web webkey=\"" << key << "\" weburl=\"" << esc(at.webBase + path) << "\"/>\n";
    x << "  </webs>\n";

    x << "  <regions>\n";
    // The pictures are chosen by play type, so rooms of the same type share them; only the scene
    // id, the name and the description are the room's own.
    for (const Room& r : rooms())
        x << "    <region senceid=\"" << r.sceneId << "\" normalpic=\"hall/images/room_" << r.playType
          << ".png\" touchpic=\"hall/images/room_" << r.playType << "_touch.png\" spacey=\"10\" sencetype=\""
          << r.playType << "\" name=\"" << esc(r.name) << "\" desc=\"" << esc(r.desc) << "\"/>\n";
    x << "  </regions>\n";

    x << "  <goods channel=\"default\">\n";
    // The name serves as the description too, and the goods share one picture.
    for (const Goods& g : goods())
        x << "    <good goodid=\"" << g.id << "\" goodname=\"" << esc(g.name) << "\" gooddesc=\"" << esc(g.name)
          << "\" goodpic=\"Hall/shop/images/item_icon.png\" goodmoney=\"" << g.money << "\" coin=\"" << g.amount
          << "\" goodtype=\"" << g.type << "\" flag=\"" << g.flag << "\" onoff=\"" << g.onoff
          << "\" platcoincount=\"0\" platcointype=\"\"/>\n";
    x << "  </goods>\n";

    x << "  <scenes>\n";
    // Here scenetype holds the scene id, whereas sencetype in the regions above holds the play
    // type. The room's base goes out as skin, and multiUser fills both multyuser and peopleup. A
    // room whose goldUpper is negative names good 2, the others good 1.
    for (const Room& r : rooms())
        x << "    <table scenetype=\"" << r.sceneId << "\" multyuser=\"" << r.multiUser << "\" goldup=\""
          << r.goldUpper << "\" goldlower=\"" << r.goldLower
          << "\" pointup=\"-1\" pointlower=\"0\" pourcoinup=\"" << maxTakeIn(r) << "\" pourcoinlower=\""
          << minTakeIn(r) << "\" ticket=\"" << r.ticket << "\" desc=\"" << esc(r.name) << "\" peopleup=\""
          << r.multiUser << "\" peoplelower=\"2\" skin=\"" << r.base << "\" flag=\"" << r.flag
          << "\" goodid=\"" << (r.goldUpper < 0 ? 2 : 1) << "\" goodcount=\"1\"/>\n";
    x << "  </scenes>\n";

    // The host is the loopback address, so a client reaches the game server only from the same
    // machine or through a forwarded port; the port is the caller's.
    x << "  <servers>\n    <server serverid=\"" << kServerId
      << "\" servername=\"Dev server\" serverip=\"127.0.0.1\" serverport=\"" << at.gamePort << "\"/>\n"
      << "  </servers>\n";

    x << "  <givecoins>\n    <protect lowcoin=\"" << kReliefBelowCoins << "\" givecoin=\"" << kReliefCoins
      << "\" count=\"" << kReliefsPerDay << "\"/>\n    <logincoins>\n";
    // Day d gives d * 1000 coins, so day 3 gives 3000; day 7 gives 7000 and is the only one with a
    // fare. The keeplogins section below repeats these figures in a loop of its own, so a change
    // here has to be made there as well.
    for (int d = 1; d <= 7; ++d)
        x << "      <logincoin day=\"" << d << "\" coin=\"" << d * 1000 << "\" fare=\"" << (d == 7 ? 1 : 0)
          << "\"/>\n";
    x << "    </logincoins>\n    <playcoins>\n";
    // The rewards grow with the room's base: at base 100 the entry for 5 plays gives 500 coins and
    // the one for 20 plays gives 2500 and a fare.
    for (const Room& r : rooms())
        x << "      <playcoin senceid=\"" << r.sceneId << "\">\n        <give playcount=\"5\" coin=\"" << r.base * 5
          << "\" fare=\"0\"/>\n        <give playcount=\"20\" coin=\"" << r.base * 25
          << "\" fare=\"1\"/>\n      </playcoin>\n";
    x << "    </playcoins>\n    <timecoins>\n"
         "      <timecoin time=\"300\" coin=\"500\" fare=\"0\"/>\n"
         "      <timecoin time=\"900\" coin=\"1500\" fare=\"0\"/>\n"
         "    </timecoins>\n  </givecoins>\n";

    x << "  <resources>\n";
    // The three modules are listed in any case; one that the caller does not serve gets version 0
    // instead of being left out. A served module outside this list does not appear.
    for (const char* module : {"sound", "head", "active"}) {
        const bool served = std::find(at.resourceModules.begin(), at.resourceModules.end(), module) !=
                            at.resourceModules.end();
        x << "    <resource module=\"" << module << "\" resversion=\"" << (served ? 1 : 0) << "\"/>\n";
    }
    x << "  </resources>\n";

    x << "  <vips>\n";
    // Levels 1 to 3 ask for 30, 60 and 90 and give 2000, 4000 and 6000 coins; the level doubles as
    // the goods id.
    for (int l = 1; l <= 3; ++l)
        x << "    <vip level=\"" << l << "\" toprecharge=\"" << l * 30 << "\" givecoin=\"" << l * 2000
          << "\" goodid=\"" << l << "\"/>\n";
    x << "  </vips>\n";

    x << "  <mysshop channel=\"default\">\n"
         "    <good goodid=\"201\" goodname=\"Mystery bag\" preprice=\"12\" price=\"6\" desc=\"Half price today\" "
         "goodpic=\"shop/images/mystery.png\" coin=\"120000\" goodtype=\"1\" flag=\"0\" onoff=\"1\" "
         "platcoincount=\"0\" platcointype=\"\"/>\n"
         "  </mysshop>\n";

    x << "  <switchs>\n"
         "    <switch key=\"quicksence\" value=\"0\"/>\n"
         "    <switch key=\"firstpay\" value=\"1\"/>\n"
         "    <switch key=\"payduanxin\" value=\"0\"/>\n"
         "  </switchs>\n";

    // Named sections read on demand by the screens and the table scenes.
    x << "  <games>\n";
    // The four coin steps are the base times 1, 5, 10 and 50: a room of base 200 gets 200, 1000,
    // 2000 and 10000.
    for (const Room& r : rooms())
        x << "    <game sceneid=\"" << r.sceneId << "\" coins1=\"" << r.base << "\" coins2=\"" << r.base * 5
          << "\" coins3=\"" << r.base * 10 << "\" coins4=\"" << r.base * 50 << "\" mincoins=\"" << r.goldLower
          << "\"/>\n";
    x << "  </games>\n";
    x << "  <tigers>\n"
         "    <tiger display=\"1\" times0=\"1.5\" times1=\"2\" times2=\"3\" times3=\"5\" times4=\"10\" times5=\"20\" "
         "times6=\"50\"/>\n"
         "  </tigers>\n";
    x << "  <jj_games>\n";
    // Only rooms of play type 4 get an entry; without one the section is still written, but empty.
    for (const Room& r : rooms())
        if (r.playType == 4) {
            const std::array<int, 5> chips = raiseChips(r);
            x << "    <jj_game sceneid=\"" << r.sceneId << "\"";
            // The addition binds tighter than the stream operator, so the five attributes are
            // numbered chipvalue1 to chipvalue5.
            for (size_t i = 0; i < chips.size(); ++i) x << " chipvalue" << i + 1 << "=\"" << chips[i] << "\"";
            x << "/>\n";
        }
    x << "  </jj_games>\n";
    x << "  <dongtaibiaoqings>\n";
    for (const Room& r : rooms())
        x << "    <dongtaibiaoqing sceneid=\"" << r.sceneId << "\" percoin=\"" << expressionPrice(r)
          << "\" mincoin=\"" << expressionMinCoins(r) << "\"/>\n";
    x << "  </dongtaibiaoqings>\n";
    x << "  <paysences>\n"
         "    <paysence payid=\"1\" goodid=\"1\" goodcount=\"1\"/>\n"
         "    <paysence payid=\"2\" goodid=\"2\" goodcount=\"1\"/>\n"
         "    <paysence payid=\"3\" goodid=\"2\" goodcount=\"1\"/>\n"
         "  </paysences>\n";
    x << "  <keeplogins>\n";
    // Must stay in step with the logincoins loop above, which uses the same formulas.
    for (int d = 1; d <= 7; ++d)
        x << "    <keeplogin day=\"" << d << "\" coins=\"" << d * 1000 << "\" fare=\"" << (d == 7 ? 1 : 0)
          << "\"/>\n";
    x << "  </keeplogins>\n";
    x << "  <secretshops>\n    <secretshop isvip=\"0\" type=\"1\" condition=\"1\" rand=\"10\"/>\n  </secretshops>\n";
    x << "  <hdgames>\n";
    // Only rooms of play type 3 are listed. The one constant fills upbanker, upmoney and upCoins,
    // so the three cannot drift apart.
    for (const Room& r : rooms())
        if (r.playType == 3)
            x << "    <hdgame senceid=\"" << r.sceneId << "\" upbanker=\"" << kHundredBankerCoins << "\" upmoney=\""
              << kHundredBankerCoins << "\" upname=\"Banker\" upid=\"1\" upcount=\"1\" upCoins=\""
              << kHundredBankerCoins << "\"/>\n";
    x << "  </hdgames>\n";
    x << "  <newgives>\n    <newgive fare=\"1\" coins=\"5000\"/>\n  </newgives>\n";
    x << "  <matchinfos>\n    <matchinfo matchid=\"1\" usedtime=\"20:00-21:00\"/>\n  </matchinfos>\n";
    x << "  <keepCons>\n    <keepCon fareNum=\"1\" fareIcon=\"1\"/>\n  </keepCons>\n";
    x << "  <exchanges>\n";
    for (const ExchangeOffer& e : exchangeOffers())
        x << "    <exchange diamod=\"" << e.diamonds << "\" coins=\"" << e.coins << "\" goodid=\"" << e.goodsId
          << "\" goodcount=\"" << e.goodsCount << "\"/>\n";
    x << "  </exchanges>\n";
    x << "</config>\n";
    return x.str();
}

}  // namespace devserver
