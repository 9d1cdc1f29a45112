// SupporterDetail: the view of one supporter: card, story, voice lines, skill rows by unlock state,
// team attributes, the attribute table with combat power and, for a record, the upgrade,
// evolution, skill-upgrade and passive panels. It follows the shown record through subscriptions that each new supporter
// replaces. Outside the detail menu (no menu above it) its tab reactions do nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/hero/BattlePointRules.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiScrollView;
class UiTable;
}  // namespace platform::ui
namespace Orvex::Config {
class OneSupporter;
}
namespace Orvex::Data {
class SupporterData;
class SupporterArtifactData;
class GodWordData;
}  // namespace Orvex::Data
namespace Orvex::UI {
class AttributeEntry;
class UITab;
}  // namespace Orvex::UI

namespace Orvex::Supporters {

class SupporterBoxTavern;
class SupporterEvolveMenu;
class SupporterPassive;
class SupporterUpgradeMenu;
class UpgradeSupporterSkillMenu;

class SupporterDetail : public Flint::FlintBehaviour {
public:
    using SupporterRef = std::shared_ptr<Data::SupporterData>;
    using Buffs = Config::BattlePointRules::BuffDictionary;
    using Widgets = std::vector<platform::GameObject*>;
    using Labels = std::vector<platform::ui::UiLabel*>;

    static constexpr std::int32_t kLockedSkillTextId = 10838;  // "Lv.{0}\n晋升后\n解锁"
    static constexpr std::uint32_t kResetSlots = 4;

    SupporterDetail() = default;
    SupporterDetail(const SupporterDetail& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(SupporterDetail)

    // Found by name under the view (see the layout); each may be absent.
    platform::WeakRef<SupporterUpgradeMenu> _upgrade;
    platform::WeakRef<SupporterBoxTavern> _box;
    std::vector<platform::WeakRef<platform::GameObject>> _skills1;
    std::vector<platform::WeakRef<platform::GameObject>> _captainSkills1;
    std::vector<platform::WeakRef<platform::GameObject>> _supportSkills;
    platform::WeakRef<platform::ui::UiLabel> _story;
    platform::WeakRef<platform::ui::UiLabel> _combatPoint;
    platform::WeakRef<platform::ui::UiLabel> _unlockDes;
    std::array<platform::WeakRef<platform::ui::UiLabel>, 4> _lines;
    std::vector<platform::WeakRef<platform::ui::UiLabel>> _teamAttrDes1;
    std::vector<platform::WeakRef<platform::ui::UiLabel>> _teamAttrNum1;
    platform::WeakRef<SupporterEvolveMenu> _evolve;
    platform::WeakRef<UpgradeSupporterSkillMenu> _skillUpgrade;
    platform::WeakRef<SupporterPassive> _passive;
    std::array<platform::WeakRef<platform::ui::UiButton>, kResetSlots> _btnReset;
    platform::WeakRef<platform::ui::UiButton> _btnResetGodWord;
    std::array<platform::WeakRef<platform::ui::UiButton>, 4> _btnLines;
    platform::WeakRef<platform::GameObject> _upgradeGo;
    std::array<platform::WeakRef<platform::GameObject>, 4> _tips;
    std::vector<platform::WeakRef<platform::GameObject>> _employed;
    std::vector<platform::WeakRef<platform::GameObject>> _employed2;
    platform::WeakRef<platform::ui::UiGrid> _tabGrid;
    platform::WeakRef<UI::UITab> _tabUpgradeSkill;
    platform::WeakRef<UI::UITab> _tabDetail;
    std::vector<platform::WeakRef<UI::AttributeEntry>> _allAttr;
    platform::WeakRef<platform::ui::UiTable> _attrTable;
    platform::WeakRef<platform::ui::UiScrollView> _attrScroll;

    UI::UITab* TabUpgrade() const { return _tabUpgradeSkill.Get(); }
    UI::UITab* TabDetail() const { return _tabDetail.Get(); }
    const SupporterRef& Supporter() const { return _supporter; }
    const Config::OneSupporter* Config() const { return _cfg; }

    // Once per view.
    void Init();
    // The player's own supporter of that id, else the supporter from its config alone.
    void Init(std::uint32_t supporterId);
    // A record: owned, a preview or a tower record. None logs and keeps the view.
    void Init(SupporterRef supporter);
    void ShowUnlockDes(std::uint32_t id, bool locked);
    // Config text for display: "\n" escapes become line breaks in Chinese and are shown as they
    // are; other languages drop line breaks and translate the text as a term.
    static std::string ToLocal(const std::string& text);

    // ---- Skill rows and team attributes: no state of the view ----
    // Whether skill slot `index` (0 active, 1 own passive) or captain skill `index` is open at an
    // evolution level and rank; the rank hint of a locked one.
    static std::string LockedHint(bool captain, std::size_t index);
    static void ShowSupporterSkill(const Config::OneSupporter& cfg, const Widgets& skills,
                                   std::uint32_t level, std::uint32_t rank, std::uint32_t evolve);
    static void ShowSupporterCaptainSkill(const Config::OneSupporter& cfg, const Widgets& skills,
                                          std::uint32_t rank, std::uint32_t evolve);
    static void ShowSupporterSupportSkill(const Config::OneSupporter& cfg, const Widgets& skills,
                                          std::uint32_t level);
    static void SetTeamAttr(const Config::OneSupporter& cfg, std::uint32_t skillLevel,
                            const Labels& teamAttrDes, const Labels& teamAttrNum);
    static void SetTeamAttr(const Config::OneSupporter& cfg, std::uint32_t skillLevel,
                            const std::vector<UI::AttributeEntry*>& entries);
    // The rows an attribute table shows of `buffs`: every id but 102 and 103.
    static std::map<std::uint32_t, float> TableBuffs(const Buffs& buffs);
    // The tower folds: 160 raises 100 and 110, 106 raises 105; the raising buffs go.
    static void FoldTowerBuffs(Buffs& buffs);

    void ShowSupporterAttribute(std::uint32_t skillLevel, std::uint32_t rank);
    void ShowTowerSupporterAttribute(std::uint32_t skillLevel, std::uint32_t rank);
    void SetArtifactAttr(const Data::SupporterArtifactData* artifact,
                         const std::vector<UI::AttributeEntry*>& artifactAttrs);
    void SetGodWordAttr(const Data::GodWordData* godWord,
                        const std::vector<UI::AttributeEntry*>& godWordAttrs);
    void CheckUpgradeMenu();
    void ShowAsFirstGain();
    void ShowAsFirstGainWithPointAndRank();

    void OnSupporterLevelChange(std::uint32_t level);
    void OnSupporterRankChange(std::uint32_t rank);
    void OnSupporterSkillLevelChange(std::uint32_t level);
    void OnSupporterArtifactChange();
    void OnSupporterGodWordChange();
    void OnSupporterPassiveChange();

    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void ResetAttr();
    void ShowTable(const Buffs& buffs);
    void SetVoiceLine(std::size_t index, bool unlocked);
    void RepositionTabs();
    void SetEmployed(const std::vector<platform::WeakRef<platform::GameObject>>& objects,
                     bool shown);
    Widgets Live(const std::vector<platform::WeakRef<platform::GameObject>>& refs) const;
    Labels Live(const std::vector<platform::WeakRef<platform::ui::UiLabel>>& refs) const;

    SupporterRef _supporter;
    const Config::OneSupporter* _cfg = nullptr;
    std::shared_ptr<const void> _cfgTable;  // keeps _cfg's table alive
    std::function<void(std::uint32_t, std::uint32_t)> _showAttrAction;
    platform::rx::CompositeDisposable _composite;
    bool _prepared = false;
};

}  // namespace Orvex::Supporters
