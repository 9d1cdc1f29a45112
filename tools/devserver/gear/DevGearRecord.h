// The signed-in player's character record as the gear endpoints read and change it: its holdings
// counted and spent (gold, coins and diamonds live in their own fields, where the client's login
// reads them; other items in the item list), its supporters, artifacts and pieces found by id. A
// change goes through Transact, which stores the record only when no Refusal was thrown.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/Refusal.h"

namespace devserver {

class DevGearRecord {
public:
    using Cost = std::pair<std::uint32_t, std::int64_t>;  // item id, amount
    using Changed = google::protobuf::RepeatedPtrField<Orvex::Data::ItemProto>;

    static constexpr std::uint32_t GoldId = 100001;
    static constexpr std::uint32_t CoinId = 100002;
    static constexpr std::uint32_t DiamondId = 100003;

    // The stored record, to read: 401 without a session; 400 when the account has no character on
    // this server (as every change of a record answers).
    explicit DevGearRecord(const DevRequest& request);
    // A view of a record being changed (Transact's); it does not own the record.
    explicit DevGearRecord(Orvex::Data::CharacterDataProto& record);

    Orvex::Data::CharacterDataProto& Record() { return *_record; }
    // The record as a character view, for the table rules that read one.
    const Orvex::Data::CharacterData& View() const { return _view; }

    std::int64_t Count(std::uint32_t id) const;
    // Adds delta (negative: spends) and lists the item's new total in changed.
    void Add(std::uint32_t id, std::int64_t delta, Changed* changed);
    // The same on a bare record: gold, coins and diamonds in their fields, the rest in the item
    // list; answers the new total.
    static std::int64_t AddTo(Orvex::Data::CharacterDataProto& record, std::uint32_t id,
                              std::int64_t delta);
    // AddTo answering the item with its new total, as a reply lists it.
    static Orvex::Data::ItemProto AddItem(Orvex::Data::CharacterDataProto& record, std::uint32_t id,
                                          std::int64_t delta);
    bool CanPay(const std::vector<Cost>& costs) const;
    void Pay(const std::vector<Cost>& costs, Changed* changed);

    Orvex::Data::SupporterProto* Supporter(std::uint32_t id);
    Orvex::Data::SuperfluousSupporterProto* Surplus(std::uint32_t id);
    Orvex::Data::SupporterArtifactProto* SupporterArtifact(std::uint32_t id);
    Orvex::Data::EquipProto* Equip(std::uint32_t id);
    // Whether one of the eight worn slots holds the piece.
    bool IsWorn(std::uint32_t equipId) const;
    // The record's numbered fields by family and number: ("Upgrade", 3) is Upgrade3; also
    // "Equip", "EquipEvolveLevel", "Gem" and "Fashion". A name the record lacks is a logic error.
    std::uint32_t Numbered(const std::string& family, int n) const;
    void SetNumbered(const std::string& family, int n, std::uint32_t value);
    // The supporter wearing the artifact in one of its slots, or null.
    Orvex::Data::SupporterProto* Wearer(std::uint32_t artifactId);

private:
    std::shared_ptr<Orvex::Data::CharacterDataProto> _record;
    Orvex::Data::CharacterData _view{_record};
};

// Transact on the record as DevGearRecord: `change(gear, reply)` runs on the signed-in character's
// record in one transaction and answers Success true; a Refusal thrown inside stores nothing.
template <class Reply, class Change>
requires std::invocable<Change&, DevGearRecord&, Reply&> Reply Transact(const DevRequest& request,
                                                                        Change change) {
    return Transact<Reply>(request, [&](Orvex::Data::CharacterDataProto& record, Reply& reply) {
        DevGearRecord gear(record);
        change(gear, reply);
    });
}

}  // namespace devserver
