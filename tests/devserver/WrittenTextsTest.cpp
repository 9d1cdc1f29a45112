// What a player writes for others to read, on the server run as its own process: names, guild
// names, notices, avatars and moods that hold control characters, direction overrides, invisible
// or tag characters or markup are refused where they are written, nothing stored.
#include <gtest/gtest.h>

#include <string>

#include "AloneServer.h"
#include "Messages/LoginMsg.Proto.pb.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

const char* const kUnprintable[] = {
    "a\x01z",
    "a\x7Fz",
    "a\xC2\x85z",  // C0, DEL, C1
    "a\xE2\x80\xAEz",
    "a\xE2\x81\xA6z",  // a right-to-left override, an isolate
    "a\xE2\x80\x8Bz",
    "a\xEF\xBB\xBFz",  // zero-width space, zero-width no-break space
    "a\xF3\xA0\x80\x81z",
    "a<b>z",  // a tag character, markup
};

TEST(WrittenTextsTest, UnprintableTextsAreRefusedWhereTheyAreWritten) {
    AloneServer server;
    ASSERT_TRUE(server.ready) << server.process->Err();
    std::string nul("a\0z", 3);
    int n = 0;
    for (const std::string& text :
         {std::string(kUnprintable[0]), nul, std::string(kUnprintable[1]),
          std::string(kUnprintable[2]), std::string(kUnprintable[3]), std::string(kUnprintable[4]),
          std::string(kUnprintable[5]), std::string(kUnprintable[6]), std::string(kUnprintable[7]),
          std::string(kUnprintable[8])}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        // A character's name at its creation and at a rename.
        auto fresh = LocalServerCalls::AtPort(server.process->HttpPort());
        ASSERT_TRUE(fresh.SignIn("texts-" + std::to_string(++n)));
        const auto created = fresh.Post<Orvex::Message::LoginMsg>(
            "/UlmarchGame/Login/Create",
            {{"deviceid", "d"},
             {"channel", "local"},
             {"param", nlohmann::json{{"Name", text}, {"Gender", true}}.dump()}});
        EXPECT_FALSE(created.success());
        EXPECT_EQ(created.message(), "用户名包含非法字符");

        LocalServerCalls player = server.NewPlayer("writer-" + std::to_string(n));
        const auto before = AloneServer::Record(player);
        EXPECT_FALSE(
            Send(player, "/UlmarchGame/Friend/Get", {{"act", "7"}, {"param", text}}).Success);
        EXPECT_FALSE(
            Send(player, "/UlmarchGame/Friend/Get", {{"act", "9"}, {"param", text}}).Success);
        EXPECT_EQ(AloneServer::Record(player).SerializeAsString(), before.SerializeAsString());

        // A guild's name and avatar at its founding, then each of its texts.
        for (const auto& [name, avatar] :
             {std::pair(text, std::string("1")), std::pair("G" + std::to_string(n), text)}) {
            const PlayReply founded =
                Send(player, "/UlmarchGame/Guild/Create", {{"name", name}, {"avatar", avatar}});
            EXPECT_FALSE(founded.Success);
            EXPECT_EQ(founded.Message, "内容包含非法字符");
        }
    }

    // A guild founded with printable texts keeps them; its texts are refused the same way.
    LocalServerCalls owner = server.NewPlayer("texts-owner");
    ASSERT_TRUE(Send(owner, "/UlmarchCenter/Rebate/PublicBetaRebate", {}).Success);
    const auto founded = nlohmann::json::parse(
        owner.PostText("/UlmarchGame/Guild/Create", {{"name", "Fine"}, {"avatar", "1"}}));
    ASSERT_TRUE(founded.value("Success", false)) << founded.dump();
    const std::string guild = std::to_string(
        nlohmann::json::parse(founded.value("Param", std::string("{}"))).value("ID", 0));
    for (const char* type : {"name", "notice", "recruit", "avatar"}) {
        for (const char* text : kUnprintable) {
            const PlayReply changed = Send(owner, "/UlmarchGame/Guild/ModifyInfo",
                                           {{"guildId", guild}, {"type", type}, {"msg", text}});
            EXPECT_FALSE(changed.Success) << type;
        }
    }
    EXPECT_TRUE(Send(owner, "/UlmarchGame/Guild/ModifyInfo",
                     {{"guildId", guild}, {"type", "notice"}, {"msg", "line one\nline two"}})
                    .Success);
    EXPECT_EQ(server.process->Terminate(), 0);
}

}  // namespace
}  // namespace devserver
