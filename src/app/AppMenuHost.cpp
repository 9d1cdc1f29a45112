#include "app/AppMenuHost.h"

#include <exception>
#include <memory>
#include <string>

#include "app/LoadingMenuLogic.h"
#include "app/MapLoadingMenu.h"
#include "framework/FlintLog.h"
#include "platform/io/SafeName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/UIManager.h"

namespace Orvex::App {

namespace {

std::map<std::string, AppMenuHost::Builder>& Builders() {
    static std::map<std::string, AppMenuHost::Builder> builders;
    return builders;
}

platform::ui::UiLabel* AddLabel(platform::GameObject& parent, const char* name,
                                const std::shared_ptr<platform::ui::DynamicFont>& font, int y) {
    platform::GameObject* o = platform::GameObject::Create(name, &parent);
    o->GetTransform()->SetLocalPosition({0, static_cast<float>(y), 0});
    auto* label = o->AddComponent<platform::ui::UiLabel>();
    label->SetDimensions(640, 48);
    if (font)
        label->SetTrueTypeFont(font);
    label->SetFontSize(28);
    label->SetDepth(2);
    return label;
}

// The loading screen's parts on `logic`: a tip line, a bar and the loading text.
void AddLoadingParts(platform::GameObject& menu, LoadingMenuLogic& logic,
                     const std::shared_ptr<platform::ui::DynamicFont>& font) {
    menu.AddComponent<platform::ui::UiPanel>()->SetDepth(100);
    logic.Tips = AddLabel(menu, "Tips", font, -300);
    platform::GameObject* barObject = platform::GameObject::Create("Slider", &menu);
    barObject->GetTransform()->SetLocalPosition({0, -380, 0});
    auto* fill = barObject->AddComponent<platform::ui::UiSprite>();
    fill->SetDimensions(600, 24);
    fill->SetSpriteName("loading_bar");
    fill->SetDepth(1);
    auto* bar = barObject->AddComponent<platform::ui::UiProgressBar>();
    bar->SetForeground(fill);
    bar->SetValue(0.0f);
    logic.Slider = bar;
    logic.LoadingText = AddLabel(menu, "LoadingText", font, -440);
}

// The loading screen of login and logout. Built inactive: the tips and the loading text start
// once their labels are there.
void BuildLoadingMenu(platform::GameObject& menu,
                      const std::shared_ptr<platform::ui::DynamicFont>& font) {
    menu.SetActive(false);
    AddLoadingParts(menu, *menu.AddComponent<LoadingMenuLogic>(), font);
    menu.SetActive(true);
}

// The loading screen of a battle map: the same parts under a supporter drawing with its name and
// voice actor.
void BuildMapLoadingMenu(platform::GameObject& menu,
                         const std::shared_ptr<platform::ui::DynamicFont>& font) {
    // Built inactive: the tips and the percentage start once their labels are there.
    menu.SetActive(false);
    auto* logic = menu.AddComponent<MapLoadingMenu>();
    AddLoadingParts(menu, *logic, font);
    platform::GameObject* draw = platform::GameObject::Create("SupporterDraw", &menu);
    draw->GetTransform()->SetLocalPosition({0, 120, 0});
    logic->_supporterDraw = draw;
    logic->_name = AddLabel(menu, "Name", font, -160);
    logic->_cv = AddLabel(menu, "CV", font, -220);
    menu.SetActive(true);
}

template <class G>
void AddMenuGroup(platform::GameObject* root, const char* name, platform::GameObject* groupObject) {
    G* group = platform::GameObject::Create(name, root)->AddComponent<G>();
    group->GroupRoot = groupObject->GetTransform();
}

const bool registered = [] {
    AppMenuHost::Register("LoadingMenu", BuildLoadingMenu);
    AppMenuHost::Register("LoadingMenu3", BuildLoadingMenu);
    AppMenuHost::Register("LoadingMenu2", BuildMapLoadingMenu);
    return true;
}();

}  // namespace

void AppMenuHost::Register(std::string name, Builder builder) {
    if (builder) {
        Builders()[std::move(name)] = std::move(builder);
    } else {
        Builders().erase(name);
    }
}

void AppMenuHost::AdoptRegistered() {
    for (const auto& [name, builder] : Builders())
        _builders.try_emplace(name, builder);
}

void AppMenuHost::SetBuilder(std::string name, Builder builder) {
    if (builder) {
        _builders[std::move(name)] = std::move(builder);
    } else {
        _builders.erase(name);
    }
}

AppMenuHost::AppMenuHost(int width, int height, std::shared_ptr<platform::ui::DynamicFont> font)
    : _font(std::move(font)), _builders(Builders()) {
    platform::GameObject* root = platform::GameObject::Create("UI Root");
    platform::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<platform::ui::UiRoot>()->SetManualSize(width, height);
    _camera = platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
    _root = root;
    for (auto [group, name] :
         {std::pair{MenuGroup::Base, "Base"}, std::pair{MenuGroup::Global, "Global"},
          std::pair{MenuGroup::MainMenu, "MainMenu"}, std::pair{MenuGroup::Battle, "Battle"}}) {
        platform::GameObject* o = platform::GameObject::Create(name, root);
        o->AddComponent<platform::ui::UiPanel>();
        _groups[group] = o;
    }
    // One base manager per run: a later host shares the first one's.
    if (UI::UIManager::BaseInstance() != nullptr)
        return;
    platform::GameObject::Create("UIManager", root)->AddComponent<UI::UIManager>();
    AddMenuGroup<UI::GlobalMenuUIGroupManager>(root, "GlobalMenuGroup",
                                               _groups[MenuGroup::Global].Get());
    AddMenuGroup<UI::MainMenuUIGroupManager>(root, "MainMenuGroup",
                                             _groups[MenuGroup::MainMenu].Get());
    AddMenuGroup<UI::BattleMenuUIGroupManager>(root, "BattleMenuGroup",
                                               _groups[MenuGroup::Battle].Get());
}

Flint::IManager* AppMenuHost::BaseInstance() {
    return UI::UIManager::BaseInstance();
}

AppMenuHost::~AppMenuHost() = default;

platform::GameObject* AppMenuHost::GroupRoot(MenuGroup group) {
    return _groups[group].Get();
}

UI::UIManager* AppMenuHost::GroupManager(MenuGroup group) {
    switch (group) {
        case MenuGroup::Base:
            return UI::UIManager::BaseInstance();
        case MenuGroup::Global:
            return UI::GlobalMenuUIGroupManager::Instance();
        case MenuGroup::MainMenu:
            return UI::MainMenuUIGroupManager::Instance();
        case MenuGroup::Battle:
            break;
    }
    return UI::BattleMenuUIGroupManager::Instance();
}

bool AppMenuHost::IsRegisteredMenu(const std::string& name) {
    return platform::SafeName::IsPlainName(name) &&
           platform::Resources::IsRegistered(std::string(UI::MenuResourcePrefix) + name);
}

namespace {

// Opens `name` in the base group itself (the tutorials' skip offer): the base manager's plain open
// routes to the town's group, which is hidden while a battle is in front.
platform::Routine OpenInBase(UI::UIManager& base, std::string name, bool managed,
                             std::shared_ptr<platform::WeakRef<UI::MenuBase>> opened,
                             std::shared_ptr<platform::TaskCompletionSource<void>> done) {
    std::exception_ptr error;
    // Built before the await: a capturing temporary inside a co_await is not safe with g++ 12.
    std::function<void(UI::MenuBase*)> keep = [opened](UI::MenuBase* menu) { *opened = menu; };
    try {
        co_await base.popMenuAsync(std::move(name), UI::MenuGroup::Base,
                                   UI::UIManager::MenuType::Of<UI::MenuBase>(), keep, managed, {});
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        done->TrySetException(error);
    else
        done->TrySetResult();
}

}  // namespace

platform::Task<platform::GameObject*> AppMenuHost::PopMenu(MenuGroup group, std::string name,
                                                           bool managed) {
    auto it = _builders.find(name);
    platform::GameObject* parent = GroupRoot(group);
    // The menus of the menu framework open through their group's manager, as their buttons would.
    if (it == _builders.end() && IsRegisteredMenu(name)) {
        if (UI::UIManager* manager = GroupManager(group)) {
            if (group == MenuGroup::Base) {
                auto opened = std::make_shared<platform::WeakRef<UI::MenuBase>>();
                auto done = std::make_shared<platform::TaskCompletionSource<void>>();
                manager->StartCoroutine(OpenInBase(*manager, name, managed, opened, done));
                co_await done->Task();
                UI::MenuBase* menu = opened->Get() ? opened->Get() : manager->getMenu(name);
                co_return menu ? menu->GetGameObject() : nullptr;
            }
            platform::Task<UI::MenuBase*> open =
                manager->PopMenuAwaitable<UI::MenuBase>(name, managed);
            UI::MenuBase* menu = co_await open;
            if (menu == nullptr)
                menu = manager->getMenu(name);  // open already
            co_return menu ? menu->GetGameObject() : nullptr;
        }
    }
    if (it == _builders.end() || parent == nullptr) {
        AppSeams::Skipped(name, "opening the menu");
        co_return nullptr;
    }
    platform::GameObject* menu = platform::GameObject::Create(name, parent);
    it->second(*menu, _font);
    // Without a panel of its own the menu would draw with its group, under the menu it opens over
    // (the settings over their binding screen): it draws above the menus, below the loading screens.
    if (menu->GetComponent<platform::ui::UiPanel>() == nullptr)
        menu->AddComponent<platform::ui::UiPanel>()->SetDepth(90);
    // Each of these screens stands alone over the game (a loading screen, the login, a platform
    // page or question): what lies under it neither shows through it nor takes its taps.
    UI::MenuBase::CoverScreen(*menu);
    co_return menu;
}

void AppMenuHost::CloseMenu(platform::GameObject* menu) {
    platform::GameObject::Destroy(menu);
}

void AppMenuHost::SetMenusShown(bool shown) {
    if (auto* base = GroupRoot(MenuGroup::Base))
        base->SetActive(shown);
}

platform::Routine AppMenuHost::PopAllButtonMenu() {
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (base == nullptr || !IsRegisteredMenu("AllButtonMenu")) {
        AppSeams::Skipped("AllButtonMenuLogic", "the bottom button bar");
        co_return;
    }
    co_await base->PopAllButtonMenu();
}

platform::Routine AppMenuHost::PopTimelineDialogMenu() {
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (base == nullptr || !IsRegisteredMenu("TimelineDialogMenu")) {
        AppSeams::Skipped("TimelineDialogMenu", "the timeline dialogue menu");
        co_return;
    }
    co_await base->PopTimelineDialogMenu();
}

}  // namespace Orvex::App
