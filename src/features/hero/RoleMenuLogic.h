// RoleMenuLogic ("RoleMenu"): the hero's own screen: the shared hero model (turned by drag and
// arrows, animated by a tap), the attribute values on two pages and a page of promotion skills, the
// artifact in use, the promotion, library, blessing and loadout buttons, and the equipment side:
// eight slots with upgrade levels and gem holes, four fashion slots, the detail panels of the
// equipment feature, one-key equip and one-key refine. Guides find its widgets by the field names
// kept here.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/Animator.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Hero {

class RoleMenuLogic : public UI::MenuBase {
public:
    template <class T>
    using W = platform::WeakRef<T>;
    using GO = platform::GameObject;

    static constexpr const char* MenuName = "RoleMenu";
    // The label under a locked button that names what opens it.
    static constexpr const char* LockTipName = "LockTip";
    static constexpr int ROW = 2;
    static constexpr int COL = 9;
    static constexpr std::uint32_t kGold = 100001;
    static constexpr std::uint32_t kVault = 6;
    static constexpr std::uint32_t kLibrary = 5;
    static constexpr std::int32_t kVaultLockedText = 10541;
    static constexpr std::int32_t kUnlockConditionText = 10415;  // "解锁条件:"
    static constexpr std::int32_t kPromoteText = 10925;
    static constexpr std::int32_t kChangeJobText = 10530;
    // Buff id per page and row; 0 marks an empty row.
    static constexpr std::array<std::array<std::uint32_t, COL>, ROW> _attrsId{
        {{100, 110, 114, 201, 202, 200, 117, 118, 105},
         {101, 112, 113, 116, 104, 133, 127, 120, 0}}};

    RoleMenuLogic() = default;
    RoleMenuLogic(const RoleMenuLogic& other);
    PLATFORM_CLONABLE(RoleMenuLogic)
    ~RoleMenuLogic() override;

    using UI::MenuBase::Init;
    platform::Routine Init() override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ResetView();
    platform::Routine InitPlayerView();
    platform::Animator* _playerAnim();
    void InitAllBuffs();
    void InitAttrs(int index);
    void AddClickEvent();
    void InitConfigs();
    void NextAttrPage();
    void ChangePlayerAnimation(GO* btn);
    void RotatePlayerUIOnDrag(GO* btn, platform::Vector2 delta);
    void RotatePlayerUI(GO* btn);
    void RotatePlayerUIContinuous(GO* btn, bool isPress);
    platform::Routine Rotate(platform::Vector2 delta);
    platform::Routine SetDirtyLater();

    // Equipment side.
    void ChangeToEquip();
    void ChangeToFashion();
    void InitEquips(int part);
    void UpdateGemCount();
    void UpdateGems(int bodyPart, int holeIndex);
    void InitFashions();
    void ShowFashion(GO* btn);
    void ShowEquipInfo(GO* btn);
    void ShowEquipList(GO* btn);
    bool IsNeedEvo() const;
    void OnEquipRefined();
    void OnEquipEvolved();
    void RefreshBtnOneKeyRefine();
    platform::Routine OnOnkeyRefineClicked(GO* go);
    void OneKeyChangeEquip();
    void InitEvolveGuide();
    void OnEquipUpgradeLevelChange(int index);
    static constexpr std::uint32_t kEvolveGuide = 2230;
    // The value text of buff `id` on attribute page `page`: empty for id 0, "0" for an id the
    // totals lack, else rounded up (page 1 in hundredths with "%").
    static std::string AttrText(const std::map<std::uint32_t, float>& buffs, std::uint32_t id,
                                int page);
    // The level a refine of slot s (0 to 7) may reach now, or none when the slot takes no part:
    // nothing worn, or an evolution comes first.
    static std::int64_t RefineCap(int slot, bool& takesPart);
    // The gold the taking-part slots still need to reach their caps.
    static std::int64_t RefineCost();

    // Read by tests and guides.
    int Page() const { return _page; }
    const std::vector<std::uint32_t>& SkillIds() const { return _skillIds; }
    const std::map<std::uint32_t, float>& AllBuffs() const { return _allBuffs; }
    platform::Vector2 TotalTurn() const { return _totalVec; }
    int BodyPart() const { return _bodyPart; }
    const std::string& CurrentAnimation() const { return _animations[_currentAnimation]; }
    int EvolveWatches() const { return _evolveWatches; }
    bool HasCreationObserver() const { return !_buffObserver.IsDisposed(); }

    // Widgets (bound by name when the menu object is made).
    W<GO> ViewCollider, ArrowLeft, ArrowRight, BtnArtifact, btnOneKeyRefine, btnOneKeyChangeEquip;
    std::array<W<GO>, 8> BtnBodyParts;
    std::array<W<GO>, 4> BtnFashionParts;
    W<GO> BtnFashion, BtnTransfer, BtnSkill, BtnBack, BtnBless, BtnArrow, BtnEquip, BtnConfig;
    W<GO> ViewHolder, GemPref, FashionUI, EquipUI, EquipRefine, EquipEvo, EquipList, FashionList;
    std::array<W<GO>, COL> Attrs;
    std::array<W<GO>, 3> Skills;
    W<GO> BaseInViewHolder;
    W<platform::ui::UiButton> btnWear;
    W<GO> targetEquip;
    float RotateSpeed = 2;

private:
    GO* Part(const W<GO>& ref) const { return ref.Get(); }
    void OpenByName(const char* menu, std::vector<std::any> param, bool mainGroup);
    void ApplyTurn();
    void ShowViewHolder(bool resetState);
    GO* AttrPanel() const;
    // The first child of a slot button holds its parts.
    static GO* SlotFace(GO* button);
    void InitDetailPanel(GO& panel, bool evolve);
    void ShowSkillPanel(bool shown);
    void ArtifactButton();
    void SkillPage(std::int32_t internalLevel);

    std::map<std::uint32_t, float> _allBuffs;
    platform::rx::Disposable _buffObserver;
    platform::rx::Disposable _buildingCountDis;
    std::array<platform::rx::Disposable, 4> _fashionDis;
    platform::rx::CompositeDisposable _subscriptions;
    platform::rx::Disposable _artifactLevel;
    std::vector<std::uint32_t> _skillIds;
    std::array<std::array<std::string, COL>, ROW> _attrsName;
    std::array<W<platform::ui::UiLabel>, COL> _labelCache, _valueCache;
    W<platform::Animator> _playerUi;
    int _page = 0;
    int _bodyPart = -1;
    int _currentAnimation = 0;
    std::array<std::string, 2> _animations{"Run", "attack1"};
    platform::Vector2 _totalVec{0, 0};
    platform::Vector2 _rotateAngle{0, 30};
    bool _isPress = false;
    int _evolveWatches = 0;
};

}  // namespace Orvex::Hero
