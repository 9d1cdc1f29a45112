// A new character placed on another main floor (DevServerOptions::StartFloor, the client's --floor):
// its stored record and its sign-in stand on that floor; a floor the stage table lacks refuses the
// creation and stores no character.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "devserver/DevServerOptions.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace devserver {
namespace {

DevServerOptions OnFloor(std::int32_t floor) {
    DevServerOptions options;
    options.StartFloor = floor;
    return options;
}

class StartFloorTest : public Orvex::TestSupport::LocalServerTest {
protected:
    explicit StartFloorTest(std::int32_t floor = 8) : LocalServerTest(OnFloor(floor)) {}
};

class MissingStartFloorTest : public StartFloorTest {
protected:
    MissingStartFloorTest() : StartFloorTest(9999) {}
};

TEST_F(StartFloorTest, TheNewCharacterStandsOnTheFloor) {
    Orvex::TestSupport::LocalServerSession session(server);
    const auto created = session.SignInAndCreate("floor-8", R"({"Name":"Bo","Gender":true})");
    ASSERT_TRUE(created.success()) << created.message();
    const auto& characters =
        server.State().Characters(server.State().LookupToken(session.token)->AccountId);
    ASSERT_EQ(characters.size(), 1u);
    Orvex::Data::CharacterDataProto record;
    ASSERT_TRUE(record.ParseFromString(characters.at(0).Data));
    EXPECT_EQ(record.floor(), 8u);
}

TEST_F(MissingStartFloorTest, AFloorTheTableLacksRefusesTheCharacter) {
    Orvex::TestSupport::LocalServerSession session(server);
    const auto created = session.SignInAndCreate("floor-9999", R"({"Name":"Bo","Gender":true})");
    EXPECT_FALSE(created.success());
    EXPECT_NE(created.message().find("9999"), std::string::npos) << created.message();
    ASSERT_TRUE(server.State().LookupToken(session.token).has_value());
    EXPECT_TRUE(
        server.State().Characters(server.State().LookupToken(session.token)->AccountId).empty());
}

}  // namespace
}  // namespace devserver
