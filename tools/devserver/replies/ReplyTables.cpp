// The look-up from a command to its reply, over every hall area's table.
//
// To add a reply: find the area of the hall it belongs to (log-in and start-up, tables, items and
// goods, tasks and gifts, rankings, mail, matches) and add one entry to that area's table in its
// file (StartupReplies.cpp, TableReplies.cpp, GoodsReplies.cpp, TaskReplies.cpp, RankingReplies.cpp,
// MailReplies.cpp, MatchReplies.cpp):
//
//     {100020, "my rank", [](Request& r) {
//          rank::Rsp_MyRankMsg m;
//          m.set_coins(r.player.coins);
//          r.reply(m);
//      }},
//
// The name is what the server logs the request by. A new area is a new file with its own table,
// declared in Replies.h and listed in allTables() below. A command may appear in one table only:
// a second entry for the same command ends the server at start-up with both names in the message.
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "Normal.pb.h"
#include "engine/base/Clock.h"
#include "tools/devserver/replies/Replies.h"

namespace devserver {
namespace {

const std::vector<const std::vector<Reply>*>& allTables() {
    static const std::vector<const std::vector<Reply>*> tables = {
        &startupReplies(), &tableReplies(), &goodsReplies(), &taskReplies(),
        &rankingReplies(), &mailReplies(),  &matchReplies(),
    };
    return tables;
}

const std::unordered_map<uint32_t, const Reply*>& byCommand() {
    static const std::unordered_map<uint32_t, const Reply*> index = [] {
        std::unordered_map<uint32_t, const Reply*> m;
        for (const std::vector<Reply>* table : allTables())
            for (const Reply& reply : *table) {
                auto [it, added] = m.emplace(reply.cmd, &reply);
                if (!added) {
                    std::fprintf(stderr, "dev server: command %u has two replies (%s, %s)\n", reply.cmd,
                                 it->second->name, reply.name);
                    std::abort();
                }
            }
        return m;
    }();
    return index;
}

}  // namespace

const Reply* findReply(uint32_t cmd) {
    const auto& index = byCommand();
    auto it = index.find(cmd);
    return it == index.end() ? nullptr : it->second;
}

void Request::replyNormal(int code, const char* text) {
    tutorial::Ans_NormalReturn r;
    r.set_retcode(code);
    r.set_retmsg(text);
    reply(r);
}

int nowSeconds() { return static_cast<int>(engine::Clock::nowSeconds()); }

int today() {
    const int64_t now = nowSeconds();
    std::tm local{};
    const int64_t offset = engine::Clock::localTime(now, &local) ? local.tm_gmtoff : 0;
    return static_cast<int>((now + offset) / 86400);
}

}  // namespace devserver
