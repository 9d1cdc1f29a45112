/*
 * Fills the tower menus' tabs from the current tower character and the config tables: the equipped
 * artifact, skills, runes and supporters, the week's task floors, and the list of blessings. Each
 * layer first binds its parts by path and then writes to those it found, skipping missing ones.
 * The two list layers clone a template row into a grid, let each copy fill itself, and then hide
 * the template and lay out the grid. Taps open detail menus through OpenIn, and their handlers use
 * weak references or read the character afresh, because both may change after the row was drawn.
 */
#include "features/idle/tower/TowerTabLayers.h"

#include <exception>
#include <string>

#include "Configs/TowerWeeklyTask.pb.h"
#include "data/gear/SupportTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerReplyRules.h"
#include "data/idle/TowerWeeklyBuffTable.h"
#include "data/idle/TowerWeeklyTaskTable.h"
#include "features/gear/artifacts/ArtifactBox.h"
#include "features/gear/artifacts/ArtifactMenu.h"
#include "features/hero/RuneBox.h"
#include "features/idle/tower/TestTowerMenuLogic.h"
#include "features/hero/SkillBox.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/records/ArtifactData.h"
#include "state/model/SkillData.h"
#include "state/records/SupporterData.h"
#include "state/tower/TowerUserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Tower {
namespace {

using platform::GameObject;
using UI::TranslationManager;

// Throws when the table is not loaded, so callers run it inside a try block. The result refers to
// the table's own row, not to a copy, and must not be kept beyond the table's life.
const Config::OneSkill& SkillRow(std::uint32_t id) {
    const auto skills = Config::SkillTable::Instance();
    if (skills == nullptr)
        throw std::runtime_error("the skill table is not loaded");
    return skills->GetSkillInfoById(id);
}

void SetSkillIcon(platform::ui::UiSprite* sprite, const Config::OneSkill& row) {
    if (sprite == nullptr)
        return;
    if (auto* atlases = Flint::AtlasManager::Instance())
        atlases->SetSpriteBySkillSpriteName(Config::SkillTable::GetIconName(row), sprite);
    // Set whether or not there is an atlas manager, so the sprite carries the right name in both
    // cases.
    sprite->SetSpriteName(Config::SkillTable::GetIconName(row));
}

// Opens a menu asynchronously in the given group: `opened` runs later with the menu, or possibly
// with null, which is why the callers test it. Anything it captures must still be valid by then.
template <class Menu, class Opened>
void OpenIn(UI::UIManager* group, const char* name, UI::MenuGroup target, Opened opened,
            UI::MenuBase::Param param = {}) {
    if (group == nullptr) {
        Flint::FlintLog::LogError(std::string("tower: no menu group for ") + name);
        return;
    }
    // The coroutine is started on the group rather than on the widget that was tapped, so opening
    // does not depend on that widget staying alive.
    group->StartCoroutine(
        group->popMenuAsync<Menu>(name, target, std::move(opened), true, std::move(param)));
}

}  // namespace

// ---- TowerMenuRoleLayer ----

void TowerMenuRoleLayer::Bind() {
    GameObject* root = GetGameObject();
    _atfBox = UI::PartAt<Artifacts::ArtifactBox>(root, "Artifact");
    _btnAtfDetail = UI::PartAt<platform::ui::UiButton>(root, "btnAtfDetail");
    // The scene's children are named "1" to "3" while the arrays start at 0, so "Skills/1" goes to
    // _skBox[0].
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        _skBox[k] = UI::PartAt<Hero::SelectableSkillBox>(root, "Skills/" + n);
        _rBox[k] = UI::PartAt<Hero::RuneBox>(root, "Runes/" + n);
        _supBox[k] = UI::PartAt<Supporters::SupporterBoxTavern>(root, "Supporters/" + n);
    }
}

void TowerMenuRoleLayer::Start() {
    Bind();
    SetInfo();
    if (_btnAtfDetail != nullptr) {
        // The click handler can outlive the layer, so it holds a weak reference and does nothing
        // once the layer is gone.
        platform::WeakRef<TowerMenuRoleLayer> self = this;
        _btnAtfDetail->SetOnClick([self] {
            if (self)
                self->ShowDetail();
        });
    }
}

// Takes a snapshot and subscribes to nothing, so a later change of equipment shows only after
// another call. Without a tower character the widgets stay as they are.
void TowerMenuRoleLayer::SetInfo() {
    const auto& tower = Data::TowerUserData::Instance();
    if (!tower)
        return;
    if (_atfBox != nullptr) {
        const auto& artifact = tower->Artifact()->Value();
        UI::Show(_atfBox, artifact != nullptr);
        if (artifact != nullptr) {
            _atfBox->SetDescription(artifact);
            auto* icon = _atfBox->Icon.Get(_atfBox->GetGameObject());
            // The default weapon gets its own picture. This has to follow SetDescription, which
            // fills the same box and could otherwise write over the icon.
            if (artifact->ID() == Data::TowerReplyRules::DefaultWeaponID && icon != nullptr) {
                // An atlas error is caught here, so the sprite name below is still set and the
                // skills and supporters are still filled.
                try {
                    if (auto* atlases = Flint::AtlasManager::Instance())
                        atlases->SetSpriteBySupporterArtifactName(DefaultWeaponIcon, icon);
                } catch (const std::exception& e) {
                    Flint::FlintLog::LogError(std::string("tower role: ") + e.what());
                }
                icon->SetSpriteName(DefaultWeaponIcon);
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        // The character numbers its slots from 1, hence k + 1.
        const auto& skill = tower->Skill(k + 1)->Value();
        if (skill == nullptr) {
            // The rune widget keeps the look its resource gave it.
            UI::Show(_skBox[k], false);
            continue;
        }
        if (_skBox[k] != nullptr)
            _skBox[k]->SetDescription(skill, Hero::SkillBox::Action{});
        Hero::RuneBox* rune = _rBox[k];
        if (rune == nullptr)
            continue;
        const std::uint32_t runeId = skill->Rune()->Value();
        // Rune id 0 means that the skill carries no rune: the widget is hidden and no description
        // is looked up.
        UI::Show(rune, runeId != 0);
        if (runeId != 0) {
            rune->SetDescription(runeId, Hero::SkillBox::Action{}, 1);
            if (auto* collider = rune->GetGameObject()->GetComponent<platform::ui::UiCollider>())
                collider->SetEnabled(true);
        }
    }
    for (int k = 0; k < 3; ++k) {
        Supporters::SupporterBoxTavern* box = _supBox[k];
        const auto& supporter = tower->Supporter(k + 1)->Value();
        UI::Show(box, supporter != nullptr);
        if (box == nullptr || supporter == nullptr)
            continue;
        const int slot = k + 1;
        // A card that cannot be drawn (a table row missing) is logged; the other slots still show.
        try {
            // The handler keeps the slot number, not the supporter, so a tap shows whoever holds
            // the slot at that time. The character may have gone or the slot may be empty by then,
            // and in both cases the tap does nothing.
            box->SetDescription(supporter, [slot] {
                const auto& now = Data::TowerUserData::Instance();
                if (const auto held = now ? now->Supporter(slot)->Value() : nullptr)
                    ShowSupporterDetail(held);
            });
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tower role: supporter ") +
                                      std::to_string(supporter->ID()) + ": " + e.what());
        }
    }
}

void TowerMenuRoleLayer::ShowDetail() {
    const auto& tower = Data::TowerUserData::Instance();
    const auto artifact = tower ? tower->Artifact()->Value() : nullptr;
    // The default weapon counts as having no artifact: the player gets a short notice instead of
    // the detail menu.
    if (artifact == nullptr || artifact->ID() == Data::TowerReplyRules::DefaultWeaponID) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(NoArtifactText));
        return;
    }
    OpenIn<Artifacts::ArtifactMenu>(UI::BattleMenuUIGroupManager::Instance(),
                                    Artifacts::ArtifactMenu::TowerMenuName,
                                    UI::MenuGroup::BattleMenu, [](Artifacts::ArtifactMenu* menu) {
                                        // Read again because the menu opens later: the artifact
                                        // may have changed since the check above, or the character
                                        // may be gone.
                                        const auto& now = Data::TowerUserData::Instance();
                                        if (menu != nullptr && now)
                                            menu->Initialize(now->Artifact()->Value());
                                    });
}

// The supporter travels as the menu's opening parameter; the callback only picks the way the page
// is shown.
void TowerMenuRoleLayer::ShowSupporterDetail(std::shared_ptr<Data::SupporterData> value) {
    OpenIn<Supporters::SupporterDetailMenuLogic>(
        UI::BattleMenuUIGroupManager::Instance(), "SupporterDetailMenu", UI::MenuGroup::BattleMenu,
        [](Supporters::SupporterDetailMenuLogic* detail) {
            if (detail != nullptr)
                detail->ShowAsFirstGainWithPointAndRank();
        },
        UI::MenuBase::Param{std::move(value)});
}

// ---- TowerTaskItem ----

void TowerTaskItem::Bind() {
    GameObject* root = GetGameObject();
    isFinishTask = root->Find("Finished");
    _leftIconBg = UI::PartAt<platform::ui::UiSprite>(root, "Left");
    _leftIcon = UI::PartAt<platform::ui::UiSprite>(root, "Left/Icon");
    _leftLabel = UI::PartAt<platform::ui::UiLabel>(root, "Left/Label");
    _ticket = UI::PartAt<UI::ItemBox>(root, "Left/Ticket");
    _leftSupBg = UI::PartAt<platform::ui::UiSprite>(root, "LeftSup");
    _leftSupIcon = UI::PartAt<platform::ui::UiSprite>(root, "LeftSup/Icon");
    _leftSupLabel = UI::PartAt<platform::ui::UiLabel>(root, "LeftSup/Label");
    _sup = UI::PartAt<Supporters::SupporterBoxBase>(root, "LeftSup/Card");
    _rightIconBg = UI::PartAt<platform::ui::UiSprite>(root, "Right");
    _rightIcon = UI::PartAt<platform::ui::UiSprite>(root, "Right/Icon");
    _buffName = UI::PartAt<platform::ui::UiLabel>(root, "Right/Name");
    _buffDesc = UI::PartAt<platform::ui::UiLabel>(root, "Right/Desc");
    _name = UI::PartAt<platform::ui::UiLabel>(root, "Name");
}

// Fills one cloned row for one floor of the week's task. The floor's place in the task list
// decides what the row shows: the first has the next blessing, the second a text, the third the
// rare supporter. The row keeps the address of `task`, so the table entry must outlive it.
void TowerTaskItem::Init(const Config::OneWeekTowerTask& task, std::uint32_t floor) {
    Bind();
    _weekTask = &task;
    // Places the list does not have become 0. A task with floors 10 and 20 gives _f1 = 10, _f2 =
    // 20 and _f3 = 0, so no real floor matches the third place.
    _f1 = task.task_size() > 0 ? task.task(0) : 0;
    _f2 = task.task_size() > 1 ? task.task(1) : 0;
    _f3 = task.task_size() > 2 ? task.task(2) : 0;
    UI::SetText(_name, TranslationManager::FormatById(FloorText, floor));
    const auto& tower = Data::TowerUserData::Instance();
    if (tower && isFinishTask != nullptr) {
        platform::WeakRef<GameObject> mark = isFinishTask;
        // The finished mark follows the best floor for as long as the subscription lives: a best
        // floor of 25 marks the rows for 10 and 20 but not the one for 30. The mark is held weakly
        // because it can be destroyed before the subscription ends.
        tower->BestFloor()
            ->Subscribe([mark, floor](std::uint32_t best) {
                if (mark)
                    mark->SetActive(best >= floor);
            })
            .AddTo(this);
    }
    UI::Show(_rightIconBg, floor == _f1);
    // Judged by the end of the list, not by _f3: with four floors the fourth is the last one, and
    // the third still gets a ticket.
    const bool last = task.task_size() > 0 && floor == task.task(task.task_size() - 1);
    if (!last) {
        try {
            if (auto* atlases = Flint::AtlasManager::Instance(); atlases && _leftIcon)
                atlases->SetSpriteByItemId(TicketItem, _leftIcon);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tower task: ") + e.what());
        }
        if (_ticket != nullptr)
            _ticket->SetDescription(TicketItem);
    }
    // The three cases below are tried in order and each one returns, so a floor number that
    // appears twice in the list takes the earlier case.
    if (floor == _f1) {
        try {
            const auto buffs = Config::TowerWeeklyBuffTable::Instance();
            if (buffs == nullptr)
                throw std::runtime_error("the weekly buff table is not loaded");
            // Blessings are looked up by a number starting at 1: with 2 earned, the row previews
            // number 3. Without a character it previews number 1.
            const std::uint32_t progress = tower ? tower->GetWeeklyBuffProgress() : 0;
            const Config::OneSkill& row = SkillRow(buffs->GetWeekBuff(progress + 1));
            const auto skills = Config::SkillTable::Instance();
            UI::SetText(_buffName, skills->GetName(row));
            UI::SetText(_buffDesc, skills->GetDescription(row, 1, 1));
            SetSkillIcon(_rightIcon, row);
        } catch (const std::exception&) {
            // Every blessing earned: no next one to show.
            UI::Show(_rightIconBg, false);
        }
        return;
    }
    if (floor == _f2) {
        UI::SetText(_leftLabel, TranslationManager::GetTransResultById(PurpleText));
        return;
    }
    if (floor != _f3)
        return;
    // The third floor uses the separate LeftSup block, so the ordinary left block is hidden first.
    UI::Show(_leftIconBg, false);
    const auto supporters = Config::SupportTable::Instance();
    if (supporters == nullptr) {
        Flint::FlintLog::LogError("tower task: the supporter table is not loaded");
        return;
    }
    const Config::OneSupporter& row = supporters->GetSupporterConfigById(task.raresupporter());
    // A record made only to draw the card and open the detail page, with level, skill level and
    // rank 1 and no experience. It is never added to the character.
    auto record = std::make_shared<Data::SupporterData>();
    record->SetID(task.raresupporter());
    record->SkillLevel()->SetValue(1);
    record->Exp()->SetValue(0);
    record->Level()->SetValue(1);
    record->Rank()->SetValue(1);
    if (_sup != nullptr) {
        platform::WeakRef<TowerTaskItem> self = this;
        // The handler shares ownership of the record, which keeps it alive for as long as the card
        // can be tapped.
        _sup->SetDescription(record, [self, record] {
            // The same page shows over the climb, where the town's menus are hidden: there the
            // detail opens over the climb, or the tap would show nothing.
            const bool climb =
                self && self->GetComponentInParent<TestTowerBattleMenuLogic>(true) != nullptr;
            ShowSupporterDetail(record, climb);
        });
    }
    UI::Show(_leftSupBg, true);
    if (_leftSupIcon != nullptr) {
        // A missing picture is only logged, so the name and the label after it are still set.
        try {
            if (auto* atlases = Flint::AtlasManager::Instance())
                atlases->SetSpriteBySupporterName(Config::SupportTable::GetCommonAni(row),
                                                  _leftSupIcon);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tower task: ") + e.what());
        }
        _leftSupIcon->SetSpriteName(Config::SupportTable::GetCommonAni(row));
    }
    UI::SetText(_leftSupLabel, TranslationManager::FormatById(RareText, supporters->GetName(row)));
}

void TowerTaskItem::ShowSupporterDetail(std::shared_ptr<Data::SupporterData> supporter,
                                        bool overTheClimb) {
    // The two managers are of different types, and the conditional needs one common pointer type,
    // which the cast to UIManager provides. The group and the MenuGroup value are chosen by the
    // same flag and have to agree.
    OpenIn<Supporters::SupporterDetailMenuLogic>(
        overTheClimb ? static_cast<UI::UIManager*>(UI::BattleMenuUIGroupManager::Instance())
                     : UI::MainMenuUIGroupManager::Instance(),
        "SupporterDetailMenu", overTheClimb ? UI::MenuGroup::BattleMenu : UI::MenuGroup::MainMenu,
        [](Supporters::SupporterDetailMenuLogic* detail) {
            if (detail != nullptr)
                detail->ShowAsFirstGain();
        },
        UI::MenuBase::Param{std::move(supporter)});
}

// ---- TestTowerTestLayer ----

void TestTowerTestLayer::Bind() {
    GameObject* root = GetGameObject();
    _towerStageHighest = UI::PartAt<platform::ui::UiLabel>(root, "BestFloor");
    _grid = UI::PartAt<platform::ui::UiGrid>(root, "Grid");
    _pref = root->Find("Row");
}

void TestTowerTestLayer::Init() {
    Bind();
    const auto& tower = Data::TowerUserData::Instance();
    // Init can run more than once. Dropping the earlier subscription first keeps two of them from
    // writing to the same label.
    _bestFloor.Dispose();
    if (tower && _towerStageHighest != nullptr) {
        platform::WeakRef<platform::ui::UiLabel> label = _towerStageHighest;
        _bestFloor = tower->BestFloor()->Subscribe([label](std::uint32_t best) {
            if (label)
                label->SetText(std::to_string(best));
        });
        _bestFloor.AddTo(this);
    }
    InitTowerTasks();
}

void TestTowerTestLayer::InitTowerTasks() {
    // The old rows are destroyed at once rather than later, so that they are no longer in the grid
    // when the new ones are added and laid out.
    if (_grid != nullptr && _grid->GetGameObject()->GetTransform()->ChildCount() > 0)
        Flint::FlintExtensions::DestroyAllChildrenImmediate(_grid->GetGameObject()->GetTransform());
    ReloadTasks();
}

// Adds rows without removing any, so the grid must be emptied first, as InitTowerTasks does.
// Errors end up in the log and do not reach the menu.
void TestTowerTestLayer::ReloadTasks() {
    try {
        const auto tasks = Config::TowerWeeklyTaskTable::Instance();
        const auto& tower = Data::TowerUserData::Instance();
        if (tasks == nullptr || _pref == nullptr || _grid == nullptr)
            throw std::runtime_error("the weekly task table or the rows' template is missing");
        const Config::OneWeekTowerTask* row = nullptr;
        const std::int32_t week = tower ? tower->CurrentWeek() : 0;
        // Stops at the current week's row. If no key matches, `row` is left on the last entry
        // visited: with weeks 1, 2 and 3 in that order and a current week of 5, the row of week 3
        // is used.
        for (const auto& entry : tasks->Contents()) {
            row = &entry.value();
            if (entry.key() == week)
                break;
        }
        if (row == nullptr)
            throw std::runtime_error("the weekly task table has no rows");
        for (std::uint32_t floor : row->task()) {
            GameObject* copy = Flint::FlintExtensions::Clone(_pref);
            // The template is inactive after an earlier run, and a clone takes over that state, so
            // each copy is switched on explicitly.
            copy->SetActive(true);
            copy->SetName(std::to_string(floor));
            copy->GetTransform()->SetParent(_grid->GetGameObject()->GetTransform(), false);
            copy->GetTransform()->SetLocalScale({1, 1, 1});
            if (auto* item = copy->GetComponent<TowerTaskItem>())
                item->Init(*row, floor);
        }
        // The template is hidden only after the copies are made, so it does not show up as an
        // extra row.
        _pref->SetActive(false);
        // Laid out once at the end, when all the rows are in the grid.
        _grid->Reposition();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tower tasks: ") + e.what());
    }
}

// ---- EternalBlessingItem / EternalBlessingMenuLayer ----

void EternalBlessingItem::Init(std::uint32_t progress, std::uint32_t skillId) {
    GameObject* root = GetGameObject();
    _buffName = UI::PartAt<platform::ui::UiLabel>(root, "BuffName");
    _buffCount = UI::PartAt<platform::ui::UiLabel>(root, "BuffCount");
    _name = UI::PartAt<platform::ui::UiLabel>(root, "Name");
    _isGet = root->Find("IsGet");
    _notGet = root->Find("NotGet");
    _buffIcon = UI::PartAt<platform::ui::UiSprite>(root, "BuffIcon");
    const Config::OneSkill& row = SkillRow(skillId);
    SetSkillIcon(_buffIcon, row);
    const auto skills = Config::SkillTable::Instance();
    UI::SetText(_buffName, skills->GetDescription(row, 1, 1));
    UI::SetText(_name, TranslationManager::GetTermTranslation(row.name()));
    // Cleared so that the template's sample text does not show.
    UI::SetText(_buffCount, "");
    const auto& tower = Data::TowerUserData::Instance();
    const std::uint32_t earned = tower ? tower->GetWeeklyBuffProgress() : 0;
    // With 3 blessings earned, rows 1 to 3 show as received and row 4 as not yet received. Exactly
    // one of the two marks is visible, and without a character each row from 1 on counts as not
    // received.
    UI::Show(_isGet, earned >= progress);
    UI::Show(_notGet, earned < progress);
}

void EternalBlessingMenuLayer::Bind() {
    GameObject* root = GetGameObject();
    _closeBtn = UI::PartAt<platform::ui::UiButton>(root, "btnClose");
    _tipBtn = UI::PartAt<platform::ui::UiButton>(root, "btnTip");
    _pref = root->Find("Row");
    _tip = root->Find("Tip");
    _grid = UI::PartAt<platform::ui::UiGrid>(root, "Grid");
}

// Binding comes first, because the list and both buttons use the parts it finds.
void EternalBlessingMenuLayer::Start() {
    Bind();
    InitLists();
    platform::WeakRef<EternalBlessingMenuLayer> self = this;
    if (_closeBtn != nullptr) {
        // Closing only hides the layer's object, so the filled list is still there when it is
        // shown again.
        _closeBtn->SetOnClick([self] {
            if (self)
                self->GetGameObject()->SetActive(false);
        });
    }
    if (_tipBtn != nullptr) {
        // The listener reports both press and release, so the tip is visible just while the button
        // is held down.
        platform::ui::UiEventListener::Get(_tipBtn->GetGameObject())
            ->onPress.Replace([self](GameObject*, bool pressed) {
                if (self)
                    UI::Show(self->_tip, pressed);
            });
    }
}

void EternalBlessingMenuLayer::InitLists() {
    if (_grid == nullptr || _pref == nullptr)
        return;
    // A grid that already has children is taken as filled, so a second call changes nothing. The
    // weekly task rows, by contrast, are rebuilt each time.
    if (_grid->GetGameObject()->GetTransform()->ChildCount() > 0)
        return;
    const auto buffs = Config::TowerWeeklyBuffTable::Instance();
    if (buffs == nullptr) {
        Flint::FlintLog::LogError("eternal blessing: the weekly buff table is not loaded");
        return;
    }
    for (const auto& entry : buffs->Contents()) {
        GameObject* copy = Flint::FlintExtensions::Clone(_pref);
        copy->SetActive(true);
        // Named after the table key, the same number that Init receives as `progress`.
        copy->SetName(std::to_string(entry.key()));
        copy->GetTransform()->SetParent(_grid->GetGameObject()->GetTransform(), false);
        copy->GetTransform()->SetLocalScale({1, 1, 1});
        if (auto* item = copy->GetComponent<EternalBlessingItem>()) {
            // Caught per row, so a blessing whose skill is missing is logged and the ones after it
            // are still listed.
            try {
                item->Init(entry.key(), entry.value());
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("eternal blessing: ") + e.what());
            }
        }
    }
    // Hidden after the loop, since the template is cloned for each entry; the grid is then laid
    // out with the finished rows.
    _pref->SetActive(false);
    _grid->Reposition();
}

}  // namespace Orvex::Tower
