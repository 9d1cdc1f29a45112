/*
 * Keeps the player's buff list and combat point in step with the model. Subscriptions made by Init
 * lead to UpdateBuffData, which has Recompute price the whole build, then stores and publishes the
 * list. Watches on what sits in the slots live in separate groups, rebuilt when a slot's content
 * changes. Results go into the one allBuffs list, so the state before a change must be copied
 * ahead of a recompute. AggregateBatch lets several writes take this path but compares only the
 * start with the end. The gear functions price single pieces and leave the aggregate alone.
 */
#include "battle/buffs/BuffsManager.h"

#include <exception>
#include <string>
#include <utility>

#include "app/AppManager.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/PersonAttribute.h"
#include "data/gear/EquipTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/BattlePointCalculation.h"
#include "data/hero/BattlePointPopGate.h"
#include "data/hero/BuffData.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/CombatPointBatch.h"
#include "data/hero/MessageParamBuffChange.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Data {
namespace {

using platform::rx::CompositeDisposable;

BattlePointChangePopup::Pop& PopupOverride() {
    static BattlePointChangePopup::Pop pop;
    return pop;
}

void ShowPopup(const std::string& title, const std::vector<BattlePointChange>& lines) {
    if (const auto& pop = PopupOverride()) {
        pop(title, lines);
        return;
    }
    std::vector<UI::KZExtensions::BattlePointChange> shown;
    shown.reserve(lines.size());
    for (const BattlePointChange& line : lines)
        shown.push_back({line.IsAdd, line.Name, line.Change});
    UI::KZExtensions::AddBattlePointChangeToPop(title, std::move(shown));
}

std::string Formatted(std::int32_t n) {
    return UI::MenuBaseExtensions::ToFormattedString(n);
}

// Later changes of `property` run `update`.
template <class Property, class Update>
void OnLaterChanges(const Property& property, CompositeDisposable& group, Update update) {
    // Subscribing to a property normally delivers its current value at once. Skipping that one
    // lets Init set up its dozens of watches without a full recompute for each.
    property->SkipLatestValueOnSubscribe().Subscribe(update).AddTo(group);
}

// The current value (at once) and later changes of `property` run `update`, or later ones only.
template <class Property, class Update>
void Watch(const Property& property, CompositeDisposable& group, Update update, bool withCurrent) {
    if (withCurrent)
        property->Subscribe(update).AddTo(group);
    else
        OnLaterChanges(property, group, update);
}

// The aggregate's batch: the state before, the writes with the pop-up suspended, then one pop-up
// for the whole change (also when a write threw, for what it changed).
class AggregateBatch final : public CombatPointBatch {
public:
    void Run(const std::function<void()>& writes) override {
        UserData& user = UserData::Instance();
        // Copied by value because the writes refill the very list AllBuff names; a reference would
        // show the state after them, and the comparison would find no change.
        const std::vector<BuffData> previous = *user.AllBuff();
        const std::uint32_t previousPoint = user.CombatPoint()->Value();
        BattlePointPopGate::Begin();
        try {
            writes();
        } catch (...) {
            // Ends the batch before passing the exception on; otherwise the pop-up would stay
            // suspended after the failed write.
            End(previous, previousPoint);
            throw;
        }
        End(previous, previousPoint);
    }
    // The writes with the pop-up suspended and none after them: the player is still arranging.
    void RunWithoutNotice(const std::function<void()>& writes) override {
        BattlePointPopGate::Begin();
        try {
            writes();
        } catch (...) {
            BattlePointPopGate::End();
            throw;
        }
        BattlePointPopGate::End();
    }

private:
    static void End(const std::vector<BuffData>& previous, std::uint32_t previousPoint) {
        // The gate is opened first, since PopBattlePointInfo leads to a pop-up that asks CanPop.
        // Without a manager the gate is still opened and nothing is compared.
        BattlePointPopGate::End();
        if (auto* manager = BuffsManager::Instance())
            manager->PopBattlePointInfo(previous, previousPoint);
    }
};

}  // namespace

// The list is created once and its pointer is const: recomputes refill it in place, so whoever
// holds AllBuffs sees the newest values.
BuffsManager::BuffsManager()
    : allBuffs(std::make_shared<std::vector<BuffData>>()),
      _supporterTerms(std::make_unique<Config::SupporterTermsMemo>()) {}

// Callbacks capture this, so the watches must end before the members they use are destroyed. The
// definition sits here because the header only forward-declares SupporterTermsMemo, and its
// unique_ptr needs the full type to delete it.
BuffsManager::~BuffsManager() {
    ReleaseWatches();
}

CompositeDisposable& BuffsManager::Group(std::unique_ptr<CompositeDisposable>& group) {
    if (!group)
        group = std::make_unique<CompositeDisposable>();
    return *group;
}

void BuffsManager::ReleaseWatches() {
    // Init's own group is a plain member that gets filled again, so it is only cleared. The other
    // four are disposed and dropped, and Group makes new ones when next asked.
    _initSubs.Clear();
    for (auto* group :
         {&_supporterArtifactComp, &_supporterGodWordComp, &_skillComp, &_supporterLevelComp}) {
        if (*group)
            (*group)->Dispose();
        group->reset();
    }
}

// Three supporter slots counted from 1 and four assist slots counted from 0 give seven entries. A
// slot without a supporter stays in the list as null, so callers test each entry.
std::vector<std::shared_ptr<SupporterData>> BuffsManager::SlotSupporters() {
    const UserData& user = UserData::Instance();
    std::vector<std::shared_ptr<SupporterData>> slots;
    slots.reserve(7);
    for (int n = 1; n <= 3; ++n)
        slots.push_back(user.Supporter(n)->Value());
    for (int n = 0; n <= 3; ++n)
        slots.push_back(user.AssistSupporter(n)->Value());
    return slots;
}

void BuffsManager::Init() {
    ReleaseWatches();
    UserData& user = UserData::Instance();
    auto update = [this] { UpdateBuffData(); };
    OnLaterChanges(user.Level(), _initSubs, update);
    OnLaterChanges(user.InternalLevel(), _initSubs, update);
    for (int n = 1; n <= 8; ++n)
        OnLaterChanges(user.Equip(n), _initSubs, update);
    for (int n = 1; n <= 8; ++n)
        OnLaterChanges(user.Upgrade(n), _initSubs, update);
    for (int n = 1; n <= 24; ++n)
        OnLaterChanges(user.Gem(n), _initSubs, update);
    for (int n = 1; n <= 8; ++n)
        OnLaterChanges(user.BlessSuit(n), _initSubs, update);
    OnLaterChanges(user.BlessLevel(), _initSubs, update);
    OnLaterChanges(user.CurrentLevel(), _initSubs, update);

    OnLaterChanges(user.Artifact(), _initSubs,
                   [this](const UserData::ArtifactRef& a) { UpdateArtifactBuffData(a); });
    for (const auto& artifact : *user.Artifacts()) {
        if (artifact)
            OnLaterChanges(artifact->Level(), _initSubs, update);
    }
    // Removals and replacements are not watched: owned artifacts are only ever gained.
    user.Artifacts()
        ->ObserveAdd()
        .Subscribe(
            [this, update](const platform::rx::CollectionAddEvent<UserData::ArtifactRef>& e) {
                // The gain itself triggers a recompute. Later level changes of the new artifact
                // need a watch of their own, as the loop above saw only the artifacts owned at
                // Init.
                UpdateBuffData();
                if (e.Value)
                    OnLaterChanges(e.Value->Level(), _initSubs, update);
            })
        .AddTo(_initSubs);

    auto supporters = [this](const UserData::SupporterRef& s) { UpdateSupprterData(s); };
    for (int n = 1; n <= 3; ++n)
        OnLaterChanges(user.Supporter(n), _initSubs, supporters);
    for (int n = 0; n <= 3; ++n)
        OnLaterChanges(user.AssistSupporter(n), _initSubs, supporters);
    for (int n = 1; n <= 3; ++n) {
        OnLaterChanges(user.Skill(n), _initSubs,
                       [this](const UserData::SkillRef& s) { UpdateSkillData(s); });
    }
    // The calculator counts the first four fashion slots only, so the fifth is not watched.
    for (int n = 1; n <= 4; ++n)
        OnLaterChanges(user.Fashion(n), _initSubs, update);

    // The watches above skip current values, so the first aggregate is computed here. These calls
    // also fill the groups for the skills and supporters now in the slots.
    UpdateSkillData();
    UpdateSupprterData();
    UpdateSupprterArtifact();
    UpdateSupporterGodWord();
    UpdateBuffData();
    // Comes last because PlayerAttr initialises its store from allBuffs on first use; earlier, the
    // list would not be computed yet.
    user.SetPersonAttr(platform::WeakRef<platform::Component>(PlayerAttr()));
}

void BuffsManager::UpdateBuffData() {
    UserData& user = UserData::Instance();
    // A copy: the recompute refills the very list UserData.AllBuff names. The buffer is reused, a
    // batch recomputes once per write.
    _previous = *user.AllBuff();
    if (!Recompute(_previous, user.CombatPoint()->Value()))
        return;
    user.SetAllBuff(allBuffs);
    MessageParamBuffChange message;
    message.ownerId = user.ID()->Value();
    message.newBuff = allBuffs;
    message.IsTowerBuff = false;
    platform::rx::MessageBroker::Default().Publish(message);
}

void BuffsManager::PopBattlePointInfo(const std::vector<BuffData>& previousAllBuff,
                                      std::uint32_t previousPoint) {
    // Example: a batch moves the point from 1000 to 1040, 1020 and 1100. The three steps pop
    // nothing up, and this last recompute compares 1100 with the 1000 saved before the first. No
    // message is published, as the writes' own recomputes did that.
    if (Recompute(previousAllBuff, previousPoint))
        UserData::Instance().SetAllBuff(allBuffs);
}

// `previous` must not be the allBuffs list itself: Convert refills that list before Show compares
// the two.
bool BuffsManager::Recompute(const std::vector<BuffData>& previous, std::uint32_t previousPoint) {
    UserData& user = UserData::Instance();
    _sheet.clear();
    std::uint32_t point = 0;
    // The calculation writes its results only to _sheet and point, and the model is touched after
    // the try, so a failure leaves the old aggregate whole. A half-filled _sheet is cleared by the
    // next run. Exceptions not derived from std::exception pass through.
    try {
        Config::BattlePointCalculation calculation;
        // The calculation lasts for one call, the memo as long as the manager, so supporter terms
        // carry over from one recompute to the next.
        calculation.UseSupporterMemo(_supporterTerms.get());
        point = calculation.CalculateBattlePoint(user, &_sheet);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(
            std::string("BuffsManager: the buffs and the combat point were not recomputed: ") +
            e.what());
        return false;
    }
    user.CombatPoint()->SetValue(point);
    Convert(_sheet, *allBuffs);
    BattlePointChangePopup::Show(previous, *allBuffs, previousPoint, point,
                                 &BattlePointPopGate::CanPop, &Formatted, &ShowPopup);
    return true;
}

// The slot watch that calls this lives in _initSubs and only _skillComp is cleared, so the handler
// does not dispose the subscription it is running in. The supporter handlers keep the same
// separation.
void BuffsManager::UpdateSkillData(const std::shared_ptr<SkillData>&) {
    UpdateBuffData();
    auto& group = Group(_skillComp);
    group.Clear();
    const UserData& user = UserData::Instance();
    auto update = [this] { UpdateBuffData(); };
    for (int n = 1; n <= 3; ++n) {
        if (const auto& skill = user.Skill(n)->Value())
            OnLaterChanges(skill->Level(), group, update);
    }
    for (int n = 1; n <= 3; ++n) {
        if (const auto& skill = user.Skill(n)->Value())
            OnLaterChanges(skill->Rune(), group, update);
    }
}

void BuffsManager::UpdateSupprterData(const std::shared_ptr<SupporterData>&) {
    UpdateBuffData();
    auto& group = Group(_supporterLevelComp);
    group.Clear();
    auto update = [this] { UpdateBuffData(); };
    for (const auto& supporter : SlotSupporters()) {
        if (!supporter)
            continue;
        // Both sides skip their current value before the merge; skipping after it would drop only
        // the first of the two and let the other start a recompute.
        supporter->SkillLevel()
            ->SkipLatestValueOnSubscribe()
            .Merge(supporter->Rank()->SkipLatestValueOnSubscribe())
            .Subscribe(update)
            .AddTo(group);
        OnLaterChanges(
            supporter->SupporterArtifact(), group,
            [this](const std::shared_ptr<SupporterArtifactData>& a) { UpdateSupprterArtifact(a); });
        OnLaterChanges(
            supporter->GodWordId(), group,
            [this](const std::shared_ptr<GodWordData>& g) { UpdateSupporterGodWord(g); });
        supporter->PassiveSkills()->ObserveAdd().Subscribe(update).AddTo(group);
        supporter->PassiveSkills()->ObserveReplace().Subscribe(update).AddTo(group);
    }
    // The slots' artifacts and god words follow the supporters now in them too (the aggregate is
    // fresh, so without a recompute each): a supporter put into a slot would otherwise level its
    // artifact unseen, and one taken out would still be watched.
    WatchSupporterArtifacts(false);
    WatchGodWords(false);
}

// This path subscribes with current values, so each artifact found runs the recompute again: with
// five supporters wearing one it is 1 + 5 = 6 runs.
void BuffsManager::UpdateSupprterArtifact(const std::shared_ptr<SupporterArtifactData>&) {
    UpdateBuffData();
    WatchSupporterArtifacts(true);
}

void BuffsManager::UpdateSupporterGodWord(const std::shared_ptr<GodWordData>&) {
    UpdateBuffData();
    WatchGodWords(true);
}

void BuffsManager::WatchSupporterArtifacts(bool withCurrent) {
    auto& group = Group(_supporterArtifactComp);
    group.Clear();
    auto update = [this] { UpdateBuffData(); };
    for (const auto& supporter : SlotSupporters()) {
        if (!supporter)
            continue;
        if (const auto& artifact = supporter->SupporterArtifact()->Value())
            Watch(artifact->Level(), group, update, withCurrent);
    }
}

void BuffsManager::WatchGodWords(bool withCurrent) {
    // Group creates the group even when no slot holds a god word, and from then on
    // SubscribeGodWord has somewhere to add its watches.
    Group(_supporterGodWordComp).Clear();
    for (const auto& supporter : SlotSupporters())
        WatchGodWord(supporter ? supporter->GodWordId()->Value() : nullptr, withCurrent);
}

void BuffsManager::SubscribeGodWord(const std::shared_ptr<GodWordData>& godWord) {
    WatchGodWord(godWord, true);
}

void BuffsManager::WatchGodWord(const std::shared_ptr<GodWordData>& godWord, bool withCurrent) {
    // Reads the pointer directly instead of calling Group, which would create the group and hide
    // that the watches were not set up yet.
    if (!godWord || !_supporterGodWordComp)
        return;
    auto& group = *_supporterGodWordComp;
    auto update = [this] { UpdateBuffData(); };
    Watch(godWord->Level(), group, update, withCurrent);
    for (const auto* inserted :
         {&godWord->Inserted1(), &godWord->Inserted2(), &godWord->Inserted3(),
          &godWord->Inserted4(), &godWord->Inserted5(), &godWord->Inserted6()})
        Watch(*inserted, group, update, withCurrent);
}

// No watches are rebuilt here because Init already follows the level of each owned artifact, worn
// or not.
void BuffsManager::UpdateArtifactBuffData(const std::shared_ptr<ArtifactData>&) {
    UpdateBuffData();
}

PersonAttribute* BuffsManager::PlayerAttr() {
    if (auto* attr = _playerAttr.Get())
        return attr;
    auto* attr = GetGameObject()->AddComponent<PersonAttribute>();
    _playerAttr = attr;
    const std::vector<BuffData> buffs = ConvertToPlayerBuff(*allBuffs, false);
    attr->Init(&buffs, *UserData::Instance().Level(), 0, 0, 0, true, 0, true);
    return attr;
}

void BuffsManager::ClearAndReset() {
    // Every watch goes: the next login watches its own model, and one left from this login would
    // recompute and pop up a second time for each change.
    ReleaseWatches();
    // Emptied in place, since the model names this same list once it is computed; the next login's
    // first recompute refills it.
    allBuffs->clear();
    _playerAttr.Reset();
}

// --- gear combat power ----------------------------------------------------------------------

std::optional<std::vector<BuffData>> BuffsManager::GetBuffByEquip(const EquipData* equip,
                                                                  std::uint32_t level) {
    if (equip == nullptr || equip->ID() == 0)
        return std::nullopt;
    std::vector<BuffData> buffs;
    // The catch lies outside the loop: if the row for param1 is found and that for param2 is not,
    // the answer holds one buff and param3 is not tried. A missing equipment row gives an empty
    // list, not nullopt.
    try {
        const auto equips = Config::TowerLoadedTable::Of<Config::EquipTable>();
        const auto properties = Config::TowerLoadedTable::Of<Config::BuffsPropertyTable>();
        // The row is the piece's kind (EID); ID is the piece's own number.
        const auto& row = equips->GetEquipConfigById(equip->EID());
        for (const std::uint32_t param : {row.param1(), row.param2(), row.param3()}) {
            if (param == 0)
                continue;  // no buff here: lower ranks carry fewer than three
            const auto& buff = properties->GetOneBuffConfigById(param);
            buffs.emplace_back(Config::BuffsPropertyTable::GetBuffId(buff),
                               properties->GetBuffValueByBuffLevel(buff, level));
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("BuffsManager: the buffs of equipment ") +
                                  std::to_string(equip->ID()) + " (" +
                                  std::to_string(equip->EID()) + "): " + e.what());
    }
    return buffs;
}

std::optional<std::vector<BuffData>> BuffsManager::GetBuffByGem(std::uint32_t gemId) {
    if (gemId == 0)
        return std::nullopt;
    const auto gems = Config::TowerLoadedTable::Of<Config::GemTable>();
    const auto properties = Config::TowerLoadedTable::Of<Config::BuffsPropertyTable>();
    const auto& gem = gems->GetGemById(gemId);
    std::vector<BuffData> buffs;
    // Unlike equipment, there is no skip for 0 here: each param is looked up. The level comes from
    // the gem's own row, so callers pass none.
    for (const std::int32_t param : gem.param()) {
        const auto& buff = properties->GetOneBuffConfigById(static_cast<std::uint32_t>(param));
        buffs.emplace_back(
            Config::BuffsPropertyTable::GetBuffId(buff),
            properties->GetBuffValueByBuffLevel(buff, Config::GemTable::GetLevel(gem)));
    }
    return buffs;
}

std::int32_t BuffsManager::CalcBuffPower(const std::vector<BuffData>& datas, std::uint32_t level) {
    // Weights are added as floats and cut once at the end: 10.6 + 5.7 gives 16, where cutting each
    // first would give 15.
    float sum = 0;
    for (const BuffData& buff : datas) {
        sum += Config::BattlePointRules::GetBattlePoint(buff.ID, buff.ActualValue(),
                                                        static_cast<std::int32_t>(level), nullptr);
    }
    return static_cast<std::int32_t>(sum);
}

std::int32_t BuffsManager::CalcBattlePowerEquip(const EquipData* equip,
                                                std::uint32_t upgradeLevel) {
    // Two levels are in play: upgradeLevel sets the size of the buffs, the player's own level goes
    // into what each is worth.
    const auto buffs = GetBuffByEquip(equip, upgradeLevel);
    return buffs ? CalcBuffPower(*buffs, UserData::Instance().Level()->Value()) : 0;
}

std::int32_t BuffsManager::CalcBattlePowerGem(std::uint32_t gemId) {
    const auto buffs = GetBuffByGem(gemId);
    if (!buffs || buffs->empty())
        return 0;
    return CalcBuffPower(*buffs, UserData::Instance().Level()->Value());
}

// --- installation ---------------------------------------------------------------------------

void BuffsManager::SetPopup(BattlePointChangePopup::Pop pop) {
    PopupOverride() = std::move(pop);
}

void BuffsManager::Install() {
    App::AppManager::InstallManager("BuffsManager", [](App::AppManager& app) -> Flint::IManager* {
        auto* manager = app.AddMissingManagerObject<BuffsManager>();
        manager->Init();
        return manager;
    });
    BattleServices::InstallConvertToPlayerBuff(&BuffsManager::ConvertToPlayerBuff);
    BattleServices::InstallConvertToSupportBuff(&BuffsManager::ConvertToSupportBuff);
    BattleServices::InstallAddToBuff(&BuffsManager::AddToBuff);
    // AggregateBatch looks the manager up through Instance at the end of each Run, so it can be
    // installed before the manager exists.
    CombatPointBatch::Install(std::make_shared<AggregateBatch>());
}

}  // namespace Orvex::Data
