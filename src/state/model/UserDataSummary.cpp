// Player summaries: the model as a summary, a model from another player's summary, and the battle
// copy of a hero.
#include "data/core/CharacterDataTables.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BuffsManagerBase.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/Proto2Local.h"

namespace Orvex::Data {
namespace {

// Stands in for a missing artifact or one with id 0, both when a summary is written and when one
// is read.
constexpr std::uint32_t kSummaryDefaultWeaponId = 1000;

// Throws when the artifact table is not loaded. ToSimpleData does not catch this, so a summary can
// only be built once the tables are in place.
const std::string& ArtifactModel(std::uint32_t weaponId) {
    const auto table = Config::ArtifactTable::Instance();
    if (!table)
        throw std::logic_error("the artifact (Artifact) table is not loaded");
    return Config::ArtifactTable::GetModuleName(table->GetOneArtifactConfig(weaponId));
}

// The summary fields of one companion slot: the companion, its god word and its four artifacts.
struct SlotFields {
    // Pointers to members let one loop serve seven slots whose protobuf fields differ only in
    // name. Each part comes as writer, reader and presence test. The writer is a mutable_
    // accessor, which creates the sub-message and marks it present, so it must be called only for
    // a part that exists.
    SupporterProto* (SimpleUserData::*supporter)();
    const SupporterProto& (SimpleUserData::*readSupporter)() const;
    bool (SimpleUserData::*hasSupporter)() const;
    GodWordProto* (SimpleUserData::*god)();
    const GodWordProto& (SimpleUserData::*readGod)() const;
    bool (SimpleUserData::*hasGod)() const;
    SupporterArtifactProto* (SimpleUserData::*artifact[4])();
    const SupporterArtifactProto& (SimpleUserData::*readArtifact[4])() const;
    bool (SimpleUserData::*hasArtifact[4])() const;
};

// The initialisers are positional: they must follow the member order of SlotFields, and the four
// artifact names must be given in slot order, because the loops address them by index.
#define ORVEX_SLOT(S, G, A1, A2, A3, A4)                                                          \
    SlotFields {                                                                                  \
        &SimpleUserData::mutable_##S, &SimpleUserData::S, &SimpleUserData::has_##S,               \
            &SimpleUserData::mutable_##G, &SimpleUserData::G, &SimpleUserData::has_##G,           \
            {&SimpleUserData::mutable_##A1, &SimpleUserData::mutable_##A2,                        \
             &SimpleUserData::mutable_##A3, &SimpleUserData::mutable_##A4},                       \
            {&SimpleUserData::A1, &SimpleUserData::A2, &SimpleUserData::A3, &SimpleUserData::A4}, \
        {                                                                                         \
            &SimpleUserData::has_##A1, &SimpleUserData::has_##A2, &SimpleUserData::has_##A3,      \
                &SimpleUserData::has_##A4                                                         \
        }                                                                                         \
    }

// Model slots Supporter1..3 then AssistSupporter0..3.
const std::array<SlotFields, 7>& Slots() {
    // Built once, on the first call. The row order is tied to SlotMember: row 0 is supporterdata1
    // and row 3 is assistdata0, so moving a row would put one slot's companion into another slot's
    // fields.
    static const std::array<SlotFields, 7> slots{
        ORVEX_SLOT(supporterdata1, supportgodword1, supportartifact1, supportartifact11,
                   supportartifact12, supportartifact13),
        ORVEX_SLOT(supporterdata2, supportgodword2, supportartifact2, supportartifact21,
                   supportartifact22, supportartifact23),
        ORVEX_SLOT(supporterdata3, supportgodword3, supportartifact3, supportartifact31,
                   supportartifact32, supportartifact33),
        ORVEX_SLOT(assistdata0, assist0godword, assist0artifact1, assist0artifact2,
                   assist0artifact3, assist0artifact4),
        ORVEX_SLOT(assistdata1, assist1godword, assist1artifact1, assist1artifact2,
                   assist1artifact3, assist1artifact4),
        ORVEX_SLOT(assistdata2, assist2godword, assist2artifact1, assist2artifact2,
                   assist2artifact3, assist2artifact4),
        ORVEX_SLOT(assistdata3, assist3godword, assist3artifact1, assist3artifact2,
                   assist3artifact3, assist3artifact4)};
    return slots;
}
#undef ORVEX_SLOT

// Supporter counts from 1 and AssistSupporter from 0, hence the different offsets: index 0 gives
// Supporter(1), index 2 gives Supporter(3), index 3 gives AssistSupporter(0) and index 6 gives
// AssistSupporter(3).
const Reactive<UserData::SupporterRef>& SlotMember(const UserData& user, std::size_t index) {
    return index < 3 ? user.Supporter(static_cast<int>(index) + 1)
                     : user.AssistSupporter(static_cast<int>(index) - 3);
}

// An absent text is written as an empty string, so a model filled from the summary can't tell the
// two apart.
std::string TextOr(const UserData::Text& text) {
    return text.value_or(std::string());
}

}  // namespace

// Builds a fresh message and leaves the model unchanged. Empty skill and companion slots stay
// unset in the message, which InitWithSimpleData recognises through the has_ tests. Gear,
// upgrades, suits, gems, the guild level and the artifact list are not written here, although
// InitWithSimpleData reads them.
SimpleUserData UserData::ToSimpleData() const {
    SimpleUserData data;
    data.set_id(ID_->Value());
    data.set_name(TextOr(Name_->Value()));
    data.set_avatar(TextOr(Avatar_->Value()));
    data.set_level(Level_->Value());
    data.set_rank(CurrentLevel_->Value());
    data.set_exp(Exp_->Value());
    data.set_combatpoint(CombatPoint_->Value());
    data.set_floor(Floor_->Value());
    data.set_gender(Gender_->Value());
    data.set_internallevel(InternalLevel_->Value());
    const auto& guild = GuildData_->Value();
    data.set_guildname(guild ? TextOr(guild->Name()->Value()) : std::string());
    const ArtifactRef& artifact = Artifact_->Value();
    // Falls back for a null artifact and also for one with id 0, so that the model name is never
    // looked up for id 0.
    const std::uint32_t weapon =
        artifact && artifact->ID() != 0 ? artifact->ID() : kSummaryDefaultWeaponId;
    data.set_artifactmodel(ArtifactModel(weapon));
    const auto fashions = GetFashions();
    data.set_fashion1(fashions[0]);
    data.set_fashion2(fashions[1]);
    data.set_fashion3(fashions[2]);
    data.set_fashion4(fashions[3]);
    data.mutable_dbsimpledata()->set_artifact(artifact ? artifact->ID() : kSummaryDefaultWeaponId);
    SkillProto* (SimpleUserData::*skills[3])() = {&SimpleUserData::mutable_skill1,
                                                  &SimpleUserData::mutable_skill2,
                                                  &SimpleUserData::mutable_skill3};
    for (int i = 0; i < 3; ++i) {
        // The test comes before the mutable_ call because that call alone would make has_skill1
        // and its siblings true, and an empty slot would arrive as a skill with id 0.
        if (const SkillRef& skill = Skill_[static_cast<std::size_t>(i)]->Value()) {
            SkillProto* out = (data.*skills[i])();
            out->set_id(skill->ID());
            out->set_level(skill->Level()->Value());
            out->set_rune(skill->Rune()->Value());
        }
    }
    // Written even without an artifact, so a summary made here passes has_artifactdata. With no
    // artifact it carries id 1000 and level 1; an artifact with id 0 gets id 1000 but keeps its
    // own level.
    data.mutable_artifactdata()->set_id(weapon);
    data.mutable_artifactdata()->set_level(artifact ? artifact->Level()->Value() : 1);
    for (std::size_t i = 0; i < Slots().size(); ++i) {
        const SupporterRef& companion = SlotMember(*this, i)->Value();
        // Skips the god word and the artifacts too, since they hang on the companion record.
        if (!companion)
            continue;
        const SlotFields& slot = Slots()[i];
        SupporterProto* out = (data.*slot.supporter)();
        out->set_id(companion->ID());
        out->set_level(companion->Level()->Value());
        out->set_skilllevel(companion->SkillLevel()->Value());
        out->set_exp(companion->Exp()->Value());
        if (const auto& god = companion->GodWordId()->Value()) {
            GodWordProto* word = (data.*slot.god)();
            word->set_eid(god->Eid());
            word->set_level(god->Level()->Value());
        }
        // ArtifactSlot counts from 1 and the pointer array from 0, so piece 1 goes to artifact[0]
        // and piece 4 to artifact[3].
        for (std::uint32_t k = 1; k <= 4; ++k) {
            if (const auto& piece = (*companion->ArtifactSlot(k))->Value()) {
                SupporterArtifactProto* a = (data.*slot.artifact[k - 1])();
                a->set_id(piece->ID());
                a->set_eid(piece->EID());
                a->set_level(piece->Level()->Value());
            }
        }
    }
    return data;
}

SimpleUserData UserData::SimpleData() const {
    return ToSimpleData();
}

// One calculation yields both results: the score goes to CombatPoint_ and the buffs gathered in
// the local dictionary are converted into AllBuff_. Convert must therefore come after
// CalculateBattlePoint. It takes the whole model as input, so call it after the model's fields are
// set.
void UserData::RecomputeBattlePoint() {
    Config::BattlePointRules::BuffDictionary buffs;
    CombatPoint_->SetValue(Config::BattlePointRules::CalculateBattlePoint(*this, &buffs));
    BuffsManagerBase::Convert(buffs, *AllBuff_);
}

// Fills this model from another player's summary. Skills_ and Equips_ are added to without being
// cleared, whereas Artifacts_ is replaced, so the method expects a model in which those two are
// still empty.
void UserData::InitWithSimpleData(const SimpleUserData& data) {
    Avatar_->SetValue(data.avatar());
    ID_->SetValue(data.id());
    Level_->SetValue(data.level());
    Name_->SetValue(data.name());
    Artifact_->SetValue(data.has_artifactdata() ? Proto2Local<ArtifactData>(&data.artifactdata())
                                                : nullptr);
    Exp_->SetValue(data.exp());
    // After this block the artifact slot is filled and its id is not 0: a record with id 0 is
    // corrected in place, and a missing one is replaced by a new record with the default id.
    if (const ArtifactRef& artifact = Artifact_->Value()) {
        if (artifact->ID() == 0)
            artifact->SetID(kSummaryDefaultWeaponId);
    } else {
        auto weapon = std::make_shared<ArtifactData>();
        weapon->SetID(kSummaryDefaultWeaponId);
        Artifact_->SetValue(weapon);
    }
    GuildLevel_->SetValue(data.guildlevel());
    // A guild record is created even when the summary has no guild name, so afterwards a player
    // without a guild shows up as an empty name and not as a null guild.
    auto guild = std::make_shared<::Orvex::Data::GuildData>();
    guild->SetName(MakeReactive<Text>(data.guildname()));
    guild->SetLevel(MakeReactive<std::uint32_t>(data.guildlevel()));
    GuildData_->SetValue(guild);
    CurrentLevel_->SetValue(data.rank());
    Gender_->SetValue(data.gender());
    InternalLevel_->SetValue(data.internallevel());
    const std::uint32_t fashionIds[4] = {data.fashion1(), data.fashion2(), data.fashion3(),
                                         data.fashion4()};
    // Each slot gets a record, even for id 0. GetFashions still reports 0 for such a slot, the
    // same as for a null one.
    for (int i = 0; i < 4; ++i) {
        auto fashion = std::make_shared<FashionData>();
        fashion->SetID(fashionIds[i]);
        Fashion_[static_cast<std::size_t>(i)]->SetValue(fashion);
    }
    // Holds only until the end of this method, where RecomputeBattlePoint overwrites it with the
    // locally calculated score.
    CombatPoint_->SetValue(data.combatpoint());
    Floor_->SetValue(data.floor());
    // Filled from the summary's artifact list alone; the worn artifact set above is not added to
    // it.
    Artifacts_ = MakeCollection<ArtifactRef>();
    for (const ArtifactProto& a : data.artifacts())
        Artifacts_->Add(Proto2Local<ArtifactData>(&a));
    for (std::size_t i = 0; i < Slots().size(); ++i) {
        const SlotFields& slot = Slots()[i];
        // Turns an unset sub-message into null. The plain protobuf getter would return a default
        // instance instead, which would look like a companion with id 0. The pointers refer into
        // data and are used only during this call.
        auto field = [&](auto has, auto read) { return (data.*has)() ? &(data.*read)() : nullptr; };
        const SupporterArtifactProto* artifacts[4];
        for (int k = 0; k < 4; ++k)
            artifacts[k] = field(slot.hasArtifact[k], slot.readArtifact[k]);
        // Runs for empty slots as well, so whatever a slot held before is replaced.
        SlotMember(*this, i)->SetValue(MakeSupportData(
            field(slot.hasSupporter, slot.readSupporter), artifacts[0], artifacts[1], artifacts[2],
            artifacts[3], field(slot.hasGod, slot.readGod)));
    }
    const SkillProto* skills[3] = {data.has_skill1() ? &data.skill1() : nullptr,
                                   data.has_skill2() ? &data.skill2() : nullptr,
                                   data.has_skill3() ? &data.skill3() : nullptr};
    for (int i = 0; i < 3; ++i) {
        // An unset skill reaches Proto2Local as null. The slot takes the result either way, while
        // the null test keeps empty entries out of Skills_, whose readers, such as GetSkills,
        // dereference each item.
        auto skill = Proto2Local<SkillData>(skills[i]);
        Skill_[static_cast<std::size_t>(i)]->SetValue(skill);
        if (skill)
            Skills_->Add(skill);
    }
    const EquipProto* equips[8] = {
        data.has_equip1() ? &data.equip1() : nullptr, data.has_equip2() ? &data.equip2() : nullptr,
        data.has_equip3() ? &data.equip3() : nullptr, data.has_equip4() ? &data.equip4() : nullptr,
        data.has_equip5() ? &data.equip5() : nullptr, data.has_equip6() ? &data.equip6() : nullptr,
        data.has_equip7() ? &data.equip7() : nullptr, data.has_equip8() ? &data.equip8() : nullptr};
    for (int i = 0; i < 8; ++i)
        Equip_[static_cast<std::size_t>(i)]->SetValue(Proto2Local<EquipData>(equips[i]));
    // Worn gear must also be in Equips_, because lookups such as GetEquipLevelById search that
    // list and not the slots.
    for (const auto& slot : Equip_) {
        if (slot->Value())
            Equips_->Add(slot->Value());
    }
    const std::uint32_t upgrades[8] = {data.upgrade1(), data.upgrade2(), data.upgrade3(),
                                       data.upgrade4(), data.upgrade5(), data.upgrade6(),
                                       data.upgrade7(), data.upgrade8()};
    const std::uint32_t suits[8] = {data.blesssuit1(), data.blesssuit2(), data.blesssuit3(),
                                    data.blesssuit4(), data.blesssuit5(), data.blesssuit6(),
                                    data.blesssuit7(), data.blesssuit8()};
    for (std::size_t i = 0; i < 8; ++i) {
        Upgrade_[i]->SetValue(upgrades[i]);
        BlessSuit_[i]->SetValue(suits[i]);
    }
    // All or nothing: the size test guards the indexed reads below, so with 23 gems no socket is
    // touched, and with more than 24 the rest are ignored.
    if (data.has_dbsimpledata() && data.dbsimpledata().gems_size() >= 24) {
        for (std::size_t i = 0; i < 24; ++i)
            Gem_[i]->SetValue(data.dbsimpledata().gems(static_cast<int>(i)));
    }
    // Has to stay last, so that the calculation sees the artifact, companions, skills, gear and
    // gems set above.
    RecomputeBattlePoint();
}

// Takes over only what is listed here; companions, gear and gems of this model stay as they were.
// The score and buffs are not recalculated: the buffs come from the other model as they stand.
// With useTmpArtifact the other model's temporary artifact replaces its worn one.
void UserData::CopyBattleDataFromOtherData(UserData& other, bool useTmpArtifact) {
    Level_->SetValue(other.Level_->Value());
    Name_->SetValue(other.Name_->Value());
    CurrentLevel_->SetValue(other.CurrentLevel_->Value());
    for (std::size_t i = 0; i < 3; ++i)
        Skill_[i]->SetValue(other.Skill_[i]->Value());
    Artifact_->SetValue(useTmpArtifact ? other.TempArtifact()->Value() : other.Artifact_->Value());
    // These two assign the member itself and do not go through SetValue like the fields above.
    AllBuff_ = other.AllBuff_;
    Gender_ = other.Gender_;
}

}  // namespace Orvex::Data
