// The player model's item, resource and element look-ups, the gem holding and the lent artifact.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/core/CharacterDataTables.h"
#include "data/core/ItemType.h"
#include "data/idle/OnHookCalculater.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"

namespace Orvex::Data {
namespace {

// The ids GetItemCount and its sibling look-ups route to the model's own properties instead of the
// item list; any other id is looked up in Items_.
constexpr std::uint32_t GoldId = 100001;
constexpr std::uint32_t CoinId = 100002;
constexpr std::uint32_t DiamondId = 100003;
constexpr std::uint32_t PageId = 100005;
constexpr std::uint32_t GoldUnitsId = 100010;
constexpr std::uint32_t TicketId = 300003;
constexpr std::uint32_t kLookupDefaultWeaponId = 1000;
constexpr std::int32_t ArtifactRewardType = 2;

// Converts raw gold into whole units of the character's base idle reward. The cast drops the
// fraction, so 2500 gold at a base of 1000 gives 2. The base is read at call time, so the same
// gold can give another number once the base changes.
std::int64_t GoldUnits(std::int64_t gold, const ICharacterData& character) {
    const float base = OnHookCalculater::GetBaseGoldReward(character);
    return static_cast<std::int64_t>(static_cast<float>(gold) / base);
}

}  // namespace

// Reads a balance without changing the model. An id outside the switch goes through GetItem, and
// an item the player has no record of counts as 0 rather than being created, which is what lets
// this method stay const.
std::int64_t UserData::GetItemCount(std::uint32_t itemid) const {
    switch (itemid) {
        case GoldId:
            return Gold_->Value();
        case CoinId:
            return Coin_->Value();
        case DiamondId:
            return Diamond_->Value();
        case PageId:
            return Page_->Value();
        case GoldUnitsId:
            return GoldUnits(Gold_->Value(), *this);
        case TicketId:
            return ActivityDatas2_->TicketCount()->Value();
        default: {
            const auto item = GetItem(itemid);
            return item ? item->Count()->Value() : 0;
        }
    }
}

// Gives a live count to subscribe to, for the same ids as GetItemCount. Unlike that method it may
// change the model, because the default branch needs an existing record whose count can be
// observed.
platform::rx::Observable<std::int64_t> UserData::GetItemCountObservable(std::uint32_t itemid) {
    switch (itemid) {
        case GoldId:
            return *Gold_;
        case CoinId:
            return *Coin_;
        case DiamondId:
            return *Diamond_;
        case PageId:
            return *Page_;
        case GoldUnitsId:
            // The unit count is worked out again when gold changes. A change of the base reward
            // alone emits nothing; the new base shows with the next gold value.
            return Gold_->Select([this](std::int64_t gold) { return GoldUnits(gold, *this); });
        case TicketId:
            return ActivityDatas2_->TicketCount()->Select(
                [](std::int32_t count) { return static_cast<std::int64_t>(count); });
        default:
            // Asking for an item the player lacks adds its record to Items_, so a later grant to
            // that same record reaches the subscriber.
            return *GetItemSafely(itemid)->Count();
    }
}

bool UserData::HaveEnoughResource(std::uint32_t resourceId, std::int64_t count) const {
    switch (resourceId) {
        case GoldId:
            return Gold_->Value() >= count;
        case CoinId:
            return Coin_->Value() >= count;
        case DiamondId:
            return Diamond_->Value() >= count;
        case GoldUnitsId:
            // Multiplies the price out instead of dividing the balance, so nothing is truncated: 2
            // units at a base of 1000 need 2000 gold, and a balance of 2500 passes while a price
            // of 3 units fails.
            return static_cast<float>(Gold_->Value()) >=
                   static_cast<float>(count) * OnHookCalculater::GetBaseGoldReward(*this);
        default:
            // Pages and tickets have no case of their own here; GetItemCount resolves them along
            // with ordinary items.
            return GetItemCount(resourceId) >= count;
    }
}

// Accepts the currency ids too, since GetItemCount knows them. For gold units it compares the
// truncated whole number, not the raw gold that HaveEnoughResource compares.
bool UserData::HaveEnoughItem(std::uint32_t itemId, std::int64_t count) const {
    return GetItemCount(itemId) >= count;
}

// A missing id yields a null pointer, which GetItemCount and GetItemSafely both test before use.
std::shared_ptr<ItemData> UserData::GetItem(std::uint32_t itemid) const {
    return FindFirst(Items_, [itemid](const ItemData& item) { return item.ID() == itemid; });
}

// Finds the item or adds a new record for it, so the result is never null. The new record stays in
// the list, and a second call with the same id returns that same object.
std::shared_ptr<ItemData> UserData::GetItemSafely(std::uint32_t itemid) {
    if (auto item = GetItem(itemid))
        return item;
    auto item = std::make_shared<ItemData>();
    // The id is set before the Add, so observers of the list already see a record they can
    // identify.
    item->SetID(itemid);
    Items_->Add(item);
    return item;
}

UserData::SkillRef UserData::GetSkill(std::uint32_t skillId) const {
    return FindFirst(Skills_, [skillId](const SkillData& skill) { return skill.ID() == skillId; });
}

std::shared_ptr<RuneData> UserData::GetRune(std::uint32_t runeId) const {
    return FindFirst(Runes_, [runeId](const RuneData& rune) { return rune.ID() == runeId; });
}

UserData::SupporterRef UserData::GetSupporter(std::uint32_t supporterid) const {
    return FindFirst(Supporters_,
                     [supporterid](const SupporterData& s) { return s.ID() == supporterid; });
}

std::shared_ptr<GodWordData> UserData::GetGodWord(std::uint32_t id) const {
    return FindFirst(GodWords_, [id](const GodWordData& word) { return word.Id() == id; });
}

std::shared_ptr<BlessChestData> UserData::GetBlessChest(std::uint32_t id) const {
    return FindFirst(BlessChests_, [id](const BlessChestData& chest) { return chest.ID() == id; });
}

// Finds or creates the draw record of a pool. The returned pointer is shared with DrawPoolData_,
// so what the caller changes in it is changed in the model.
std::shared_ptr<DrawCountProto> UserData::GetDrawCountSafely(std::uint32_t poolId) {
    if (auto found = FindFirst(DrawPoolData_,
                               [poolId](const DrawCountProto& d) { return d.poolid() == poolId; }))
        return found;
    auto entry = std::make_shared<DrawCountProto>();
    entry->set_poolid(poolId);
    DrawPoolData_->Add(entry);
    return entry;
}

// Despite the plain getter name this also inserts: a hero without an exchange record gets one,
// with only the hero id set.
std::shared_ptr<ExchangeHeroData> UserData::GetExchangeHeroData(std::uint32_t heroId) {
    if (auto found = FindFirst(
            ExchangedHeros_, [heroId](const ExchangeHeroData& e) { return e.HeroId() == heroId; }))
        return found;
    auto entry = std::make_shared<ExchangeHeroData>();
    entry->SetHeroId(heroId);
    ExchangedHeros_->Add(entry);
    return entry;
}

// Copies the owned list and takes out whoever stands in a team slot, keeping the order of the
// rest. The match is by pointer, not by id, so a slot has to hold the very object that is in
// Supporters_; a copy made by CreateSupporterData would not be recognised.
std::vector<UserData::SupporterRef> UserData::GetUnusedSupporters() const {
    std::vector<SupporterRef> unused(Supporters_->begin(), Supporters_->end());
    for (const auto& slot : Supporter_) {
        const SupporterRef& inTeam = slot->Value();
        if (!inTeam)
            continue;
        auto it = std::find(unused.begin(), unused.end(), inTeam);
        // A slot's supporter may not be in the owned list, and erasing the end iterator would be
        // undefined behaviour.
        if (it != unused.end())
            unused.erase(it);
    }
    return unused;
}

// Folds the finished ranks and the present level into one running number. It reads the signed-in
// player through Instance(), not the object it is called on. With Level 4 and CurrentLevel 7 the
// result is 7 plus the maximum of rank 2 plus that of rank 3; with Level 1 or 2 nothing is added.
std::int32_t UserData::GetUniqueLevel() const {
    const UserData& player = Instance();
    std::int64_t level = player.CurrentLevel()->Value();
    const CharacterDataTables& tables = CharacterDataTables::Current();
    for (std::uint32_t rank = 2; rank < player.Level()->Value(); ++rank)
        level += tables.GetHeroMaxRank(rank);
    return static_cast<std::int32_t>(level);
}

// operator[] starts a missing key at 0, so the first amount and later ones take the same path.
void UserData::AddToDic(std::map<std::uint32_t, std::int64_t>& dic, std::uint32_t key,
                        std::int64_t count) {
    dic[key] += count;
}

// Totals gems by id over the bag and the sockets: three loose gems and two set ones with the same
// id give 5. Throws if the configuration lists a gem id twice.
std::map<std::uint32_t, std::int64_t> UserData::GetAllGems() const {
    std::map<std::uint32_t, std::int64_t> gems;
    std::vector<std::uint32_t> gemIds = CharacterDataTables::Current().GetItemIdsOfType(
        static_cast<std::uint32_t>(Config::ItemType::Gem));
    // Both the duplicate check, which compares neighbours only, and the binary search below depend
    // on this sort.
    std::sort(gemIds.begin(), gemIds.end());
    if (std::adjacent_find(gemIds.begin(), gemIds.end()) != gemIds.end())
        throw std::logic_error("GetAllGems: two gem configs share an id");
    // A gem record whose count is 0 still gets a key in the result, so a present key does not
    // prove that the player has one.
    for (const auto& item : *Items_) {
        if (item && std::binary_search(gemIds.begin(), gemIds.end(), item->ID()))
            AddToDic(gems, item->ID(), item->Count()->Value());
    }
    for (const auto& socket : Gem_) {
        // A socket holding 0 is empty; without the test, 0 would be counted as a gem id.
        if (socket->Value() != 0)
            AddToDic(gems, socket->Value(), 1);
    }
    return gems;
}

// Builds a separate supporter from a source, with the equipment taken from the arguments rather
// than from the source. Experience, level, rank and intimacy are snapshots in new properties, so
// later changes on either side do not reach the other.
UserData::SupporterRef UserData::CreateSupporterData(const SupporterData& source,
                                                     std::shared_ptr<SupporterArtifactData> arti1,
                                                     std::shared_ptr<SupporterArtifactData> arti2,
                                                     std::shared_ptr<SupporterArtifactData> arti3,
                                                     std::shared_ptr<SupporterArtifactData> arti4,
                                                     std::shared_ptr<GodWordData> god) const {
    auto copy = std::make_shared<SupporterData>();
    copy->SetID(source.ID());
    copy->SetExp(MakeReactive<std::uint32_t>(source.Exp()->Value()));
    copy->SetLevel(MakeReactive<std::uint32_t>(source.Level()->Value()));
    copy->SetRank(MakeReactive<std::uint32_t>(source.Rank()->Value()));
    copy->SetIntimacy(MakeReactive<std::int32_t>(source.Intimacy()->Value()));
    // The mission flag and skill level follow the source.
    auto inMission = MakeReactive<bool>(source.InMission()->Value());
    auto skillLevel = MakeReactive<std::uint32_t>(source.SkillLevel()->Value());
    // The callbacks hold the copy's property by shared pointer, not the copy itself, so forwarding
    // does not rely on the copy staying alive. It runs one way: setting the copy's flag leaves the
    // source as it was.
    source.InMission()->Subscribe([inMission](bool v) { inMission->SetValue(v); });
    source.SkillLevel()->Subscribe([skillLevel](std::uint32_t v) { skillLevel->SetValue(v); });
    copy->SetInMission(inMission);
    copy->SetSkillLevel(skillLevel);
    copy->SetSupporterArtifact(MakeReactive(std::move(arti1)));
    copy->SetSupporterArtifact2(MakeReactive(std::move(arti2)));
    copy->SetSupporterArtifact3(MakeReactive(std::move(arti3)));
    copy->SetSupporterArtifact4(MakeReactive(std::move(arti4)));
    copy->SetGodWordId(MakeReactive(std::move(god)));
    // A new collection is filled with the ids, because sharing the source's collection would let
    // edits of one show up in the other.
    auto passives = MakeCollection<std::uint32_t>();
    for (std::uint32_t id : *source.PassiveSkills())
        passives->Add(id);
    copy->SetPassiveSkills(passives);
    return copy;
}

// Refreshes the in-battle flag of the cached artifact views from the four slots of the owned
// supporters. It works only on views already in the cache, so the cache has to be filled first.
void UserData::MarkSupporterArtifactCache() {
    std::vector<std::uint32_t> carried;
    for (const auto& supporter : *Supporters_) {
        if (!supporter)
            continue;
        for (std::uint32_t slot = 1; slot <= 4; ++slot) {
            const std::uint32_t id = supporter->GetArtifactBySlot(slot);
            if (std::find(carried.begin(), carried.end(), id) == carried.end())
                carried.push_back(id);
        }
    }
    // Writes false as well as true, so a view whose artifact was taken off loses its mark.
    for (auto& [id, view] : CachedSupporterArtifacts_) {
        if (view)
            view->SetInBattle(std::find(carried.begin(), carried.end(), id) != carried.end());
    }
}

// Picks the artifact to lend: the nearest earlier chapter of the active branch that rewards an
// artifact, or the default weapon if there is none.
const Reactive<UserData::ArtifactRef>& UserData::TempArtifact() {
    auto lend = [this](std::uint32_t id) -> const Reactive<ArtifactRef>& {
        const ArtifactRef& held = _tempArtifact_->Value();
        // The lent object is replaced only when the id differs, so repeated calls hand out the
        // same artifact and do not notify subscribers again.
        if (!held || held->ID() != id) {
            auto artifact = std::make_shared<ArtifactData>();
            artifact->SetID(id);
            _tempArtifact_->SetValue(artifact);
        }
        return _tempArtifact_;
    };
    try {
        const auto& plot = Instance().PlotData();
        const std::uint32_t branch = plot ? plot->BranchActive()->Value() : 0;
        if (branch != 0) {
            const std::uint32_t thousands = branch % 10000 / 1000;
            // Walks down while the thousands digit stays the same. For branch 12005 the digit is
            // 2, so chapters 12004 down to 12000 are tried and 11999, with digit 1, ends the loop.
            // The c >= 1 test keeps chapter 0 out when the digit is 0.
            for (std::uint32_t c = branch - 1; c >= 1 && c % 10000 / 1000 == thousands; --c) {
                // This throws for a chapter that is missing or has no reward, which ends the whole
                // search: the catch below logs it and the default is lent.
                const auto reward = UserDataServices::Current().BookChapterFirstReward(c);
                if (reward.Type != ArtifactRewardType)
                    continue;
                // An artifact reward without an item id stops the search instead of going on to
                // earlier chapters.
                if (reward.ItemId == 0)
                    break;
                return lend(reward.ItemId);
            }
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("TempArtifact:") + e.what());
    }
    return lend(kLookupDefaultWeaponId);
}

}  // namespace Orvex::Data
