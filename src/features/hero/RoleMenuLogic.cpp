/*
 * Fills and drives the hero screen from the live player state. OnAwake finds the widgets by path,
 * builds the equipment panels and loads the row names; Init then attaches the click handlers and
 * subscribes to the player's values, so later changes redraw the part they touch. Attribute text
 * flows from InitAllBuffs, which totals the buffs into _allBuffs, to InitAttrs, which prints them,
 * so the totals must come first. The model's turn is kept in _totalVec and applied by ApplyTurn.
 * Callbacks and coroutines hold a weak reference to the menu and test it before use, because they
 * can run after the menu is gone.
 */
#include "features/hero/RoleMenuLogic.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "Configs/Artifact.pb.h"
#include "Configs/Equip.pb.h"
#include "Configs/EquipUpgrade.pb.h"
#include "Configs/Gem.pb.h"
#include "Configs/GemPosition.pb.h"
#include "Configs/PromotionConfig.pb.h"
#include "Configs/Show.pb.h"
#include "Configs/Skill.pb.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/buffs/BuffsManager.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/ShowTable.h"
#include "data/hero/BuffData.h"
#include "data/hero/MessageParamBuffChange.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipmentSeam.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/CombineLatest.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "state/records/ArtifactData.h"
#include "state/records/BuildingData.h"
#include "state/records/EquipData.h"
#include "state/records/FashionData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Hero {
namespace {

using Data::UserData;
using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiSprite;

void LogUi(const std::string& line) {
    Flint::FlintLog::LogError("role menu: " + line, Flint::FlintLogType::UI);
}

// A part that is not found is skipped, so a layout without this sprite still works. SetLabel below
// behaves the same way for text.
void SetSprite(GameObject* parent, std::string_view name, std::string sprite) {
    if (auto* s = UI::PartAt<UiSprite>(parent, name))
        s->SetSpriteName(std::move(sprite));
}

void SetLabel(GameObject* parent, std::string_view name, std::string text) {
    if (auto* label = UI::PartAt<UiLabel>(parent, name))
        label->SetText(std::move(text));
}

// Linear search over the player's buildings that steps over null entries. The callers treat
// nullptr as "not built yet", so this doubles as the test for whether a building exists.
std::shared_ptr<Data::BuildingData> Building(std::uint32_t type) {
    for (const auto& b : *UserData::Instance().Buildings())
        if (b && b->ID() == type)
            return b;
    return nullptr;
}

bool Unlocked(std::int64_t flags, Config::SystemUnlockType type) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(flags, type);
}

// Enables `button` while its system is unlocked; locked, its tip names the first condition.
void LockedShowsWhy(platform::GameObject* button, std::int64_t flags,
                    Config::SystemUnlockType type) {
    if (!button)
        return;
    const bool open = Unlocked(flags, type);
    if (auto* w = button->GetComponent<platform::ui::UiButton>())
        w->SetIsEnabled(open);
    auto* tip = UI::PartAt<platform::ui::UiLabel>(button, RoleMenuLogic::LockTipName);
    if (!tip)
        return;
    // The text stays empty when the system is open, when either table is absent or when the system
    // has no conditions. An empty text also hides the tip at the end, so a label reused after an
    // unlock does not keep its old reason.
    std::string why;
    const auto systems = Config::SystemUnlockConfigTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!open && systems && conditions) {
        const auto& pairs = systems->GetUnlockConditions(type);
        if (!pairs.empty())
            why = UI::TranslationManager::GetTransResultById(RoleMenuLogic::kUnlockConditionText) +
                  conditions->GetUnlockDescription(pairs.front().first, pairs.front().second);
    }
    tip->SetText(why);
    tip->GetGameObject()->SetActive(!why.empty());
}

std::vector<Data::BuffData> PlayerBuffs(const std::vector<Data::BuffData>& buffs) {
    return Data::BuffsManager::ConvertToPlayerBuff(buffs, false);
}

// Rebuilds the hero's shared attribute object from a full buff list, after converting the list to
// player buffs. It does nothing when the player state holds another kind of attribute object, or
// none.
void InitPersonAttr(const std::vector<Data::BuffData>& buffs) {
    auto* attr = dynamic_cast<Data::PersonAttribute*>(UserData::Instance().PersonAttr().Get());
    if (!attr)
        return;
    const std::vector<Data::BuffData> player = PlayerBuffs(buffs);
    attr->Init(&player, *UserData::Instance().Level(), 0, 0, 0, true, 0, true);
}

}  // namespace

// Returns nullptr for a missing button or one without children, because GetChild(0) needs at least
// one child.
RoleMenuLogic::GO* RoleMenuLogic::SlotFace(GO* button) {
    if (!button || button->GetTransform()->ChildCount() == 0)
        return nullptr;
    return button->GetTransform()->GetChild(0)->GetGameObject();
}

// Copies only the base and RotateSpeed. Widget references, subscriptions, cached labels and page
// state start at their defaults, so a copy shares no watch with its source and gets its own
// widgets when its OnAwake runs.
RoleMenuLogic::RoleMenuLogic(const RoleMenuLogic& other)
    : UI::MenuBase(other), RotateSpeed(other.RotateSpeed) {}

RoleMenuLogic::~RoleMenuLogic() = default;

void RoleMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    // Paths are looked up from the menu's own root object. A field whose path is absent ends up
    // empty, which is why later code tests each Part result before using it.
    GameObject* root = GetGameObject();
    const auto bind = [root](W<GO>& field, const char* path) { field = root->Find(path); };
    bind(ViewCollider, "ViewCollider");
    bind(ArrowLeft, "ViewHolder/ArrowLeft");
    bind(ArrowRight, "ViewHolder/ArrowRight");
    bind(BtnArtifact, "BtnArtifact");
    bind(btnOneKeyRefine, "ViewHolder/btnOneKeyRefine");
    bind(btnOneKeyChangeEquip, "ViewHolder/btnOneKeyChangeEquip");
    bind(EquipUI, "EquipUI");
    bind(FashionUI, "FashionUI");
    // The slot buttons are children named "0" to "7" under EquipUI, and the fashion ones "0" to
    // "3" under FashionUI. Both parents must be bound before these loops, or every slot would stay
    // empty.
    for (int s = 0; s < 8; ++s)
        BtnBodyParts[s] = EquipUI ? EquipUI->Find(std::to_string(s)) : nullptr;
    for (int f = 0; f < 4; ++f)
        BtnFashionParts[f] = FashionUI ? FashionUI->Find(std::to_string(f)) : nullptr;
    bind(BtnFashion, "BtnFashion");
    bind(BtnTransfer, "BtnTransfer");
    bind(BtnSkill, "BtnSkill");
    bind(BtnBack, "BtnBack");
    bind(BtnBless, "BtnBless");
    bind(BtnArrow, "BtnArrow");
    bind(BtnEquip, "BtnEquip");
    bind(BtnConfig, "BtnConfig");
    bind(ViewHolder, "ViewHolder");
    bind(BaseInViewHolder, "ViewHolder/BaseInViewHolder");
    bind(GemPref, "GemPref");
    for (int i = 0; i < COL; ++i)
        bind(Attrs[i], ("AttrPanel/Rows/Attr" + std::to_string(i)).c_str());
    for (int r = 0; r < 3; ++r)
        bind(Skills[r], ("SkillPanel/Skill" + std::to_string(r)).c_str());
    // Without a current equipment seam these four fields stay empty, and Init keeps the one-key
    // equip button hidden for the same reason.
    if (auto* seam = Equipment::EquipmentSeam::Current()) {
        using Panel = Equipment::EquipmentSeam::Panel;
        EquipRefine = seam->BuildPanel(Panel::Refine, *root);
        EquipEvo = seam->BuildPanel(Panel::Evolve, *root);
        FashionList = seam->BuildPanel(Panel::FashionList, *root);
        EquipList = seam->BuildEquipList(*root);
    }

    // The attribute object is set up once from the current buffs, then again from each change
    // message. The old observer is disposed first so that a second run cannot leave two of them
    // active.
    InitPersonAttr(*UserData::Instance().AllBuff());
    _buffObserver.Dispose();
    _buffObserver =
        platform::rx::MessageBroker::Default().Receive<Data::MessageParamBuffChange>().Subscribe(
            [](const Data::MessageParamBuffChange& m) {
                // Tower buff changes are left out, so they do not overwrite the hero's ordinary
                // attributes. A message without a new list is ignored too, since the list is
                // dereferenced.
                if (!m.IsTowerBuff && m.newBuff)
                    InitPersonAttr(*m.newBuff);
            });
    // The routine is started on the base menu object and not on this one, which may still be
    // hidden at this point.
    if (auto* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(InitPlayerView());
    for (int i = 0; i < COL; ++i) {
        // Name ids run in row order: 10542 to 10550 for the first page and 10551 to 10558 for the
        // second. The ninth row of the second page gets an empty name, matching the 0 in the same
        // place of _attrsId, so the two tables must be changed together.
        _attrsName[0][i] = UI::TranslationManager::GetTransResultById(10542 + i);
        _attrsName[1][i] = i + 1 < COL ? UI::TranslationManager::GetTransResultById(10551 + i) : "";
    }
}

// The hero model is shared with other screens, so it is requested again each time this menu
// becomes active.
void RoleMenuLogic::OnEnable() {
    UI::MenuBase::OnEnable();
    ResetView();
}

void RoleMenuLogic::OnDisable() {
    UI::MenuBase::OnDisable();
    // Kept as built: the hero's attribute object follows buff changes only until the first hide;
    // the buff aggregate keeps it current from then on, and the pages follow their own watch.
    _buffObserver.Dispose();
}

// Ends the watches this menu holds before the base class is torn down, and takes the shared model
// off the screen because it does not belong to this menu. A new Disposable member has to be
// released here as well.
void RoleMenuLogic::OnDestroy() {
    for (auto& d : _fashionDis)
        d.Dispose();
    _buildingCountDis.Dispose();
    _artifactLevel.Dispose();
    _buffObserver.Dispose();
    _subscriptions.Dispose();
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
        global->HidePlayerView();
    UI::MenuBase::OnDestroy();
}

// Handlers and the equipment view come first, then the subscriptions, and the base Init is awaited
// last. The subscriptions go into _subscriptions, which lives until OnDestroy, so they keep
// working while the menu is hidden.
platform::Routine RoleMenuLogic::Init() {
    platform::WeakRef<RoleMenuLogic> self = this;
    UserData& user = UserData::Instance();
    AddClickEvent();
    InitConfigs();
    ChangeToEquip();

    platform::rx::MessageBroker::Default()
        .Receive<Data::MessageParamBuffChange>()
        .Subscribe([self](const Data::MessageParamBuffChange&) {
            if (!self)
                return;
            // The totals are recomputed before the rows are drawn, because InitAttrs only reads
            // _allBuffs. Swapping the two would show the values from before the change.
            self->InitAllBuffs();
            self->InitAttrs(0);
        })
        .AddTo(_subscriptions);
    InitAllBuffs();
    InitAttrs(0);

    ArtifactButton();

    // Slot level labels: empty with nothing worn, else "+" and the slot's level.
    for (int s = 0; s < 8; ++s)
        user.Upgrade(s + 1)
            ->Subscribe([self, s](std::uint32_t level) {
                if (!self)
                    return;
                // Slots count from 0 here and from 1 in the player state, so button 0 shows item
                // and level 1. The worn item is read when the level arrives, not captured, so the
                // label reflects what the slot holds at that moment.
                const auto worn = UserData::Instance().Equip(s + 1)->Value();
                SetLabel(SlotFace(self->Part(self->BtnBodyParts[s])), "count",
                         worn && worn->ID() != 0 ? "+" + std::to_string(level) : "");
            })
            .AddTo(_subscriptions);

    // A missing table or an unknown level is logged and costs only the label of the transfer
    // button; the rest of Init still runs.
    try {
        const auto promotion = Config::PromotionConfigTable::Instance();
        if (!promotion)
            throw std::runtime_error("no promotion table");
        const auto& stage = promotion->GetPromotionConfigByLevel(user.Level()->Value());
        // Only the number of stages is captured by the callback, so it holds no reference into the
        // table. With 3 stages, internal levels 0 to 2 show the promote text and 3 or more shows
        // the change-job text.
        const std::int32_t stages = Config::PromotionConfigTable::GetStageCount(stage);
        user.InternalLevel()
            ->Subscribe([self, stages](std::int32_t internal) {
                if (!self)
                    return;
                GameObject* button = self->Part(self->BtnTransfer);
                GameObject* label = button ? button->FindDescendant("Label") : nullptr;
                if (auto* l = label ? label->GetComponent<UiLabel>() : nullptr)
                    l->SetText(UI::TranslationManager::GetTransResultById(
                        internal < stages ? kPromoteText : kChangeJobText));
            })
            .AddTo(_subscriptions);
    } catch (const std::exception& e) {
        LogUi(e.what());
    }

    // One-key equip shows while some slot has a better item in the bag; otherwise one-key refine
    // may show.
    std::vector<platform::rx::Observable<bool>> better;
    // The eight conditions 1101 to 1108 stand for slots 0 to 7. A condition with no subject is
    // left out of the combination, not counted as a blocker.
    for (int s = 0; s < 8; ++s) {
        const auto condition = static_cast<Data::RedPointCondition>(1101 + s);
        const auto it = user.RedPointSubjects().find(condition);
        if (it != user.RedPointSubjects().end() && it->second)
            better.push_back(*it->second);
    }
    // The two one-key buttons share this decision: a better item hides refine, and its absence
    // hands the choice to RefreshBtnOneKeyRefine. Equip also needs the equipment seam.
    const auto onBetter = [self](bool anyBetter) {
        if (!self)
            return;
        UI::Show(self->Part(self->btnOneKeyChangeEquip),
                 anyBetter && Equipment::EquipmentSeam::Current() != nullptr);
        if (!anyBetter)
            self->RefreshBtnOneKeyRefine();
        else
            UI::Show(self->Part(self->btnOneKeyRefine), false);
    };
    // With no stream to combine, nothing would ever call onBetter, so it is run once by hand to
    // put both buttons into a defined state.
    if (better.empty())
        onBetter(false);
    else
        platform::rx::CombineLatest(better)
            .Subscribe([onBetter](const std::vector<bool>& flags) {
                onBetter(std::any_of(flags.begin(), flags.end(), [](bool b) { return b; }));
            })
            .AddTo(_subscriptions);
    user.Gold()
        ->Subscribe([self](std::int64_t) {
            if (self)
                self->RefreshBtnOneKeyRefine();
        })
        .AddTo(_subscriptions);

    user.InternalLevel()
        ->Subscribe([self](std::int32_t internal) {
            if (self)
                self->SkillPage(internal);
        })
        .AddTo(_subscriptions);

    // Hole counts follow the library's level.
    if (const auto library = Building(kLibrary)) {
        library->Level()
            ->Subscribe([self](std::uint32_t) {
                if (self)
                    self->UpdateGemCount();
            })
            .AddTo(_subscriptions);
    } else {
        // The library does not exist yet, so the holes are drawn once and the building count is
        // watched. When the library appears its level is subscribed and the count watch ends
        // itself; without that, each further building would add another level subscription.
        UpdateGemCount();
        _buildingCountDis = user.Buildings()->ObserveCountChanged().Subscribe([self](int) {
            if (!self)
                return;
            const auto library = Building(kLibrary);
            if (!library)
                return;
            library->Level()
                ->Subscribe([self](std::uint32_t) {
                    if (self)
                        self->UpdateGemCount();
                })
                .AddTo(self->_subscriptions);
            self->_buildingCountDis.Dispose();
        });
    }
    // A socket change names no particular hole, so -1 is passed for both arguments, unlike the gem
    // watches below, which pass one slot and one hole.
    user.EquipSocket()
        ->Subscribe([self](std::int32_t) {
            if (self)
                self->UpdateGems(-1, -1);
        })
        .AddTo(_subscriptions);
    // Gems are stored hole by hole across the eight slots. For k = 10 the record is Gem(11), which
    // belongs to slot 10 % 8 = 2 and hole 10 / 8 = 1.
    for (int k = 0; k < 24; ++k)
        user.Gem(k + 1)
            ->Subscribe([self, k](std::uint32_t) {
                if (self)
                    self->UpdateGems(k % 8, k / 8);
            })
            .AddTo(_subscriptions);
    InitEquips(-1);
    InitFashions();
    InitEvolveGuide();

    // The menu is still hidden while it initialises, so the refresh runs on the always-active base.
    if (auto* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(SetDirtyLater());
    else
        StartCoroutine(SetDirtyLater());
    co_await UI::MenuBase::Init();
}

void RoleMenuLogic::InitConfigs() {
    // The slot records are read from the player state where they are needed.
}

// Opens another menu by name and deactivates this one from the callback, without closing it. Does
// nothing when there is no base menu. Only one branch runs, so param is moved once.
void RoleMenuLogic::OpenByName(const char* menu, std::vector<std::any> param, bool mainGroup) {
    auto* base = UI::UIManager::BaseInstance();
    if (!base)
        return;
    // Hidden once the other menu is there: a menu this build lacks leaves the role menu shown.
    platform::WeakRef<RoleMenuLogic> self = this;
    std::function<void(UI::MenuBase*)> hide = [self](UI::MenuBase* opened) {
        if (self && opened)
            self->GetGameObject()->SetActive(false);
    };
    if (mainGroup)
        base->StartCoroutine(base->popMenuAsync<UI::MenuBase>(menu, UI::MenuGroup::MainMenu, hide,
                                                              true, std::move(param)));
    else
        base->StartCoroutine(base->popMenuAsync<UI::MenuBase>(menu, hide, true, std::move(param)));
}

// Replace swaps the handler already on a listener, so running this again does not make one click
// act twice. It also puts the attribute pages back to the first.
void RoleMenuLogic::AddClickEvent() {
    using platform::ui::UiEventListener;
    platform::WeakRef<RoleMenuLogic> self = this;
    _page = 0;
    // Wraps a handler so that it receives the menu by reference, and only while the menu still
    // exists. Widgets that were not found are skipped. The handlers capture nothing themselves, so
    // no raw pointer to the menu is stored.
    const auto click = [self](const W<GO>& go, auto handler) {
        if (GO* target = go.Get())
            UiEventListener::Get(target)->onClick.Replace([self, handler](GO* g) {
                if (self)
                    handler(*self, g);
            });
    };
    for (const auto& slot : BtnBodyParts)
        click(slot, [](RoleMenuLogic& m, GO* g) { m.ShowEquipInfo(g); });
    for (const auto& slot : BtnFashionParts)
        click(slot, [](RoleMenuLogic& m, GO* g) { m.ShowFashion(g); });
    // The same collider takes both gestures: a drag turns the model and a click changes its
    // animation.
    if (GO* view = Part(ViewCollider))
        UiEventListener::Get(view)->onDrag.Replace([self](GO* g, platform::Vector2 d) {
            if (self)
                self->RotatePlayerUIOnDrag(g, d);
        });
    click(ViewCollider, [](RoleMenuLogic& m, GO* g) { m.ChangePlayerAnimation(g); });
    // Each arrow has two handlers. A click makes one fixed step, while holding the button starts a
    // continuous turn after a delay.
    for (const W<GO>* arrow : {&ArrowLeft, &ArrowRight}) {
        click(*arrow, [](RoleMenuLogic& m, GO* g) { m.RotatePlayerUI(g); });
        if (GO* target = arrow->Get())
            UiEventListener::Get(target)->onPress.Replace([self](GO* g, bool pressed) {
                if (self)
                    self->RotatePlayerUIContinuous(g, pressed);
            });
    }
    click(BtnFashion, [](RoleMenuLogic& m, GO*) { m.ChangeToFashion(); });
    click(BtnEquip, [](RoleMenuLogic& m, GO*) { m.ChangeToEquip(); });
    click(BtnArtifact, [](RoleMenuLogic& m, GO*) {
        // The vault is looked up at the time of the click, so one built while this menu is open
        // works at once. The id travels as std::uint32_t inside std::any, and an any_cast on the
        // other side must name that exact type.
        if (Building(kVault))
            m.OpenByName("BuildingUpgradeMenu", {std::any(kVault)}, true);
        else
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kVaultLockedText));
    });
    click(BtnTransfer, [](RoleMenuLogic& m, GO* g) {
        Flint::FlintLog::Log(g ? g->Name() : std::string("BtnTransfer"), Flint::FlintLogType::UI);
        m.OpenByName("PromotionMenu", {}, false);
    });
    click(BtnSkill, [](RoleMenuLogic& m, GO*) {
        m.OpenByName("BuildingUpgradeMenu", {std::any(kLibrary)}, false);
    });
    click(BtnBack, [](RoleMenuLogic& m, GO*) { m.unpopMe(); });
    click(BtnBless, [](RoleMenuLogic& m, GO*) { m.OpenByName("BlessSuitMenu", {}, false); });
    click(BtnConfig, [](RoleMenuLogic& m, GO*) { m.OpenByName("ConfigEditorMenu", {}, false); });
    click(btnOneKeyRefine,
          [](RoleMenuLogic& m, GO* g) { m.StartCoroutine(m.OnOnkeyRefineClicked(g)); });
    click(btnOneKeyChangeEquip, [](RoleMenuLogic& m, GO*) { m.OneKeyChangeEquip(); });
    click(BtnArrow, [](RoleMenuLogic& m, GO*) { m.NextAttrPage(); });

    UserData::Instance()
        .SystemUnlock()
        ->Subscribe([self](std::int64_t flags) {
            if (!self)
                return;
            using Config::SystemUnlockType;
            LockedShowsWhy(self->Part(self->BtnBless), flags, SystemUnlockType::Bless);
            LockedShowsWhy(self->Part(self->BtnConfig), flags, SystemUnlockType::BattleConfig);
            // The library button is recoloured in place of going through LockedShowsWhy, so no
            // unlock tip is written for it here.
            if (GO* skill = self->Part(self->BtnSkill)) {
                if (Unlocked(flags, SystemUnlockType::Library)) {
                    UI::ColourBigButton(skill);
                } else {
                    UI::GreyButton(skill);
                }
            }
        })
        .AddTo(_subscriptions);
}

// Rebuilds the map from buff id to value used by the attribute pages. It is cleared before the
// calculation, so if that throws, the map stays empty and rows with an id show "0" instead of
// stale numbers.
void RoleMenuLogic::InitAllBuffs() {
    _allBuffs.clear();
    Config::BattlePointRules::BuffDictionary totals;
    try {
        Config::BattlePointRules::CalculateBattlePoint(UserData::Instance(), &totals);
    } catch (const std::exception& e) {
        LogUi(std::string("attributes: ") + e.what());
        return;
    }
    std::vector<Data::BuffData> list;
    Data::BuffsManager::Convert(totals, list);
    for (const Data::BuffData& b : PlayerBuffs(list))
        _allBuffs[b.ID] = b.ActualValue();
}

// The panel has no field of its own, so it is reached from the first row by climbing two parents,
// from AttrPanel/Rows/Attr0 to AttrPanel. Changing that nesting in the layout means changing this
// walk.
RoleMenuLogic::GO* RoleMenuLogic::AttrPanel() const {
    const platform::Transform* row = Part(Attrs[0]) ? Part(Attrs[0])->GetTransform() : nullptr;
    const platform::Transform* rows = row ? row->Parent() : nullptr;
    const platform::Transform* panel = rows ? rows->Parent() : nullptr;
    return panel ? panel->GetGameObject() : nullptr;
}

void RoleMenuLogic::ShowSkillPanel(bool shown) {
    // Skill rows sit directly under their panel, so one parent is enough here, against two for the
    // attribute rows. Without the first row the call does nothing.
    const platform::Transform* row = Part(Skills[0]) ? Part(Skills[0])->GetTransform() : nullptr;
    if (const platform::Transform* panel = row ? row->Parent() : nullptr)
        UI::Show(panel->GetGameObject(), shown);
}

// Draws one of the two attribute pages and brings their panel back in front of the skill panel.
// Any other index is refused because it would read past _attrsId and _attrsName; the skill page is
// handled by NextAttrPage.
void RoleMenuLogic::InitAttrs(int index) {
    if (index < 0 || index >= ROW)
        return;
    // The labels are looked up on the first call and then reused. The first entry serves as the
    // mark for the whole cache, so if it is empty or its label has been destroyed, all rows are
    // looked up again.
    if (!_labelCache[0])
        for (int i = 0; i < COL; ++i) {
            _labelCache[i] = UI::PartAt<UiLabel>(Part(Attrs[i]), "name");
            _valueCache[i] = UI::PartAt<UiLabel>(Part(Attrs[i]), "txt");
        }
    UI::Show(AttrPanel(), true);
    ShowSkillPanel(false);
    for (int i = 0; i < COL; ++i) {
        if (UiLabel* name = _labelCache[i].Get()) {
            name->SetText(_attrsName[index][i]);
            name->SetFontSize(20);
        }
        UiLabel* value = _valueCache[i].Get();
        if (!value)
            continue;
        value->SetText(AttrText(_allBuffs, _attrsId[index][i], index));
    }
}

std::string RoleMenuLogic::AttrText(const std::map<std::uint32_t, float>& buffs, std::uint32_t id,
                                    int page) {
    if (id == 0)
        return "";
    const auto it = buffs.find(id);
    if (it == buffs.end())
        return "0";
    // The float product of 0.125 and 100 may land a hair above 12.5; rounding up must not see it.
    const double m = page == 0 ? 1.0 : 100.0;
    // The small subtraction keeps float noise from adding a whole unit: 0.07f times 100 is about
    // 7.00000003, which would round up to 8 but gives 7 here. A real fraction still rounds up, so
    // 0.125 on the second page gives "13%".
    const double shown = std::ceil(static_cast<double>(it->second) * m - 1e-4);
    return std::to_string(static_cast<long long>(shown)) + (page == 0 ? "" : "%");
}

// Steps through attribute page 0, attribute page 1 and skill page 2, then back to 0. InitAttrs
// hides the skill panel itself, so leaving page 2 needs no extra step.
void RoleMenuLogic::NextAttrPage() {
    const int p = _page;
    int q = p + 1 > 2 ? 0 : p + 1;
    _page = q;
    if (p == 1) {
        // Leaving page 1 leads to the skills only if there are some. Otherwise _page goes straight
        // back to 0, so the player never lands on an empty page.
        if (!_skillIds.empty()) {
            UI::Show(AttrPanel(), false);
            ShowSkillPanel(true);
            return;
        }
        _page = q = 0;
    }
    InitAttrs(q);
}

// Collects the skill ids of the current promotion stage, buffs first and then proskill, leaving
// out zeros. The list is cleared at the start, so a failed table lookup leaves it empty, all rows
// hidden and the skill page skipped by NextAttrPage.
void RoleMenuLogic::SkillPage(std::int32_t internalLevel) {
    _skillIds.clear();
    try {
        const auto promotion = Config::PromotionConfigTable::Instance();
        if (!promotion)
            throw std::runtime_error("no promotion table");
        const auto& table = *promotion;
        const auto& stage = table.GetInternalStage(
            table.GetPromotionConfigByLevel(UserData::Instance().Level()->Value()), internalLevel);
        for (const auto id : stage.buff())
            if (id != 0)
                _skillIds.push_back(static_cast<std::uint32_t>(id));
        for (const auto id : stage.proskill())
            if (id != 0)
                _skillIds.push_back(static_cast<std::uint32_t>(id));
    } catch (const std::exception& e) {
        LogUi(e.what());
    }
    const auto skills = Config::SkillTable::Instance();
    for (int r = 0; r < 3; ++r) {
        GO* row = Part(Skills[r]);
        if (!row)
            continue;
        // Rows are filled in list order. Two ids show rows 0 and 1 and hide row 2, while ids past
        // the third stay in _skillIds without a row.
        const bool shown = r < static_cast<int>(_skillIds.size());
        row->SetActive(shown);
        if (!shown || !skills)
            continue;
        // The try block sits inside the loop, so one unknown skill id is logged and the remaining
        // rows are still filled.
        try {
            const auto& skill = skills->GetSkillInfoById(_skillIds[r]);
            SetLabel(row, "txt",
                     skills->GetDescription(skill, UserData::Instance().Level()->Value(), 1));
            SetSprite(row, "icon", Config::SkillTable::GetIconName(skill));
        } catch (const std::exception& e) {
            LogUi(e.what());
        }
    }
}

void RoleMenuLogic::ArtifactButton() {
    platform::WeakRef<RoleMenuLogic> self = this;
    UserData& user = UserData::Instance();
    user.Artifact()
        ->Subscribe([self](const std::shared_ptr<Data::ArtifactData>& artifact) {
            if (!self)
                return;
            GO* button = self->Part(self->BtnArtifact);
            // The level watch of the previous artifact ends before anything else, even when the
            // new one is null. Otherwise a level change on the old artifact would overwrite the
            // label of the new one.
            self->_artifactLevel.Dispose();
            if (!button)
                return;
            UI::Show(button->Find("bg_lv"), artifact != nullptr);
            if (!artifact)
                return;
            try {
                const auto artifacts = Config::ArtifactTable::Instance();
                if (!artifacts)
                    throw std::runtime_error("no artifact table");
                const auto& row = artifacts->GetOneArtifactConfig(artifact->ID());
                SetSprite(button, "icon", Config::ArtifactTable::GetIcon(row));
            } catch (const std::exception& e) {
                LogUi(e.what());
                SetSprite(button, "icon", "");
            }
            platform::WeakRef<GO> ref = button;
            self->_artifactLevel = artifact->Level()->Subscribe([ref](std::uint32_t level) {
                // The label shows steps above the first level: level 1 or lower gives no text and
                // level 4 gives "+3". The early test also keeps the unsigned subtraction from
                // wrapping at 0.
                if (ref)
                    SetLabel(ref.Get(), "count", level <= 1 ? "" : "+" + std::to_string(level - 1));
            });
        })
        .AddTo(_subscriptions);
    if (user.Artifacts()->Count() == 0) {
        UI::Show(Part(BtnArtifact), false);
        // Shown from the first artifact on; the watch ends with the menu's (one that ended itself
        // would have to hold its own subscription, a cycle that outlives the menu).
        user.Artifacts()
            ->ObserveCountChanged()
            .Subscribe([self](int count) {
                if (count > 0 && self)
                    UI::Show(self->Part(self->BtnArtifact), true);
            })
            .AddTo(_subscriptions);
    }
}

// ---- The model ----

void RoleMenuLogic::ResetView() {
    // The routine runs on this object, so it is started only while the object is active in the
    // hierarchy.
    if (GetGameObject()->ActiveInHierarchy())
        StartCoroutine(InitPlayerView());
}

platform::Routine RoleMenuLogic::InitPlayerView() {
    platform::WeakRef<RoleMenuLogic> self = this;
    // After the wait the menu may have been destroyed, so self is tested before any member is
    // touched. Code added below a co_await should go through self, not this.
    co_await platform::NextFrame{};
    if (!self)
        co_return;
    GO* holder = self->Part(self->ViewHolder);
    GO* scale = holder ? holder->Find("scale") : nullptr;
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance(); global && scale)
        global->ShowPlayerView(scale->GetTransform(), UserData::Instance().ToSimpleData());
}

// Finds the animator of the shared model once and remembers it weakly. When the model is replaced
// and the old animator destroyed, the reference turns empty and the next call searches again.
// Returns null while no model is shown.
platform::Animator* RoleMenuLogic::_playerAnim() {
    if (auto* cached = _playerUi.Get())
        return cached;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    GO* model = global ? global->_playerView.Get() : nullptr;
    _playerUi = model ? model->GetComponentInChildren<platform::Animator>(true) : nullptr;
    return _playerUi.Get();
}

// Cycles through _animations. The index starts at 0, so the first tap plays "attack1" and the
// second "Run". The index moves on even when no model is there to play it.
void RoleMenuLogic::ChangePlayerAnimation(GO*) {
    _currentAnimation = (_currentAnimation + 1) % static_cast<int>(_animations.size());
    if (auto* anim = _playerAnim())
        anim->Play(_animations[_currentAnimation]);
}

// Writes the accumulated angles as absolute values, so repeated calls do not add up. The model's
// parent and the stand get the same rotation, which keeps them turning together; every change to
// _totalVec must be followed by this call.
void RoleMenuLogic::ApplyTurn() {
    const auto rotation = platform::Vector3{_totalVec.x, _totalVec.y, 0};
    if (auto* anim = _playerAnim())
        if (auto* parent = anim->GetTransform()->Parent())
            parent->SetLocalEulerAngles(rotation);
    if (GO* stand = Part(BaseInViewHolder))
        stand->GetTransform()->SetLocalEulerAngles(rotation);
}

void RoleMenuLogic::RotatePlayerUIOnDrag(GO*, platform::Vector2 delta) {
    // Horizontal movement becomes a turn about the vertical axis with the sign reversed: a drag of
    // +10 takes the angle from 0 to -10. Vertical movement is ignored.
    _totalVec.y -= delta.x;
    ApplyTurn();
}

// One click turns by _rotateAngle, 30 degrees about y by default. Any button other than
// ArrowRight, including null, turns the opposite way.
void RoleMenuLogic::RotatePlayerUI(GO* btn) {
    if (btn && btn == Part(ArrowRight)) {
        _totalVec.x += _rotateAngle.x;
        _totalVec.y += _rotateAngle.y;
    } else {
        _totalVec.x -= _rotateAngle.x;
        _totalVec.y -= _rotateAngle.y;
    }
    ApplyTurn();
}

void RoleMenuLogic::RotatePlayerUIContinuous(GO* btn, bool isPress) {
    // The flag is stored before the early return because a release has no other effect: the
    // running Rotate loop sees it and stops by itself.
    _isPress = isPress;
    if (!isPress)
        return;
    const float step = btn && btn == Part(ArrowLeft) ? RotateSpeed : -RotateSpeed;
    StartCoroutine(Rotate({0, step}));
}

platform::Routine RoleMenuLogic::Rotate(platform::Vector2 delta) {
    platform::WeakRef<RoleMenuLogic> self = this;
    // The half second separates a click from a hold. If the button is up when the wait ends, the
    // loop does not start and only the click's own step applies.
    co_await platform::WaitForSeconds{0.5f};
    // The step is applied once per frame and not scaled by time: a RotateSpeed of 2 turns 120
    // degrees in a second at 60 frames and 60 degrees at 30. The menu and the flag are tested
    // again after each frame.
    while (self && self->_isPress) {
        self->_totalVec.x += delta.x;
        self->_totalVec.y += delta.y;
        self->ApplyTurn();
        co_await platform::NextFrame{};
    }
}

// Waits 0.2 seconds, then marks each panel under the menu dirty. It may be running on the base
// menu object, so the end of this menu does not by itself stop it, and self has to be tested after
// the wait.
platform::Routine RoleMenuLogic::SetDirtyLater() {
    platform::WeakRef<RoleMenuLogic> self = this;
    co_await platform::WaitForSeconds{0.2f};
    if (!self)
        co_return;
    for (auto* panel : self->GetGameObject()->GetComponentsInChildren<platform::ui::UiPanel>(true))
        panel->SetDirty();
}

}  // namespace Orvex::Hero
