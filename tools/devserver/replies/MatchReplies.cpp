// Matches: the match configuration.
#include "Match.pb.h"
#include "tools/devserver/World.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {

const std::vector<Reply>& matchReplies() {
    static const std::vector<Reply> table = {
        {200011, "match configuration", [](Request& r) {
             // The request body is not read, so each player gets this same single match.
             match::Ans_MatchCfg m;
             auto* cfg = m.add_matchcfglist();
             cfg->set_matchid(1);
             cfg->set_serverid(kServerId);
             // Takes the first room of the table, scene id 1, so reordering the rooms moves the
             // match; front() needs the table to hold at least one row.
             cfg->set_sceneid(rooms().front().sceneId);
             cfg->set_minplayer(2);
             cfg->set_maxplayer(6);
             cfg->set_apllycoin(1000);
             cfg->set_entercoinlower(1000);
             cfg->set_entercoinupper(-1);
             cfg->set_desc("Evening cup");
             r.reply(m);
         }},
    };
    return table;
}

}  // namespace devserver
