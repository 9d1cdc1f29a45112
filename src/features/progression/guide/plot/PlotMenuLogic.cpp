/*
 * Drives a tabbed menu whose tabs and layers are paired by position: OnAwake collects both lists,
 * onStart ties toggles and player state to them, and OnTabChanged shows the layer at the active
 * toggle's index. Subscriptions and the effect timers go into _lifetime, so OnDestroy ends them
 * together. The supporter-up show is a sequence over shared _supporterup fields: InitSupporterup
 * fills a panel, PlaySupporterup starts its coroutine, and a click then reaches EndSupporterup,
 * which plays the story and runs the callback. Callbacks and coroutines that resume later hold
 * weak references, because the menu or its parts may be gone by then.
 */
#include "features/progression/guide/plot/PlotMenuLogic.h"

#include <exception>
#include <string>
#include <utility>

#include "Configs/HeroGrowthConfig.pb.h"
#include "Configs/RegisterReward.pb.h"
#include "DataStructs/UserData.pb.h"
#include "app/AppSeams.h"
#include "app/MapLoadingMenu.h"
#include "battle/effects/ScreenEffects.h"
#include "battle/flow/GameManager.h"
#include "data/gear/SupportTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "features/progression/guide/GuideSeams.h"
#include "features/progression/guide/StoryManager.h"
#include "features/progression/guide/GuideManager2.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/Timers.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/HeroTaskData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Guide {
namespace {

using platform::GameObject;
using platform::ui::UiToggle;

// The red point of a key, when the player's state has one.
const Data::Reactive<bool>* RedPoint(std::int32_t key) {
    // A missing key and an empty entry both give null, so callers test one pointer. The result
    // points at the map's own entry rather than a copy; SubscribeHeroTask uses it at once and does
    // not keep it.
    auto& points = Data::UserData::Instance().RedPointSubjects();
    auto it = points.find(static_cast<Data::RedPointCondition>(key));
    return it != points.end() && it->second ? &it->second : nullptr;
}

bool OwnsSupporter(std::uint32_t id) {
    return Data::UserData::Instance().GetSupporter(id) != nullptr;
}

// The guide manager's story dialog, repeatable and without an end action.
void PlayStory(std::int32_t storyId) {
    // Guides are switched on before the dialog starts and are not switched off again here. The
    // dialog's coroutine is started on the StoryManager, not on this menu.
    if (auto* guides = GuideManager2::Instance())
        guides->GuideEnabled = true;
    if (auto* stories = StoryManager::Instance())
        stories->StartCoroutine(stories->ShowStoryDialog(storyId, {}, true));
    else
        Flint::FlintLog::LogError("no StoryManager: story " + std::to_string(storyId) +
                                  " is not shown");
}

// A hero tab's object is named after its supporter id in decimal: "14" gives 14. A name without
// leading digits, such as "trunk", makes stoul throw and gives 0, as does a number too large for
// it.
std::uint32_t TabId(const UiToggle* tab) {
    try {
        return static_cast<std::uint32_t>(std::stoul(tab->GetGameObject()->Name()));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// The player's id is part of the key, so accounts sharing a device keep separate records: player 7
// gets "PlotBranchOpen7".
std::string PlotMenuLogic::BranchOpenPreference() {
    return BranchOpenKey + std::to_string(Data::UserData::Instance().ID()->Value());
}

std::string PlotMenuLogic::TabEffectPreference(std::uint32_t supporterId) {
    return std::string(HEROTABEFFECT) + std::to_string(Data::UserData::Instance().ID()->Value()) +
           std::to_string(supporterId);
}

// Every child of Layers is kept, while children of Tabs without a toggle are skipped. Since index
// i pairs a tab with its layer, the children under the two nodes must stay in the same order.
void PlotMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    _tabs.clear();
    _layers.clear();
    if (GameObject* tabs = root->Find("center/Tabs")) {
        _heroTaskGrid = tabs->GetComponent<platform::ui::UiGrid>();
        for (int i = 0; i < tabs->GetTransform()->ChildCount(); ++i) {
            if (auto* toggle =
                    tabs->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<UiToggle>())
                _tabs.emplace_back(toggle);
        }
    }
    if (GameObject* layers = root->Find("center/Layers")) {
        for (int i = 0; i < layers->GetTransform()->ChildCount(); ++i) {
            GameObject* layer = layers->GetTransform()->GetChild(i)->GetGameObject();
            // All layers start hidden; OnTabChanged later shows the chosen one.
            layer->SetActive(false);
            _layers.emplace_back(layer);
        }
    }
    if (_tabs.size() > 1 && _tabs[1])
        _branchMask = UI::ChildAt(_tabs[1]->GetGameObject(), "mask");
    _blurTexture = root->Find("_blurTexture");
    _uiCamera = platform::ui::UiCamera::Main();
    auto& user = Data::UserData::Instance();
    // The guide is triggered only for a player who owns this supporter but has no hero-task record
    // for it yet.
    if (!user.GetHeroTask(FirstGuideSupporter) && OwnsSupporter(FirstGuideSupporter)) {
        if (const auto& trigger = GuideSeams::Current().TriggerGuide)
            trigger(FirstSupporterGuide);
    }
}

// The tab lists are filled by OnAwake, so a call before it reaches no toggle. An index outside the
// list clears StartsActive on all tabs and selects none.
void PlotMenuLogic::SetStartTab(int index) {
    _startTab = index;
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        if (UiToggle* tab = _tabs[i].Get()) {
            tab->StartsActive = static_cast<int>(i) == index;
            if (static_cast<int>(i) == index && !tab->Value())
                tab->Set(true);
        }
    }
}

void PlotMenuLogic::onStart() {
    UI::MenuBase::onStart();
    platform::WeakRef<PlotMenuLogic> self(this);
    for (auto& ref : _tabs) {
        if (UiToggle* tab = ref.Get()) {
            platform::WeakRef<UiToggle> toggle(tab);
            // A switch changes two toggles, the one going off and the one coming on. The Value()
            // test lets only the latter refresh the layers.
            tab->OnChange.Add([self, toggle] {
                if (self && toggle && toggle->Value())
                    self->OnTabChanged();
            });
        }
    }
    // The two supporter-up panels, 0 and 1, share one end handler; EndSupporterup finds out from
    // _supporterupPanel which of them to close.
    for (int p = 0; p < 2; ++p) {
        if (GameObject* collider = UI::ChildAt(SupporterupPanel(p), "collider"))
            platform::ui::UiEventListener::ReplaceClick(collider, [self] {
                if (self)
                    self->EndSupporterup();
            });
    }
    auto& user = Data::UserData::Instance();
    _lifetime.Add(user.Supporters()->ObserveCountChanged(true).Subscribe([self](int) {
        if (self)
            self->ShowHeroTabs();
    }));
    // Tasks already held are wired by this loop and later ones through ObserveAdd below; dropping
    // either would leave some hero tabs without updates.
    for (const auto& task : *user.HeroTasks())
        SubscribeHeroTask(task);
    _lifetime.Add(user.HeroTasks()->ObserveAdd().Subscribe([self](const auto& added) {
        if (self)
            self->SubscribeHeroTask(added.Value);
    }));
    // Brings the layers in line with the toggle that is already active, since no change event need
    // arrive for it. Without an active toggle in the group nothing is switched.
    OnTabChanged();
}

// Runs again whenever the number of supporters changes, so each step must bear repeating: masks
// are simply set anew, and the stored preference keeps an effect from being scheduled twice. Index
// 2 is the first hero tab.
void PlotMenuLogic::ShowHeroTabs() {
    for (std::size_t i = 2; i < _tabs.size(); ++i) {
        UiToggle* tab = _tabs[i].Get();
        if (tab == nullptr)
            continue;
        GameObject* go = tab->GetGameObject();
        const std::uint32_t id = TabId(tab);
        const bool owned = OwnsSupporter(id);
        UI::Show(UI::ChildAt(go, "mask"), !owned);
        GameObject* effect = UI::ChildAt(go, "effect");
        if (!owned || effect == nullptr)
            continue;
        const std::string key = TabEffectPreference(id);
        if (platform::PlayerPrefs::GetInt(key, 0) != 0)
            continue;
        // The key is written before the timer starts, so another run of this method within the
        // delay finds it set and schedules no second effect.
        platform::PlayerPrefs::SetInt(key, 1);
        platform::WeakRef<GameObject> shown(effect);
        _lifetime.Add(platform::rx::Timer(TabEffectDelay).Subscribe([shown](std::int64_t) {
            if (GameObject* e = shown.Get())
                e->SetActive(true);
        }));
    }
    RepositionGrid();
}

// Links one hero task to the tab whose object name is the task's id. A task without such a tab is
// ignored.
void PlotMenuLogic::SubscribeHeroTask(const std::shared_ptr<Data::HeroTaskData>& task) {
    if (!task)
        return;
    UiToggle* found = nullptr;
    for (std::size_t i = 2; i < _tabs.size(); ++i)
        if (_tabs[i] && TabId(_tabs[i].Get()) == task->Id())
            found = _tabs[i].Get();
    if (found == nullptr)
        return;
    platform::WeakRef<UiToggle> tab(found);
    platform::WeakRef<PlotMenuLogic> self(this);
    // A TaskId of 0 marks a finished line: its tab is hidden, the grid closes the gap, and no
    // subscriptions are made for it.
    if (task->TaskId()->Value() == 0) {
        found->GetGameObject()->SetActive(false);
        RepositionGrid();
        return;
    }
    _lifetime.Add(task->TaskId()->Subscribe([self, tab](std::uint32_t v) {
        if (!self || !tab)
            return;
        tab->GetGameObject()->SetActive(v != 0);
        self->RepositionGrid();
        if (v != 0)
            return;
        // The finished line's tab leaves: the first hero tab still shown, else the main line.
        int next = 0;
        // The finished tab was deactivated above, so this search cannot pick it again. If tab 2
        // ends while tab 3 is still shown, next becomes 3; if no hero tab is left, it stays 0.
        for (std::size_t i = 2; i < self->_tabs.size(); ++i) {
            if (self->_tabs[i] && self->_tabs[i]->GetGameObject()->ActiveSelf()) {
                next = static_cast<int>(i);
                break;
            }
        }
        // The page moves only when the player was on the finished tab, judged by its toggle or by
        // the menu's recorded state. Someone reading another tab is left there.
        if (tab->Value() || self->SelectedTab() == self->TabIndexOf(tab.Get()))
            self->SelectTab(next);
    }));
    // Red-point keys are a base plus the task's id, so task 14 uses HeroTaskRewardBase + 14 for
    // its reward and HeroTaskUnlockBase + 14 for its unlock.
    const auto* reward = RedPoint(Data::HeroTaskRewardBase + static_cast<std::int32_t>(task->Id()));
    const auto* unlock = RedPoint(Data::HeroTaskUnlockBase + static_cast<std::int32_t>(task->Id()));
    // Both subscriptions share this pair, because the tab has one dot for two sources. When the
    // reward flag drops to false while the unlock flag is true, the dot stays on.
    auto points = std::make_shared<std::pair<bool, bool>>(false, false);
    auto show = [tab, points] {
        if (tab)
            UI::Show(UI::ChildAt(tab->GetGameObject(), "redPoint"),
                     points->first || points->second);
    };
    if (reward)
        _lifetime.Add((*reward)->Subscribe([points, show](bool v) {
            points->first = v;
            show();
        }));
    if (unlock)
        _lifetime.Add((*unlock)->Subscribe([points, show](bool v) {
            points->second = v;
            show();
        }));
    // With neither source present no callback would ever set the dot, so it is set once here; both
    // flags are false, which hides it.
    if (!reward && !unlock)
        show();
}

// OnTabChanged is called directly as well, so the layers are refreshed even if the toggle was
// already on and Set reports no change. Running it twice only applies the same visibility again.
void PlotMenuLogic::SelectTab(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _tabs.size() || !_tabs[index])
        return;
    _tabs[index]->Set(true);
    OnTabChanged();
}

int PlotMenuLogic::TabIndexOf(const UiToggle* toggle) const {
    for (std::size_t i = 0; i < _tabs.size(); ++i)
        if (_tabs[i].Get() == toggle)
            return static_cast<int>(i);
    return -1;
}

// The active toggle of the group, not an argument, decides the page. If that toggle is not one of
// this menu's tabs, the current layers are left as they are.
void PlotMenuLogic::OnTabChanged() {
    UiToggle* active = UiToggle::GetActiveToggle(TabGroup);
    const int selected = TabIndexOf(active);
    if (selected < 0)
        return;
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        UiToggle* tab = _tabs[i].Get();
        GameObject* layer = i < _layers.size() ? _layers[i].Get() : nullptr;
        if (tab == nullptr)
            continue;
        const bool chosen = static_cast<int>(i) == selected;
        // A deactivated tab has its layer hidden even if its toggle is still the active one, so a
        // finished hero task's page cannot stay on screen.
        if (tab->GetGameObject()->ActiveSelf()) {
            UI::Show(layer, chosen);
            UI::Show(UI::ChildAt(tab->GetGameObject(), "selected"), chosen);
        } else {
            UI::Show(layer, false);
        }
    }
    SetState(selected);
}

// Polls only while the lock is visible; once the mask is hidden, each frame ends at the first
// test.
void PlotMenuLogic::Update() {
    GameObject* mask = _branchMask.Get();
    if (mask == nullptr || !mask->ActiveSelf())
        return;
    auto& user = Data::UserData::Instance();
    // Either condition is enough to unlock. With the guide unfinished, floor 85 keeps the lock and
    // floor 86 removes it; with the guide finished the floor does not matter.
    if (!user.IsGuideFinished(GUIDEID) && user.Floor()->Value() < BranchFloor)
        return;
    mask->SetActive(false);
    // The mask goes away each time the menu finds the branches open, but the animator is enabled
    // only the first time for this player, which the stored key records.
    const std::string key = BranchOpenPreference();
    if (platform::PlayerPrefs::HasKey(key))
        return;
    platform::PlayerPrefs::SetInt(key, 1);
    if (_tabs.size() > 1 && _tabs[1]) {
        if (auto* animator = _tabs[1]->GetGameObject()->GetComponent<platform::Animator>())
            animator->SetEnabled(true);
    }
}

void PlotMenuLogic::RepositionGrid() {
    if (auto* grid = _heroTaskGrid.Get())
        grid->Reposition();
}

void PlotMenuLogic::OnBtnClick(GameObject* btn) {
    if (btn != nullptr && btn->Name() == "btnClose")
        unpopMe();
}

void PlotMenuLogic::OnDisable() {
    UI::MenuBase::OnDisable();
    DisableCameraBlur();
}

// Disposing _lifetime stops pending effect timers and detaches the menu from the player's state,
// which outlives it. The blur is released here as well as in OnDisable.
void PlotMenuLogic::OnDestroy() {
    _lifetime.Dispose();
    DisableCameraBlur();
}

// ---- the supporter-up show ----

GameObject* PlotMenuLogic::SupporterupPanel(int index) const {
    return GetGameObject()->Find("Supporterup" + std::to_string(index));
}

// Prepares the panel and is meant to run before PlaySupporterup, which adds details and shows it.
// Type 1 uses panel 0, any other type panel 1. An exception, for example from a table lookup, is
// logged and leaves the panel partly filled.
void PlotMenuLogic::InitSupporterup(
    int type, std::uint32_t supporterId,
    const google::protobuf::RepeatedPtrField<Config::ItemInfo>& rewardInfo) {
    const int p = type == 1 ? 0 : 1;
    try {
        GameObject* panel = SupporterupPanel(p);
        if (panel == nullptr)
            return;
        if (auto* box = panel->GetComponent<Supporters::SupporterBoxBase>())
            box->SetDescription(supporterId, {});
        if (auto* icon = UI::ChildAt(panel, "icon"); icon && rewardInfo.size() > 0)
            if (auto* item = icon->GetComponent<UI::ItemBox>())
                item->SetDescription(rewardInfo.Get(0).item());
        // Hidden until ShowSupporterup has waited out the panel's animation, when it is shown
        // again.
        UI::Show(UI::ChildAt(panel, "tips3"), false);
        const auto supporter = Data::UserData::Instance().GetSupporter(supporterId);
        if (auto* level = UI::ChildAt(panel, "level"); level && supporter)
            if (auto* label = level->GetComponent<platform::ui::UiLabel>())
                label->SetText("Lv." + std::to_string(type == 1 ? supporter->Rank()->Value()
                                                                : supporter->Level()->Value()));
        // Clicks are refused again until the coming animation has ended, even if an earlier show
        // left the flag set.
        _supporterupWaiting = false;
        GameObject* avatar = UI::ChildAt(panel, "avatar");
        // Removes the card left by an earlier show; otherwise the new one would be added on top of
        // it.
        if (avatar != nullptr && avatar->GetTransform()->ChildCount() > 0)
            GameObject::Destroy(avatar->GetTransform()->GetChild(0)->GetGameObject());
        const auto supports = Config::SupportTable::Instance();
        if (avatar != nullptr && supports) {
            const auto& row = supports->GetSupporterConfigById(supporterId);
            if (auto prefab = platform::Resources::Load<platform::Prefab>(
                    "PrefabsForUI/" + Config::SupportTable::GetDrawAni(row) + "_Card"))
                prefab->Instantiate(avatar)->GetTransform()->SetLocalScale({1, 1, 1});
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("InitSupporterup: ") + e.what());
    }
}

// Stores what EndSupporterup needs before anything can fail. Type 1 adds the potion tip and the
// rank text, type 3 the supporter's first leader skill; other types show only what InitSupporterup
// filled in. The catch covers just this decoration, so after an error the show still starts and
// the callback can still be reached.
void PlotMenuLogic::PlaySupporterup(int type, std::int32_t storyId, std::uint32_t supporterId,
                                    const std::vector<Data::ItemProto>& items,
                                    std::function<void()> callback) {
    _supporterupStory = storyId;
    _supporterupPanel = type == 1 ? 0 : 1;
    _supporterupId = supporterId;
    _supporterupDone = std::move(callback);
    GameObject* panel = SupporterupPanel(_supporterupPanel);
    try {
        const auto supporter = Data::UserData::Instance().GetSupporter(supporterId);
        if (type == 1 && panel != nullptr) {
            GameObject* tips = UI::ChildAt(panel, "tips2");
            std::int64_t potions = 0;
            for (const auto& item : items)
                if (item.id() == PotionItem)
                    potions = item.count();
            // The tip appears only when potions were among the items: a count of 3 reads "x3", and
            // without any the tip is hidden.
            UI::Show(tips, potions > 0);
            if (potions > 0) {
                if (auto* box = UI::ChildAt(tips, "icon"); box && box->GetComponent<UI::ItemBox>())
                    box->GetComponent<UI::ItemBox>()->SetDescription(PotionItem);
                if (auto* label = UI::ChildAt(tips, "Label"))
                    if (auto* text = label->GetComponent<platform::ui::UiLabel>())
                        text->SetText("x" + std::to_string(potions));
            }
            if (auto* label = UI::ChildAt(panel, "Label"))
                if (auto* text = label->GetComponent<platform::ui::UiLabel>())
                    text->SetText(UI::TranslationManager::FormatById(
                        LevelRaisedText, supporter ? supporter->Rank()->Value() : 0u));
        } else if (type == 3 && panel != nullptr) {
            const auto supports = Config::SupportTable::Instance();
            if (auto* bg = UI::ChildAt(panel, "iconBg"); bg && supports) {
                const auto& row = supports->GetSupporterConfigById(supporterId);
                // The size is tested first because leaderskill(0) on an empty repeated field is
                // out of range.
                if (row.skill().leaderskill_size() > 0)
                    UI::CardSeams::ShowSkillBox(bg, row.skill().leaderskill(0), 1);
            }
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("PlaySupporterup: ") + e.what());
    }
    // The coroutine is started on the base UIManager rather than on this menu, so it can resume
    // after the menu is gone; ShowSupporterup checks for that.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(ShowSupporterup(_supporterupPanel, supporterId));
    UI::Show(GetGameObject()->Find("center"), false);
}

platform::Routine PlotMenuLogic::ShowSupporterup(int p, std::uint32_t supporterId) {
    platform::WeakRef<PlotMenuLogic> self(this);
    GameObject* panel = SupporterupPanel(p);
    if (panel == nullptr)
        co_return;
    platform::WeakRef<GameObject> shown(panel);
    panel->SetActive(true);
    // Without an Animator the length stays 0, and the panel accepts its click after a wait of zero
    // seconds.
    float length = 0;
    if (auto* animator = panel->GetComponent<platform::Animator>())
        length = animator->GetCurrentAnimatorStateInfo(0).length;
    co_await platform::WaitForSeconds{length};
    // The menu or the panel may have been destroyed during the wait, so both are tested before
    // either is used.
    if (!self || !shown)
        co_return;
    UI::Show(UI::ChildAt(shown.Get(), "tips3"), true);
    const auto supporter = Data::UserData::Instance().GetSupporter(supporterId);
    if (auto* level = UI::ChildAt(shown.Get(), "level"); level && supporter)
        if (auto* label = level->GetComponent<platform::ui::UiLabel>())
            label->SetText("Lv." + std::to_string(supporter->Rank()->Value()));
    // Set last, once the panel shows its final content; from here on EndSupporterup accepts a
    // click.
    self->_supporterupWaiting = true;
}

void PlotMenuLogic::EndSupporterup() {
    // Until its animation is over the panel takes no click.
    if (!_supporterupWaiting)
        return;
    // Cleared first, so a second click on the panel returns at once and the story and callback run
    // once per show.
    _supporterupWaiting = false;
    UI::Show(SupporterupPanel(_supporterupPanel), false);
    UI::Show(GetGameObject()->Find("center"), true);
    PlayStory(_supporterupStory);
    // The callback is moved into a local before it runs. It may therefore start another show,
    // which assigns _supporterupDone, without overwriting the function being executed.
    if (auto done = std::move(_supporterupDone))
        done();
}

// Plays the story of the first entry in the task's configured line. Nothing happens if the player
// does not have the task, the table is not loaded or the line is empty.
void PlotMenuLogic::PlayFirstStory(std::uint32_t taskId) {
    const auto task = Data::UserData::Instance().GetHeroTask(taskId);
    const auto table = Config::HeroGrowthConfigTable::Instance();
    if (!task || !table)
        return;
    const auto& line = table->GetOneHeroGrowthTask(taskId);
    if (line.tasks_size() == 0)
        return;
    PlayStory(static_cast<std::int32_t>(line.tasks(0).storyid()));
}

// ---- the blurred backdrop ----

void PlotMenuLogic::ShowCameraBlur() {
    if (!_uiCamera)
        return;
    StartCoroutine(CaptureBlur());
}

// Reuses the blur effect on the UI camera, or adds one the first time. The backdrop is shown only
// after the capture has finished, and _blurImage then shares ownership of the texture until
// DisableCameraBlur drops it.
platform::Routine PlotMenuLogic::CaptureBlur() {
    platform::WeakRef<PlotMenuLogic> self(this);
    platform::ui::UiCamera* camera = _uiCamera.Get();
    if (camera == nullptr)
        co_return;
    GameObject* cameraObject = camera->GetGameObject();
    auto* effect = cameraObject->GetComponent<Data::ScreenBlurEffect>();
    if (effect == nullptr)
        effect = cameraObject->AddComponent<Data::ScreenBlurEffect>();
    platform::WeakRef<Data::ScreenBlurEffect> blur(effect);
    co_await effect->GetBlurTexure();
    // The menu may have closed or the effect been removed while the capture was running; in either
    // case no image is stored.
    if (!self || !blur)
        co_return;
    self->_blurImage = blur->BlurTexture();
    UI::Show(self->_blurTexture.Get(), true);
}

// Hides the backdrop before its texture is released, then drops the menu's own share. If the
// camera no longer exists, nothing is done.
void PlotMenuLogic::DisableCameraBlur() {
    platform::ui::UiCamera* camera = _uiCamera.Get();
    if (camera == nullptr)
        return;
    UI::Show(_blurTexture.Get(), false);
    if (auto* effect = camera->GetGameObject()->GetComponent<Data::ScreenBlurEffect>())
        effect->ReleaseBlurTexture();
    _blurImage.reset();
}

// ---- the branch battle ----

namespace {

// Opens the loading screen first and starts the battle once that has completed. The screen is
// optional: without a menu service, or if the popup gives no object, the battle starts with no
// progress display.
platform::Routine StartBranchBehindLoading() {
    App::MapLoadingMenu* loading = nullptr;
    if (App::IAppMenus* menus = App::AppSeams::Current().Menus) {
        platform::Task<GameObject*> open =
            menus->PopMenu(App::MenuGroup::Global, "LoadingMenu2", true);
        GameObject* opened = co_await std::move(open);
        loading = opened != nullptr ? opened->GetComponent<App::MapLoadingMenu>() : nullptr;
    }
    // Progress reports may still arrive after the loading screen is closed, so the callback holds
    // it weakly and skips the update once it is gone.
    platform::WeakRef<App::MapLoadingMenu> screen(loading);
    if (loading != nullptr)
        loading->InitMenu(true);
    if (auto* game = Data::GameManager::Instance())
        game->StartGameSubStory([screen](float p) {
            if (App::MapLoadingMenu* menu = screen.Get())
                menu->OnProgress(p);
        });
    else
        Flint::FlintLog::LogError("no battle flow: the branch battle does not start");
}

}  // namespace

// Resumes only when a battle is running in the background and it is a branch battle; a background
// battle of another kind leads to a fresh start. The menu closes itself in both cases.
void PlotMenuLogic::StartGameSubLine() {
    auto* game = Data::GameManager::Instance();
    if (game != nullptr && game->isRunBackGround() && game->IsPlayingSubStory()) {
        game->restoreGame();
    } else {
        // On the shared runner: the loading outlives this menu.
        platform::RoutineRunner::Main().StartCoroutine(StartBranchBehindLoading());
    }
    unpopMe();
}

}  // namespace Orvex::Guide
