/*
 * Keeps the tower character live: a login message fills the reactive members, indexes by id are
 * built over the passive skills and boxes, and a watch on the game mode decides when changes are
 * announced. In tower mode, changes of level, skills and artifact lead to published messages and,
 * apart from skill changes, to UpdateBuffData, which recalculates the combat power. The
 * subscriptions sit in separate disposable groups, so one part can be renewed without the others.
 * TowerStateSink writes server replies into the same members, and so sets off the same
 * subscriptions. InitWithProto has to run before the indexes answer for the character's data.
 */
#include "state/tower/TowerUserData.h"

#include <stdexcept>

#include "DataStructs/UserData.pb.h"
#include "data/hero/BuffData.h"
#include "data/hero/BattlePointChangePopup.h"
#include "data/hero/BuffsManagerBase.h"
#include "data/hero/MessageParamBuffChange.h"
#include "data/hero/MessageParamSkillData.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/BattlePointRules.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/SkillChangeMessage.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerRecords.h"
#include "state/tower/TowerTargets.h"
#include "state/updates/Proto2Local.h"

namespace Orvex::Data {
namespace {

constexpr std::int32_t TowerMode = 25;  // GameManager.GameMode.TowerUlmarch
// The three skill slots are announced as 0 to 2, so the artifact takes the next index.
constexpr int ArtifactSkillIndex = 3;
constexpr std::uint32_t ConvertedLevel = 4;

std::shared_ptr<TowerUserData>& Current() {
    static std::shared_ptr<TowerUserData> instance;
    return instance;
}

template <class Ref, class Proto>
Ref Converted(const Proto& proto) {
    // The caller names the shared pointer type, and its element_type picks the record class to
    // build.
    return Proto2Local<typename Ref::element_type>(&proto);
}

}  // namespace

ORVEX_RECORD_MEMBERS_DEFINE(TowerUserData, ORVEX_TOWER_USER_DATA_MEMBERS)

TowerUserData::TowerUserData() {
    InitMembersOnce();
    CreateMembers();
}

TowerUserData::~TowerUserData() {
    _modeDis.Dispose();  // the mode watch calls back into this object
    // Dispose is final for a group, while the Clear calls elsewhere empty it and leave it ready
    // for new subscriptions.
    _cacheCompositeDisposable.Dispose();
    _characterDisposable.Dispose();
    _artifactDisposables.Dispose();
    _passiveSkillDisposables.Dispose();
    for (auto& group : _skillDisposables)
        group.Dispose();
}

// The result is a reference to the slot itself: it is null until SetInstance has run and follows a
// later replacement. Copy the pointer to keep one character alive across a change.
const std::shared_ptr<TowerUserData>& TowerUserData::Instance() {
    return Current();
}

void TowerUserData::SetInstance(std::shared_ptr<TowerUserData> instance) {
    Current() = std::move(instance);
}

// The order matters. Old subscriptions go first so that filling the members does not set them off,
// the indexes are built from the filled lists, and the mode watch comes last because it reports
// the current mode at once and may start a recalculation straight away.
void TowerUserData::InitWithProto(const TowerCharacterDataProto& proto) {
    Clear();
    Proto2Local(proto, *this);
    // Null records that the login carried no week reward, which a default message could not show.
    _weekReward = proto.has_weekreward()
                      ? std::make_shared<const UpdateTowerWeekMsg>(proto.weekreward())
                      : nullptr;
    InitCaches();
    // A failing mode watch is logged and not passed on, so the filled character stays readable
    // without announcing its changes.
    try {
        SubscribeGameMode();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

void TowerUserData::MarkWeekRewardDrawn() {
    // The stored message is const and shared, so a changed copy takes its place. Whoever still
    // holds the earlier pointer keeps seeing the earlier state.
    auto week = _weekReward ? std::make_shared<UpdateTowerWeekMsg>(*_weekReward)
                            : std::make_shared<UpdateTowerWeekMsg>();
    week->set_isdrawn(true);
    _weekReward = std::move(week);
}

void TowerUserData::Clear() {
    // The mode watch stops before the groups are emptied, since its callback is what fills
    // _characterDisposable. Without this step a second login would stack its subscriptions on
    // those of the first.
    _modeDis.Dispose();
    _cacheCompositeDisposable.Clear();
    _characterDisposable.Clear();
    CachedPassiveSkill_.clear();
    CachedTowerBoxes_.clear();
    _artifactDisposables.Clear();
    _passiveSkillDisposables.Clear();
    for (auto& group : _skillDisposables)
        group.Clear();
    CreateMembers();
}

void TowerUserData::InitCaches() {
    for (int n = 1; n <= 3; ++n) {
        if (const auto& supporter = Supporter(n)->Value())
            supporter->StartSubscribe(_cacheCompositeDisposable);
    }
    for (const auto& box : *TowerBoxes_) {
        // A null box counts as one with an empty supporter list.
        for (const auto& supporter : box ? box->Supporters() : TowerBoxData::SupporterList{}) {
            if (supporter)
                supporter->StartSubscribe(_cacheCompositeDisposable);
        }
    }
    auto watchLevel = [this](const PassiveRef& passive) {
        // Skipping the current value keeps the setup from recalculating once for every passive
        // skill already owned; later level changes do recalculate.
        _passiveSkillDisposables.Add(passive->Level()->SkipLatestValueOnSubscribe().Subscribe(
            [this](std::uint32_t) { UpdateBuffData(); }));
    };
    CachedPassiveSkill_.clear();
    for (const auto& passive : *PassiveSkills_) {
        // try_emplace keeps the first entry of an id, so a duplicate later in the list does not
        // displace it.
        if (passive)
            CachedPassiveSkill_.try_emplace(passive->Id(), passive);
    }
    // From here on the index follows the list through its events, so code that adds or removes
    // passive skills does not touch the map. The new skill is indexed before the recalculation,
    // because GetPassiveSkills answers from the index and would otherwise leave it out.
    _cacheCompositeDisposable.Add(PassiveSkills_->ObserveAdd().Subscribe(
        [this, watchLevel](const platform::rx::CollectionAddEvent<PassiveRef>& e) {
            if (!e.Value)
                return;
            CachedPassiveSkill_.try_emplace(e.Value->Id(), e.Value);
            UpdateBuffData();
            watchLevel(e.Value);
        }));
    _cacheCompositeDisposable.Add(PassiveSkills_->ObserveRemove().Subscribe(
        [this](const platform::rx::CollectionRemoveEvent<PassiveRef>& e) {
            if (e.Value)
                CachedPassiveSkill_.erase(e.Value->Id());
        }));
    // Clearing the list raises a single reset and no removal per element, so the index needs this
    // handler of its own.
    _cacheCompositeDisposable.Add(
        PassiveSkills_->ObserveReset().Subscribe([this](auto) { CachedPassiveSkill_.clear(); }));
    for (const auto& passive : *PassiveSkills_) {
        if (passive)
            watchLevel(passive);
    }

    CachedTowerBoxes_.clear();
    for (const auto& box : *TowerBoxes_) {
        if (box)
            CachedTowerBoxes_.try_emplace(box->Id(), box);
    }
    // Boxes follow the same pattern as passive skills but have no part in the recalculation here,
    // so adding one only indexes it.
    _cacheCompositeDisposable.Add(TowerBoxes_->ObserveAdd().Subscribe(
        [this](const platform::rx::CollectionAddEvent<BoxRef>& e) {
            if (e.Value)
                CachedTowerBoxes_.try_emplace(e.Value->Id(), e.Value);
        }));
    _cacheCompositeDisposable.Add(TowerBoxes_->ObserveRemove().Subscribe(
        [this](const platform::rx::CollectionRemoveEvent<BoxRef>& e) {
            if (e.Value)
                CachedTowerBoxes_.erase(e.Value->Id());
        }));
    _cacheCompositeDisposable.Add(
        TowerBoxes_->ObserveReset().Subscribe([this](auto) { CachedTowerBoxes_.clear(); }));
}

void TowerUserData::SubscribeGameMode() {
    _modeDis = TowerTargets::Current()
                   .CurrentMode()
                   .Select([](std::int32_t mode) { return mode == TowerMode; })
                   .Subscribe([this](bool tower) {
                       if (tower)
                           SubscribeDataChange();
                       else
                           _characterDisposable.Clear();
                   });
}

void TowerUserData::SubscribeDataChange() {
    // Entering the tower recalculates once. The level subscription below skips its current value
    // so that the same work is not done twice.
    UpdateBuffData();
    _characterDisposable.Add(CurrentLevel_->SkipLatestValueOnSubscribe().Subscribe(
        [this](std::uint32_t) { UpdateBuffData(); }));
    for (int index = 0; index < 3; ++index) {
        // Subscribing without a skip delivers the present skill at once, so entering the tower
        // also announces the slots as they stand. When the slot gets another skill, its group is
        // emptied first and the old skill's level and rune no longer speak for the slot.
        _characterDisposable.Add(Skill(index + 1)->Subscribe([this, index](const SkillRef& skill) {
            auto& group = _skillDisposables[static_cast<std::size_t>(index)];
            group.Clear();
            if (!skill) {
                // An emptied slot is announced with a null skill, so that listeners can drop what
                // they held for it.
                SkillChange(nullptr, index);
                return;
            }
            // The callback is stored in the skill's own level and rune. A strong pointer there
            // would form a cycle that keeps the skill alive for as long as the subscription
            // stands.
            std::weak_ptr<SkillData> weak = skill;
            auto announce = [this, weak, index](std::uint32_t) {
                if (const auto held = weak.lock())
                    SkillChange(held, index);
            };
            // Both subscriptions deliver their current value at once, so a newly placed skill is
            // announced twice: once for its level and once for its rune.
            group.Add(skill->Level()->Subscribe(announce));
            group.Add(skill->Rune()->Subscribe(announce));
        }));
    }
    _characterDisposable.Add(Artifact_->SkipLatestValueOnSubscribe().Subscribe(
        [this](const ArtifactRef& artifact) { UpdateArtifact(artifact); }));
}

void TowerUserData::SkillChange(const SkillRef& data, int skillIndex) {
    platform::rx::MessageBroker::Default().Publish(SkillChangeMessage(data, skillIndex, true));
}

// The level watch moves from the old artifact to the new one, then the change itself is announced.
// The weak pointer avoids the same ownership cycle as with the skills.
void TowerUserData::UpdateArtifact(const ArtifactRef& arti) {
    _artifactDisposables.Clear();
    if (arti) {
        std::weak_ptr<ArtifactData> weak = arti;
        _artifactDisposables.Add(
            arti->Level()->SkipLatestValueOnSubscribe().Subscribe([this, weak](std::uint32_t) {
                if (const auto held = weak.lock())
                    ArtifactChange(held);
            }));
    }
    ArtifactChange(arti);
}

// Without an artifact no message goes out; the combat power is still brought up to date.
void TowerUserData::ArtifactChange(const ArtifactRef& data) {
    if (data) {
        const auto table = Config::ArtifactTable::Instance();
        // The exception leaves before UpdateBuffData, so without the table neither the message nor
        // the new combat power appears.
        if (!table)
            throw std::logic_error("the artifact (Artifact) table is not loaded");
        const auto& row = table->GetOneArtifactConfig(data->ID());
        const std::uint32_t level = data->Level()->Value();
        const auto skills = table->GetAllSkillsByArtifactLevel(row, level);
        Data::MessageParamSkillData message;
        message.skillIndex = ArtifactSkillIndex;
        message.IsTowerBuff = true;
        // An artifact with no skills at its level still sends the message, with skill id, level
        // and child skills left at their defaults.
        if (!skills.empty()) {
            message.skillId = table->GetContainerSkillIdByLevel(row, level);
            message.skillLevel = 1;
            message.childSkills.emplace(skills.begin(), skills.end());
        }
        platform::rx::MessageBroker::Default().Publish(message);
    }
    UpdateBuffData();
}

void TowerUserData::UpdateBuffData() {
    const auto& instance = Current() ? *Current() : *this;
    // This has to be a copy taken before the recalculation, because PopBattlePointInfo rewrites
    // the list in place and the hint would otherwise compare the new buffs with themselves. If the
    // power goes from 500 to 620, previousPoint holds 500 and the hint is given both numbers. The
    // values before come from the installed character, or from this one while none is installed.
    const std::vector<BuffData> previous = *instance.Buffs_;
    const auto previousPoint = static_cast<std::uint32_t>(instance.CombatPoint_->Value());
    PopBattlePointInfo(previous, previousPoint);
    Data::MessageParamBuffChange message;
    message.ownerId = Id_;
    // The message shares the list and does not copy it, so a receiver that keeps the pointer also
    // sees later recalculations.
    message.newBuff = Buffs_;
    message.IsTowerBuff = true;
    platform::rx::MessageBroker::Default().Publish(message);
}

// The calculation returns the points and fills the buff dictionary in one pass. Both are stored in
// the members before the hint is shown, so anything reading the character from there on finds the
// new values.
void TowerUserData::PopBattlePointInfo(const std::vector<BuffData>& previousAllBuff,
                                       std::uint32_t previousPoint) {
    Config::BattlePointRules::BuffDictionary buffs;
    const std::uint32_t point = Config::BattlePointRules::CalculateTowerBattlePoint(*this, &buffs);
    CombatPoint_->SetValue(static_cast<double>(point));
    BuffsManagerBase::Convert(buffs, *Buffs_);
    TowerTargets& targets = TowerTargets::Current();
    BattlePointChangePopup::Show(
        previousAllBuff, *Buffs_, previousPoint, point,
        [&targets] { return targets.CanPopBattlePointChange(); },
        [&targets](std::int32_t n) { return targets.ToFormattedString(n); },
        [&targets](const std::string& title, const std::vector<BattlePointChange>& lines) {
            targets.AddBattlePointChangeToPop(title, lines);
        });
}

// Each Add raises the list's event, which also indexes the box. Its supporters were already
// subscribed when the sink made the record.
void TowerUserData::AddBoxFromCacheData() {
    for (const auto& box : CachedBoxes_)
        TowerBoxes_->Add(box);
    CachedBoxes_.clear();
}

// Most members are handed over as the tower's own reactive objects, so the returned player keeps
// following the tower and a write to one of them reaches both. Combat power, name, gender, level
// and id are values taken at the time of the call. The avatar, name and gender come from the
// signed-in player, as the tower character has none.
std::shared_ptr<UserData> TowerUserData::ToUserData(bool isBestFloor) const {
    auto user = std::make_shared<UserData>();
    user->ID()->SetValue(Id_);
    user->SetCurrentLevel(CurrentLevel_);
    user->SetCombatPoint(
        MakeReactive<std::uint32_t>(static_cast<std::uint32_t>(CombatPoint_->Value())));
    user->SetArtifact(Artifact_);
    user->SetAvatar(UserData::Instance().Avatar());
    user->SetExp(Exp_);
    user->SetFloor(isBestFloor ? BestFloor_ : Floor_);
    for (int n = 1; n <= 3; ++n) {
        user->SetSkill(n, Skill(n));
        user->SetSupporter(n, Supporter(n));
    }
    user->SetAllBuff(Buffs_);
    user->Level()->SetValue(ConvertedLevel);
    user->SetName(MakeReactive<UserData::Text>(UserData::Instance().Name()->Value()));
    user->Gender()->SetValue(UserData::Instance().Gender()->Value());
    return user;
}

// ---- ITowerCharacterData ----

std::uint32_t TowerUserData::GetRank() const {
    return CurrentLevel_->Value();
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> TowerUserData::GetPassiveSkills() const {
    // The pairs are (id, level), in the unspecified order of an unordered map.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    out.reserve(CachedPassiveSkill_.size());
    for (const auto& [id, passive] : CachedPassiveSkill_)
        out.emplace_back(id, passive ? passive->Level()->Value() : 0u);
    return out;
}

std::uint32_t TowerUserData::GetWeeklyBuffProgress() const {
    return TowerWeeklyBuffProgress_->Value();
}

std::array<std::uint32_t, 3> TowerUserData::GetSupporters() const {
    // Positions match the slots and an empty one stays 0: with only slot 2 filled by id 17 the
    // result is {0, 17, 0}.
    std::array<std::uint32_t, 3> ids{};
    for (int n = 1; n <= 3; ++n) {
        if (const auto& s = Supporter(n)->Value())
            ids[static_cast<std::size_t>(n - 1)] = s->ID();
    }
    return ids;
}

std::array<std::uint32_t, 3> TowerUserData::GetSupporterRanks() const {
    std::array<std::uint32_t, 3> ranks{};
    for (int n = 1; n <= 3; ++n) {
        const auto& s = Supporter(n)->Value();
        // A supporter with id 0 counts as an empty slot, so its rank stays 0 whatever the record
        // holds.
        if (s && s->ID() != 0)
            ranks[static_cast<std::size_t>(n - 1)] = s->Rank()->Value();
    }
    return ranks;
}

std::uint32_t TowerUserData::GetFloor() const {
    return Floor_->Value();
}

std::array<std::uint32_t, 3> TowerUserData::GetSupporterSkillLevels() const {
    std::array<std::uint32_t, 3> levels{};
    for (int n = 1; n <= 3; ++n) {
        const auto& s = Supporter(n)->Value();
        if (s && s->ID() != 0)
            levels[static_cast<std::size_t>(n - 1)] = s->SkillLevel()->Value();
    }
    return levels;
}

double TowerUserData::GetMagicCoreConsume() const {
    return MagicCoreConsume_->Value();
}

std::uint32_t TowerUserData::GetArtifactId() const {
    const auto& artifact = Artifact_->Value();
    return artifact ? artifact->ID() : 0;
}

std::uint32_t TowerUserData::GetArtifactLevel() const {
    const auto& artifact = Artifact_->Value();
    return artifact ? artifact->Level()->Value() : 0;
}

// ---- The store the tower replies write ----

class TowerStateSink final : public ITowerStateSink {
public:
    // The sink keeps a plain reference, so it must not outlive the character that owns it.
    explicit TowerStateSink(TowerUserData& tower) : t(tower) {}

    std::uint32_t BestFloor() const override { return t.BestFloor()->Value(); }
    double MagicCore() const override { return t.MagicCore()->Value(); }
    void SetExp(double exp) override { t.Exp()->SetValue(exp); }
    void SetCurrentLevel(std::uint32_t level) override { t.CurrentLevel()->SetValue(level); }
    void SetFloor(std::uint32_t floor) override { t.Floor()->SetValue(floor); }
    void SetBestFloor(std::uint32_t floor) override { t.BestFloor()->SetValue(floor); }
    void SetMagicCore(double value) override { t.MagicCore()->SetValue(value); }
    void SetMagicCoreConsume(double value) override { t.MagicCoreConsume()->SetValue(value); }
    void SetLastReport(platform::DateTime time) override { t.SetLastReport(time); }
    void SetCurrentWeek(std::int32_t week) override { t.SetCurrentWeek(week); }
    void AddTowerBox(const TowerBoxProto& box) override { t.TowerBoxes()->Add(LiveBox(box)); }
    // A cached box is in neither the list nor the index, so DefineTowerBox and RemoveTowerBox do
    // not find it until AddBoxFromCacheData has moved it.
    void CacheTowerBox(const TowerBoxProto& box) override {
        t.CachedBoxes().push_back(LiveBox(box));
    }
    // The indexed box of that id goes (with two of one id, the first added); an unindexed one stays.
    void RemoveTowerBox(std::uint32_t id) override {
        const auto it = t.CachedTowerBoxes().find(id);
        if (it == t.CachedTowerBoxes().end() || !it->second)
            return;
        // The copied pointer is needed because Remove sets off the handler that erases this index
        // entry, after which the iterator is no longer valid.
        const TowerUserData::BoxRef held = it->second;
        for (const auto& supporter : held->Supporters()) {
            if (supporter)
                supporter->EndSubscribe();
        }
        t.TowerBoxes()->Remove(held);
    }
    void RemoveAllTowerBoxes() override {
        t.TowerBoxes()->Clear();
        // The reset event empties the index but knows nothing of the waiting boxes, so these are
        // cleared separately.
        t.CachedBoxes().clear();
    }
    // Returns false when the id is not indexed, so the caller can tell that nothing was written. A
    // known box is refilled in place, and holders of the record keep the same object.
    bool DefineTowerBox(const TowerBoxProto& box) override {
        const auto it = t.CachedTowerBoxes().find(box.id());
        if (it == t.CachedTowerBoxes().end() || !it->second)
            return false;
        proto2local::FillInPlace(*it->second, box, true);
        return true;
    }
    std::optional<std::uint32_t> SkillIdInSlot(int slot) const override {
        // The replies count slots from 0 and the members from 1, so slot 0 is Skill(1); valid
        // slots are 0 to 2. An empty slot gives no value, which differs from a skill whose id is
        // 0.
        const auto& skill = t.Skill(slot + 1)->Value();
        return skill ? std::optional<std::uint32_t>(skill->ID()) : std::nullopt;
    }
    std::optional<std::uint32_t> SupporterIdInSlot(int slot) const override {
        const auto& supporter = t.Supporter(slot + 1)->Value();
        return supporter ? std::optional<std::uint32_t>(supporter->ID()) : std::nullopt;
    }
    void UpdateSkill(int slot, const SkillProto& skill) override {
        // The held record is changed and the slot keeps its pointer, so the level and rune
        // subscriptions stay in place. An empty slot ignores the update.
        if (const auto& held = t.Skill(slot + 1)->Value())
            proto2local::FillInPlace(*held, skill, false);
    }
    void UpdateSupporter(int slot, const SupporterProto& supporter) override {
        if (const auto& held = t.Supporter(slot + 1)->Value())
            proto2local::FillInPlace(*held, supporter, false);
    }
    void ReplaceSkill(int slot, const SkillProto* skill) override {
        // Here the slot itself changes, which makes its subscriber renew the level and rune
        // watches; null empties the slot.
        t.Skill(slot + 1)->SetValue(skill ? Converted<TowerUserData::SkillRef>(*skill) : nullptr);
    }
    void ReplaceSupporter(int slot, const SupporterProto* supporter) override {
        auto made = supporter ? Converted<TowerUserData::SupporterRef>(*supporter) : nullptr;
        // The new supporter starts its subscriptions before it enters the slot, so whoever reacts
        // to the slot finds it running. They go into the cache group and end with the next Clear.
        if (made)
            made->StartSubscribe(t._cacheCompositeDisposable);
        t.Supporter(slot + 1)->SetValue(made);
    }
    void SetArtifact(const ArtifactProto& artifact) override {
        t.Artifact()->SetValue(Converted<TowerUserData::ArtifactRef>(artifact));
    }
    bool HasPassive(std::uint32_t id) const override { return t.CachedPassiveSkill().contains(id); }
    void AddPassive(const TowerPassiveProto& passive) override {
        // The add event indexes the skill, recalculates the power and watches its level, so
        // HasPassive is true as soon as this returns.
        t.PassiveSkills()->Add(Converted<TowerUserData::PassiveRef>(passive));
    }
    void SetPassiveLevel(std::uint32_t id, std::uint32_t level) override {
        const auto it = t.CachedPassiveSkill().find(id);
        // The level's own subscription starts the recalculation, so none is asked for here; an
        // unknown id is ignored.
        if (it != t.CachedPassiveSkill().end() && it->second)
            it->second->Level()->SetValue(level);
    }
    void UpdateBuffData() override { t.UpdateBuffData(); }

private:
    // The client record of a box whose offered supporters follow their experience.
    TowerUserData::BoxRef LiveBox(const TowerBoxProto& box) {
        auto made = Converted<TowerUserData::BoxRef>(box);
        for (const auto& supporter : made->Supporters()) {
            if (supporter)
                supporter->StartSubscribe(t._cacheCompositeDisposable);
        }
        return made;
    }

    TowerUserData& t;
};

ITowerStateSink& TowerUserData::StateSink() {
    // Made at first use and kept, so every caller shares one sink for the life of the character.
    if (!_sink)
        _sink = std::make_unique<TowerStateSink>(*this);
    return *_sink;
}

}  // namespace Orvex::Data
