// The signed-in player's character record as the gear endpoints change it: loaded from the stored
// character of this server, its holdings counted and spent (gold, coins and diamonds live in their
// own fields, where the client's login reads them; other items in the item list), and stored again
// only when the handler asks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevState.h"

namespace devserver {

class DevGearRecord {
public:
    using Cost = std::pair<std::uint32_t, std::int64_t>;  // item id, amount
    using Changed = google::protobuf::RepeatedPtrField<Orvex::Data::ItemProto>;

    static constexpr std::uint32_t GoldId = 100001;
    static constexpr std::uint32_t CoinId = 100002;
    static constexpr std::uint32_t DiamondId = 100003;

    // 401 without a session; 404 when the account has no character on this server.
    explicit DevGearRecord(const DevRequest& request);

    Orvex::Data::CharacterDataProto& Record() { return *_record; }
    // The record as a character view, for the table rules that read one.
    const Orvex::Data::CharacterData& View() const { return _view; }
    void Save() const;

    std::int64_t Count(std::uint32_t id) const;
    // Adds delta (negative: spends) and lists the item's new total in changed.
    void Add(std::uint32_t id, std::int64_t delta, Changed* changed);
    // The same on a bare record: gold, coins and diamonds in their fields, the rest in the item
    // list; answers the new total.
    static std::int64_t AddTo(Orvex::Data::CharacterDataProto& record, std::uint32_t id,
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
    const DevRequest& _request;
    std::uint32_t _characterId = 0;
    std::shared_ptr<Orvex::Data::CharacterDataProto> _record =
        std::make_shared<Orvex::Data::CharacterDataProto>();
    Orvex::Data::CharacterData _view{_record};
};

// Runs op on the player's record in one transaction; a successful reply (Success true) stores it.
template <class Reply, class Op>
Reply ChangeRecord(const DevRequest& request, Op op) {
    Reply reply;
    request.State().Transaction([&] {
        DevGearRecord gear(request);
        reply = op(gear);
        if (reply.success())
            gear.Save();
    });
    return reply;
}

// The same for a bool reply: true stores the record.
template <class Op>
bool ChangeRecordIf(const DevRequest& request, Op op) {
    bool done = false;
    request.State().Transaction([&] {
        DevGearRecord gear(request);
        done = op(gear);
        if (done)
            gear.Save();
    });
    return done;
}

}  // namespace devserver
