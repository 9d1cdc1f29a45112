// The chat record's kind and partner, its time label text and measured sizes; the private log's
// records, its damaged and blank pieces, a refused file, and a second player on the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/chat/ChatData.h"
#include "features/social/chat/ChatPanelMsg.h"
#include "framework/ClientTime.h"
#include "platform/io/Paths.h"
#include "platform/storage/Storage.h"
#include "state/model/UserData.h"

namespace {

using Orvex::Chat::ChatData;
using Orvex::Chat::ChatMessageType;
using Orvex::Chat::ChatPanelMsg;
using Orvex::Message::ChatMsg;

// The fixed time is 1,700,000,000 seconds after the Unix epoch, which is 2023-11-14T22:13:20Z. The
// log test looks for exactly that text, so changing the number means changing that check too.
ChatMsg LineOf(std::uint32_t from, std::uint32_t to, const std::string& text) {
    ChatMsg line;
    line.set_id(from);
    line.set_target(to);
    line.set_message(text);
    line.mutable_time()->set_seconds(1'700'000'000);
    return line;
}

class ChatRecordTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps parallel runs apart, and removing the folder first
    // drops anything left by an earlier process with the same id. Player 5 is "self" unless a test
    // sets another id.
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("chat_record_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        platform::Paths::SetPersistentDataPath(folder);
        ChatData::Clear();
        Orvex::Data::UserData::Instance().ID()->SetValue(5);
    }
    // The stores are closed before their folder is deleted. The player id and data path are
    // process-wide, so they are put back for the tests that follow.
    void TearDown() override {
        ChatData::Clear();
        platform::Storage::CloseAll();
        Orvex::Data::UserData::Instance().ID()->SetValue(0);
        platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(ChatRecordTest, KindAndPartnerOfALine) {
    // Sender 0 marks a system line. Its partner is 0 even though the line has target 9.
    const ChatPanelMsg system(LineOf(0, 9, "notice"));
    EXPECT_EQ(system.MsgType(), ChatMessageType::SystemMessage);
    EXPECT_EQ(system.FriendId(), 0u);

    const ChatPanelMsg ownPrivate(LineOf(5, 77, "hi"));
    EXPECT_EQ(ownPrivate.MsgType(), ChatMessageType::NormalRightMessage);
    EXPECT_EQ(ownPrivate.FriendId(), 77u);

    // With target 0 there is no addressee to take as the partner, so an own line falls back to its
    // sender, 5. The own line to 77 above gives 77.
    const ChatPanelMsg ownPublic(LineOf(5, 0, "all"));
    EXPECT_EQ(ownPublic.FriendId(), 5u);

    const ChatPanelMsg other(LineOf(8, 5, "yo"));
    EXPECT_EQ(other.MsgType(), ChatMessageType::NormalLeftMessage);
    EXPECT_EQ(other.FriendId(), 8u);
    EXPECT_EQ(other.Message(), "yo");

    // The braces matter: with round brackets this would declare a function instead of building a
    // record.
    const ChatPanelMsg invite{Orvex::Message::RaidInviteMsg()};
    EXPECT_EQ(invite.MsgType(), ChatMessageType::RaidInvite);
    EXPECT_EQ(invite.Message(), "");
    EXPECT_EQ(invite.Level(), 0u);
}

TEST_F(ChatRecordTest, TimeLabelTextsAndSizes) {
    Flint::ClientTime::setTime(
        platform::DateTime(2026, 6, 15, 10, 0, 0, platform::DateTimeKind::Utc));
    // With the clock at 15 June 2026, a date on the same day shows hours and minutes alone.
    // Another day adds the month without a leading zero, the day with one, and two spaces. An
    // earlier year gets no year in its text.
    const struct {
        platform::DateTime date;
        std::string text;
    } cases[] = {
        {platform::DateTime(2026, 6, 15, 8, 5, 0, platform::DateTimeKind::Utc), "08:05"},
        {platform::DateTime(2026, 3, 3, 21, 7, 0, platform::DateTimeKind::Utc), "3-03  21:07"},
        {platform::DateTime(2025, 11, 12, 9, 30, 0, platform::DateTimeKind::Utc), "11-12  09:30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatPanelMsg(c.date).DateString(), c.text);

    // Halves round to the even number: 120.5 becomes 120 while 121.5 becomes 122. The final height
    // is the rounded label height plus the second argument, but at least the third: 30 + 20 = 50,
    // while 10 + 20 = 30 is raised to 40.
    ChatPanelMsg cell(LineOf(8, 0, "x"));
    cell.SetSize({120.5f, 30.5f}, 20, 40);
    EXPECT_EQ(cell.LabelWidth, 120);
    EXPECT_EQ(cell.LabelHeight, 30);
    EXPECT_EQ(cell.FinalHeight, 50);
    cell.SetSize({10.0f, 10.0f}, 20, 40);
    EXPECT_EQ(cell.FinalHeight, 40);
    cell.SetSize({121.5f, 31.5f}, 0, 0);
    EXPECT_EQ(cell.LabelWidth, 122);
    EXPECT_EQ(cell.LabelHeight, 32);
}

TEST_F(ChatRecordTest, TheLogKeepsItsLinesAndDropsADamagedRecordOnce) {
    ChatData::RecordMsg(LineOf(5, 77, "first"));
    ChatData::RecordMsg(LineOf(77, 5, "second"));
    const auto bytes = platform::Storage::ReadRaw(ChatData::Identifier());
    const std::string raw(bytes.begin(), bytes.end());
    EXPECT_EQ(raw.rfind("\r\t{", 0), 0u) << raw;
    EXPECT_NE(raw.find("\"Time\":\"2023-11-14T22:13:20Z\""), std::string::npos) << raw;

    // A damaged record between two good ones, and blank pieces.
    const auto good = raw.substr(2, raw.find("\r\t", 2) - 2);
    platform::Storage::ReplaceRaw(ChatData::Identifier(),
                                  "\r\t" + good + "\r\t{not json\r\t  \r\t\r\t" + good);
    // Clearing the lines held in memory makes the load below read the replaced bytes. That load
    // also writes the log back with just the two good records, so the damaged one is not met
    // again.
    ChatData::Clear();
    const auto lines = ChatData::LoadChatMsg();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message(), "first");
    const auto rewritten = platform::Storage::ReadRaw(ChatData::Identifier());
    EXPECT_EQ(std::string(rewritten.begin(), rewritten.end()), "\r\t" + good + "\r\t" + good);
}

TEST_F(ChatRecordTest, AnotherPlayerOrARefusedFileStartsEmpty) {
    ChatData::RecordMsg(LineOf(5, 77, "mine"));
    ChatData::Clear();
    Orvex::Data::UserData::Instance().ID()->SetValue(6);
    EXPECT_TRUE(ChatData::LoadChatMsg().empty());

    // The storage package refuses a file that is not its own: an empty log, nothing thrown.
    platform::Storage::CloseAll();
    {
        std::FILE* f =
            std::fopen(platform::Storage::FilePath(ChatData::Identifier()).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a store", f);
        std::fclose(f);
    }
    EXPECT_TRUE(ChatData::LoadChatMsg().empty());
    // A refused file must not block later writing: the new line has to survive the clear and be
    // loaded again.
    ChatData::RecordMsg(LineOf(6, 9, "after"));
    ChatData::Clear();
    ASSERT_EQ(ChatData::LoadChatMsg().size(), 1u);

    // The switch back happens without a clear. One line, "mine", was recorded under id 5.
    Orvex::Data::UserData::Instance().ID()->SetValue(5);
    ASSERT_EQ(ChatData::LoadChatMsg().size(), 1u);
}

}  // namespace
