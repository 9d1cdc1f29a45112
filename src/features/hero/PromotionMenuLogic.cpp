/*
 * Draws the hero's next promotion step and carries it out. Init reads the player's level and
 * internal level, picks the matching stage from the promotion table, fills the texts and both
 * grids, and enables the upgrade button only if no condition row reported itself unmet. A
 * confirmed click sends the step; a successful reply starts the level-up display and runs Init
 * again for the new state. The chosen stage, the met flag and the subscriptions of locked go-to
 * buttons are shared between these steps and replaced on each redraw. Row names carry the
 * condition index, which the go-to click decodes.
 */
#include "features/hero/PromotionMenuLogic.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "Configs/PromotionConfig.pb.h"
#include "Messages/PromotionMsg.pb.h"
#include "data/hero/PromotionConfigTable.h"
#include "features/hero/HeroRequests.h"
#include "data/progression/MenuRouteTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/progression/guide/GuideSeams.h"
#include "features/hero/LevelUpMenu.h"
#include "ui/widgets/FindPart.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::Hero {

using Data::UserData;
using platform::GameObject;
using UI::FindNamedPart;
using UI::TranslationManager;

namespace {

// Icons to be drawn from _staticImages2; a row with another icon keeps the atlas its prefab has.
constexpr const char* kAtlasIcons[] = {"lv6", "lv2", "lv3", "lv4"};

// Removes every row of the grid from it and destroys it, the last row first.
void ClearGrid(platform::ui::UiGrid* grid) {
    if (!grid)
        return;
    platform::Transform* t = grid->GetGameObject()->GetTransform();
    // Counting down keeps the indexes of the rows still to be visited valid while rows are taken
    // out.
    for (int i = t->ChildCount() - 1; i >= 0; --i) {
        platform::Transform* row = t->GetChild(i);
        grid->RemoveChild(row);
        GameObject::Destroy(row->GetGameObject());
    }
}

// Neither argument is tested here, so callers check both first. The prefab was switched off in
// onStart, so the copy has to be switched on.
GameObject* CopyInto(GameObject* prefab, platform::ui::UiGrid* grid) {
    GameObject* row = platform::ui::UiTools::AddChild(grid->GetGameObject(), prefab);
    row->SetActive(true);
    row->GetTransform()->SetLocalScale({1, 1, 1});
    grid->AddChild(row->GetTransform());
    return row;
}

// Sets the look only; callers set the UiButton's enabled state themselves, and the two have to be
// changed together.
void SetUpgradeLook(GameObject* button, bool enabled) {
    if (!button)
        return;
    if (enabled) {
        UI::ColourBigButton(button);
    } else {
        UI::GreyButton(button);
    }
}

// Throws instead of returning null, so callers can use the result without a test.
std::shared_ptr<const Config::PromotionConfigTable> Promotions() {
    auto table = Config::PromotionConfigTable::Instance();
    if (!table)
        throw std::logic_error("PromotionConfig is not loaded");
    return table;
}

// AddConditionRow calls this outside its try block, so a missing table ends the whole drawing
// instead of marking a single row as failed.
std::shared_ptr<const Config::UnlockConditionsTable> Conditions() {
    auto table = Config::UnlockConditionsTable::Instance();
    if (!table)
        throw std::logic_error("UnlockConditions is not loaded");
    return table;
}

}  // namespace

// Covers a menu that is deleted without OnDestroy; after OnDestroy the pointer is already empty
// and nothing happens here.
PromotionMenuLogic::~PromotionMenuLogic() {
    if (_conditionDis)
        _conditionDis->Dispose();
}

void PromotionMenuLogic::OnAwake() {
    MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    FindNamedPart(root, ViewHolder, "ViewHolder");
    FindNamedPart(root, SkillSv, "SkillSv");
    FindNamedPart(root, ConditionSv, "ConditionSv");
    FindNamedPart(root, SkillGrid, "SkillGrid");
    FindNamedPart(root, ConditionGrid, "ConditionGrid");
    FindNamedPart(root, SkillPref, "SkillPref");
    FindNamedPart(root, ConditionPref, "ConditionPref");
    FindNamedPart(root, Title, "Title");
    FindNamedPart(root, MenuType, "MenuType");
    FindNamedPart(root, MenuTitle, "MenuTitle");
    FindNamedPart(root, NextLevelPrivilege, "NextLevelPrivilege");
    FindNamedPart(root, BtnUpgrade, "btnUpgrade");
    FindNamedPart(root, CommonMenu, "CommonMenu");
}

void PromotionMenuLogic::onStart() {
    MenuBase::onStart();
    // The two prefabs are templates living in the menu itself; they are hidden so that only their
    // copies show.
    if (SkillPref)
        SkillPref->SetActive(false);
    if (ConditionPref)
        ConditionPref->SetActive(false);
    // The click handlers hold the menu weakly and test it when they run, since the confirmation
    // can be answered after the menu is gone.
    platform::WeakRef<PromotionMenuLogic> self = this;
    if (BtnUpgrade) {
        platform::ui::UiEventListener::Get(BtnUpgrade.Get())->onClick.Replace([self](GameObject*) {
            if (!self)
                return;
            // The text is put together at the click, so it carries the action word of the latest
            // Init.
            UI::KZExtensions::PopCommonMenu(
                TranslationManager::FormatById(ConfirmText, self->_btnTypeText),
                [self] {
                    if (self)
                        self->Upgrade();
                },
                false, {}, 0);
        });
    }
    if (CommonMenu) {
        platform::WeakRef<GameObject> panel = CommonMenu.Get();
        if (GameObject* close = CommonMenu->Find("frontLayer/btnClose")) {
            platform::ui::UiEventListener::Get(close)->onClick.Replace([panel](GameObject*) {
                if (panel)
                    panel->SetActive(false);
            });
        }
        // In other languages the text already on each label serves as the term to look up, and the
        // translation replaces it; in Chinese the label stays as it is.
        if (platform::Localization::CurrentLanguage().find("Chinese") == std::string::npos) {
            for (const char* path : {"frontLayer/title", "frontLayer/content"}) {
                if (auto* label = UI::PartAt<platform::ui::UiLabel>(CommonMenu.Get(), path))
                    label->SetText(TranslationManager::GetTermTranslation(label->Text()));
            }
        }
    }
}

void PromotionMenuLogic::OnEnable() {
    MenuBase::OnEnable();
    InitPlayerView();
}

void PromotionMenuLogic::OnDestroy() {
    // Subscriptions end before the base class tears the menu down, so no unlock change reaches a
    // row in between.
    if (_conditionDis) {
        _conditionDis->Dispose();
        _conditionDis.reset();
    }
    MenuBase::OnDestroy();
}

void PromotionMenuLogic::InitPlayerView() {
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    // The view is placed under ViewHolder but managed by the global UI group, so it is shown again
    // each time the menu is enabled.
    if (global && ViewHolder)
        global->ShowPlayerView(ViewHolder->GetTransform(), UserData::Instance().ToSimpleData());
}

void PromotionMenuLogic::OnBtnClick(GameObject* btn) {
    MenuBase::OnBtnClick(btn);
    if (!btn)
        return;
    Flint::FlintLog::Log("OnClick + " + btn->Name());
    if (btn->Name() == "btnBack")
        unpopMe();
    else if (btn->Name() == "btnIllustration" && CommonMenu)
        CommonMenu->SetActive(true);
}

// The player view is managed outside this menu, so closing has to hide it explicitly.
void PromotionMenuLogic::unpopMe(bool cached) {
    MenuBase::unpopMe(cached);
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
        global->HidePlayerView();
}

// Redraws everything from the current player state. The stage is chosen before any row is added,
// because AddConditionRow reads it from _currentStageCfg, and the upgrade button is set last, once
// the rows have settled _allMet.
platform::Routine PromotionMenuLogic::Init() {
    // Rows sort by name as text, and the names are built for that: an unmet row such as 1002 comes
    // before a met one such as 9000.
    if (ConditionGrid)
        ConditionGrid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    ClearGrid(SkillGrid.Get());
    ClearGrid(ConditionGrid.Get());
    // The player state is read after this wait, so a change made during the frame is already
    // drawn.
    co_await platform::NextFrame{};

    const UserData& user = UserData::Instance();
    const auto promotions = Promotions();
    const Config::PromotionStage& stage =
        promotions->GetPromotionConfigByLevel(user.Level()->Value());
    const std::int32_t internal = user.InternalLevel()->Value();
    // With three params, internal levels 0 to 2 show the stage step word and level 3 the
    // profession word. Upgrade makes the same split to choose its type, so the two tests must stay
    // in step.
    _btnTypeText = TranslationManager::GetTransResultById(
        internal < stage.param_size() ? StageStepText : ProfessionText);
    // A pointer to the stage, not a copy. Go-to clicks read it again later, and the index in a
    // row's name counts within this stage's conditions.
    _currentStageCfg = &promotions->GetInternalStage(stage, internal);
    const Config::InternalStage& next = *_currentStageCfg;

    if (Title)
        Title->SetText(next.nextprofession());
    if (MenuType)
        MenuType->SetText(_btnTypeText);
    if (MenuTitle)
        MenuTitle->SetText(TranslationManager::FormatById(
            TitleText, Flint::FlintExtensions::ToLocalization(_btnTypeText)));
    if (NextLevelPrivilege)
        NextLevelPrivilege->SetText(TranslationManager::FormatById(
            PrivilegeText, Flint::FlintExtensions::ToLocalization(next.nextprofession())));
    if (BtnUpgrade)
        UI::SetTextAt(BtnUpgrade.Get(), "Label", _btnTypeText);

    if (SkillGrid && SkillPref) {
        for (const auto& ability : next.newfunction()) {
            GameObject* row = CopyInto(SkillPref.Get(), SkillGrid.Get());
            UI::SetTextAt(row, "desc", ability.description());
            if (auto* icon = UI::PartAt<platform::ui::UiSprite>(row, "icon")) {
                icon->SetSpriteName(ability.icon());
                const auto* end = std::end(kAtlasIcons);
                // Without the atlas set, even the listed icons stay on the prefab's own.
                if (_staticImages2 &&
                    std::find(std::begin(kAtlasIcons), end, ability.icon()) != end)
                    icon->SetAtlas(_staticImages2);
            }
        }
        SkillGrid->Reposition();
    }

    // Drops the subscriptions of the previous drawing before new rows add theirs; otherwise
    // handlers for removed rows would pile up with each redraw.
    if (_conditionDis)
        _conditionDis->Dispose();
    _conditionDis = std::make_shared<platform::rx::CompositeDisposable>();
    // Starts true and is only ever lowered by a row, so a stage without conditions leaves the
    // upgrade button enabled.
    _allMet = true;
    for (int i = 0; i < next.taskcondition_size(); ++i)
        AddConditionRow(i);

    if (BtnUpgrade) {
        if (auto* button = BtnUpgrade->GetComponent<platform::ui::UiButton>())
            button->SetIsEnabled(_allMet);
        SetUpgradeLook(BtnUpgrade.Get(), _allMet);
    }
    if (ConditionGrid)
        ConditionGrid->Reposition();
    co_await MenuBase::Init();
}

// Static, so the unlock subscription can call it with just the button and need not hold the menu.
void PromotionMenuLogic::SetGotoEnabled(GameObject* button, bool enabled) {
    if (auto* b = button->GetComponent<platform::ui::UiButton>())
        b->SetIsEnabled(enabled);
    SetUpgradeLook(button, enabled);
}

// Adds one condition's row and lowers _allMet if the condition is unmet or can't be checked. The
// row's name records the outcome: 1000 plus the index for unmet, 9000 plus the index for met.
void PromotionMenuLogic::AddConditionRow(int index) {
    if (!ConditionGrid || !ConditionPref)
        return;
    const auto& entry = _currentStageCfg->taskcondition(index);
    // Condition 0 always holds and has no table row: nothing to meet, so no row (a row read 0/0
    // with no text).
    if (entry.taskid() == 0)
        return;
    const auto conditions = Conditions();
    const std::uint32_t guideToMenu = conditions->GetGuideMenuId(entry.taskid());
    const auto* row = conditions->Contents().Find(entry.taskid());
    GameObject* go =
        platform::ui::UiTools::AddChild(ConditionGrid->GetGameObject(), ConditionPref.Get());
    go->SetActive(true);
    // A provisional name that stays only if the check below throws. A go-to click on such a row
    // works out a negative index and is ignored.
    go->SetName(std::to_string(index));
    UI::SetTextAt(go, "desc", conditions->GetUnlockDescription(entry.taskid(), entry.taskdata()));
    auto* bar = UI::PartAt<platform::ui::UiProgressBar>(go, "progress");
    if (bar)
        bar->SetValue(0);
    GameObject* gotoButton = go->Find("btnGoto");
    if (gotoButton) {
        platform::WeakRef<PromotionMenuLogic> self = this;
        platform::ui::UiEventListener::Get(gotoButton)->onClick.Replace([self](GameObject* b) {
            if (self)
                self->UnlockConditionItem_BtnGotoClick(b);
        });
    }
    // Shown as they stand if the check throws before setting them: the row then reads 0/1 with an
    // empty bar.
    std::uint32_t current = 0;
    std::uint32_t total = 1;
    try {
        const bool met = conditions->CanUnlock(UserData::Instance(), entry.taskid(), current, total,
                                               entry.taskdata());
        if (met) {
            if (GameObject* finish = go->Find("finish"))
                finish->SetActive(true);
            if (gotoButton)
                gotoButton->SetActive(false);
            // Index 2 becomes 9002, which moves the row behind the unmet ones.
            go->SetName(std::to_string(FINISH + index));
        } else {
            _allMet = false;
            // The go-to button needs a menu to lead to; an unmet condition without one has its
            // button hidden below.
            if (gotoButton && guideToMenu != 0) {
                gotoButton->SetActive(true);
                // An id missing from the table counts as system 0 in the unlock test.
                const std::uint32_t system = row ? row->value().system() : 0;
                const auto type = Config::SystemUnlockConfigTable::IdToUnlockType(system);
                const bool open = Config::SystemUnlockConfigTable::IsSystemUnlocked(
                    UserData::Instance().SystemUnlock()->Value(), type);
                SetGotoEnabled(gotoButton, open);
                // Only a button whose target system is still locked needs to watch for the unlock;
                // the others are settled at once.
                if (!open) {
                    platform::WeakRef<GameObject> button = gotoButton;
                    // The subscription lives in _conditionDis and so ends with this drawing. It
                    // holds the button weakly, because the row can be destroyed first, and it only
                    // switches the button on, never back off.
                    _conditionDis->Add(UserData::Instance().SystemUnlock()->Subscribe(
                        [button, type](std::int64_t flags) {
                            if (button &&
                                Config::SystemUnlockConfigTable::IsSystemUnlocked(flags, type))
                                SetGotoEnabled(button.Get(), true);
                        }));
                }
            } else if (gotoButton) {
                gotoButton->SetActive(false);
            }
            go->SetName(std::to_string(UNFINISH + index));
        }
    } catch (const std::exception&) {
        // A failed check counts as unmet, so the upgrade stays disabled, but the remaining rows
        // are still drawn.
        _allMet = false;
        Flint::FlintLog::LogError("taskId = " + std::to_string(entry.taskid()) +
                                  TranslationManager::GetTransResultById(ConditionErrorText));
    }
    // A condition measured against nothing (0 of 0) reads as its result.
    if (bar)
        bar->SetValue(total == 0 ? (go->Name() == std::to_string(FINISH + index) ? 1.0f : 0.0f)
                                 : static_cast<float>(current) / static_cast<float>(total));
    // The count shown is capped at the goal: 12 of 10 reads as 10/10.
    UI::SetTextAt(go, "progress/txt",
                  platform::NumberFormat::Format(static_cast<float>(std::min(current, total))) +
                      "/" + std::to_string(total));
    go->GetTransform()->SetLocalScale({1, 1, 1});
    // The row joins the grid only now, when its name is final, because the name is its sort key.
    ConditionGrid->AddChild(go->GetTransform());
}

void PromotionMenuLogic::UnlockConditionItem_BtnGotoClick(GameObject* button) {
    if (!button || !_currentStageCfg)
        return;
    platform::Transform* parent = button->GetTransform()->Parent();
    if (!parent)
        return;
    // Undoes the naming of AddConditionRow: 1002 gives index 2. The range test below turns away
    // names of another kind: 9002 would give 8002, and a plain 2 gives -998.
    const int index = std::stoi(parent->GetGameObject()->Name()) - UNFINISH;
    if (index < 0 || index >= _currentStageCfg->taskcondition_size())
        return;
    const std::uint32_t guideToMenu =
        Conditions()->GetGuideMenuId(_currentStageCfg->taskcondition(index).taskid());
    // 0 means the condition names no menu to go to.
    if (guideToMenu == 0)
        return;
    const auto routes = Config::MenuRouteTable::Instance();
    const auto* route = routes ? routes->GetMenuConfigById(guideToMenu) : nullptr;
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (!route || !base)
        return;
    // Runs on the base UI manager rather than on this menu, which closes itself on the next line
    // while the target is still opening.
    base->StartCoroutine(base->popMenuAsync<UI::MenuBase>(route->menu(), {}, true, {}));
    unpopMe();
}

// Reads the levels before sending, since the display after the reply needs the old values and the
// user data may hold the new ones by then.
void PromotionMenuLogic::Upgrade() {
    const UserData& user = UserData::Instance();
    const std::uint32_t levelBefore = user.Level()->Value();
    const std::int32_t internalBefore = user.InternalLevel()->Value();
    // Type 1 is a profession change, reached once the internal level is at or past the stage's
    // param count: with three params, level 2 sends 0 and level 3 sends 1.
    const std::uint32_t type =
        internalBefore >= Promotions()->GetPromotionConfigByLevel(levelBefore).param_size() ? 1 : 0;
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        return;
    platform::WeakRef<PromotionMenuLogic> self = this;
    Hero::Promote(*rest, type,
                  [self, type, levelBefore, internalBefore](const Message::PromotionMsg& reply) {
                      // The reply can arrive after the menu is gone; then neither the display nor
                      // the redraw runs.
                      if (self)
                          self->OnPromoted(type, levelBefore, internalBefore, reply);
                  });
}

// Takes the levels from before the step, because by now the user data is read only for what was
// reached.
void PromotionMenuLogic::OnPromoted(std::uint32_t type, std::uint32_t levelBefore,
                                    std::int32_t internalBefore,
                                    const Message::PromotionMsg& reply) {
    // An unsuccessful reply leaves the drawn step as it is, without sound or pop-up.
    if (!reply.success())
        return;
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::evolution);
    if (type == 0) {
        if (auto* main = UI::MainMenuUIGroupManager::Instance()) {
            // The pop-up gets the old level, the old internal level and the current level, in that
            // order; PlayerRebornEffect passes the same three.
            UI::MenuBase::Param param{levelBefore, internalBefore,
                                      UserData::Instance().CurrentLevel()->Value()};
            StartCoroutine(main->popMenuAsync<LevelUpMenu>(LevelUpMenu::SmallMenuName, {}, true,
                                                           std::move(param)));
        }
    } else if (UI::UIManager* base = UI::UIManager::BaseInstance()) {
        // Started on the base UI manager so that closing this menu does not stop it halfway.
        base->StartCoroutine(PlayerRebornEffect(levelBefore, internalBefore));
    }
    // Runs for both types without waiting for the pop-up, so the menu behind it already shows the
    // following step.
    StartCoroutine(Init());
}

// May still be running when this menu is gone, so it works on its parameters and locals alone;
// reading a member here would break that.
platform::Routine PromotionMenuLogic::PlayerRebornEffect(std::uint32_t levelBefore,
                                                         std::int32_t internalLevelBefore) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main)
        co_return;
    // The slot is shared with the callback below, which fills it when the pop-up opens, and the
    // wait loop reads the same slot.
    auto opened = std::make_shared<platform::WeakRef<LevelUpMenu>>();
    UI::MenuBase::Param param{levelBefore, internalLevelBefore,
                              UserData::Instance().CurrentLevel()->Value()};
    std::function<void(LevelUpMenu*)> keep = [opened](LevelUpMenu* menu) { *opened = menu; };
    platform::Routine open = main->popMenuAsync<LevelUpMenu>(
        LevelUpMenu::BigMenuName, std::move(keep), true, std::move(param));
    // If no pop-up was handed over by the time this finishes, the slot is empty, the wait below
    // ends at once and the guide step still follows.
    co_await std::move(open);
    // The pop-up is destroyed once closed; its weak reference reads empty then.
    while (opened->Get() && !opened->Get()->UnPoped())
        co_await platform::NextFrame{};
    // The guide starts only after the pop-up has closed, and depends on the level that was left: 2
    // and 1 each have their own guide, other levels none.
    if (levelBefore == 2)
        Guide::GuideSeams::Trigger(GuideFromSecondLevel);
    else if (levelBefore == 1)
        Guide::GuideSeams::Trigger(GuideFromFirstLevel);
}

}  // namespace Orvex::Hero
