// The trial schemas' hand-written members and their wire form.
#include <gtest/gtest.h>

#include "UpgradeConfig.pb.h"
#include "debug/dev/TestSchemas.h"
#include "platform/base/InvalidCastException.h"

namespace Orvex::Debug::test {
namespace {

using namespace TestSchemas;

TEST(TestSchemasTest, AnAbsentKeyReadsAsAnEmptyConfigAndStoresNothing) {
    const List none;
    ::OneUpgradeConfig stored = MakeOneUpgradeConfig(nullptr, &none);
    SetFavoriteBook(stored, nullptr);
    ::TestConfig config = MakeTestConfig({{4, stored}});
    const ::OneUpgradeConfig absent = GetOneUpgradeConfigByIndex(config, 5);
    EXPECT_EQ(absent.ByteSizeLong(), 0u);
    EXPECT_EQ(config.contents_size(), 1);
}

TEST(TestSchemasTest, SettersAppendWhileBuildersStartEmpty) {
    const List five{5}, none, more{1, 2};
    ::Book book = MakeBook("Atlas", &five, &none);
    SetPrice(book, &more);
    EXPECT_EQ(GetPrice(book), (std::vector<std::int32_t>{5, 1, 2}));
    EXPECT_EQ(GetPrice(MakeBook("Atlas", &more, &more)), (std::vector<std::int32_t>{1, 2}));

    const List first{book};
    ::OneUpgradeConfig config = MakeOneUpgradeConfig(&book, &first);
    const List owned{MakeBook("Second", &more, &more)};
    SetOwnedBooks(config, &owned);
    ASSERT_EQ(GetOwnedBooks(config).size(), 2u);
    EXPECT_EQ(GetTitle(GetOwnedBooks(config)[1]), "Second");
}

TEST(TestSchemasTest, AWrongElementFailsAfterTheEarlierOnesWereAdded) {
    ::Book book;
    const List prices{1, 2, std::string("3"), 4};
    EXPECT_THROW(SetPrice(book, &prices), platform::InvalidCastException);
    EXPECT_EQ(GetPrice(book), (std::vector<std::int32_t>{1, 2}));

    ::OneUpgradeConfig config;
    const List books{::Book(), std::int32_t{7}};
    EXPECT_THROW(SetOwnedBooks(config, &books), platform::InvalidCastException);
    EXPECT_EQ(config.ownedbooks_size(), 1);
    const List withMissing{::Book(), std::monostate{}};
    EXPECT_THROW(SetOwnedBooks(config, &withMissing), std::invalid_argument);
    EXPECT_THROW(SetPageCount(book, nullptr), std::invalid_argument);
}

TEST(TestSchemasTest, WireForm) {
    EXPECT_EQ(::Book().SerializeAsString(), "");
    ::Book book;
    const List prices{1, 2, 3};
    SetPrice(book, &prices);
    EXPECT_EQ(book.SerializeAsString(), std::string("\x12\x03\x01\x02\x03", 5));
    // Unpacked prices are read too.
    ::Book read;
    ASSERT_TRUE(read.ParseFromString(std::string("\x10\x01\x10\x02", 4)));
    EXPECT_EQ(GetPrice(read), (std::vector<std::int32_t>{1, 2}));
    ::UpgradeConfig upgrade;
    auto* entry = upgrade.add_contents();
    entry->set_key(1);
    entry->set_value(2);
    EXPECT_EQ(upgrade.SerializeAsString(), std::string("\x0a\x04\x08\x01\x10\x02", 6));
}

}  // namespace
}  // namespace Orvex::Debug::test
