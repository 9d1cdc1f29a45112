// The "BoxAwardMenu" resource: the seven layers under "Layers", each with three offer widgets under
// "Offers", the replaceable ones (and the rune layer) with three target widgets under "Targets", a
// decline button "btnSure" and a take button "btnSureReplace"; the experience tip and the close
// button.
#include <string>
#include <vector>

#include "features/gear/artifacts/ArtifactBox.h"
#include "features/hero/HeroFeature.h"
#include "features/hero/RuneBox.h"
#include "features/hero/SkillBox.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/idle/tower/BoxAwardMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/TextSettings.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Tower {
namespace {

using platform::GameObject;
namespace parts = UI::LayoutParts;

constexpr int kWidgets = 3;
constexpr float kColumn = 230;
constexpr float kOfferY = 200;
constexpr float kTargetY = -150;

float ColumnX(int i) {
    return -kColumn + kColumn * static_cast<float>(i);
}

// A tappable background on the widget's own object: the click that chooses it.
void Tappable(GameObject* go, const char* sprite, int w, int h) {
    auto* bg = go->AddComponent<platform::ui::UiSprite>();
    bg->SetSpriteName(sprite);
    bg->SetDimensions(w, h);
    platform::ui::UiTools::AddWidgetCollider(go);
    go->AddComponent<platform::ui::UiButton>();
}

// A skill laid out for its column at full text size (the library's row, shrunk to a column,
// printed its texts about 8 points high): the icon with its level, the name, the description.
GameObject* SkillCell(GameObject* parent, int i) {
    GameObject* go = parts::Child(parent, std::to_string(i).c_str(), ColumnX(i), 0);
    Tappable(go, "slot_bg", 210, 280);
    auto* box = go->AddComponent<Hero::SelectableSkillBox>();
    // The selection's frame first: it lies under the skill, not over it.
    box->_selectedFrame = parts::Ref(parts::Hidden(
        parts::Sprite(go, "SelectedFrame", "frame_select", 218, 288, 0, 0)->GetGameObject()));
    box->SkillIcon = parts::Ref(parts::Sprite(go, "SkillIcon", "", 90, 90, 0, 75));
    box->SkillLevel = parts::Ref(parts::Label(go, "SkillLevel", 90, 0, 15, 18));
    box->SkillName = parts::Ref(parts::Label(go, "SkillName", 200, 0, -15, 22));
    platform::ui::UiLabel* description = parts::Label(go, "SkillDescription", 190, 72, 0, -80, 18);
    description->SetMultiLine(true);
    description->SetMaxLineCount(3);
    box->SkillDescription = parts::Ref(description);
    return go;
}

GameObject* RuneCell(GameObject* parent, int i) {
    const std::string name = std::to_string(i);
    auto* box = Hero::HeroFeature::AddRuneBox(parent, name.c_str(), ColumnX(i), 0);
    GameObject* go = box->GetGameObject();
    Tappable(go, "cell_bg", 140, 200);
    return go;
}

GameObject* SupporterCell(GameObject* parent, int i) {
    auto* card = Supporters::SupporterCardLayouts::AddTavernCard(parent, std::to_string(i));
    GameObject* go = card->GetGameObject();
    parts::Place(go, ColumnX(i), 0);
    parts::Hidden(parts::Sprite(go, "SelectFrame", "frame_select",
                                Supporters::SupporterCardLayouts::CardWidth + 8,
                                Supporters::SupporterCardLayouts::CardHeight + 8, 0, 0)
                      ->GetGameObject());
    platform::ui::UiTools::AddWidgetCollider(go);
    if (go->GetComponent<platform::ui::UiButton>() == nullptr)
        go->AddComponent<platform::ui::UiButton>();
    return go;
}

// An artifact laid out for its column at full text size: the name and level, the icon and the
// detail button, the description and the features below. The held artifact under the offers only
// shows what a take replaces: it has no detail button and takes no tap.
GameObject* ArtifactCell(GameObject* parent, const char* name, float x, float y,
                         bool offer = true) {
    GameObject* go = parts::Child(parent, name, x, y);
    auto* box = go->AddComponent<Artifacts::ArtifactBox>();
    box->SelectedFrame = parts::Ref(parts::Hidden(
        parts::Sprite(go, "SelectedFrame", "frame_selected", 218, 308, 0, 0)->GetGameObject()));
    if (offer) {
        Tappable(go, "box_bg", 210, 300);
    } else {
        auto* bg = go->AddComponent<platform::ui::UiSprite>();
        bg->SetSpriteName("box_bg");
        bg->SetDimensions(210, 300);
    }
    auto* picture = platform::ui::UiTools::AddWidget<platform::ui::Ui2DSprite>(go, "BigIcon");
    picture->SetDimensions(90, 70);
    parts::Place(picture->GetGameObject(), 0, 70);
    box->BigIcon = parts::Ref(picture);
    box->Icon = parts::Ref(parts::Sprite(go, "Icon", "", 60, 60, -65, 70));
    // The level mark ("+1") follows the name's last character, the name's own upgrade.
    platform::ui::UiLabel* title = parts::Label(go, "Name", 148, -30, 125, 20);
    title->SetAlignment(platform::ui::TextAlignment::Right);
    box->Name = parts::Ref(title);
    platform::ui::UiLabel* level = parts::Label(go, "Level", 50, 73, 125, 20);
    level->SetAlignment(platform::ui::TextAlignment::Left);
    box->Level = parts::Ref(level);
    for (auto [part, at] : {std::pair{&box->Description, -10.0f}, {&box->Features, -75.0f}}) {
        platform::ui::UiLabel* text = parts::Label(
            go, part == &box->Description ? "Description" : "Features", 190, 48, 0, at, 18);
        text->SetMultiLine(true);
        text->SetMaxLineCount(2);
        *part = parts::Ref(text);
    }
    if (offer) {
        auto* detail = parts::Sprite(go, "BtnDetail", "btn_detail", 56, 56, 70, 70);
        platform::ui::UiTools::AddWidgetCollider(detail->GetGameObject());
        detail->GetGameObject()->AddComponent<platform::ui::UiButton>();
        box->BtnDetail = parts::Ref(detail->GetGameObject());
    }
    box->RedPoint = parts::Ref(parts::Hidden(
        parts::Sprite(go, "RedPoint", "red_point", 24, 24, 95, 140)->GetGameObject()));
    return go;
}

// A row of three widgets made by `cell` under `parent`/`folder`.
template <class Cell>
std::vector<GameObject*> Row(GameObject* parent, const char* folder, float y, Cell cell) {
    GameObject* row = parts::Child(parent, folder, 0, y);
    std::vector<GameObject*> widgets;
    for (int i = 0; i < kWidgets; ++i)
        widgets.push_back(cell(row, i));
    return widgets;
}

// The layer's object with its caption and its take and decline buttons.
template <class Layer>
GameObject* LayerRoot(GameObject* layers, const char* name, const char* caption) {
    GameObject* root = parts::Hidden(parts::Child(layers, name));
    root->AddComponent<Layer>();
    parts::Label(root, "Caption", 600, 0, 380, 28)->SetText(caption);
    parts::Button(root, "btnSure", "不替换", "Label", 200, 64, -150, -395);
    parts::Button(root, "btnSureReplace", "确定", "Label", 200, 64, 150, -395);
    return root;
}

void SkillLayer(GameObject* layers, const char* name, bool replaceable) {
    GameObject* root = LayerRoot<BoxSkillLayer>(layers, name, "选择技能");
    const auto offers = Row(root, "Offers", kOfferY, SkillCell);
    if (replaceable) {
        const auto targets = Row(root, "Targets", kTargetY, SkillCell);
        Hero::HeroFeature::AddReplaceLines(root, offers, targets);
    }
}

void RoleLayer(GameObject* layers, const char* name, bool replaceable) {
    GameObject* root = LayerRoot<BoxRoleLayer>(layers, name, "选择英雄");
    const auto offers = Row(root, "Offers", kOfferY, SupporterCell);
    if (replaceable) {
        const auto targets = Row(root, "Targets", kTargetY, SupporterCell);
        Hero::HeroFeature::AddReplaceLines(root, offers, targets);
    }
}

void ArtifactLayer(GameObject* layers, const char* name, bool replaceable) {
    GameObject* root = LayerRoot<BoxArtifactLayer>(layers, name, "选择神器");
    Row(root, "Offers", kOfferY, [](GameObject* row, int i) {
        return ArtifactCell(row, std::to_string(i).c_str(), ColumnX(i), 0);
    });
    if (replaceable) {
        ArtifactCell(root, "Current", 0, kTargetY, false);
        // Between the offers and the held artifact: which one a take replaces.
        parts::Label(root, "CurrentCaption", 300, 0, kTargetY + 175, 20)->SetText("当前神器");
    }
}

void RuneLayer(GameObject* layers) {
    GameObject* root = LayerRoot<BoxRuneLayer>(layers, "Rune", "选择符文");
    Row(root, "Offers", kOfferY, RuneCell);
    Row(root, "Targets", kTargetY, RuneCell);
}

void Build(GameObject& root, BoxAwardMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    parts::Sprite(&root, "Bg", "dialog_bg", 720, 900, 0, 0)->SetDepth(1);
    GameObject* layers = parts::Child(&root, "Layers");
    ArtifactLayer(layers, "ReplacableAtf", true);
    ArtifactLayer(layers, "UnreplacableAtf", false);
    SkillLayer(layers, "ReplacableSkill", true);
    SkillLayer(layers, "UnreplacableSkill", false);
    RoleLayer(layers, "ReplacableRole", true);
    RoleLayer(layers, "UnreplacableRole", false);
    RuneLayer(layers);
    parts::Label(&root, "Tip", 600, 0, -335, 22);
    parts::Button(&root, "btnClose", "关闭", "Label", 120, 64, 280, 420);
}

}  // namespace

void BoxAwardMenuLogic::Register() {
    ORVEX_MENU(MenuName, BoxAwardMenuLogic, Build);
}

}  // namespace Orvex::Tower
