// Sinks for the gear reply rules that record what the rules write, in a form tests compare.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "data/gear/IArtifactStateSink.h"
#include "data/gear/IBlessStateSink.h"
#include "data/gear/IEquipStateSink.h"
#include "data/gear/ITavernStateSink.h"

namespace Orvex::GearTest {

// Records in plain public containers what the reply rules write through the four state interfaces,
// so a test can compare the result directly. Each overriding setter, adder and remover raises the
// sink's write count while the const queries leave it alone, so a count of zero shows that a
// refused or broken reply touched nothing. Maps keep the last value for an id; vectors keep the
// order of calls and any repeats. Tests seed a sink by filling its fields directly, which does not
// count as a write.
struct TavernSink final : Data::ITavernStateSink {
    std::map<std::uint32_t, std::int64_t> items;
    std::map<std::uint32_t, Data::SupporterProto> supporters;
    std::map<std::uint32_t, std::int32_t> surplus;
    std::map<std::uint32_t, Data::SupporterArtifactProto> artifacts;
    std::vector<std::uint32_t> removedArtifacts;
    std::array<std::uint32_t, 3> team{};
    std::array<std::uint32_t, 4> assists{};
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> godWords;
    int writes = 0;

    void SetItemCount(std::uint32_t id, std::int64_t count) override {
        ++writes, items[id] = count;
    }
    void SetSupporter(const Data::SupporterProto& s) override { ++writes, supporters[s.id()] = s; }
    // Returns a copy of the ids in ascending order, so a caller can set counts to zero, and so
    // erase entries, while walking the list. With a stock of 3 and 4 and a sale reply naming only
    // 4, this is how 3 is found to be gone.
    std::vector<std::uint32_t> SuperfluousSupporterIds() const override {
        std::vector<std::uint32_t> ids;
        for (const auto& [id, count] : surplus)
            ids.push_back(id);
        return ids;
    }
    void SetSuperfluousSupporterCount(std::uint32_t id, std::int32_t count) override {
        ++writes;
        // A zero count removes the entry, so an expected map never has to list empty stocks.
        // Erasing an unknown id changes nothing but still counts as a write.
        if (count == 0)
            surplus.erase(id);
        else
            surplus[id] = count;
    }
    void SetSupporterArtifact(const Data::SupporterArtifactProto& a) override {
        ++writes, artifacts[a.id()] = a;
    }
    void RemoveSupporterArtifact(std::uint32_t id) override {
        // The id is noted even when no such artifact was in stock, so the list shows what the
        // reply asked to remove and not what was there.
        ++writes, removedArtifacts.push_back(id), artifacts.erase(id);
    }
    void SetTeam(const std::array<std::uint32_t, 3>& t,
                 const std::array<std::uint32_t, 4>& a) override {
        // Both arrays are replaced whole; a place the caller leaves at 0 ends up empty.
        ++writes, team = t, assists = a;
    }
    void AddGodWord(std::uint32_t id, std::uint32_t eid, std::uint32_t level) override {
        ++writes, godWords.emplace_back(id, eid, level);
    }
};

// The amounts start at -1, so a written 0 can be told from a value that was never set. The bag and
// the worn slots are independent: wearing a piece leaves it in the bag, and removing it from the
// bag does not clear its slot.
struct EquipSink final : Data::IEquipStateSink {
    std::map<std::uint32_t, Data::EquipProto> bag;
    std::array<std::uint32_t, 8> worn{};
    std::map<std::uint32_t, std::int64_t> items;
    std::int32_t meltCount = -1;
    std::int64_t diamond = -1, diamondConsume = -1;
    std::vector<std::uint32_t> fashions;
    int writes = 0;

    bool HasEquip(std::uint32_t id) const override { return bag.count(id) != 0; }
    void AddEquip(const Data::EquipProto& e) override { ++writes, bag[e.id()] = e; }
    void RemoveEquip(std::uint32_t id) override { ++writes, bag.erase(id); }
    void SetWornEquip(int slot, std::uint32_t id) override {
        // Slots count from 1 to 8 and the array from 0, so slot 3 is worn[2]. Other slot numbers
        // would fall outside the array.
        ++writes, worn[static_cast<std::size_t>(slot - 1)] = id;
    }
    void SetItemCount(std::uint32_t id, std::int64_t count) override {
        ++writes, items[id] = count;
    }
    void SetMeltCount(std::int32_t value) override { ++writes, meltCount = value; }
    void SetDiamond(std::int64_t value) override { ++writes, diamond = value; }
    void SetDiamondConsume(std::int64_t value) override { ++writes, diamondConsume = value; }
    void AddFashion(std::uint32_t id) override { ++writes, fashions.push_back(id); }
};

// The current job is one message, replaced whole by each write, while completed jobs are counted
// separately. Starting a job therefore leaves the finished count at 0.
struct ArtifactSink final : Data::IArtifactStateSink {
    std::map<std::uint32_t, std::int64_t> items;
    Data::ArtifactBuildProto build;
    int finished = 0;
    std::map<std::uint32_t, Data::SupporterArtifactProto> supporterArtifacts;
    std::map<std::uint32_t, std::uint32_t> artifactLevels;  // hero artifacts
    std::uint32_t equiped = 0;
    int writes = 0;
    void SetItemCount(std::uint32_t id, std::int64_t count) override {
        ++writes, items[id] = count;
    }
    void SetArtifactBuild(const Data::ArtifactBuildProto& b) override { ++writes, build = b; }
    void AddArtifactBuildCount() override { ++writes, ++finished; }
    void SetSupporterArtifact(const Data::SupporterArtifactProto& a) override {
        ++writes, supporterArtifacts[a.id()] = a;
    }
    void SetArtifact(const Data::ArtifactProto& a) override {
        // Only the level is kept; the other fields of a hero artifact are dropped.
        ++writes, artifactLevels[a.id()] = a.level();
    }
    void SetEquipedArtifact(std::uint32_t id) override { ++writes, equiped = id; }
    std::map<std::uint32_t, Data::GodWordProto> godWords;
    void SetGodWord(const Data::GodWordProto& g) override { ++writes, godWords[g.id()] = g; }
};

// Chests stay in the order they were added and are found by a linear search that takes the first
// match.
struct BlessSink final : Data::IBlessStateSink {
    std::map<std::uint32_t, std::int64_t> items;
    std::int64_t diamond = -1, diamondConsume = -1, coin = -1;
    std::vector<Data::BlessChestProto> chests;
    std::int32_t socket = -1;
    std::array<std::uint32_t, 8> pieces{};
    std::vector<Data::SupporterArtifactProto> artifacts;
    int writes = 0;
    void SetItemCount(std::uint32_t id, std::int64_t count) override {
        ++writes, items[id] = count;
    }
    void AddItemCount(std::uint32_t id, std::int64_t count) override {
        // Adds to the recorded count, where SetItemCount replaces it. An id not seen yet starts
        // from 0, so 5 added to 100 gives 105 and 5 added to nothing gives 5.
        ++writes, items[id] += count;
    }
    void SetDiamond(std::int64_t v) override { ++writes, diamond = v; }
    void SetDiamondConsume(std::int64_t v) override { ++writes, diamondConsume = v; }
    void SetCoin(std::int64_t v) override { ++writes, coin = v; }
    // Returns null for an unknown id. The pointer leads into the vector, so adding or removing a
    // chest invalidates it.
    Data::BlessChestProto* Find(std::uint32_t id) {
        for (auto& c : chests) {
            if (c.id() == id)
                return &c;
        }
        return nullptr;
    }
    // An unknown chest gives nullopt and a chest without cards gives 0, so a caller can check both
    // the chest and the card index before it writes.
    std::optional<int> BlessChestCardCount(std::uint32_t id) const override {
        for (const auto& c : chests) {
            if (c.id() == id)
                return c.rewards_size();
        }
        return std::nullopt;
    }
    void SetBlessChestShown(std::uint32_t id, bool isShow) override {
        // The chest must already be in the list, as the result of Find is dereferenced without a
        // test.
        ++writes, Find(id)->set_isshow(isShow);
    }
    void SetBlessChestCardGot(std::uint32_t id, int card, bool got) override {
        // The card index counts from 0 and must be below the count BlessChestCardCount reports for
        // this chest.
        ++writes, Find(id)->mutable_rewards(card)->set_got(got);
    }
    void AddBlessChest(const Data::BlessChestProto& chest) override {
        ++writes, chests.push_back(chest);
    }
    void RemoveBlessChest(std::uint32_t id) override {
        ++writes;
        // Drops each chest with this id; remove_if only moves the kept ones forward, and erase
        // then shortens the list.
        chests.erase(std::remove_if(chests.begin(), chests.end(),
                                    [&](const auto& c) { return c.id() == id; }),
                     chests.end());
    }
    void SetBlessSocket(std::int32_t s) override { ++writes, socket = s; }
    void SetBlessSuit(int slot, std::uint32_t id) override {
        // As with worn equipment, slots 1 to 8 map to indexes 0 to 7.
        ++writes, pieces[static_cast<std::size_t>(slot - 1)] = id;
    }
    void SetSupporterArtifact(const Data::SupporterArtifactProto& a) override {
        // Appended and not keyed by id, so two writes for one artifact both show.
        ++writes, artifacts.push_back(a);
    }
};

}  // namespace Orvex::GearTest
