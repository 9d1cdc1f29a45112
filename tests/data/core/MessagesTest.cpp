// Wire and descriptor behaviour of the common, login, account and player-data records.
#include <string>

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/AccountMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DbSimpleUserDataMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/CommonMsgResults.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex {
namespace {

using Data::SchemaCodec;

// Taking ints lets a caller write bytes above 0x7F without a narrowing error, and appending them
// one by one keeps zero bytes that a C string would end at.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

TEST(CommonMsgTest, SharedResultsAndTheirBytes) {
    // false is the default and defaults are not written, so a failure is zero bytes long. Success
    // takes two: 0x08 is field 1 as a varint (1 << 3 | 0), then the value 1.
    EXPECT_EQ(Message::CommonMsgResults::FailMsg().SerializeAsString(), "");
    EXPECT_FALSE(Message::CommonMsgResults::FailMsg().success());
    EXPECT_EQ(Message::CommonMsgResults::SuccessMsg().SerializeAsString(), Bytes({0x08, 0x01}));
    // Both calls return the same object, so callers share one instance and do not get a copy each.
    EXPECT_EQ(&Message::CommonMsgResults::SuccessMsg(), &Message::CommonMsgResults::SuccessMsg());
    EXPECT_EQ(SchemaCodec::ParseJson<Message::CommonMsgWithParam>(R"({"Success":true})").param(),
              "");
}

TEST(IdCarrierTest, PackedAndUnpackedIdsReadAlikeAndWritePacked) {
    EXPECT_EQ(Message::SingleIdMsg().SerializeAsString(), "");
    EXPECT_EQ(Message::RepeatedIdMsg().SerializeAsString(), "");
    // Zero bytes are a valid message in which each field has its default.
    EXPECT_EQ(SchemaCodec::ParseBinary<Message::SingleIdMsg>("").id(), 0u);

    // 0x0a is field 1 with a length (1 << 3 | 2), followed by the length 3 and the ids 1, 2, 3 in
    // one block.
    const std::string packed = Bytes({0x0a, 0x03, 0x01, 0x02, 0x03});
    // Here the varint tag 0x08 is repeated before each id. Parsers must accept both forms for a
    // repeated number.
    const std::string unpacked = Bytes({0x08, 0x01, 0x08, 0x02, 0x08, 0x03});
    auto a = SchemaCodec::ParseBinary<Message::RepeatedIdMsg>(packed);
    auto b = SchemaCodec::ParseBinary<Message::RepeatedIdMsg>(unpacked);
    ASSERT_EQ(b.requestids_size(), 3);
    EXPECT_EQ(b.requestids(2), 3u);
    EXPECT_EQ(a.SerializeAsString(), packed);
    // The form that was read is not remembered: six unpacked bytes are written back as five packed
    // ones.
    EXPECT_EQ(b.SerializeAsString(), packed);

    // 32-bit ids widen without sign.
    Message::SingleIdMsg id;
    id.set_id(static_cast<std::uint32_t>(0xFFFFFFFFu));
    EXPECT_EQ(static_cast<std::uint32_t>(
                  SchemaCodec::ParseBinary<Message::SingleIdMsg>(id.SerializeAsString()).id()),
              0xFFFFFFFFu);
}

TEST(UserDataMsgTest, AbsentRecordStaysAbsentAndMergesCreateIt) {
    // The two bytes set field 1 only, so the nested record is absent, which differs from present
    // but empty.
    Message::UserDataMsg empty =
        SchemaCodec::ParseBinary<Message::UserDataMsg>(Bytes({0x08, 0x01}));
    EXPECT_FALSE(empty.has_userdata());

    Message::UserDataMsg withRecord;
    // Asking for the mutable record creates it, and that alone makes it present although no value
    // was set.
    withRecord.mutable_userdata();
    Message::UserDataMsg target;
    // Merging a present but empty record creates one in the target; merging an absent record
    // afterwards does not remove it.
    target.MergeFrom(withRecord);
    EXPECT_TRUE(target.has_userdata());
    target.MergeFrom(empty);
    EXPECT_TRUE(target.has_userdata());
}

// A descriptor index is the message's position in the schema file, so inserting or moving a
// message shifts those behind it and shows up here.
TEST(PlayerDataFileTest, MessagesStandAtTheirDescriptorIndices) {
    const google::protobuf::FileDescriptor* file = Data::CharacterDataProto::descriptor()->file();
    EXPECT_EQ(file->name(), "DataStructs/UserData.proto");
    EXPECT_EQ(file->package(), "Orvex.Data");
    EXPECT_EQ(file->message_type_count(), 66);
    EXPECT_EQ(file->message_type(0), Data::CharacterDataProto::descriptor());
    EXPECT_EQ(file->message_type(1), Data::ExtraParamProto::descriptor());
    EXPECT_EQ(file->message_type(19), Data::ItemProto::descriptor());
    EXPECT_EQ(file->message_type(20), Data::ItemDesc::descriptor());
    EXPECT_EQ(file->message_type(65), Data::FluctProto::descriptor());
    ASSERT_EQ(file->dependency_count(), 2);
    EXPECT_EQ(file->dependency(0)->name(), "google/protobuf/timestamp.proto");
    // public_dependency counts public imports only; its first entry is also the first of all
    // imports.
    EXPECT_EQ(file->public_dependency(0)->name(), "google/protobuf/timestamp.proto");
    EXPECT_EQ(file->dependency(1)->name(), "Configs/RegisterReward.proto");

    const google::protobuf::Descriptor* apply = Data::GuildRaidChestApplyProto::descriptor();
    ASSERT_EQ(apply->nested_type_count(), 2);
    // protobuf generates an entry type for a map field, and it counts as a nested type beside the
    // declared OneApply.
    EXPECT_EQ(apply->nested_type(0)->name(), "RewardsEntry");
    EXPECT_EQ(apply->nested_type(1)->name(), "OneApply");

    int nested = 0;
    for (int i = 0; i < file->message_type_count(); ++i) {
        // The explicit stack reaches nested types at all depths. Each is counted when it is found
        // under its parent, so the top-level messages themselves are left out, while generated map
        // entries are included.
        std::vector<const google::protobuf::Descriptor*> todo{file->message_type(i)};
        while (!todo.empty()) {
            const auto* t = todo.back();
            todo.pop_back();
            for (int j = 0; j < t->nested_type_count(); ++j) {
                ++nested;
                todo.push_back(t->nested_type(j));
            }
        }
    }
    EXPECT_EQ(nested, 18);
}

TEST(PlayerDataFileTest, LoginAndAccountFiles) {
    const google::protobuf::FileDescriptor* login = Message::LoginMsg::descriptor()->file();
    // The capital P is part of the registered name, which is compared letter by letter.
    EXPECT_EQ(login->name(), "Messages/LoginMsg.Proto");
    ASSERT_EQ(login->message_type_count(), 4);
    EXPECT_EQ(login->message_type(3), Message::CenterAuthMsg::descriptor());
    ASSERT_EQ(login->dependency_count(), 3);
    EXPECT_EQ(login->dependency(0)->name(), "Messages/AccountMsg.proto");
    EXPECT_EQ(login->dependency(1)->name(), "Configs/ServerList.proto");

    const google::protobuf::Descriptor* account = Message::AccountMsg::descriptor();
    EXPECT_EQ(account->nested_type(0)->name(), "CharactersEntry");
    EXPECT_EQ(account->nested_type(1)->name(), "UserDataList");
    EXPECT_EQ(account->file()->message_type(2), Message::MonthCardInfo::descriptor());
    EXPECT_EQ(Message::SingleIdMsg::descriptor()->index(), 3);
    EXPECT_EQ(Message::RepeatedIdMsg::descriptor()->index(), 2);
}

TEST(RecordWireTest, SignedValuesAndMerges) {
    Data::ItemProto item;
    EXPECT_EQ(item.SerializeAsString(), "");
    item.set_id(1);
    item.set_count(-5);
    const std::string bytes = item.SerializeAsString();
    // ID takes a tag and the value 1, and Count adds its own tag. A negative number is written as
    // 64 bits, which at seven bits per byte need ten bytes.
    EXPECT_EQ(bytes.size(), 2u + 1u + 10u);  // ID, then the ten-byte two's-complement varint
    EXPECT_EQ(SchemaCodec::ParseBinary<Data::ItemProto>(bytes).count(), -5);
    // protobuf's JSON form writes 64-bit integers as strings, as JavaScript numbers cannot hold
    // them all exactly. Reading accepts a plain number too, as the next check shows.
    EXPECT_EQ(SchemaCodec::ToJson(item), R"({"ID":1,"Count":"-5"})");
    EXPECT_EQ(SchemaCodec::ParseJson<Data::ItemProto>(R"({"ID":1,"Count":7})").count(), 7);

    Data::ItemProto target;
    target.set_id(3);
    target.set_count(8);
    Data::ItemProto zero;
    // Without field presence, setting 0 is the same as not setting it. The merge therefore skips
    // both fields and the target keeps 3 and 8; a merge cannot reset a count to zero.
    zero.set_count(0);
    target.MergeFrom(zero);
    EXPECT_EQ(target.id(), 3u);
    EXPECT_EQ(target.count(), 8);

    Data::ExtraParamProto minusOne;
    minusOne.set_value(-1);
    // One byte for the tag plus ten for -1, which is as long as any negative varint.
    EXPECT_EQ(minusOne.SerializeAsString().size(), 11u);
    EXPECT_EQ(SchemaCodec::ParseBinary<Data::ExtraParamProto>(minusOne.SerializeAsString()).value(),
              -1);
}

TEST(RecordWireTest, JsonNamesAreTheSchemaNames) {
    Message::LoginCreateMsg female;
    female.set_name("Ann");
    // Fields at their default are left out, and the key keeps the schema's spelling "Name" where
    // protobuf's usual JSON name would begin in lower case.
    EXPECT_EQ(SchemaCodec::ToJson(female), R"({"Name":"Ann"})");

    Message::MonthCardInfo card;
    // A timestamp is written as text, so one second after the epoch becomes 00:00:01Z on 1 January
    // 1970.
    card.mutable_exp()->set_seconds(1);
    EXPECT_EQ(SchemaCodec::ToJson(card), R"({"exp":"1970-01-01T00:00:01Z"})");

    // A character list sent unpacked reads as the packed form.
    Message::AccountMsg::UserDataList list =
        SchemaCodec::ParseBinary<Message::AccountMsg::UserDataList>(
            Bytes({0x08, 0x07, 0x08, 0x09}));
    ASSERT_EQ(list.characters_size(), 2);
    // Both ids go out behind a single tag: 0x0a, the length 2, then 7 and 9.
    EXPECT_EQ(list.SerializeAsString(), Bytes({0x0a, 0x02, 0x07, 0x09}));
}

}  // namespace
}  // namespace Orvex
