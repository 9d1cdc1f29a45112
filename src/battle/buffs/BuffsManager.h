// The signed-in player's buff aggregate: every change of a watched part of the build (rank and
// levels, worn equipment, upgrades, gems, blessings, artifacts, the line-up with its supporters'
// ranks, talents, artifacts and god words, skills and runes, fashion) recomputes the whole
// aggregate and the combat point through the combat-power calculator, stores them in the model
// (UserData.AllBuff is this manager's list itself, refilled in place), announces them with
// MessageParamBuffChange and pops the change up when the battle flow allows it. Also the menus'
// attribute store and the combat power of single pieces of equipment and gems.
//
// A recompute that fails (a table lacking a row the record names) is logged and changes nothing:
// the previous aggregate and point stay, nothing is announced, and every watch goes on.
// ClearAndReset (logout) releases every watch; the next login's Init makes them anew. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/hero/BattlePointChangePopup.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BuffsManagerBase.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Config {
class SupporterTermsMemo;
}

namespace Orvex::Data {

class ArtifactData;
class BuffData;
class EquipData;
class GodWordData;
class PersonAttribute;
class SkillData;
class SupporterArtifactData;
class SupporterData;

class BuffsManager final : public Flint::FlintSingleton<BuffsManager>,
                           public Flint::IManager,
                           public BuffsManagerBase {
public:
    using BuffList = std::shared_ptr<std::vector<BuffData>>;

    static constexpr const char* COLOR_ADD = "[00ff00]";
    static constexpr const char* COLOR_MINUS = "[ff0000]";
    static constexpr const char* ADD_ARROW = "  ";
    static constexpr const char* MINUS_ARROW = "  ";

    BuffsManager();
    ~BuffsManager() override;

    // Watches the signed-in player's model and computes the aggregate (once per login, after the
    // model is filled). Watches of an earlier Init are released first.
    void Init();
    // The recompute cycle: recomputes from UserData.Instance, stores and announces the result.
    void UpdateBuffData();
    // UpdateBuffData, then the watches of the elements now in the slots (the argument, the changed
    // element, is not read).
    void UpdateSkillData(const std::shared_ptr<SkillData>& changed = nullptr);
    void UpdateSupprterData(const std::shared_ptr<SupporterData>& changed = nullptr);
    void UpdateSupprterArtifact(const std::shared_ptr<SupporterArtifactData>& changed = nullptr);
    void UpdateSupporterGodWord(const std::shared_ptr<GodWordData>& changed = nullptr);
    // Watches `godWord`'s level and six entries, each with its current value (so seven recomputes
    // at once); nothing for none or before the god-word watches exist.
    void SubscribeGodWord(const std::shared_ptr<GodWordData>& godWord);
    void UpdateArtifactBuffData(const std::shared_ptr<ArtifactData>& changed = nullptr);
    // Recomputes the aggregate and the point without announcing them, then pops the change from
    // (previousAllBuff, previousPoint) up when allowed: what a batch of changes calls once at its
    // end with the state from before it.
    void PopBattlePointInfo(const std::vector<BuffData>& previousAllBuff,
                            std::uint32_t previousPoint);

    // The aggregate itself (the list UserData.AllBuff names once computed), never a copy.
    const BuffList& AllBuffs() const { return allBuffs; }
    // The menus' attribute store, made on the manager's object on first use from the hero's share;
    // later reads answer the same store until ClearAndReset.
    PersonAttribute* PlayerAttr();
    // Logout: releases every watch, empties the aggregate and forgets the menus' store (the
    // component stays on the object).
    void ClearAndReset() override;

    // Combat power of one piece of equipment at an upgrade level, or of one gem, at the hero's
    // rank. A piece without id prices 0, as does gem 0.
    static std::int32_t CalcBattlePowerEquip(const EquipData* equip, std::uint32_t upgradeLevel);
    static std::int32_t CalcBattlePowerGem(std::uint32_t gemId);
    // The piece's three buffs at `level`; none for no piece or id 0. A missing equipment or buff
    // row is logged with its stack and what was built before it is answered.
    static std::optional<std::vector<BuffData>> GetBuffByEquip(const EquipData* equip,
                                                               std::uint32_t level);
    // The gem's buffs at its level; none for id 0. A missing gem or buff row throws to the caller.
    static std::optional<std::vector<BuffData>> GetBuffByGem(std::uint32_t gemId);
    // The summed weights of `datas` at `level`, cut towards zero.
    static std::int32_t CalcBuffPower(const std::vector<BuffData>& datas, std::uint32_t level);

    // Where the change pop-up goes: KZExtensions.AddBattlePointChangeToPop unless replaced (tests
    // watch it here); an empty function restores it.
    static void SetPopup(BattlePointChangePopup::Pop pop);

    // For the run: the manager installed by name for the login step, the hero's and the
    // supporters' conversions for the battle actors and the batch for several writes in a row.
    static void Install();

private:
    // Steps 3 to 6 of the cycle and the pop-up; false (logged, nothing changed) when the
    // calculator failed.
    bool Recompute(const std::vector<BuffData>& previous, std::uint32_t previousPoint);
    void ReleaseWatches();
    // The slots' first supporter artifacts' levels and god words (level and entries), each with
    // its current value or its later changes only.
    void WatchSupporterArtifacts(bool withCurrent);
    void WatchGodWords(bool withCurrent);
    void WatchGodWord(const std::shared_ptr<GodWordData>& godWord, bool withCurrent);
    platform::rx::CompositeDisposable& Group(std::unique_ptr<platform::rx::CompositeDisposable>& g);
    // The supporters of the seven slots, in the order Supporter1-3, AssistSupporter0-3.
    static std::vector<std::shared_ptr<SupporterData>> SlotSupporters();

    const BuffList allBuffs;
    platform::WeakRef<PersonAttribute> _playerAttr;
    platform::rx::CompositeDisposable _initSubs;  // Init's own watches
    std::unique_ptr<platform::rx::CompositeDisposable> _supporterArtifactComp;
    std::unique_ptr<platform::rx::CompositeDisposable> _supporterGodWordComp;
    std::unique_ptr<platform::rx::CompositeDisposable> _skillComp;
    std::unique_ptr<platform::rx::CompositeDisposable> _supporterLevelComp;
    Config::BattlePointRules::BuffDictionary _sheet;  // the calculator's map, reused
    // Most changes leave the supporters as they were: their terms are valued again only when
    // something they read changed.
    std::unique_ptr<Config::SupporterTermsMemo> _supporterTerms;
    std::vector<BuffData> _previous;  // the cycle's copy of the last aggregate
};

}  // namespace Orvex::Data
