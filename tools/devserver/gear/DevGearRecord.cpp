/*
 * Reads and changes the holdings and gear of one character record for the gear endpoints. Gold,
 * coins and diamonds are counted in their own fields and other ids in the item list, while Add,
 * AddItem and Pay all change holdings through AddTo. An object works either on its own parsed copy
 * of the stored record or directly on the one a transaction is changing. A payment takes two calls
 * in order, CanPay and then Pay, because Pay checks nothing itself. Lookups by id answer a pointer
 * into the record, or null.
 */
#include "devserver/gear/DevGearRecord.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/gear/SupporterRecord.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/DevRequest.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::ItemProto;

// The record is parsed into a message of its own, so changes made to it through this object are
// not stored.
DevGearRecord::DevGearRecord(const DevRequest& request)
    : _record(std::make_shared<CharacterDataProto>()) {
    const DevSession& session = request.RequireSession();
    for (const DevCharacter& c : request.State().Characters(session.AccountId)) {
        if (c.ServerId != request.Server().Options().ServerId)
            continue;
        *_record = Orvex::Data::SchemaCodec::ParseBinary<CharacterDataProto>(c.Data);
        return;
    }
    throw DevHttpError(400, "no character on this server");
}

// The empty deleter lets the same shared_ptr member refer to a record the caller owns, without
// deleting it. That record must outlive this object.
DevGearRecord::DevGearRecord(CharacterDataProto& record)
    : _record(&record, [](CharacterDataProto*) {}) {}

std::int64_t DevGearRecord::Count(std::uint32_t id) const {
    if (id == GoldId)
        return _record->gold();
    if (id == CoinId)
        return _record->coin();
    if (id == DiamondId)
        return _record->diamond();
    for (const ItemProto& item : _record->items()) {
        if (item.id() == id)
            return item.count();
    }
    return 0;
}

Orvex::Data::ItemProto DevGearRecord::AddItem(Orvex::Data::CharacterDataProto& record,
                                              std::uint32_t id, std::int64_t delta) {
    Orvex::Data::ItemProto item;
    item.set_id(id);
    item.set_count(AddTo(record, id, delta));
    return item;
}

std::int64_t DevGearRecord::AddTo(Orvex::Data::CharacterDataProto& record, std::uint32_t id,
                                  std::int64_t delta) {
    AddHolding(record, id, delta, nullptr);
    // The total is read back from the record, so it reflects what is held after the change.
    return Holding(record, id);
}

void DevGearRecord::Add(std::uint32_t id, std::int64_t delta, Changed* changed) {
    const std::int64_t total = AddTo(*_record, id, delta);
    if (changed == nullptr)
        return;
    // An id changed twice keeps one entry with its latest total: +1 to 3 and then -1 lists the
    // item once with 2.
    auto listed = std::find_if(changed->begin(), changed->end(),
                               [&](const ItemProto& i) { return i.id() == id; });
    ItemProto* entry = listed != changed->end() ? &*listed : changed->Add();
    entry->set_id(id);
    entry->set_count(total);
}

// A negative amount is refused, since Pay would turn it into a gain. Each entry is compared with
// the whole holding, so an id should appear once in the list with its full amount.
bool DevGearRecord::CanPay(const std::vector<Cost>& costs) const {
    return std::all_of(costs.begin(), costs.end(),
                       [&](const Cost& c) { return c.second >= 0 && Count(c.first) >= c.second; });
}

void DevGearRecord::Pay(const std::vector<Cost>& costs, Changed* changed) {
    for (const Cost& c : costs)
        Add(c.first, -c.second, changed);
}

template <class List, class Id>
static auto* FindById(List* list, std::uint32_t wanted, Id id) {
    auto it =
        std::find_if(list->begin(), list->end(), [&](const auto& e) { return id(e) == wanted; });
    return it == list->end() ? nullptr : &*it;
}

Orvex::Data::SupporterProto* DevGearRecord::Supporter(std::uint32_t id) {
    return FindById(_record->mutable_supporters(), id, [](const auto& e) { return e.id(); });
}
Orvex::Data::SuperfluousSupporterProto* DevGearRecord::Surplus(std::uint32_t id) {
    return FindById(_record->mutable_superfluoussupporters(), id,
                    [](const auto& e) { return e.id(); });
}
Orvex::Data::SupporterArtifactProto* DevGearRecord::SupporterArtifact(std::uint32_t id) {
    return FindById(_record->mutable_supporterartifacts(), id,
                    [](const auto& e) { return e.id(); });
}
Orvex::Data::EquipProto* DevGearRecord::Equip(std::uint32_t id) {
    return FindById(_record->mutable_equips(), id, [](const auto& e) { return e.id(); });
}

bool DevGearRecord::IsWorn(std::uint32_t equipId) const {
    const std::uint32_t worn[] = {_record->equip1(), _record->equip2(), _record->equip3(),
                                  _record->equip4(), _record->equip5(), _record->equip6(),
                                  _record->equip7(), _record->equip8()};
    // 0 is the value of an empty slot, so it is never reported as worn.
    return equipId != 0 && std::find(std::begin(worn), std::end(worn), equipId) != std::end(worn);
}

namespace {

const google::protobuf::FieldDescriptor& NumberedField(const std::string& family, int n) {
    const auto* field =
        CharacterDataProto::descriptor()->FindFieldByName(family + std::to_string(n));
    // Reflection needs a field of exactly the accessor's type, so a missing name and a field of
    // another type both end here, before GetUInt32 or SetUInt32 is called.
    if (field == nullptr || field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_UINT32)
        throw std::logic_error("the character record has no field " + family + std::to_string(n));
    return *field;
}

}  // namespace

std::uint32_t DevGearRecord::Numbered(const std::string& family, int n) const {
    return _record->GetReflection()->GetUInt32(*_record, &NumberedField(family, n));
}

void DevGearRecord::SetNumbered(const std::string& family, int n, std::uint32_t value) {
    _record->GetReflection()->SetUInt32(_record.get(), &NumberedField(family, n), value);
}

Orvex::Data::SupporterProto* DevGearRecord::Wearer(std::uint32_t artifactId) {
    for (auto& s : *_record->mutable_supporters()) {
        for (std::uint32_t slot = 1; slot <= 4; ++slot) {
            // Id 0 finds no wearer, even if a slot without an artifact answers 0.
            if (artifactId != 0 &&
                Orvex::Data::SupporterRecord::GetArtifactBySlot(s, slot) == artifactId)
                return &s;
        }
    }
    return nullptr;
}

}  // namespace devserver
