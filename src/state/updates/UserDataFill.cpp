// Filling the signed-in player's model from the character record: the copy pass by member name, the
// resolution of equipped ids, and the login set-up chain.
#include <set>
#include <stdexcept>
#include <string_view>

#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/tower/TowerUserData.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/Proto2Local.h"

namespace Orvex::Data {
namespace {

// Resolve puts this id on a fresh weapon when the record's equipped artifact matches nothing in
// the model's artifacts.
constexpr std::uint32_t DefaultWeaponId = 1000;

// Open fields of the model: the pass matches properties only.
bool IsOpenField(std::string_view name) {
    // The set is built on the first call and kept. Names compare exactly, case included, and a
    // listed name is skipped by the pass without a log line.
    static const std::set<std::string_view> fields{"CharacterElementType",
                                                   "IsElementMax",
                                                   "InEncounter",
                                                   "EncounterOpponent",
                                                   "GroupRoom",
                                                   "ChargeInfo",
                                                   "PVPRanking",
                                                   "AllSevenDaysCarnivalCondition",
                                                   "MonsterFestivalNewMonsterObservable",
                                                   "TotalFollowers",
                                                   "BlackList",
                                                   "CachedFriendDataForUIs",
                                                   "GuildMission",
                                                   "AllBuff",
                                                   "BlessChestCount",
                                                   "EquipsInBag",
                                                   "EquipQueue",
                                                   "ChestQueue",
                                                   "CachedSupporterArtifacts",
                                                   "CachedSupporterArtifactHandBooks",
                                                   "CachedMarkedBuildInfos",
                                                   "RedPointSubjects",
                                                   "CharacterDisposables",
                                                   "EquipDisposables",
                                                   "SupporterDisposables"};
    return fields.contains(name);
}

// Computed properties of the model, which the record never carries.
constexpr std::string_view ComputedProperties[] = {
    "EquipEvolves",   "BlessSuits",           "TempArtifact",
    "CanSmartOnHook", "SimpleData",           "UnFinishedGuides",
    "FinishedGuides", "HaveReachedGoldLevel", "Data"};

// Walks the model's members and looks each name up in the record's descriptor, so the member names
// themselves are the mapping: a renamed member stops matching its field, gets only a log line and
// keeps its old value.
void CopyPass(UserData& user, const CharacterDataProto& record) {
    const auto& type = *record.GetDescriptor();
    user.ForEachMember([&](std::string_view name, MemberKind kind, auto& member) {
        // Tested before the look-up, so underscore names and open fields do not fill the log with
        // missing-property lines.
        if (name.starts_with('_') || IsOpenField(name))
            return;
        const auto* field = proto2local::FindField(type, name);
        if (!field) {
            Flint::FlintLog::Log(std::string("无对应属性:") + std::string(name));
            return;
        }
        try {
            proto2local::Assign(member, kind, record, *field, true);
        } catch (const std::exception& e) {
            // One member that does not copy keeps what it had, logged; the pass goes on.
            Flint::FlintLog::LogError(std::string("copy of ") + std::string(name) +
                                      " failed: " + e.what());
        }
    });
    // These names are logged on every fill, whatever the record holds, with the same text as a
    // member that found no field. Nothing is assigned for them.
    for (std::string_view name : ComputedProperties)
        Flint::FlintLog::Log(std::string("无对应属性:") + std::string(name));
}

// Turns the ids in the record into references to objects the model already holds. The look-ups
// search the model's own collections, so the copy pass has to run first; on empty collections the
// equipped ids would find nothing.
void Resolve(UserData& user, const CharacterDataProto& record) {
    const std::uint32_t skills[3] = {record.skill1(), record.skill2(), record.skill3()};
    // The slot accessors count from 1 and the array from 0: skills[0] goes to Skill(1), skills[2]
    // to Skill(3).
    for (int i = 0; i < 3; ++i)
        user.Skill(i + 1)->SetValue(user.GetSkill(skills[i]));
    // No match leaves the slot null for now; the default weapon further down depends on that null.
    user.Artifact()->SetValue(FindFirst(
        user.Artifacts(), [&](const ArtifactData& a) { return a.ID() == record.artifact(); }));
    const std::uint32_t equips[8] = {record.equip1(), record.equip2(), record.equip3(),
                                     record.equip4(), record.equip5(), record.equip6(),
                                     record.equip7(), record.equip8()};
    for (int i = 0; i < 8; ++i) {
        auto piece =
            FindFirst(user.Equips(), [&](const EquipData& e) { return e.ID() == equips[i]; });
        // An id that matches no piece gives the slot its own blank EquipData instead of null,
        // unlike the artifact slot above.
        user.Equip(i + 1)->SetValue(piece ? piece : std::make_shared<EquipData>());
    }
    const std::uint32_t team[3] = {record.supporter1(), record.supporter2(), record.supporter3()};
    for (int i = 0; i < 3; ++i)
        user.Supporter(i + 1)->SetValue(user.GetSupporter(team[i]));
    const std::uint32_t assist[4] = {record.assistsupporter0(), record.assistsupporter1(),
                                     record.assistsupporter2(), record.assistsupporter3()};
    // The assist slots count from 0, unlike the skill, equip and supporter slots, so the index is
    // passed on unchanged.
    for (int i = 0; i < 4; ++i)
        user.AssistSupporter(i)->SetValue(user.GetSupporter(assist[i]));
    user.ResearchingRune()->SetValue(user.GetRune(record.researchingrune()));

    const auto& entries = record.supporters();
    const auto findPiece = [&](std::uint32_t id) {
        return FindFirst(user.SupporterArtifacts(),
                         [id](const SupporterArtifactData& a) { return a.ID() == id; });
    };
    for (int i = 0; i < user.Supporters()->Count(); ++i) {
        const auto& supporter = (*user.Supporters())[i];
        // The subscription starts before the god word and the pieces are set, so those writes
        // happen with it already in place.
        supporter->StartSubscribe(*user.SupporterDisposables());
        // Tries the entry at the same index first, which avoids a scan when the model and the
        // record are in the same order. The pointer refers into the record, which outlives the
        // loop.
        const SupporterProto* entry = i < entries.size() && entries.Get(i).id() == supporter->ID()
                                          ? &entries.Get(i)
                                          : nullptr;
        // Runs only if the orders differ. With model ids 9, 7 and record ids 7, 9, index 0
        // compares 7 with 9, fails, and the scan finds 9 at k = 1. The `!entry` test ends it at
        // the first match.
        for (int k = 0; !entry && k < entries.size(); ++k) {
            if (entries.Get(k).id() == supporter->ID())
                entry = &entries.Get(k);
        }
        // This leaves InitWithProto as well, because its try block covers only the last steps: the
        // missions, fashions, tower and guide set-up are then not reached.
        if (!entry)
            throw std::runtime_error("supporter " + std::to_string(supporter->ID()) +
                                     " is missing from the record");
        supporter->GodWordId()->SetValue(user.GetGodWord(entry->godwordid()));
        supporter->SupporterArtifact()->SetValue(findPiece(entry->supporterartifact()));
        supporter->SupporterArtifact2()->SetValue(findPiece(entry->supporterartifact2()));
        supporter->SupporterArtifact3()->SetValue(findPiece(entry->supporterartifact3()));
        supporter->SupporterArtifact4()->SetValue(findPiece(entry->supporterartifact4()));
    }

    // Cleared outside the test, so a record without missions leaves the collection empty instead
    // of keeping entries from an earlier fill.
    user.Missions()->Clear();
    if (record.has_missions()) {
        for (const auto& entry : record.missions().missions())
            user.Missions()->Set(entry.key(), Proto2Local<MissionData>(&entry.value()));
    }
    // Must come after the artifact look-up. The stand-alone weapon goes into the equipped slot
    // only and is not added to Artifacts(), so a search there does not find it.
    if (!user.Artifact()->Value()) {
        auto weapon = std::make_shared<ArtifactData>();
        weapon->SetID(DefaultWeaponId);
        user.Artifact()->SetValue(weapon);
    }
    // Each value gets a reactive of its own, in the same order as the plain list. The new list is
    // built in full before it replaces the old one.
    UserData::ReactiveIntList carnival;
    for (std::int32_t v : user.SevenDaysCarnivalRewardGet())
        carnival.push_back(MakeReactive<std::int32_t>(v));
    user.SetSevenDaysCarnivalRewardGetObservable(std::move(carnival));
    const std::uint32_t fashions[4] = {record.fashion1(), record.fashion2(), record.fashion3(),
                                       record.fashion4()};
    // Each slot gets a new FashionData that takes the id only if the player owns that fashion.
    // With fashion2 = 12 and no owned 12, Fashion(2) holds an object whose id was not set. The
    // owned object itself is not shared with the slot.
    for (int i = 0; i < 4; ++i) {
        auto fashion = std::make_shared<FashionData>();
        for (const auto& owned : user.Fashions()) {
            if (owned && owned->ID() == fashions[i])
                fashion->SetID(fashions[i]);
        }
        user.Fashion(i + 1)->SetValue(fashion);
    }
}

}  // namespace

// The order matters: the copy pass fills the collections, the guild merge needs the guild the pass
// produced, Resolve searches the filled collections, and the guide cache indexes the guides last.
void UserData::InitWithProto(const CharacterDataProto& record) {
    RegisterPlayerPushes();
    CopyPass(*this, record);
    // The copy by name leaves out the membership's application times and states.
    if (const auto& guild = GuildData_->Value(); guild && record.has_guilddata())
        guild->MergeApplications(record.guilddata());
    Resolve(*this, record);
    if (record.has_towerdata()) {
        auto tower = std::make_shared<TowerUserData>();
        // The instance is set before the record is read into it, so anything that asks for it
        // during the fill gets the new object.
        TowerUserData::SetInstance(tower);
        tower->InitWithProto(record.towerdata());
    }
    // Read from the record, not from the tower object; a record without tower data gives floor 0.
    TowerFloor_ =
        record.has_towerdata() ? static_cast<std::int32_t>(record.towerdata().floor()) : 0;
    // The four steps share one try, so a failure skips the ones after it. If InitGuideCache throws
    // on a guide listed twice, the red points, subscriptions and post-processing do not run; the
    // error is logged and the fill returns normally.
    try {
        InitGuideCache();
        InitRedPointSubjects();
        SubscribeDataChange();
        UserdataPostProcess();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e);
    }
}

}  // namespace Orvex::Data
