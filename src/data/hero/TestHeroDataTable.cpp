/*
 * Overwrites a character record with a preset: level, rank, experience, equipment, blessing
 * pieces, skills, supporters, artifacts and gems. Prepare resolves the numbered protobuf fields
 * into slot arrays, which the steps then read and write by number through reflection. Apply runs
 * all steps twice, first on a trial copy while recording the random draws, then on the real record
 * with the same draws replayed. A step that throws in the trial therefore leaves the real record
 * untouched. The tables that the steps read must be loaded beforehand.
 */
#include "data/hero/TestHeroDataTable.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/ItemTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/hero/TestSupportGodWordTable.h"

namespace Orvex::Config {
namespace {

using Data::CharacterDataProto;
using google::protobuf::FieldDescriptor;

// The returned shared pointer keeps the table alive, so a caller that holds on to a row reference
// must hold the pointer as well.
template <class T>
std::shared_ptr<const T> Loaded() {
    auto table = T::Instance();
    if (!table)
        throw std::logic_error("test hero preset: the " + T::TableName() + " table is not loaded");
    return table;
}

// Resolves N numbered fields by name: prefix "Gem" and suffix "Count" give Gem1Count in slots[0],
// Gem2Count in slots[1] and so on. A name missing from the schema fails here, during Prepare,
// rather than in the middle of applying a preset.
template <std::size_t N>
void FindFields(std::array<const FieldDescriptor*, N>& slots,
                const google::protobuf::Descriptor* descriptor, const std::string& prefix,
                const std::string& suffix) {
    for (std::size_t n = 1; n <= N; ++n) {
        const std::string name = prefix + std::to_string(n) + suffix;
        const FieldDescriptor* field = descriptor->FindFieldByName(name);
        if (field == nullptr)
            throw std::logic_error("test hero preset: no field " + name + " in " +
                                   descriptor->name());
        slots[n - 1] = field;
    }
}

// Numbers count from 1 like the field names, so 1 reads slots[0]; 0 and N + 1 both throw.
template <std::size_t N>
const FieldDescriptor* Slot(const std::array<const FieldDescriptor*, N>& slots, std::int64_t n) {
    if (n < 1 || n > static_cast<std::int64_t>(N)) {
        throw std::out_of_range("The given key '" + std::to_string(n) +
                                "' was not present in the dictionary.");
    }
    return slots[static_cast<std::size_t>(n - 1)];
}

// Reflection requires that the field belongs to the message's own type and is a uint32. Record
// slots therefore go with the record and config slots with the preset.
std::uint32_t GetU32(const google::protobuf::Message& m, const FieldDescriptor* f) {
    return m.GetReflection()->GetUInt32(m, f);
}
void SetU32(google::protobuf::Message& m, const FieldDescriptor* f, std::uint32_t value) {
    m.GetReflection()->SetUInt32(&m, f, value);
}

// A preset's sub-message; an absent one makes the preset invalid.
template <class T>
const T& Entry(const OneHeroData& preset, const FieldDescriptor* f) {
    const auto* reflection = preset.GetReflection();
    // For an absent sub-message GetMessage returns the default instance, whose zero quality would
    // read as an empty slot and clear it silently.
    if (!reflection->HasField(preset, f)) {
        throw std::runtime_error("test hero preset: " + f->name() + " is missing");
    }
    return static_cast<const T&>(reflection->GetMessage(preset, f));
}

// Passes the draws of a source through and keeps them.
class RecordingRandom final : public Data::RandomSource {
public:
    explicit RecordingRandom(Data::RandomSource& source) : source_(source) {}
    // Stores the result, not the requested bound, and returns the stored element.
    std::int32_t Next(std::int32_t max) override { return draws_.emplace_back(source_.Next(max)); }
    const std::vector<std::int32_t>& Draws() const { return draws_; }

private:
    Data::RandomSource& source_;
    std::vector<std::int32_t> draws_;
};

// Hands out recorded draws again, in order.
class ReplayRandom final : public Data::RandomSource {
public:
    explicit ReplayRandom(const std::vector<std::int32_t>& draws) : draws_(draws) {}
    // The bound is ignored: the second run starts from the same record contents and so asks for
    // the same draws in the same order.
    std::int32_t Next(std::int32_t) override {
        if (next_ >= draws_.size())
            throw std::logic_error(
                "test hero preset: replay asked for more draws than the trial made");
        return draws_[next_++];
    }

private:
    // Refers to the recorder's list without copying it, so the recorder must outlive the replay.
    const std::vector<std::int32_t>& draws_;
    std::size_t next_ = 0;
};

}  // namespace

// The field descriptors are the same for every preset; only the key differs. Record and preset
// name the same thing differently, for instance Skill and Spell, or Supporter and Hero, and the
// paired arrays match them by number.
TestHeroDataTable::Slots TestHeroDataTable::PrepareSlots(std::uint32_t key) {
    const auto* record = CharacterDataProto::descriptor();
    const auto* preset = OneHeroData::descriptor();
    Slots s;
    s.key = key;
    FindFields(s.characterEquipInfo, record, "Equip", "");
    FindFields(s.configEquipInfo, preset, "Equip", "");
    FindFields(s.cEquipUpgrade, record, "Upgrade", "");
    FindFields(s.cEquipEvolve, record, "EquipEvolveLevel", "");
    FindFields(s.cBlessSuitInfo, record, "BlessSuit", "");
    FindFields(s.cGemInfo, record, "Gem", "");
    FindFields(s.configGemInfo, preset, "Gem", "Count");
    FindFields(s.cSkillInfo, record, "Skill", "");
    FindFields(s.configSkillInfo, preset, "Spell", "");
    FindFields(s.cSupporterInfo, record, "Supporter", "");
    FindFields(s.configSupporterInfo, preset, "Hero", "");
    FindFields(s.configArtifactInfo, preset, "Weapon", "");
    return s;
}

void TestHeroDataTable::Prepare() {
    _cachedConfigs.clear();
    slots_.clear();
    for (const auto& e : Contents()) {
        const OneHeroData& preset = e.value();
        // Slots are found by the row's address, so Apply accepts the table's own rows and rejects
        // a copy.
        slots_.insert_or_assign(&preset, PrepareSlots(e.key()));
        // If two presets share level and rank, the later one is what GetConfig returns, though
        // both keep their slots.
        _cachedConfigs[preset.level()].insert_or_assign(preset.rank(), &preset);
    }
}

const OneHeroData& TestHeroDataTable::GetConfig(std::uint32_t level, std::uint32_t rank) const {
    if (auto byLevel = _cachedConfigs.find(level); byLevel != _cachedConfigs.end()) {
        if (auto it = byLevel->second.find(rank); it != byLevel->second.end())
            return *it->second;
    }
    throw std::runtime_error("没有level为" + std::to_string(level) + "，rank为" +
                             std::to_string(rank) + "的配置");
}

std::uint32_t TestHeroDataTable::Key(const OneHeroData& preset) const {
    auto it = slots_.find(&preset);
    return it == slots_.end() ? 0 : it->second.key;
}

// Unlike Key, which answers 0 for an unknown row, this throws, because no step can work without
// the slots.
const TestHeroDataTable::Slots& TestHeroDataTable::SlotsOf(const OneHeroData& preset) const {
    auto it = slots_.find(&preset);
    if (it == slots_.end())
        throw std::logic_error("test hero preset is not a prepared preset of this table");
    return it->second;
}

void TestHeroDataTable::Apply(const OneHeroData& preset, Data::CharacterData& cData, bool isAttack,
                              Data::RandomSource& random) const {
    // Every cache the steps use must be there, or the record's run could stop half-way where the
    // trial did not.
    if (!cData.CachedEquips() || !cData.CachedSupporters() || !cData.CachedSupporterArtifacts() ||
        !cData.CachedGodWords() || !cData.CachedArtifacts() || !cData.CachedSkills()) {
        throw std::logic_error(
            "test hero preset: the record's caches are not built; call InitCache first");
    }
    RecordingRandom recorder(random);
    {
        // The trial owns a copy of the record and builds its own caches from it. If a step throws,
        // cData is unchanged, but numbers already drawn from the caller's source stay used.
        Data::CharacterData trial(std::make_shared<CharacterDataProto>(cData.Record()));
        trial.InitCache();
        ApplySteps(preset, trial, isAttack, recorder);
    }
    // The real run must not draw afresh: another draw could pick other equipment than the trial
    // did.
    ReplayRandom replay(recorder.Draws());
    ApplySteps(preset, cData, isAttack, replay);
}

// Runs once for the trial and once for the record, so a step may depend only on the preset, the
// tables, the record and the given random source. Anything else that varies could make the two
// runs differ.
void TestHeroDataTable::ApplySteps(const OneHeroData& preset, Data::CharacterData& cData,
                                   bool isAttack, Data::RandomSource& random) const {
    CharacterDataProto& r = cData.Record();
    r.set_level(preset.level());
    r.set_currentlevel(preset.rank());
    r.set_exp(Loaded<HeroUpgradeTable>()->GetNeededExpByRank(preset.level(), preset.rank()));
    const auto promotion = Loaded<PromotionConfigTable>();
    const PromotionStage& stage = promotion->GetPromotionConfigByLevel(preset.level());
    // Takes the first internal stage, in stored order, whose best rank reaches the preset's rank.
    // With best ranks 3, 6 and 9, rank 4 selects the second stage and rank 10 none, which throws.
    const auto found =
        std::find_if(stage.param().begin(), stage.param().end(),
                     [&](const InternalStage& s) { return s.bestrank() >= preset.rank(); });
    if (found == stage.param().end()) {
        throw std::runtime_error(
            "test hero preset: promotion level " + std::to_string(preset.level()) +
            " has no internal stage up to rank " + std::to_string(preset.rank()));
    }
    // InternalLevel looks the stage up by address, so it must be given the table's own element,
    // not a copy.
    r.set_internallevel(promotion->InternalLevel(*found));
    r.set_guildlevel(preset.union_());
    for (std::int32_t n = 1; n <= 8; ++n) {
        CheckEquip(preset, cData, n, random);
        CheckBlessSuit(preset, cData, n);
    }
    for (std::int32_t n = 1; n <= 3; ++n) {
        CheckSkill(preset, cData, n);
        CheckSupporter(preset, cData, n);
    }
    for (std::uint32_t n = 1; n <= 6; ++n)
        CheckArtifact(preset, cData, n);
    EquipGem(preset, cData, isAttack);
}

// Equipment for slot n is kept under id n, so slot 3 points to equipment 3, which is created if
// the record lacks it.
void TestHeroDataTable::CheckEquip(const OneHeroData& preset, Data::CharacterData& cData,
                                   std::int32_t index, Data::RandomSource& random) const {
    const Slots& s = SlotsOf(preset);
    CharacterDataProto& r = cData.Record();
    const auto n = static_cast<std::uint32_t>(index);
    SetU32(r, Slot(s.characterEquipInfo, index), n);
    Data::EquipProto* q = cData.GetEquipById(n);
    if (q == nullptr) {
        Data::EquipProto fresh;
        fresh.set_id(n);
        cData.AddEquip(fresh);
        // Fetched again so that the later writes reach the stored entry and not the local one.
        q = cData.GetEquipById(n);
    }
    const auto& e = Entry<TestEquipData>(preset, Slot(s.configEquipInfo, index));
    if (e.quality() != 0) {
        const auto equips = Loaded<EquipTable>();
        // A held piece that already has the wanted rank and slot is kept without a draw; an empty
        // or unsuitable one is replaced.
        bool draw = q->eid() == 0;
        if (!draw) {
            const OneEquip& held = equips->GetEquipConfigById(q->eid());
            draw = EquipTable::GetRank(held) != e.quality() || EquipTable::GetSlot(held) != n;
        }
        if (draw) {
            const OneEquip* drawn = equips->RandomEquipByRankAndSlot(e.quality(), n, random);
            if (drawn == nullptr) {
                throw std::runtime_error("test hero preset: no equipment of rank " +
                                         std::to_string(e.quality()) + " for slot " +
                                         std::to_string(n));
            }
            q->set_eid(equips->ID(*drawn));
        }
        q->set_droplevel(preset.level());
        q->set_level(e.equiplv());
        q->set_quality(e.quality());
    } else {
        // Quality 0 clears the item id but leaves the entry and its stored levels in place. The
        // two slot levels below are still written from the preset.
        q->set_eid(0);
    }
    SetU32(r, Slot(s.cEquipUpgrade, index), e.equiplv());
    // Integer division: level 37 gives evolve level 3, and level 9 gives 0.
    SetU32(r, Slot(s.cEquipEvolve, index), e.equiplv() / 10u);
}

void TestHeroDataTable::CheckBlessSuit(const OneHeroData& preset, Data::CharacterData& cData,
                                       std::int32_t index) const {
    const Slots& s = SlotsOf(preset);
    const FieldDescriptor* field = Slot(s.cBlessSuitInfo, index);
    // With a bless count of 4, positions 1 to 4 receive a piece and 5 to 8 are cleared.
    if (index > preset.bless()) {
        SetU32(cData.Record(), field, 0);
        return;
    }
    const auto suits = Loaded<BlessSuitConfigTable>();
    const auto items = Loaded<ItemTable>();
    const std::uint32_t blessId = cData.GetCurrentBlessID();
    for (const OneBlessSuitEntry* piece : suits->GetSuitsByBlessId(blessId)) {
        if (piece->position() != static_cast<std::uint32_t>(index))
            continue;
        const std::uint32_t id = suits->ID(*piece);
        // A position may offer pieces of other ranks, so the search goes on until one of rank 4
        // turns up; the first such piece is used.
        if (ItemTable::GetRank(items->GetItemById(id)) != 4)
            continue;
        SetU32(cData.Record(), field, id);
        return;
    }
    throw std::runtime_error("test hero preset: blessing " + std::to_string(blessId) +
                             " has no rank-4 piece at position " + std::to_string(index));
}

// Level 0 empties the slot. Otherwise a skill already in the slot stays and just gets the new
// level, while an empty slot is first given a skill.
void TestHeroDataTable::CheckSkill(const OneHeroData& preset, Data::CharacterData& cData,
                                   std::int32_t index) const {
    const Slots& s = SlotsOf(preset);
    CharacterDataProto& r = cData.Record();
    const FieldDescriptor* slot = Slot(s.cSkillInfo, index);
    const std::uint32_t lv = GetU32(preset, Slot(s.configSkillInfo, index));
    if (lv == 0) {
        SetU32(r, slot, 0);
        return;
    }
    std::uint32_t id = GetU32(r, slot);
    if (id == 0) {
        // All three slots are read, including those not yet processed. A skill in slot 3 is thus
        // not given to slot 1, even if slot 3 is cleared later in the same run.
        const std::uint32_t held[] = {r.skill1(), r.skill2(), r.skill3()};
        const auto all = Loaded<SkillUnlockTable>()->GetAllSkills();
        const auto free = std::find_if(all.begin(), all.end(), [&](std::uint32_t skill) {
            return std::find(std::begin(held), std::end(held), skill) == std::end(held);
        });
        if (free == all.end())
            throw std::runtime_error("test hero preset: no learnable skill left for skill slot " +
                                     std::to_string(index));
        id = *free;
        SetU32(r, slot, id);
    }
    // The skill must be in the character's collection before its level is set, since the next line
    // dereferences the lookup.
    if (cData.GetSkillById(id) == nullptr)
        cData.AddSkill(id);
    cData.GetSkillById(id)->set_level(lv);
}

// Fills one team slot together with the supporter's artifact and god word, both stored under the
// slot number: slot 2 uses supporter artifact 2 and god word 2. Quality 0 clears the slot and
// skips everything else.
void TestHeroDataTable::CheckSupporter(const OneHeroData& preset, Data::CharacterData& cData,
                                       std::int32_t index) const {
    const Slots& s = SlotsOf(preset);
    CharacterDataProto& r = cData.Record();
    const auto& h = Entry<TestSupporterData>(preset, Slot(s.configSupporterInfo, index));
    const FieldDescriptor* slot = Slot(s.cSupporterInfo, index);
    if (h.quality() == 0) {
        SetU32(r, slot, 0);
        return;
    }
    const auto supporters = Loaded<SupportTable>();
    std::uint32_t id = GetU32(r, slot);
    // A supporter already in the slot stays, whatever quality the preset asks for; the preset's
    // quality matters when an empty slot is filled.
    if (id == 0) {
        const std::uint32_t held[] = {r.supporter1(), r.supporter2(), r.supporter3()};
        const auto& candidates = supporters->GetSupportersByQuality(h.quality());
        const auto free =
            std::find_if(candidates.begin(), candidates.end(), [&](const OneSupporter* row) {
                return std::find(std::begin(held), std::end(held), supporters->GetId(*row)) ==
                       std::end(held);
            });
        if (free == candidates.end()) {
            throw std::runtime_error("test hero preset: no supporter of quality " +
                                     std::to_string(h.quality()) + " left for team slot " +
                                     std::to_string(index));
        }
        id = supporters->GetId(**free);
        SetU32(r, slot, id);
    }
    cData.AddSupporter(id);
    Data::SupporterProto& supporter = *cData.GetSupporterById(id);
    // Read from the supporter's own row, because a supporter kept from before may differ in
    // quality from the preset, and the experience below must fit the actual one.
    const auto quality = static_cast<std::uint32_t>(
        SupportTable::GetQuality(supporters->GetSupporterConfigById(id)));
    supporter.set_skilllevel(h.star());
    supporter.set_level(6);
    supporter.set_exp(Loaded<SupportUpgradeTable>()->GetNeededExpByRank(quality, h.lv()));
    const auto n = static_cast<std::uint32_t>(index);
    if (h.weaponq() != 0) {
        supporter.set_supporterartifact(n);
        Data::SupporterArtifactProto* artifact = cData.GetSupporterArtifact(n);
        if (artifact == nullptr) {
            Data::SupporterArtifactProto fresh;
            fresh.set_id(n);
            artifact = cData.AddSupporterArtifact(fresh);
        }
        const auto tests = Loaded<TestSupportGodWordTable>();
        artifact->set_eid(TestSupportGodWordTable::GetArtifactIdByQuality(
            tests->GetTestSupporter(id), h.weaponq()));
        artifact->set_level(h.weaponstar());
    } else {
        // Detaches the artifact from the supporter; its stored entry is not removed.
        supporter.set_supporterartifact(0);
    }
    // This return ends the method, so any step added for every supporter has to come before it.
    if (h.jujulv() == 0) {
        supporter.set_godwordid(0);
        return;
    }
    supporter.set_godwordid(n);
    Data::GodWordProto* godWord = cData.GetGodWord(n);
    if (godWord == nullptr) {
        Data::GodWordProto fresh;
        fresh.set_id(n);
        godWord = cData.AddGodWord(n, fresh);
    }
    godWord->set_eid(Loaded<TestSupportGodWordTable>()->GetTestSupporter(id).godwordid());
    godWord->set_level(h.jujulv());
    // Exactly 1 means inserted; any other number gives false.
    godWord->set_inserted1(h.juju1() == 1);
    godWord->set_inserted2(h.juju2() == 1);
    godWord->set_inserted3(h.juju3() == 1);
    godWord->set_inserted4(h.juju4() == 1);
    godWord->set_inserted5(h.juju5() == 1);
    godWord->set_inserted6(h.juju6() == 1);
}

// The number 1 to 6 serves both as the preset's Weapon field number and as the artifact id.
void TestHeroDataTable::CheckArtifact(const OneHeroData& preset, Data::CharacterData& cData,
                                      std::uint32_t id) const {
    const std::uint32_t lv = GetU32(preset, Slot(SlotsOf(preset).configArtifactInfo, id));
    if (lv != 0) {
        cData.AddArtifact(id);
        cData.GetArtifactById(id)->set_level(lv);
        return;
    }
    cData.RemoveArtifact(id);
    // Clears the record's reference when it names the artifact just removed, so that it does not
    // point to one no longer held.
    if (cData.Record().artifact() == id)
        cData.Record().set_artifact(0);
}

// Fills the sockets from the first upwards, level by level, with two gem types: type 2 and,
// depending on isAttack, type 1 or 3.
void TestHeroDataTable::EquipGem(const OneHeroData& preset, Data::CharacterData& cData,
                                 bool isAttack) const {
    const Slots& s = SlotsOf(preset);
    CharacterDataProto& r = cData.Record();
    const auto gems = Loaded<GemTable>();
    const std::uint32_t t = isAttack ? 1 : 3;
    // Shared by all write calls, so each level continues where the previous one stopped. A preset
    // with more gems than there are slots makes Slot throw.
    std::int64_t socket = 1;
    const auto write = [&](std::uint32_t gem, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            SetU32(r, Slot(s.cGemInfo, socket++), gem);
    };
    for (std::uint32_t level = 1; level <= 10; ++level) {
        const std::int32_t n =
            preset.GetReflection()->GetInt32(preset, Slot(s.configGemInfo, level));
        // The odd gem goes to the second type: a count of 5 writes two gems of type 2 and three of
        // type t.
        const std::int32_t half = n / 2;
        // Both gems are looked up even when the count is 0, so the lookups cover all ten levels
        // for every preset.
        const std::uint32_t g2 = gems->Id(gems->GetOneGemByTypeAndLevel(2, level));
        const std::uint32_t gt = gems->Id(gems->GetOneGemByTypeAndLevel(t, level));
        write(g2, half);
        write(gt, n - half);
    }
    // Clears what is left so that gems from before do not remain: after 20 gems, sockets 21 to 24
    // become 0.
    for (; socket <= 24; ++socket)
        SetU32(r, Slot(s.cGemInfo, socket), 0);
}

}  // namespace Orvex::Config
