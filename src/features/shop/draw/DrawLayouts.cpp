#include "features/shop/draw/DrawLayouts.h"

#include <memory>

#include "features/shop/draw/DrawCircle.h"
#include "features/shop/draw/DrawDetail.h"
#include "features/shop/draw/DrawRewardBox.h"
#include "features/shop/draw/NewSupporterDetail.h"
#include "features/shop/draw/SummonInfo.h"
#include "features/shop/draw/SupporterFirstGainDraw.h"
#include "features/shop/draw/UIShowAllDrawReward.h"
#include "features/shop/draw/UIShowDrawEffect.h"
#include "features/supporters/SupporterBoxBase.h"
#include "features/supporters/SupporterCardLayouts.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTable.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/popups/PopupMenus.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Draw::DrawLayouts {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiSprite;
using platform::ui::UiTools;

// The circle turns in a loop; the effect plays once from its "play" state.
constexpr const char* kCircleAnimation = R"({"clips": [{"name": "Turn", "length": 2, "loop": true}],
  "layers": [{"name": "Base", "defaultState": "Turn", "states": [{"name": "Turn", "clip": "Turn"}]}]})";
constexpr const char* kEffectAnimation = R"({"clips": [{"name": "Idle", "length": 1, "loop": true},
  {"name": "Play", "length": 1.4}],
  "layers": [{"name": "Base", "defaultState": "idle", "states": [{"name": "idle", "clip": "Idle"},
  {"name": "play", "clip": "Play"}]}]})";

template <class T>
platform::ui::ChildRef<T> RefTo(T* target) {
    platform::ui::ChildRef<T> ref;
    ref.Set(target);
    return ref;
}

GameObject* Child(GameObject* parent, const std::string& name, float x = 0, float y = 0) {
    GameObject* go = UiTools::AddChild(parent, name);
    go->GetTransform()->SetLocalPosition({x, y, 0});
    return go;
}

UiSprite* Sprite(GameObject* parent, const std::string& name, const char* sprite, int w, int h,
                 float x = 0, float y = 0) {
    auto* s = UiTools::AddWidget<UiSprite>(parent, name);
    s->SetSpriteName(sprite);
    s->SetDimensions(w, h);
    s->GetTransform()->SetLocalPosition({x, y, 0});
    return s;
}

UiLabel* Label(GameObject* parent, const std::string& name, int w, int h, float x, float y,
               int size = 20) {
    auto* l = UiTools::AddWidget<UiLabel>(parent, name);
    l->SetTrueTypeFont(UI::PopupMenus::Font());
    l->SetFontSize(size);
    l->SetDimensions(w, h);
    l->GetTransform()->SetLocalPosition({x, y, 0});
    return l;
}

platform::ui::UiButton* Button(GameObject* parent, const std::string& name, const char* sprite,
                               int w, int h, float x, float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    return go->AddComponent<platform::ui::UiButton>();
}

platform::Animator* AddAnimator(GameObject* go, const char* name, const char* json) {
    return go->AddComponent<platform::Animator>(platform::AnimatorController::FromJson(name, json));
}

GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

}  // namespace

DrawCircle* AddDrawCircle(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* circle = root->AddComponent<DrawCircle>();
    circle->_timeBeforeAutoClick = AutoClickSeconds;
    circle->_feverModeSpeed = FeverSpeed;
    circle->_timeBeforeFade = FeverSeconds;
    circle->_animator = RefTo(AddAnimator(root, "DrawCircle", kCircleAnimation));
    platform::WeakRef<DrawCircle> tapped = circle;
    Button(root, "Circle", "draw_circle", 420, 420, 0, 0)->SetOnClick([tapped] {
        if (DrawCircle* c = tapped.Get())
            c->OnClick();
    });
    return circle;
}

DrawRewardBox* AddRewardBox(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* box = root->AddComponent<DrawRewardBox>();
    box->_legendarySupporterEffect = RefTo(
        Hidden(Sprite(root, "LegendaryEffect", "effect_legendary", 124, 124)->GetGameObject()));
    box->_epicSupporterEffect =
        RefTo(Hidden(Sprite(root, "EpicEffect", "effect_epic", 124, 124)->GetGameObject()));
    box->_qualityFrame = RefTo(Sprite(root, "QualityFrame", "0_1", 100, 100));
    box->_icon = RefTo(Sprite(root, "Icon", "", 84, 84));
    box->_newHint =
        RefTo(Hidden(Sprite(root, "NewHint", "new_hint", 40, 20, 36, 44)->GetGameObject()));
    auto* label = Label(root, "Name", 124, 48, 0, -78, 18);
    label->SetOverflowMethod(UiLabel::Overflow::ShrinkContent);
    box->_name = RefTo(label);
    return box;
}

DrawDetail* AddDrawDetail(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* detail = root->AddComponent<DrawDetail>();
    detail->_name = RefTo(Label(root, "Name", 360, 40, 0, 0, 28));
    detail->_rareGo =
        RefTo(Hidden(Sprite(root, "Rare", "mark_rare", 60, 30, -220, 0)->GetGameObject()));
    detail->_epicGo =
        RefTo(Hidden(Sprite(root, "Epic", "mark_epic", 60, 30, -220, 0)->GetGameObject()));
    detail->_legendaryGo = RefTo(
        Hidden(Sprite(root, "Legendary", "mark_legendary", 60, 30, -220, 0)->GetGameObject()));
    return detail;
}

UIShowDrawEffect* AddDrawEffect(GameObject* parent, const std::string& name, DrawCircle* circle,
                                bool withItem) {
    GameObject* root = Child(parent, name);
    auto* step = root->AddComponent<UIShowDrawEffect>();
    GameObject* effect = Child(root, "Effect");
    Sprite(effect, "Glow", "draw_effect", 600, 600);
    step->_animator = RefTo(AddAnimator(effect, "DrawEffect", kEffectAnimation));
    GameObject* holder = Child(root, "Draw");
    step->_supporterDraw = RefTo(holder);
    if (withItem) {
        // The cell finds its parts when it wakes, so they come first.
        GameObject* item = Child(holder, "Item");
        Sprite(item, "QualityFrame", "0_1", 120, 120);
        Sprite(item, "Icon", "", 100, 100);
        Label(item, "Name", 200, 30, 0, -90);
        Label(item, "Count", 100, 26, 40, -40, 22);
        auto* cell = item->AddComponent<UI::ItemBox>();
        cell->_showDetail = false;
        step->_item = RefTo(cell);
    }
    step->_detail = RefTo(AddDrawDetail(root, "Detail"));
    step->_detail.Get(root)->GetTransform()->SetLocalPosition({0, -360, 0});
    step->_drawShowTime = ShowSeconds;
    step->_drawEffectTimeFirst = EffectFirstSeconds;
    step->_drawEffectTimeSecond = EffectSecondSeconds;
    step->_circle = RefTo(circle);
    effect->SetActive(false);
    holder->SetActive(false);
    return step;
}

SupporterFirstGainDraw* AddFirstGain(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* step = root->AddComponent<SupporterFirstGainDraw>();
    Sprite(root, "Bg", "first_gain_bg", 720, 1280);
    step->_supporterDraw = RefTo(Child(root, "Portrait", 0, 120));
    step->_name = RefTo(Label(root, "Name", 400, 44, 0, -380, 32));
    step->_dialog = RefTo(Label(root, "Dialog", 600, 80, 0, -460, 22));
    step->_timeBeforeCanClick = TapGuardSeconds;
    root->SetActive(false);
    return step;
}

UIShowAllDrawReward* AddAllDrawReward(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* step = root->AddComponent<UIShowAllDrawReward>();
    Sprite(root, "Bg", "summary_bg", 720, 560);
    GameObject* cells = Child(root, "Cells", -260, 130);
    auto* grid = cells->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(130, 200);
    grid->SetMaxPerLine(5);
    for (int i = 0; i < SummaryCells; ++i) {
        DrawRewardBox* cell = AddRewardBox(cells, "Cell" + std::to_string(i));
        cell->GetTransform()->SetLocalPosition({130.0f * (i % 5), -200.0f * (i / 5), 0});
        step->_rewardItems.push_back(RefTo(cell));
    }
    step->_timeBeforeCanClick = TapGuardSeconds;
    root->SetActive(false);
    return step;
}

namespace {

template <class Panel>
Panel* AddDetailPanel(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    Sprite(root, "Bg", "detail_bg", 680, 1000);
    GameObject* detail = Child(root, "Detail");
    platform::ui::UiButton* close = Button(root, "btnClose", "btn_close", 60, 60, 300, 460);
    // Hidden before the panel comes to life, so that it wakes with its fields set.
    root->SetActive(false);
    auto* panel = root->AddComponent<Panel>();
    panel->_detail = RefTo(detail);
    panel->_btnClose = RefTo(close);
    panel->_timeBeforeCanClick = TapGuardSeconds;
    return panel;
}

}  // namespace

NewSupporterDetail* AddNewSupporterDetail(GameObject* parent, const std::string& name) {
    return AddDetailPanel<NewSupporterDetail>(parent, name);
}

NewSupporterArtifactDetail* AddNewSupporterArtifactDetail(GameObject* parent,
                                                          const std::string& name) {
    return AddDetailPanel<NewSupporterArtifactDetail>(parent, name);
}

SummonInfo* AddSummonInfo(GameObject* parent, const std::string& name) {
    GameObject* root = Child(parent, name);
    auto* info = root->AddComponent<SummonInfo>();
    info->_bg = RefTo<platform::ui::UiWidget>(Sprite(root, "Bg", "odds_bg", 640, 132, 0, 420));
    for (int i = 0; i < OddsLabels; ++i) {
        const float x = i % 2 == 0 ? -160.0f : 160.0f;
        const float y = 470.0f - 33.0f * (i / 2);
        info->_summonName.push_back(
            RefTo(Label(root, "Name" + std::to_string(i), 200, 28, x - 60, y)));
        info->_summonProp.push_back(
            RefTo(Label(root, "Prob" + std::to_string(i), 100, 28, x + 100, y)));
    }
    GameObject* tableGo = Child(root, "Table", 0, 300);
    auto* table = tableGo->AddComponent<platform::ui::UiTable>();
    table->SetColumns(1);
    table->SetSorting(platform::ui::UiTable::Sorting::Alphabetic);  // "LineD" before "LineD0"
    info->_table = RefTo(table);
    info->_lineLegendary = RefTo(Label(tableGo, "LineD", 200, 30, 0, 0)->GetGameObject());
    info->_lineEpic = RefTo(Label(tableGo, "LineF", 200, 30, 0, 0)->GetGameObject());
    info->_lineRare = RefTo(Label(tableGo, "LineH", 200, 30, 0, 0)->GetGameObject());
    info->_lineLegendary.Get(root)->GetComponent<UiLabel>()->SetText("传说");
    info->_lineEpic.Get(root)->GetComponent<UiLabel>()->SetText("史诗");
    info->_lineRare.Get(root)->GetComponent<UiLabel>()->SetText("稀有");
    info->_summonInfoLinePrefab = platform::Prefab::Build("SummonInfoLine", [](GameObject& line) {
        auto* grid = line.AddComponent<platform::ui::UiGrid>();
        grid->SetCellSize(110, 120);
        grid->SetMaxPerLine(SummonInfo::CellsPerLine);
    });
    info->_summonSupporterPrefab = platform::Prefab::Build("SummonSupporter", [](GameObject& cell) {
        auto* area = cell.AddComponent<platform::ui::UiWidget>();
        area->SetDimensions(100, 110);
        UiTools::AddWidgetCollider(&cell);
        auto* box = Supporters::SupporterCardLayouts::AddSupporterBox(&cell, "SupporterBox");
        box->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        // Taps go to the cell, not to the card's own button.
        if (auto* button = box->btnArrange.Get(box->GetGameObject()))
            if (auto* hit = button->GetGameObject()->GetComponent<platform::ui::UiCollider>())
                hit->SetEnabled(false);
    });
    return info;
}

}  // namespace Orvex::Draw::DrawLayouts
