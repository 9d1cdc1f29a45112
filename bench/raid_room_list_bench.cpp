// The raid menu's room list taking a list reply of 1,000 rooms of four players each: the rooms it
// keeps (every one here is listed) and the first screen of room cells, each with its title and its
// captain's card, drawn from the already parsed reply. Beside it the bare parse of the same reply
// from its wire bytes; the ratio is of the medians.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "MedianRatioReporter.h"
#include "SampleTables.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/core/CharacterData.h"
#include "devserver/state/SampleCharacter.h"
#include "features/modes/raid/screens/RaidListLayouts.h"
#include "features/modes/raid/screens/RaidRoomList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserData.h"

namespace {

using platform::GameObject;

constexpr int kRooms = 1000;
constexpr int kPlayersPerRoom = 4;
constexpr std::int32_t kRaidWithRow = 65536 + 2 * 256;  // series 1, level 2, normal

// The summary of the local server's sample character (supporters, artifacts, skills, equipment),
// as the player model makes it.
const Orvex::Data::SimpleUserData& SampleSummary() {
    static const Orvex::Data::SimpleUserData summary = [] {
        Orvex::Data::CharacterData character;
        character.Record().set_id(1);
        character.CreateSimple();
        devserver::AddSampleGear(character.Record());
        Orvex::Data::UserData model;
        model.InitWithProto(character.Record());
        return model.ToSimpleData();
    }();
    return summary;
}

Orvex::Data::SimpleUserData RoomPlayer(std::uint32_t id) {
    Orvex::Data::SimpleUserData player = SampleSummary();
    player.set_id(id);
    player.set_name("raider" + std::to_string(id));
    player.set_combatpoint(50000 + id % 997);
    player.set_guildname("guild" + std::to_string(id % 50));
    player.set_gender(id % 2);
    return player;
}

std::string RoomListReply() {
    BenchSupport::LoadSampleTables();
    Orvex::Message::SeveralGroupRoomInfoMsg reply;
    for (int n = 1; n <= kRooms; ++n) {
        auto* room = reply.add_rooms();
        room->set_id(static_cast<std::uint32_t>(n));
        const auto captain = static_cast<std::uint32_t>(n * 10);
        room->set_ownerid(captain);
        room->set_mapid(kRaidWithRow);
        room->set_maxplayer(kPlayersPerRoom);
        for (int p = 0; p < kPlayersPerRoom; ++p) {
            auto* entry = room->add_players();
            entry->set_key(captain + static_cast<std::uint32_t>(p));
            *entry->mutable_value() = RoomPlayer(captain + static_cast<std::uint32_t>(p));
        }
    }
    return reply.SerializeAsString();
}

// The list tab as the raid menu builds it, initialised once.
struct RoomListPage {
    Orvex::Raid::RaidRoomList* List = nullptr;

    RoomListPage() {
        BenchSupport::LoadSampleTables();
        platform::Engine::Instance().Reset();
        GameObject* page = GameObject::Create("ListPage");
        Orvex::Raid::RaidListLayouts::BuildRoomListPage(page);
        List = page->GetComponent<Orvex::Raid::RaidRoomList>();
        List->Init();
        platform::Engine::Instance().Step(1.0f / 60.0f);
    }
    ~RoomListPage() { platform::Engine::Instance().Reset(); }
};

void BM_RoomListReplyShown(benchmark::State& state) {
    const std::string wire = RoomListReply();
    Orvex::Message::SeveralGroupRoomInfoMsg reply;
    reply.ParseFromString(wire);
    RoomListPage page;
    for (auto _ : state) {
        page.List->HandleRoomInfo(&reply);
        benchmark::DoNotOptimize(page.List->ShowedList().size());
    }
    state.counters["rooms"] = static_cast<double>(page.List->_data.size());
    state.counters["cells"] = static_cast<double>(page.List->ShowedList().size());
}

void BM_RoomListReplyParse(benchmark::State& state) {
    const std::string wire = RoomListReply();
    for (auto _ : state) {
        Orvex::Message::SeveralGroupRoomInfoMsg reply;
        reply.ParseFromString(wire);
        benchmark::DoNotOptimize(reply.rooms_size());
    }
}

BENCHMARK(BM_RoomListReplyShown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RoomListReplyParse)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    MedianRatioReporter reporter("BM_RoomListReplyShown", "BM_RoomListReplyParse",
                                 "room list of 1,000 rooms shown",
                                 " times the bare parse (target within 3)");
    return RunInterleaved(argc, argv, reporter);
}
