// The names the server sends, found in what lands as a strict run hears them: the players' and their
// guilds' in a ranking page, a chat line's sender, a guild page's guild names and notices, an
// announcement's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages/ChatMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "data/core/ServerNames.h"

namespace Orvex::Data::test {
namespace {

TEST(ServerNamesTest, EveryNameFieldAtAnyDepthIsFoundOnceAndTheListenerHearsThem) {
    Message::TopTwentyMsg ranking;
    for (const auto& [name, guild] :
         {std::pair{"Alda", "Northwind"}, std::pair{"Brin", ""}, std::pair{"Alda", "Northwind"}}) {
        auto* entry = ranking.add_rankingdata();
        entry->mutable_value()->set_name(name);
        entry->mutable_value()->set_guildname(guild);
    }
    ranking.set_totalcount(3);
    EXPECT_EQ(ServerNames::NamesIn(ranking),
              (std::vector<std::string>{"Alda", "Northwind", "Brin"}));

    Message::TwentyGuildMsg guilds;
    auto* guild = guilds.add_rankingdata()->mutable_value();
    guild->set_name("Eastmarch");
    guild->set_recruitnotice("欢迎加入");  // a notice its players wrote shows as written too
    Message::ChatMsg line;
    line.set_name("Cora");
    line.set_message("hello there");  // what a player wrote is no name

    std::vector<std::string> heard;
    ServerNames::Listen([&heard](const std::vector<std::string>& names) {
        heard.insert(heard.end(), names.begin(), names.end());
    });
    ServerNames::Landed(guilds);
    ServerNames::Landed(line);
    ServerNames::Landed(Message::ChatMsg{});                    // nothing named: nothing told
    ServerNames::Sent({"本地服务器 欢迎", "本地服务器 欢迎"});  // an announcement's text, once
    ServerNames::Listen({});
    ServerNames::Landed(ranking);  // no one listens
    ServerNames::Sent({"unheard"});
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Eastmarch", "欢迎加入", "Cora", "本地服务器 欢迎"}));
}

}  // namespace
}  // namespace Orvex::Data::test
