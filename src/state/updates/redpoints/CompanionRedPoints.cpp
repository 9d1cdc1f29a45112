// The red points of the companions: team slots, their upgrade, evolution and skill, their artifact
// slots and god words, new supporters and new supporter artifacts; and the line-up's element.
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/progression/BuildingType.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "platform/rx/CombineLatest.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/redpoints/RedPointFlags.h"

namespace Orvex::Data {
namespace {

using Config::SystemUnlockType;
using redpoints::Key;
using redpoints::Registered;
using redpoints::Set;

// The first five bases take the team slot number, 1 to 3, so slot 2 has its slot point at 1422,
// upgrade at 1402, evolution at 1412, skill at 1452 and god word at 1472. NewSupporterBase takes a
// supporter id instead.
constexpr std::int32_t SlotBase = 1420;
constexpr std::int32_t UpgradeBase = 1400;
constexpr std::int32_t EvolveBase = 1410;
constexpr std::int32_t SkillBase = 1450;
constexpr std::int32_t GodwordBase = 1470;
constexpr std::int32_t NewSupporterBase = 14300;
// The limit is inclusive: a skill at level 4 can still show the point, one at level 5 cannot.
constexpr std::uint32_t MaxSkillLevelWithPoint = 4;

// The first condition of artifact slot k (1 to 4) of team slot i is 14400 + 3 (k - 1) + i.
RedPointCondition ArtifactSlot(int teamSlot, int artifactSlot) {
    // Team slot 2 with artifact slot 3 gives 14400 + 6 + 2 = 14408. Team slots 1 to 3 and artifact
    // slots 1 to 4 fill 14401 to 14412 without a clash; a team slot of 0 or 4 would land on a
    // neighbour's key.
    return Key(14400 + 3 * (artifactSlot - 1) + teamSlot);
}

// Reads the unlock state at the moment of the call and watches nothing, so a flag built on it
// changes only when its caller runs again.
bool Unlocked(const UserData& user, SystemUnlockType type) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(user.SystemUnlock()->Value(), type);
}

std::uint32_t TavernLevel(const UserData& user) {
    return user.GetBuildingLevelByID(static_cast<std::uint32_t>(Config::BuildingType::Tavern));
}

// The team slots the player may fill: none before the Tavern, three with the third slot open.
int OpenTeamSlots(const UserData& user) {
    if (TavernLevel(user) == 0)
        return 0;
    // The season card opens the third slot only together with the FakeThirdHero unlock; the
    // ThirdHero unlock is enough alone.
    const bool third = Unlocked(user, SystemUnlockType::ThirdHero) ||
                       (user.HaveSeasonCard() && Unlocked(user, SystemUnlockType::FakeThirdHero));
    return third ? 3 : 2;
}

// Throws when the table is not loaded, so callers use the result without a null check.
const Config::SupportTable& SupportRows() {
    const auto table = Config::SupportTable::Instance();
    if (!table)
        throw std::logic_error("the supporter (Support) table is not loaded");
    return *table;
}

const Config::SupportUpgradeTable& Upgrades() {
    const auto table = Config::SupportUpgradeTable::Instance();
    if (!table)
        throw std::logic_error("the supporter experience (SupportUpgrade) table is not loaded");
    return *table;
}

// Creates the group only where none exists; an existing group keeps its subscriptions.
void EnsureGroup(UserData& user, RedPointCondition condition) {
    auto& group = user._redPointObservers()[condition];
    if (!group)
        group = std::make_shared<platform::rx::CompositeDisposable>();
}

// Experience the owned experience items would add, in 64 bits.
std::int64_t PotionExp(const UserData& user) {
    using Config::SupportUpgradeTable;
    // The first factor of each product is widened, so the multiplication itself runs in 64 bits;
    // widening the finished sum would come too late to stop an overflow.
    return std::int64_t{SupportUpgradeTable::SMALL_EXP_COUNT} *
               user.GetItemCount(SupportUpgradeTable::SMALL_EXP_POTION) +
           std::int64_t{SupportUpgradeTable::MIDDLE_EXP_COUNT} *
               user.GetItemCount(SupportUpgradeTable::MIDDLE_EXP_POTION) +
           std::int64_t{SupportUpgradeTable::LARGE_EXP_COUNT} *
               user.GetItemCount(SupportUpgradeTable::LARGE_EXP_POTION);
}

// The upgrade handler of team slot `index`: the upgrade point while experience is below the cap,
// else the evolution point; the artifact slots last.
void UpgradeHandler(UserData& user, int index, const UserData::SupporterRef& supporter,
                    std::uint32_t quality) {
    // The evolution point has no group of its own here: its watcher goes into the upgrade group,
    // so both points share one set of subscriptions and only one branch fills it per run.
    const RedPointCondition upgrade = Key(UpgradeBase + index);
    const RedPointCondition evolve = Key(EvolveBase + index);
    const auto& group = user.PrepareRedPointGroup(upgrade);
    const auto& upgrades = Upgrades();
    UserData* u = &user;
    const std::uint32_t level = supporter->Level()->Value();
    if (supporter->Exp()->Value() < upgrades.GetMaxExp(quality, level, supporter->ID(), user)) {
        using Config::SupportUpgradeTable;
        // Skip(2) drops the first two emissions of the three merged counts. Where each count opens
        // with its current value, those three openings cost one check instead of three.
        auto counts =
            user.GetItemCountObservable(SupportUpgradeTable::SMALL_EXP_POTION)
                .Merge(user.GetItemCountObservable(SupportUpgradeTable::MIDDLE_EXP_POTION),
                       user.GetItemCountObservable(SupportUpgradeTable::LARGE_EXP_POTION))
                .Skip(2);
        // Weak, so that a watcher on the item counts does not keep a supporter alive after it has
        // left the model.
        std::weak_ptr<SupporterData> weak = supporter;
        group->Add(counts.Subscribe([u, weak, upgrade, quality](std::int64_t) {
            const auto held = weak.lock();
            if (!held)
                return;
            // Experience is read afresh whenever a potion count emits, but is not itself watched.
            // With 300 experience and potions worth 250, a need of 550 lights the point and a need
            // of 551 does not.
            const std::int64_t total = std::int64_t{held->Exp()->Value()} + PotionExp(*u);
            // The table is looked up again on each emission instead of capturing the reference
            // above. The target is the rank after the one held now, while quality stays as it was
            // when the handler ran.
            const std::uint32_t needed =
                Upgrades().GetNeededExpByRank(quality, held->Rank()->Value() + 1);
            Set(*u, upgrade, total >= std::int64_t{needed});
        }));
        // Below the cap evolution is not on offer, so a point left from an earlier run is cleared.
        Set(user, evolve, false);
    } else {
        Set(user, upgrade, false);
        const auto evolveTable = Config::SupportEvolveTable::Instance();
        if (!evolveTable)
            throw std::logic_error("the supporter evolution (SupportEvolve) table is not loaded");
        const auto& row = evolveTable->GetSupporterEvolveConfigByID(supporter->ID());
        // Costs stay null at the supporter's top level or at the user's top rank. The level + 1
        // lookup runs only when both tests pass: with a top level of 4, level 3 reads the costs of
        // level 4, and level 4 reads nothing.
        const auto* costs =
            level < Config::SupportEvolveTable::GetMaxLevel(row, user) &&
                    supporter->Rank()->Value() < upgrades.GetMaxRankByUser(user)
                ? Config::SupportEvolveTable::GetCostRequirementByLevel(row, level + 1)
                : nullptr;
        if (costs) {
            std::vector<platform::rx::Observable<bool>> enough;
            for (const auto& cost : *costs) {
                // Copied out, so the watcher holds a number and no reference into the table row.
                const std::int64_t num = cost.num();
                enough.push_back(
                    user.GetItemCountObservable(cost.item()).Select([num](std::int64_t count) {
                        return count >= num;
                    }));
            }
            // Over no costs nothing comes: the flag keeps its value.
            group->Add(platform::rx::CombineLatestAllTrue(std::move(enough))
                           .Subscribe([u, evolve](bool all) { Set(*u, evolve, all); }));
        } else {
            Set(user, evolve, false);
        }
    }
    // The artifact test reads the owner's rank without watching it. Running it here, after each
    // rank or level change, is what brings those flags up to the new rank.
    user.RecalculateSupporterArtifactRedPoint(index, supporter);
}

// Called with each skill level the supporter's value emits. Up to the limit the point follows the
// count of superfluous supporters with the same id.
void SkillHandler(UserData& user, int index, const UserData::SupporterRef& supporter,
                  std::uint32_t skillLevel) {
    const RedPointCondition skill = Key(SkillBase + index);
    const auto& group = user.PrepareRedPointGroup(skill);
    if (skillLevel > MaxSkillLevelWithPoint) {
        Set(user, skill, false);
        return;
    }
    UserData* u = &user;
    group->Add(user.GetSuperfluousSupporterCountObservable(supporter->ID())
                   ->Subscribe([u, skill](std::int32_t count) { Set(*u, skill, count > 0); }));
}

// An owned supporter artifact, not in battle, for that slot, of the career or the general one and
// below the rank.
bool HasFittingSupporterArtifact(const UserData& user, std::uint32_t slot, std::int32_t career,
                                 std::uint32_t rank) {
    // A missing table means no fitting artifact here, not an error as in SupportRows.
    const auto table = Config::SupportArtifactTable::Instance();
    if (!table)
        return false;
    for (const auto& [id, entry] : user.CachedSupporterArtifacts()) {
        if (!entry || entry->InBattle() || !entry->Data())
            continue;
        const auto& cfg = table->GetSupporterArtifactConfig(entry->Data()->EID());
        const auto fits = static_cast<std::int32_t>(Config::SupportArtifactTable::GetCareer(cfg));
        // The rank test is strict: for an owner of rank 3, an artifact with equiprank 2 fits and
        // one with 3 does not.
        if (cfg.slot() == slot &&
            (fits == career ||
             fits == static_cast<std::int32_t>(Config::SupporterCareer::General)) &&
            cfg.equiprank() < rank)
            return true;
    }
    return false;
}

}  // namespace

void UserData::RecalculateAllSupportersRedPoint() {
    for (int n = 1; n <= 3; ++n)
        RecalculateSupporterRedPoint(n, Supporter(n)->Value());
}

// Handles one team slot, 1 to 3, in three cases: filled, not open yet, or open and empty. If the
// slot's own condition is not registered nothing runs, the upgrade, skill, artifact and god word
// points included.
void UserData::RecalculateSupporterRedPoint(int index, const SupporterRef& supporter) {
    const RedPointCondition slot = Key(SlotBase + index);
    if (!Registered(*this, slot))
        return;
    EnsureGroup(*this, slot);
    EnsureGroup(*this, Key(UpgradeBase + index));
    EnsureGroup(*this, Key(SkillBase + index));
    const auto& group = PrepareRedPointGroup(slot);
    if (supporter) {
        Set(*this, slot, false);
        const auto quality = static_cast<std::uint32_t>(Config::SupportTable::GetQuality(
            SupportRows().GetSupporterConfigById(supporter->ID())));
        UserData* u = this;
        // The watchers below sit in the supporter's own values; a strong pointer in them would
        // make the supporter keep itself alive.
        std::weak_ptr<SupporterData> weak = supporter;
        // Skip(1) drops the first emission of the merged pair, so the opening values of rank and
        // level lead to one run, not two. The watcher lives in the slot's group while
        // UpgradeHandler prepares the upgrade group, so a run does not touch the group that holds
        // its own watcher.
        group->Add(supporter->Rank()
                       ->Merge(*supporter->Level())
                       .Skip(1)
                       .Subscribe([u, index, weak, quality](std::uint32_t) {
                           if (const auto held = weak.lock())
                               UpgradeHandler(*u, index, held, quality);
                       }));
        group->Add(supporter->SkillLevel()->Subscribe([u, index, weak](std::uint32_t level) {
            if (const auto held = weak.lock())
                SkillHandler(*u, index, held, level);
        }));
    } else if (index > OpenTeamSlots(*this)) {
        // With two slots open, index 3 ends here; before the Tavern all three do.
        Set(*this, slot, false);
    } else {
        int occupied = 0;
        for (int n = 1; n <= 3; ++n)
            occupied += Supporter(n)->Value() ? 1 : 0;
        // Lit while some owned supporter is not placed: two placed of three owned gives 2 < 3, two
        // of two gives false. Nothing is subscribed in this branch, so a change in the owned count
        // shows at the next recalculation.
        Set(*this, slot, occupied < Supporters_->Count());
        Set(*this, Key(UpgradeBase + index), false);
        Set(*this, Key(EvolveBase + index), false);
        Set(*this, Key(SkillBase + index), false);
        RecalculateSupporterArtifactRedPoint(index, nullptr);
    }
    // Runs for all three cases, as the god word method accepts a null supporter.
    RecalculateSupporterGodwordRedPoint(index, supporter);
}

void UserData::RecalculateSupporterArtifactRedPoint(int index, const SupporterRef& supporter) {
    // All four conditions must be registered before any is touched.
    for (int k = 1; k <= 4; ++k) {
        if (!Registered(*this, ArtifactSlot(index, k)))
            return;
    }
    // One group, under the first artifact slot's condition, holds the watchers of all four slots,
    // so they are prepared together.
    const auto& group = PrepareRedPointGroup(ArtifactSlot(index, 1));
    if (!supporter) {
        // Only the first slot's flag: the other three keep what they showed.
        Set(*this, ArtifactSlot(index, 1), false);
        return;
    }
    const auto career =
        Config::SupportTable::GetCareer(SupportRows().GetSupporterConfigById(supporter->ID()));
    UserData* u = this;
    std::weak_ptr<SupporterData> weak = supporter;
    for (int k = 1; k <= 4; ++k) {
        const auto* property = supporter->ArtifactSlot(static_cast<std::uint32_t>(k));
        if (!property)
            continue;
        const RedPointCondition condition = ArtifactSlot(index, k);
        group->Add((*property)->Subscribe(
            [u, weak, k, career, condition](const std::shared_ptr<SupporterArtifactData>& held) {
                const auto owner = weak.lock();
                if (!owner)
                    return;
                // The owned artifacts are searched only when the slot is empty, and only when its
                // value emits. A newly owned artifact therefore needs a recalculation, such as
                // RecalculateAllSupporterArtifacts, to light the point.
                Set(*u, condition,
                    !held && HasFittingSupporterArtifact(*u, static_cast<std::uint32_t>(k),
                                                         static_cast<std::int32_t>(career),
                                                         owner->GetRank()));
            }));
    }
}

void UserData::RecalculateSupporterGodwordRedPoint(int index, const SupporterRef& supporter) {
    const RedPointCondition condition = Key(GodwordBase + index);
    if (!Registered(*this, condition))
        return;
    const auto& group = PrepareRedPointGroup(condition);
    if (!supporter) {
        Set(*this, condition, false);
        return;
    }
    UserData* u = this;
    group->Add(
        supporter->GodWordId()->Subscribe([u, condition](const std::shared_ptr<GodWordData>& word) {
            // The unlock is tested only when the god word value emits, so a later unlock takes
            // effect at the next recalculation.
            Set(*u, condition, !word && Unlocked(UserData::Instance(), SystemUnlockType::GodWord));
        }));
}

void UserData::RecalculateAllSupporterArtifacts() {
    for (int n = 1; n <= 3; ++n)
        RecalculateSupporterArtifactRedPoint(n, Supporter(n)->Value());
}

void UserData::RecalculateAllSupporterGodword() {
    for (int n = 1; n <= 3; ++n)
        RecalculateSupporterGodwordRedPoint(n, Supporter(n)->Value());
}

void UserData::AddNewSupporterRedPoint(u32 id) {
    // Widened before the sum so that a large id cannot wrap around: id 12 gives 14312.
    const RedPointCondition condition = Key(NewSupporterBase + static_cast<std::int64_t>(id));
    if (!IsNamedRedPoint(condition) || TavernLevel(*this) == 0 || !Registered(*this, condition))
        return;
    Set(*this, condition, true);
    // The call passes the condition but no value, so the flag is set first.
    UpdateBClassRedpoint({condition});
}

void UserData::CancelNewSupporterRedPoint(u32 id) {
    const RedPointCondition condition = Key(NewSupporterBase + static_cast<std::int64_t>(id));
    const auto* flag = IsNamedRedPoint(condition) ? redpoints::Flag(*this, condition) : nullptr;
    // A flag already off ends the call, without a further update. Unlike adding, cancelling does
    // not ask for the Tavern.
    if (!flag || !(*flag)->Value())
        return;
    (*flag)->SetValue(false);
    UpdateBClassRedpoint({condition});
}

void UserData::AddNewSupporterArtifactRedPoint(u32) {}

void UserData::CancelNewSupporterArtifactRedPoint(u32 id) {
    const RedPointCondition condition =
        Key(SupporterArtifactNewBase + static_cast<std::int64_t>(id));
    const auto* flag = redpoints::Flag(*this, condition);
    // Here the Tavern is required as well as a lit flag; otherwise neither the flag nor the update
    // is touched.
    if (!flag || TavernLevel(*this) == 0 || !(*flag)->Value())
        return;
    (*flag)->SetValue(false);
    UpdateBClassRedpoint({condition});
}

// The first team slot alone decides the element, and a supporter with id 0 counts as none. The
// maximum needs all three slots filled with that same element: A, A, B gives element A without the
// maximum.
void UserData::CalculateElement() {
    const auto& first = Supporter(1)->Value();
    if (!first || first->ID() == 0) {
        CharacterElementType_->SetValue(ElementKind::None);
        IsElementMax_->SetValue(false);
        return;
    }
    const auto& table = SupportRows();
    const auto element =
        Config::SupportTable::GetElementType(table.GetSupporterConfigById(first->ID()));
    // The element is set before the maximum, so a watcher of the element can still read the
    // previous IsElementMax_.
    CharacterElementType_->SetValue(element);
    const auto& second = Supporter(2)->Value();
    const auto& third = Supporter(3)->Value();
    // The null and zero-id tests come first, so the table is not asked for an empty slot.
    IsElementMax_->SetValue(
        second && third && second->ID() != 0 && third->ID() != 0 &&
        Config::SupportTable::GetElementType(table.GetSupporterConfigById(second->ID())) ==
            element &&
        Config::SupportTable::GetElementType(table.GetSupporterConfigById(third->ID())) == element);
}

}  // namespace Orvex::Data
