/*
 * Builds the smithy menu's template and runs the menu made from it. The builder creates four tabs
 * in one group and three pages, and keeps child references to the pages; OnAwake links tabs to
 * pages through them, and Init fills the pages, settles whether the artifact tab shows and then
 * hands over to the base menu. The build page reports back through SetBuildState and
 * SetGetArtifactButton, which feed getMenuState and the guide targets.
 */
#include "features/gear/equipment/BlessMenuLogic.h"

#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "features/gear/artifacts/BuildArtifactLayouts.h"
#include "features/gear/artifacts/BuildArtifactMenu.h"
#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/GemCompose.h"
#include "features/gear/equipment/MeltMenu.h"
#include "features/progression/guide/GuideSeams.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/GuideTargets.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Equipment {
namespace {

using platform::GameObject;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Ref;

// The group set here is the one OnAwake passes to LinkTab, so both have to use TabGroup. Tabs are
// 150 wide and the callers place them 160 apart, from -240 to 240, which leaves gaps of 10.
UI::UITab* Tab(GameObject* root, const char* name, const char* caption, float x, bool active) {
    auto* button = UI::LayoutParts::Button(root, name, caption, "Label", 150, 64, x, 500);
    auto* tab = button->GetGameObject()->AddComponent<UI::UITab>();
    tab->_groupId = BlessMenuLogic::TabGroup;
    tab->_active = active;
    tab->TabButton = button;
    return tab;
}

void BuildBlessMenu(GameObject& root, BlessMenuLogic& menu) {
    menu.CachedMenu = false;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    UI::LayoutParts::Sprite(&root, "Bg", "smithy_bg", 720, 1280, 0, 0);
    UI::LayoutParts::Label(&root, "Title", 400, 0, 580, 32)->SetText("铁匠铺");
    UI::LayoutParts::Button(&root, "btnReturn", "返回", "Label", 90, 90, -300, 580);
    Tab(&root, "TabDescribe", "铁匠铺", -240, false);
    Tab(&root, "TabFunction", "熔炼", -80, true);
    Tab(&root, "TabFunction2", "宝石合成", 80, false);
    menu.TabBuildArtifact = Ref(Tab(&root, "TabFunction3", "神器建造", 240, false)
                                    ->GetGameObject()
                                    ->GetComponent<platform::ui::UiButton>());
    // The melt page is the one left showing, to match TabFunction, the only tab built active. The
    // other two pages start hidden; a change of the start tab has to change both.
    menu.MeltMenu = Ref(EquipPanelLayouts::BuildMeltMenu(root));
    menu.TheGemComposeMenu =
        Ref(Hidden(GemComposeLayouts::BuildGemComposeMenu(root)->GetGameObject()));
    auto* build = Artifacts::BuildArtifactLayouts::BuildTab(root);
    build->GetGameObject()->SetActive(false);
    menu._build = Ref(build);
    auto* targets = root.AddComponent<UI::GuideTargets>();
    targets->Add("TabBuildArtifact", menu.TabBuildArtifact.Get(&root)->GetGameObject());
    // The name is listed without an object for now; SetGetArtifactButton supplies it once the
    // build page names its button.
    targets->Add("BtnGetArtifact", nullptr);
    targets->Add("btnChangeEquip", nullptr);
    targets->Add("btnWear_1", nullptr);
}

}  // namespace

// Child references are copied with the source object, so that they can be resolved under the
// clone's own root. The weak BtnGetArtifact and btnWear_1 are not copied and start empty:
// SetGetArtifactButton and Init set them.
BlessMenuLogic::BlessMenuLogic(const BlessMenuLogic& other) : UI::TabFunctionMenu(other) {
    const GameObject* source = other.GetGameObject();
    TabBuildArtifact.CopyFrom(other.TabBuildArtifact, source);
    MeltMenu.CopyFrom(other.MeltMenu, source);
    TheGemComposeMenu.CopyFrom(other.TheGemComposeMenu, source);
    btnChangeEquip.CopyFrom(other.btnChangeEquip, source);
    _build.CopyFrom(other._build, source);
}

void BlessMenuLogic::Register() {
    ORVEX_MENU(MenuName, BlessMenuLogic, BuildBlessMenu);
}

void BlessMenuLogic::OnAwake() {
    UI::TabFunctionMenu::OnAwake();
    const GameObject* root = GetGameObject();
    // Two tabs are linked without a page: TabDescribe has none in this menu, and the gem page is
    // held as a plain object rather than a component, so it is attached separately below.
    const std::pair<const platform::WeakRef<UI::UITab>*, platform::Component*> pages[] = {
        {&TabDescribe, nullptr},
        {&TabFunction, MeltMenu.Get(root)},
        {&TabFunction2, nullptr},
        {&TabFunction3, _build.Get(root)}};
    for (const auto& [tab, page] : pages)
        LinkTab(*tab, page, TabGroup);
    if (TabFunction2) {
        if (auto* gems = TheGemComposeMenu.Get(root)) {
            TabFunction2->ModifyObject = true;
            TabFunction2->SetAttachedObject(gems);
        }
    }
}

platform::Routine BlessMenuLogic::Init() {
    const GameObject* root = GetGameObject();
    auto* melt = MeltMenu.Get(root);
    if (melt)
        melt->Init();
    if (auto* build = _build.Get(root))
        build->Init();
    if (GameObject* gems = TheGemComposeMenu.Get(root))
        if (auto* compose = gems->GetComponent<GemComposeMenu>())
            compose->Init();
    const bool unlocked = Config::SystemUnlockConfigTable::IsSystemUnlocked(
        Data::UserData::Instance().SystemUnlock()->Value(),
        Config::SystemUnlockType::SupporterArtifact);
    // Set on each Init in both directions, so the tab follows the unlock value as it is when the
    // menu opens.
    if (TabFunction3)
        TabFunction3->GetGameObject()->SetActive(unlocked);
    if (unlocked && !Data::UserData::Instance().IsGuideFinished(BuildGuide)) {
        Guide::GuideSeams::Trigger(BuildGuide);
        // Comes after melt->Init above, so filling the page cannot undo the hiding.
        if (melt)
            melt->HideHint();
    }
    // When the melt page offers no target, the earlier btnWear_1 is kept.
    if (melt && melt->GuideTarget())
        btnWear_1 = melt->GuideTarget();
    // Awaited last: the pages are filled and the artifact tab is settled before the base menu
    // starts, and nothing of this menu is read afterwards.
    co_await UI::TabFunctionMenu::Init();
}

// A state of 4 or 5 set by the build page hides the melt page's own state until it is set back to
// 0. Without a melt page the answer is 0; the parameter is not used.
std::int32_t BlessMenuLogic::getMenuState(const std::any&) const {
    if (state != 0)
        return state;
    const auto* melt = MeltMenu.Get(GetGameObject());
    return melt ? melt->GetMenuState() : 0;
}

// Null is a valid argument: it empties the reference and leaves the guide target listed without an
// object.
void BlessMenuLogic::SetGetArtifactButton(platform::ui::UiButton* button) {
    BtnGetArtifact = button;
    if (auto* targets = GetGameObject()->GetComponent<UI::GuideTargets>())
        targets->Add("BtnGetArtifact", button ? button->GetGameObject() : nullptr);
}

}  // namespace Orvex::Equipment
