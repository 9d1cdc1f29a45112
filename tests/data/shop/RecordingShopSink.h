// A shop sink that keeps what the rules write the way the store would (counters, item counts, the
// record lists) and lists every notified counter write, for the shop tests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/BlackMarketData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/shop/DrawRecords.h"
#include "data/shop/IDrawStateSink.h"

namespace Orvex::ShopTest {

// Storage follows what a test needs to see: maps keep the last value per key, vectors keep each
// call in order, and optionals tell "not written" from a written default. The fields are public so
// that a test can preset them and inspect them. The reading methods answer from the same fields
// the writers fill, so a rule sees both the presets and its own earlier writes.
class RecordingShopSink final : public Data::IDrawStateSink {
public:
    // Holds a key once it is written or preset, so contains() can tell an unwritten counter from
    // one set to 0.
    std::map<Data::ShopCounter, std::int64_t> counters;
    std::map<std::uint32_t, std::int64_t> items;
    std::vector<Data::ShopCounter> notified;  // forced notices, in order
    std::map<int, bool> charged;
    std::map<std::uint32_t, Data::SupporterProto> supporters;
    std::map<std::uint32_t, std::int32_t> shards;
    std::vector<std::uint32_t> fashions;
    std::vector<std::uint32_t> equips;
    std::map<Data::GiftRecords, std::vector<Data::GiftProto>> gifts;
    Data::BlackMarketProto offer;
    std::vector<std::int32_t> sold;
    std::vector<Data::LimitGiftProto> limitGifts;
    std::vector<Data::OnsaleGiftProto> onsaleGifts;
    std::map<Data::CardKind, platform::DateTime> cutOffs;
    std::optional<Data::PlotDataProto> plot;
    std::optional<Data::DailyGiftDataProto> dailyGift;
    std::map<std::uint32_t, std::int64_t> drawMasks;
    // A protobuf list and not a map, because DrawRecords::AddFluctUse works on that type.
    google::protobuf::RepeatedPtrField<Data::FluctProto> fluct;
    std::vector<std::pair<Data::ShopMark, std::uint32_t>> marks;
    std::vector<std::pair<std::string, std::uint32_t>> loadouts;
    std::optional<std::int64_t> branchCollected;
    std::vector<Shown> shown;
    std::vector<std::int64_t> chargeRewards;
    std::vector<std::string> texts;
    std::map<Data::DrawCounter, std::int64_t> drawCounters;
    std::map<std::uint32_t, std::pair<int, int>> poolDraws;  // (singles, ten-draws)
    std::map<std::uint32_t, std::pair<std::int64_t, std::int64_t>> challenges;
    std::vector<std::uint32_t> artifacts;

    // Looks up with find, since operator[] would add the missing key and can't be used in a const
    // method. An unknown counter reads as 0.
    std::int64_t Counter(Data::ShopCounter c) const override {
        auto it = counters.find(c);
        return it == counters.end() ? 0 : it->second;
    }
    // The value is stored whether or not notify is set. Each notifying call adds an entry, even
    // when the value stays the same.
    void SetCounter(Data::ShopCounter c, std::int64_t value, bool notify) override {
        counters[c] = value;
        if (notify)
            notified.push_back(c);
    }
    std::int64_t ItemCount(std::uint32_t id) const override {
        auto it = items.find(id);
        return it == items.end() ? 0 : it->second;
    }
    // Takes the new total, not a difference: a rule that grants items has to add to ItemCount
    // first.
    void SetItemCount(std::uint32_t id, std::int64_t count) override { items[id] = count; }
    void SetDiamondCharged(int package, bool value) override { charged[package] = value; }
    void SetSupporter(std::uint32_t id, const Data::SupporterProto& s) override {
        supporters[id] = s;
    }
    // The count given replaces the earlier one for that id; nothing is added up here.
    void SetSuperfluousSupporter(const Data::SuperfluousSupporterProto& s) override {
        shards[s.id()] = s.count();
    }
    // Keeps the id alone, and a repeated artifact gives a second entry.
    void SetSupporterArtifact(const Data::SupporterArtifactProto& a) override {
        artifacts.push_back(a.id());
    }
    // Nothing is kept, so these writes can't be checked through this sink.
    void SetArtifact(const Data::ArtifactProto&) override {}
    bool HasFashion(std::uint32_t id) const override {
        for (auto f : fashions) {
            if (f == id)
                return true;
        }
        return false;
    }
    // Adds without looking for a duplicate, so a rule that does not ask HasFashion first shows up
    // as two equal ids.
    void AddFashion(const Data::FashionProto& f) override { fashions.push_back(f.id()); }
    void AddEquip(const Data::EquipProto& e) override { equips.push_back(e.id()); }
    // Returns a copy, or nullopt when the list or the id is missing. Using find on the map keeps a
    // question from creating an empty list.
    std::optional<Data::GiftProto> GiftRecord(Data::GiftRecords list,
                                              std::uint32_t id) const override {
        auto it = gifts.find(list);
        if (it != gifts.end()) {
            for (const auto& g : it->second) {
                if (g.id() == id)
                    return g;
            }
        }
        return std::nullopt;
    }
    // Replaces the record with the same id where it stands, or appends a new one, so an id written
    // through here has one entry per list. The first write to a list creates it.
    void SetGiftRecord(Data::GiftRecords list, const Data::GiftProto& record) override {
        for (auto& g : gifts[list]) {
            if (g.id() == record.id()) {
                g = record;
                return;
            }
        }
        gifts[list].push_back(record);
    }
    void SetBlackMarketOffer(const Data::BlackMarketProto& o) override { offer = o; }
    // Records the index alone; the stored offer is not altered.
    void MarkBlackMarketGoodSold(std::int32_t index) override { sold.push_back(index); }
    // The key identifies a gift: a second write replaces the first in place and keeps the list's
    // order.
    void SetLimitGift(const Data::LimitGiftProto& gift) override {
        for (auto& g : limitGifts) {
            if (g.key() == gift.key()) {
                g = gift;
                return;
            }
        }
        limitGifts.push_back(gift);
    }
    // Merges at two levels: first the gift by key, then the entry by id. Writing entry 2 to a gift
    // that holds entry 1 leaves both, writing entry 1 again replaces it, and an unknown key starts
    // a new gift with this one entry.
    void SetOnsaleGiftEntry(std::uint32_t key, const Data::OnsaleGiftEntryProto& entry) override {
        for (auto& g : onsaleGifts) {
            if (g.key() != key)
                continue;
            for (auto& e : *g.mutable_gifts()) {
                if (e.id() == entry.id()) {
                    e = entry;
                    return;
                }
            }
            *g.add_gifts() = entry;
            return;
        }
        auto& added = onsaleGifts.emplace_back();
        added.set_key(key);
        *added.add_gifts() = entry;
    }
    void SetCardCutOff(Data::CardKind card, platform::DateTime t) override { cutOffs[card] = t; }
    void SetPlotData(const Data::PlotDataProto& p) override { plot = p; }
    void SetDailyGiftData(const Data::DailyGiftDataProto& d) override { dailyGift = d; }
    void SetActivityDrawMask(std::uint32_t key, std::int64_t mask) override {
        drawMasks[key] = mask;
    }
    // Uses the shop's own counting rule instead of a copy of it, so the tests see how repeated
    // claims really merge.
    void AddFluctUse(std::uint32_t id) override { Data::DrawRecords::AddFluctUse(fluct, id); }
    void Mark(Data::ShopMark mark, std::uint32_t key) override { marks.emplace_back(mark, key); }
    void SetBranchCollected(std::int64_t total) override { branchCollected = total; }
    // Grows with each AddLoadout, so a rule that reads it between two additions gets the new
    // number.
    std::int32_t LoadoutCount() const override {
        return static_cast<std::int32_t>(loadouts.size());
    }
    void AddLoadout(const std::string& name, std::uint32_t id) override {
        loadouts.emplace_back(name, id);
    }
    void ShowItems(const Shown& s) override { shown.push_back(s); }
    void ShowChargeReward(std::int64_t diamonds) override { chargeRewards.push_back(diamonds); }
    void ShowFloatingText(const std::string& text) override { texts.push_back(text); }

    void SetDrawCounter(Data::DrawCounter c, std::int64_t value) override {
        drawCounters[c] = value;
    }
    // A new pool starts at {0, 0}. A ten-draw adds 1 to the second number, not 10 to the first.
    void CountPoolDraw(std::uint32_t poolId, bool ten) override {
        auto& counts = poolDraws[poolId];
        (ten ? counts.second : counts.first) += 1;
    }
    // Both numbers are replaced together, in the order success, free.
    void SetChallengeCounts(std::uint32_t index, std::int64_t success, std::int64_t free) override {
        challenges[index] = {success, free};
    }
};

}  // namespace Orvex::ShopTest
