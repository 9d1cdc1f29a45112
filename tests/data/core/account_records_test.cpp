// The account records' wire forms: only what is set is written, the id list reads both encodings and
// writes packed, and the map entries keep their order and types.
#include <string>

#include <gtest/gtest.h>

#include "DataStructs/AccountData.pb.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

using namespace std::string_literals;

TEST(AccountRecords, AnAccountWritesOnlyItsIdAndEntries) {
    AccountData account;
    account.set_id(5);
    auto* entry = account.add_characters();
    entry->set_key(2);
    entry->mutable_value()->add_list(300);
    // ID (tag 8), then the entry (tag 42) with key (tag 8) and the list (tag 18) packed inside (tag 10).
    EXPECT_EQ(account.SerializeAsString(), "\x08\x05\x2A\x08\x08\x02\x12\x04\x0A\x02\xAC\x02"s);
    EXPECT_TRUE(SchemaCodec::IsOrderedMapField(
        AccountData::descriptor()->FindFieldByName("DelectedCharacters")));
    EXPECT_EQ(AccountData::descriptor()->nested_type(2), AccountData::UintList::descriptor());
}

TEST(AccountRecords, IdListsReadUnpackedAndWritePacked) {
    const auto list =
        SchemaCodec::ParseBinary<AccountData::UintList>("\x08\x01\x08\x02\x0A\x01\x03"s);
    ASSERT_EQ(list.list_size(), 3);
    EXPECT_EQ(list.list(2), 3u);
    EXPECT_EQ(list.SerializeAsString(), "\x0A\x03\x01\x02\x03"s);
}

TEST(AccountRecords, EmptyInputLeavesEverythingAtZero) {
    const auto move = SchemaCodec::ParseBinary<AccountMoveData>("");
    EXPECT_EQ(move.id(), 0u);
    EXPECT_FALSE(move.has_validtime());
    EXPECT_EQ(SchemaCodec::ParseBinary<AccountData>("").ByteSizeLong(), 0u);
    EXPECT_EQ(AccountMoveData::descriptor()->file()->message_type(1),
              AccountMoveData::descriptor());
}

}  // namespace
}  // namespace Orvex::Data
