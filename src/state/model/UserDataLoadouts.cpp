// Saved battle loadouts: the look-up, the default loadout, the battle copy of the player carrying a
// loadout, its summary, and the supporter helpers the conversions share.
#include "data/core/CharacterDataTables.h"
#include "framework/FlintExtensions.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/Proto2Local.h"

namespace Orvex::Data {
namespace {

// Weapon id given to a battle copy when the loadout's weapon isn't among the player's artifacts.
constexpr std::uint32_t DefaultWeaponId = 1000;
constexpr const char* CurrentLoadoutText = "当前配置";

// The fields of one companion slot of a loadout.
struct LoadoutSlot {
    // Pointers to the generated accessors let one loop handle all seven slots, whose protobuf
    // fields have different names.
    std::uint32_t (DbSimpleUserData::*supporter)() const;
    void (DbSimpleUserData::*setSupporter)(std::uint32_t);
    std::uint32_t (DbSimpleUserData::*god)() const;
    void (DbSimpleUserData::*setGod)(std::uint32_t);
    // Index 0 is the artifact ids, 1 the eids and 2 the levels. The readers below use the same
    // order, and entry k of all three lists describes the same piece.
    google::protobuf::RepeatedField<std::uint32_t>* (DbSimpleUserData::*lists[3])();
    const google::protobuf::RepeatedField<std::uint32_t>& (DbSimpleUserData::*readLists[3])() const;
};

// S names the companion field, G its god word field and A the stem of the three artifact lists.
// With A as assist0artifact, the lists are assist0artifact, assist0artifacteid and
// assist0artifactlevel, so a new slot must follow that naming.
#define ORVEX_LOADOUT_SLOT(S, G, A)                                                      \
    LoadoutSlot {                                                                        \
        &DbSimpleUserData::S, &DbSimpleUserData::set_##S, &DbSimpleUserData::G,          \
            &DbSimpleUserData::set_##G,                                                  \
            {&DbSimpleUserData::mutable_##A, &DbSimpleUserData::mutable_##A##eid,        \
             &DbSimpleUserData::mutable_##A##level},                                     \
        {                                                                                \
            &DbSimpleUserData::A, &DbSimpleUserData::A##eid, &DbSimpleUserData::A##level \
        }                                                                                \
    }

// Team 1 to 3, then assist 0 to 3.
const std::array<LoadoutSlot, 7>& LoadoutSlots() {
    // Loops use one index for both this table and SlotOf, so the order here and the split at 3
    // there must change together. Otherwise a companion would be saved under another slot's
    // fields.
    static const std::array<LoadoutSlot, 7> slots{
        ORVEX_LOADOUT_SLOT(supporter1, godwordid1, supporter1artifact),
        ORVEX_LOADOUT_SLOT(supporter2, godwordid2, supporter2artifact),
        ORVEX_LOADOUT_SLOT(supporter3, godwordid3, supporter3artifact),
        ORVEX_LOADOUT_SLOT(assist0, assist0godwordid, assist0artifact),
        ORVEX_LOADOUT_SLOT(assist1, assist1godwordid, assist1artifact),
        ORVEX_LOADOUT_SLOT(assist2, assist2godwordid, assist2artifact),
        ORVEX_LOADOUT_SLOT(assist3, assist3godwordid, assist3artifact)};
    return slots;
}
#undef ORVEX_LOADOUT_SLOT

// Maps a table index to the player's slot: 0 to 2 give Supporter(1) to Supporter(3), and 3 to 6
// give AssistSupporter(0) to AssistSupporter(3). The const is cast away so that the same helper
// serves reading and SetValue; index must be below 7.
Reactive<UserData::SupporterRef>& SlotOf(UserData& user, std::size_t index) {
    return const_cast<Reactive<UserData::SupporterRef>&>(
        index < 3 ? user.Supporter(static_cast<int>(index) + 1)
                  : user.AssistSupporter(static_cast<int>(index) - 3));
}

std::string LoadoutName() {
    return Flint::FlintExtensions::TextById(10019, CurrentLoadoutText);
}

// Turns an empty reference into 0, the value loadout fields use for an empty place.
template <class Ref>
std::uint32_t IdOf(const Ref& record) {
    return record ? record->ID() : 0;
}

}  // namespace

// Never returns null. Id 0, or an id no stored loadout has, gives a snapshot of the current
// equipment, built anew on each call. A match returns the stored object itself, so changing it
// changes the saved loadout.
std::shared_ptr<DbSimpleUserData> UserData::GetDbSimpleUserDataByCfgId(std::uint32_t id) const {
    if (id != 0) {
        for (const auto& loadout : *BattleConfig_) {
            if (loadout && loadout->id() == id)
                return loadout;
        }
    }
    return GetDefaultDbSimpleUserData();
}

// Appends exactly four entries to each vector, with 0 for an empty artifact slot or a null
// supporter. Position is what ties a piece to its slot: a lone piece with ID 7 in slot 2 gives ids
// 0, 7, 0, 0. The vectors aren't cleared, so callers pass empty ones.
void UserData::AddAllArtifact(std::vector<std::uint32_t>& ids, std::vector<std::uint32_t>& eids,
                              std::vector<std::uint32_t>& levels, const SupporterData* supporter) {
    auto piece = [&](std::uint32_t slot) {
        return supporter ? (*supporter->ArtifactSlot(slot))->Value()
                         : std::shared_ptr<SupporterArtifactData>();
    };
    for (std::uint32_t k = 1; k <= 4; ++k)
        ids.push_back(piece(k) ? piece(k)->ID() : 0);
    for (std::uint32_t k = 1; k <= 4; ++k)
        eids.push_back(piece(k) ? piece(k)->EID() : 0);
    for (std::uint32_t k = 1; k <= 4; ++k)
        levels.push_back(piece(k) ? piece(k)->Level()->Value() : 0);
}

// Builds a loadout from what the player wears now, with id 0 to mark it as not stored. It has the
// same layout as a saved loadout, so MakeUseDataByBattleConfigId can read either kind alike.
std::shared_ptr<DbSimpleUserData> UserData::GetDefaultDbSimpleUserData() const {
    auto loadout = std::make_shared<DbSimpleUserData>();
    loadout->set_name(LoadoutName());
    loadout->set_id(0);
    // SlotOf takes a non-const user; the slots are only read here.
    auto& self = const_cast<UserData&>(*this);
    for (std::size_t i = 0; i < LoadoutSlots().size(); ++i) {
        const SupporterRef& s = SlotOf(self, i)->Value();
        ((*loadout).*LoadoutSlots()[i].setSupporter)(IdOf(s));
    }
    for (std::size_t i = 0; i < LoadoutSlots().size(); ++i) {
        const SupporterRef& s = SlotOf(self, i)->Value();
        ((*loadout).*LoadoutSlots()[i].setGod)(
            s && s->GodWordId()->Value() ? s->GodWordId()->Value()->Id() : 0);
    }
    void (DbSimpleUserData::*setSkill[3])(std::uint32_t) = {&DbSimpleUserData::set_skill1,
                                                            &DbSimpleUserData::set_skill2,
                                                            &DbSimpleUserData::set_skill3};
    void (DbSimpleUserData::*setRune[3])(std::uint32_t) = {
        &DbSimpleUserData::set_rune1, &DbSimpleUserData::set_rune2, &DbSimpleUserData::set_rune3};
    for (std::size_t i = 0; i < 3; ++i) {
        // The rune belongs to the skill in the slot, so an empty slot writes 0 for both.
        const SkillRef& skill = Skill_[i]->Value();
        ((*loadout).*setSkill[i])(IdOf(skill));
        ((*loadout).*setRune[i])(skill ? skill->Rune()->Value() : 0);
    }
    loadout->set_artifact(IdOf(Artifact_->Value()));
    // Every slot gets its four entries per list, even without a companion, which meets the size
    // check made when a battle copy is built.
    for (std::size_t i = 0; i < LoadoutSlots().size(); ++i) {
        std::vector<std::uint32_t> ids, eids, levels;
        AddAllArtifact(ids, eids, levels, SlotOf(self, i)->Value().get());
        const LoadoutSlot& slot = LoadoutSlots()[i];
        for (std::uint32_t v : ids)
            ((*loadout).*slot.lists[0])()->Add(v);
        for (std::uint32_t v : eids)
            ((*loadout).*slot.lists[1])()->Add(v);
        for (std::uint32_t v : levels)
            ((*loadout).*slot.lists[2])()->Add(v);
    }
    // Zeros are added too, so an entry's position in the list remains its socket number.
    for (const auto& gem : Gem_)
        loadout->add_gems(gem->Value());
    return loadout;
}

// Builds a separate piece for a battle copy, so changes to it don't reach the player's record. An
// eid of 0 means an empty slot and gives null. If the player has no piece with this id, the eid
// and level are kept but the ID becomes 0: id 55, eid 300, level 9 without an owned 55 gives ID 0,
// EID 300, level 9.
std::shared_ptr<SupporterArtifactData> UserData::MakeSupportArtiData(std::uint32_t id,
                                                                     std::uint32_t eid,
                                                                     std::uint32_t level) const {
    bool owned = false;
    for (const auto& a : *SupporterArtifacts_) {
        if (a && a->ID() == id) {
            owned = true;
            break;
        }
    }
    if (eid == 0)
        return nullptr;
    auto piece = std::make_shared<SupporterArtifactData>();
    piece->SetID(owned ? id : 0);
    piece->SetEID(eid);
    piece->Level()->SetValue(level);
    return piece;
}

// Returns a new UserData that wears the chosen loadout, leaving the player's own slots untouched.
// Identity, levels, fashion and equipment come from the player as they are now; weapon,
// companions, skills and gems come from the loadout, limited to what the player has. An unknown id
// gives a copy of the current setup.
std::shared_ptr<UserData> UserData::MakeUseDataByBattleConfigId(std::uint32_t id) {
    const std::shared_ptr<DbSimpleUserData> loadout = GetDbSimpleUserDataByCfgId(id);
    auto copy = std::make_shared<UserData>();
    UserData& n = *copy;
    n.Avatar_->SetValue(Avatar_->Value());
    n.ID_->SetValue(ID_->Value());
    n.Level_->SetValue(Level_->Value());
    n.Name_->SetValue(Name_->Value());
    // Stays null when no artifact has the loadout's id, and the default weapon below then fills
    // the place.
    ArtifactRef chosen;
    for (const auto& a : *Artifacts_) {
        if (a && a->ID() == loadout->artifact()) {
            chosen = a;
            break;
        }
    }
    n.Artifact_->SetValue(chosen);
    n.Exp_->SetValue(Exp_->Value());
    if (!n.Artifact_->Value()) {
        auto weapon = std::make_shared<ArtifactData>();
        weapon->SetID(DefaultWeaponId);
        n.Artifact_->SetValue(weapon);
    }
    n.GuildLevel_->SetValue(GuildLevel_->Value());
    n.GuildData_->SetValue(GuildData_->Value());
    n.CurrentLevel_->SetValue(CurrentLevel_->Value());
    n.Gender_->SetValue(Gender_->Value());
    n.InternalLevel_->SetValue(InternalLevel_->Value());
    for (std::size_t i = 0; i < 4; ++i)
        n.Fashion_[i]->SetValue(Fashion_[i]->Value());
    n.CombatPoint_->SetValue(CombatPoint_->Value());
    n.Floor_->SetValue(Floor_->Value());
    for (const auto& a : *Artifacts_) {
        // These are new records with only ID and level, so level changes here stay in the copy.
        // The equipped weapon set above is still the player's own record when it was found.
        auto piece = std::make_shared<ArtifactData>();
        piece->SetID(a->ID());
        piece->Level()->SetValue(a->Level()->Value());
        n.Artifacts_->Add(piece);
    }
    for (std::size_t i = 0; i < LoadoutSlots().size(); ++i) {
        const LoadoutSlot& slot = LoadoutSlots()[i];
        const SupporterRef source = GetSupporter(((*loadout).*slot.supporter)());
        // A companion the player doesn't have leaves the slot empty, and its artifacts and god
        // word are dropped with it.
        if (!source)
            continue;
        std::shared_ptr<SupporterArtifactData> pieces[4];
        const auto& ids = ((*loadout).*slot.readLists[0])();
        const auto& eids = ((*loadout).*slot.readLists[1])();
        const auto& levels = ((*loadout).*slot.readLists[2])();
        // All three lists must cover all four pieces, because Get(k) needs a valid index. With
        // sizes 4, 4 and 3 the companion is built without artifacts.
        if (ids.size() >= 4 && eids.size() >= 4 && levels.size() >= 4) {
            for (int k = 0; k < 4; ++k)
                pieces[k] = MakeSupportArtiData(ids.Get(k), eids.Get(k), levels.Get(k));
        }
        auto companion = CreateSupporterData(*source, pieces[0], pieces[1], pieces[2], pieces[3],
                                             GetGodWord(((*loadout).*slot.god)()));
        // The slot and the Supporters list hold the same object, so a change made through one
        // shows in the other.
        SlotOf(n, i)->SetValue(companion);
        n.Supporters_->Add(companion);
    }
    // The copy shares these two lists with the player, as it does Equips below. They are for
    // reading: an entry added through the copy would appear on the player too.
    n.SupporterArtifacts_ = SupporterArtifacts_;
    n.GodWords_ = GodWords_;
    const std::uint32_t skillIds[3] = {loadout->skill1(), loadout->skill2(), loadout->skill3()};
    const std::uint32_t runes[3] = {loadout->rune1(), loadout->rune2(), loadout->rune3()};
    for (std::size_t i = 0; i < 3; ++i) {
        // The level comes from the player's current skill but the rune from the loadout. A new
        // record is needed because setting the rune on the found one would change the player's own
        // skill.
        if (const SkillRef found = GetSkill(skillIds[i])) {
            auto skill = std::make_shared<SkillData>();
            skill->SetID(found->ID());
            skill->Level()->SetValue(found->Level()->Value());
            skill->Rune()->SetValue(runes[i]);
            n.Skill_[i]->SetValue(skill);
        }
    }
    // The copy knows just its equipped skills, at most three, not everything the player has
    // learned.
    for (const auto& slot : n.Skill_) {
        if (slot->Value())
            n.Skills_->Add(slot->Value());
    }
    for (std::size_t i = 0; i < 8; ++i)
        n.Equip_[i]->SetValue(Equip_[i]->Value());
    n.Equips_ = Equips_;
    for (std::size_t i = 0; i < 8; ++i) {
        n.Upgrade_[i]->SetValue(Upgrade_[i]->Value());
        n.BlessSuit_[i]->SetValue(BlessSuit_[i]->Value());
    }
    // Each socket uses up one gem from this local count, so a loadout can't place more of a gem
    // than the count holds. With two of gem 12 and a loadout listing 12, 12, 12, the sockets
    // become 12, 12, 0.
    std::map<std::uint32_t, std::int64_t> counts = GetAllGems();
    std::array<std::uint32_t, 24> sockets{};
    // Entries beyond 24 are ignored, and a shorter list leaves the remaining sockets at 0.
    for (int i = 0; i < loadout->gems_size() && i < 24; ++i) {
        const std::uint32_t gem = loadout->gems(i);
        auto it = counts.find(gem);
        if (it != counts.end() && it->second > 0) {
            sockets[static_cast<std::size_t>(i)] = gem;
            --it->second;
        }
    }
    for (std::size_t i = 0; i < 24; ++i)
        n.Gem_[i]->SetValue(sockets[i]);
    // Runs last, once weapon, companions, skills and gems are in place; run earlier, it would work
    // from a half-filled copy.
    n.RecomputeBattlePoint();
    return copy;
}

// The id decides only the nested loadout. Every other field, combat point included, describes the
// player as they are now, whichever loadout is asked for. Unset texts are sent as empty strings.
SimpleUserData UserData::GetSimpleUserDataByCfgId(std::uint32_t id) const {
    SimpleUserData data;
    data.set_id(ID_->Value());
    data.set_combatpoint(CombatPoint_->Value());
    data.set_level(Level_->Value());
    data.set_name(Name_->Value().value_or(std::string()));
    data.set_exp(Exp_->Value());
    data.set_floor(Floor_->Value());
    data.set_guildlevel(GuildLevel_->Value());
    data.set_mood(Mood_->Value().value_or(std::string()));
    data.set_gender(Gender_->Value());
    data.set_internallevel(InternalLevel_->Value());
    data.set_avatar(Avatar_->Value().value_or(std::string()));
    const auto& guild = GuildData_->Value();
    // Both the guild and its name can be absent, and either case gives an empty name.
    data.set_guildname(guild && guild->Name()->Value() ? *guild->Name()->Value() : std::string());
    const auto fashions = GetFashions();
    data.set_fashion1(fashions[0]);
    data.set_fashion2(fashions[1]);
    data.set_fashion3(fashions[2]);
    data.set_fashion4(fashions[3]);
    // The rank field carries CurrentLevel; the level field above carries Level.
    data.set_rank(CurrentLevel_->Value());
    // Entry i sets the field numbered i + 1, so the order must follow the player's arrays, which
    // count from 0.
    void (SimpleUserData::*setSuit[8])(std::uint32_t) = {
        &SimpleUserData::set_blesssuit1, &SimpleUserData::set_blesssuit2,
        &SimpleUserData::set_blesssuit3, &SimpleUserData::set_blesssuit4,
        &SimpleUserData::set_blesssuit5, &SimpleUserData::set_blesssuit6,
        &SimpleUserData::set_blesssuit7, &SimpleUserData::set_blesssuit8};
    void (SimpleUserData::*setUpgrade[8])(std::uint32_t) = {
        &SimpleUserData::set_upgrade1, &SimpleUserData::set_upgrade2, &SimpleUserData::set_upgrade3,
        &SimpleUserData::set_upgrade4, &SimpleUserData::set_upgrade5, &SimpleUserData::set_upgrade6,
        &SimpleUserData::set_upgrade7, &SimpleUserData::set_upgrade8};
    for (std::size_t i = 0; i < 8; ++i) {
        (data.*setSuit[i])(BlessSuit_[i]->Value());
        (data.*setUpgrade[i])(Upgrade_[i]->Value());
    }
    *data.mutable_dbsimpledata() = *GetDbSimpleUserDataByCfgId(id);
    return data;
}

// Converts a companion with its pieces and god word and adds them to this user's lists. Nothing
// checks for duplicates, so a second call with the same input adds them again. Returns null when
// there is no companion, though pieces and god word have been added by then.
UserData::SupporterRef UserData::MakeSupportData(const SupporterProto* supporter,
                                                 const SupporterArtifactProto* arti1,
                                                 const SupporterArtifactProto* arti2,
                                                 const SupporterArtifactProto* arti3,
                                                 const SupporterArtifactProto* arti4,
                                                 const GodWordProto* god) {
    std::shared_ptr<SupporterArtifactData> pieces[4] = {
        Proto2Local<SupporterArtifactData>(arti1), Proto2Local<SupporterArtifactData>(arti2),
        Proto2Local<SupporterArtifactData>(arti3), Proto2Local<SupporterArtifactData>(arti4)};
    for (const auto& piece : pieces) {
        if (piece)
            SupporterArtifacts_->Add(piece);
    }
    auto word = Proto2Local<GodWordData>(god);
    if (word)
        GodWords_->Add(word);
    auto companion = Proto2Local<SupporterData>(supporter);
    if (!companion)
        return nullptr;
    Supporters_->Add(companion);
    // Rank is worked out from the companion's quality and total experience, so it needs the
    // converted ID and Exp and must come after the conversion.
    const CharacterDataTables& tables = CharacterDataTables::Current();
    companion->Rank()->SetValue(tables.GetRankByTotalExp(tables.SupporterQuality(companion->ID()),
                                                         companion->Exp()->Value()));
    // The slots refer to the same objects just added to the lists, so later updates to a listed
    // piece show on the companion. A piece that wasn't converted leaves its slot empty.
    companion->SupporterArtifact()->SetValue(pieces[0]);
    companion->SupporterArtifact2()->SetValue(pieces[1]);
    companion->SupporterArtifact3()->SetValue(pieces[2]);
    companion->SupporterArtifact4()->SetValue(pieces[3]);
    companion->GodWordId()->SetValue(word);
    return companion;
}

}  // namespace Orvex::Data
