/*
 * Builds the battle HUD's prefabs in code and connects two flight calls of the battle flow to HUD
 * components. Install() registers a builder under each template path, then sets the two functions
 * on the shared BattleFlowSeams. The builders assemble child objects, widgets and the component
 * that drives them, and most of their sprites come from one lasting atlas. Atlas() creates that
 * atlas on demand and adds the status and skill icons once both tables are loaded. Some builders
 * load other templates to fill their pools, so those paths have to be registered by the time such
 * a builder runs.
 */
#include "battle/hud/BattleHud.h"

#include <memory>
#include <string>
#include <unordered_set>

#include "battle/flow/BattleFlowSeams.h"
#include "data/hero/StatusTable.h"
#include "data/hero/SkillTable.h"
#include "battle/hud/Flights.h"
#include "battle/hud/UIShowPopUpContent.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/hud/UIShowSkillBanners.h"
#include "battle/hud/UIShowSlider.h"
#include "battle/hud/UIShowStatusGroup.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiWidget.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Data::BattleHud {
namespace {

using platform::GameObject;
namespace ui = platform::ui;
namespace Parts = UI::LayoutParts;

// Added as soon as the atlas is created, so these are there even while the status and skill tables
// are not loaded.
constexpr const char* OwnSprites[] = {"btn_encounter",
                                      "damage_dodge",
                                      UISkillCasting::BREAK_SPRITE_NAME,
                                      UISkillCasting::UNBREAK_SPRITE_NAME,
                                      "skill_lock",
                                      "skill_mask",
                                      "status_mask"};

// Every sprite made here asks Atlas() again, which also gives the table icons another chance to be
// added.
ui::UiSprite* Sprite(GameObject* parent, const char* name, const char* sprite, int w, int h) {
    ui::UiSprite* s = Parts::Sprite(parent, name, sprite, w, h, 0, 0);
    s->SetAtlas(Atlas());
    return s;
}

ui::UiSprite* Filled(GameObject* parent, const char* name, const char* sprite, int w, int h) {
    ui::UiSprite* s = Sprite(parent, name, sprite, w, h);
    s->SetType(ui::UiBasicSprite::Type::Filled);
    return s;
}

// The skill button's feedback on a tap and the boss chest's opening: short states that fall back
// to a resting one.
constexpr const char* kSkillButtonController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "useSuccess", "length": 0.3},
            {"name": "useFail", "length": 0.3}],
  "layers": [{"defaultState": "Idle",
              "states": [{"name": "Idle", "clip": "idle"}, {"name": "useSuccess", "clip": "useSuccess"},
                         {"name": "useFail", "clip": "useFail"}],
              "transitions": [{"from": "useSuccess", "to": "Idle", "exitTime": 1.0},
                              {"from": "useFail", "to": "Idle", "exitTime": 1.0}]}]})";
// Unlike the skill button's states, "open" has no transition out, so an opened chest stays in it
// until another state is played.
constexpr const char* kBossBoxController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "open", "length": 0.6}],
  "layers": [{"defaultState": "Idle",
              "states": [{"name": "Idle", "clip": "idle"}, {"name": "open", "clip": "open"}]}]})";

// The popup: its moving child with the three tweens, the number label and, under it, the icon
// "Sprite" and the critical flash "thunder".
void Popup(GameObject& root) {
    auto* popup = root.AddComponent<UIShowPopUpContent>();
    popup->WhiteFont = std::make_shared<ui::BitmapFont>("WhiteFont");
    popup->OrangeFont = std::make_shared<ui::BitmapFont>("OrangeFont");
    popup->YellowFont = std::make_shared<ui::BitmapFont>("YellowFont");
    GameObject* child = Parts::Child(&root, "Content");
    ui::UiLabel* label = Parts::Label(child, "Label", 200, 0, 0, 30);
    Parts::Hidden(
        Sprite(label->GetGameObject(), UIShowPopUpContent::SpriteChild, "damage_dodge", 64, 64)
            ->GetGameObject());
    Parts::Hidden(Sprite(label->GetGameObject(), UIShowPopUpContent::ThunderChild, "", 96, 96)
                      ->GetGameObject());
    // Started together, the fade ends at 0.3 s, the scaling at 0.4 s and the movement at 0.8 s, so
    // the movement sets the length.
    auto* alpha = child->AddComponent<ui::TweenAlpha>();
    alpha->SetDuration(0.3f);
    auto* pos = child->AddComponent<ui::TweenPosition>();
    pos->SetDuration(0.8f);
    auto* scale = child->AddComponent<ui::TweenScale>();
    scale->SetDuration(0.4f);
    // The casts give the braced list one element type; three different pointer types would not
    // deduce. The tweens are switched off so that a fresh popup stays still until something
    // enables them.
    for (ui::UiTweener* tween :
         {static_cast<ui::UiTweener*>(alpha), static_cast<ui::UiTweener*>(pos),
          static_cast<ui::UiTweener*>(scale)})
        tween->SetEnabled(false);
}

void SkillButton(GameObject& root) {
    Sprite(&root, "Icon", "", 96, 96);
    Filled(&root, "Mask", "skill_mask", 96, 96);
    // Uses the mask's sprite but is 8 units larger than icon and mask, so it shows around their
    // edge.
    Filled(&root, "CDBoard", "skill_mask", 104, 104);
    Parts::Label(&root, "CDTime", 96, 0, 0, 28);
    Parts::Label(&root, "SkillName", 120, 0, -64, 22);
    Parts::Hidden(Parts::Label(&root, "LockDescription", 160, 0, -90, 20)->GetGameObject());
    Parts::Label(&root, "AvailableCount", 40, 36, 36, 22);
    Parts::Hidden(Parts::Child(&root, "ReadyEffect"));
    Parts::Hidden(Sprite(&root, "LockState", "skill_lock", 48, 48)->GetGameObject());
    ui::UiTools::AddWidgetCollider(&root);
    root.AddComponent<ui::UiButton>();
    // An exit time of 1.0 lets the 0.3 s feedback clip play through once before the state returns
    // to Idle.
    root.AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("SkillButton", kSkillButtonController));
    // Added last, so a lookup of children or components made as it is added finds them in place.
    root.AddComponent<UIShowSkill>();
}

void SkillGlow(GameObject& root) {
    Parts::Hidden(Parts::Child(&root, "ReadyEffect"));
    root.AddComponent<UIShowSkillEffect>();
}

void CastBar(GameObject& root) {
    GameObject* bar = Parts::Child(&root, "Slider");
    auto* progress = bar->AddComponent<ui::UiProgressBar>();
    // The bar starts with the unbreakable sprite; the breakable one is in OwnSprites as well, so
    // the atlas holds both for a switch.
    progress->SetForeground(
        Filled(bar, "Foreground", UISkillCasting::UNBREAK_SPRITE_NAME, 300, 24));
    Parts::Label(&root, "SkillName", 300, 0, 30, 22);
    Parts::Hidden(Parts::Child(&root, "BreakableEffect"));
    root.AddComponent<UISkillCasting>();
}

// Registered for both buffs and debuffs. The icon has no sprite name yet, as it depends on the
// status shown.
void StatusIcon(GameObject& root) {
    Sprite(&root, "Icon", "", 48, 48);
    Filled(&root, "Mask", "status_mask", 48, 48);
    Parts::Label(&root, "StackCount", 30, 16, -16, 18);
    root.AddComponent<UIShowStatus>();
}

// The idle copies of a pool: the widget makes its cache over them (HudLook::PoolAt).
void Pool(GameObject& parent, const char* name, const char* res, int count) {
    GameObject* pool = Parts::Child(&parent, name);
    auto templ = platform::Resources::Load<platform::Prefab>(res);
    // When the template cannot be loaded, the pool object still exists but holds no copies.
    for (int i = 0; templ && i < count; ++i)
        Parts::Hidden(templ->Instantiate(pool));
}

void StatusGroup(GameObject& root) {
    auto* grid = Parts::Child(&root, "Grid")->AddComponent<ui::UiGrid>();
    // Cells of 52 leave 4 units between icons 48 wide.
    grid->SetCellSize(52, 52);
    Pool(root, "BuffCache", BuffIconRes, 4);
    Pool(root, "DebuffCache", DebuffIconRes, 4);
    root.AddComponent<UIShowStatusGroup>();
}

void AssistBanner(GameObject& root) {
    GameObject* banner = Parts::Hidden(Parts::Child(&root, "Banner"));
    banner->AddComponent<platform::Animator>();
    // The heads are 120 apart and 80 wide, which leaves 40 between them. They are made through
    // Parts directly, so they are not given the HUD atlas.
    Parts::Sprite(banner, "OwnerHead", "", 80, 80, -60, 0);
    Parts::Sprite(banner, "TargetHead", "", 80, 80, 60, 0);
    root.AddComponent<UIShowSkillAssiter>();
}

void TalentEffect(GameObject& root) {
    Parts::Child(&root, "Particles");
}

void Talent(GameObject& root) {
    // Loads the TalentEffect template, so that one has to be registered before a talent widget is
    // built.
    Pool(root, "EffectCache", TalentEffectRes, 2);
    root.AddComponent<UIShowSkillTalent>();
}

void FollowBar(GameObject& root) {
    GameObject* child = Parts::Child(&root, "Bar");
    auto* bar = child->AddComponent<ui::UiProgressBar>();
    bar->SetForeground(Filled(child, "Foreground", "skill_mask", 120, 12));
    root.AddComponent<UIShowSlider>();
}

void PerGot(GameObject& root) {
    Parts::Label(&root, "Text", 160, 0, 0, 24);
    root.AddComponent<FlyPerGot>();
}

void Register(const char* path, void (*build)(GameObject&)) {
    // A template already registered under the path is kept, so another area can provide its own
    // first, and a second RegisterTemplates call replaces nothing.
    if (!platform::Resources::IsRegistered(path))
        platform::Resources::RegisterPrefab(path, build);
}

// Weak, so that a destroyed atlas reads as null and Atlas() builds a new one instead of returning
// a dangling pointer.
platform::WeakRef<ui::UiAtlas>& AtlasRef() {
    static platform::WeakRef<ui::UiAtlas> atlas;
    return atlas;
}

// The next 64-pixel cell of the atlas.
void AddCell(ui::UiAtlas& atlas, std::string name) {
    // The count of sprites is the index of the next cell, 32 cells to a row. With 37 sprites
    // present the new one gets column 5, row 1: x 320, y 64. Removing a sprite would make a later
    // one reuse an occupied cell.
    const int cells = static_cast<int>(atlas.Sprites().size());
    atlas.AddSprite(
        ui::UiSpriteData{std::move(name), (cells % 32) * 64, (cells / 32) * 64, 64, 64});
}

void AddOwnSprite(ui::UiAtlas& atlas, const std::string& name) {
    if (name.empty() || atlas.GetSprite(name) != nullptr)
        return;
    AddCell(atlas, name);
}

// The icons the HUD shows of the tables' rows, once the tables are in: each status's and skill's
// floating icon ("status_<id>", "skill_<id>") and each status's own icon in the status row.
void AddTableSprites(ui::UiAtlas& atlas) {
    // Remembers which atlas has been filled, not just that one was, so a rebuilt atlas gets its
    // icons too.
    static platform::WeakRef<ui::UiAtlas> filled;
    const auto statuses = Config::StatusTable::Instance();
    const auto skills = Config::SkillTable::Instance();
    // Returns unmarked while either table is absent, so a later call tries again; after the fill
    // this is a quick exit.
    if (filled.Get() == &atlas || statuses == nullptr || skills == nullptr)
        return;
    filled = &atlas;
    // The names in hand, so that each of the many rows does not search the whole atlas.
    std::unordered_set<std::string> names;
    for (const auto& sprite : atlas.Sprites())
        names.insert(sprite.Name);
    const auto add = [&](std::string name) {
        // Rows may share an icon: the second insert of a name reports false and no second cell is
        // spent. insert() copies the name, which leaves it intact for the move below.
        if (!name.empty() && names.insert(name).second)
            AddCell(atlas, std::move(name));
    };
    for (const auto& entry : statuses->Contents()) {
        // A status with key 12 asks for "status_12" and for the icon its row names; an empty icon
        // name is skipped.
        add("status_" + std::to_string(entry.key()));
        add(entry.value().icon());
    }
    for (const auto& entry : skills->Contents())
        add("skill_" + std::to_string(entry.key()));
}

}  // namespace

ui::UiAtlas* Atlas() {
    ui::UiAtlas* atlas = AtlasRef().Get();
    if (atlas == nullptr) {
        GameObject* holder = GameObject::Create("HudAtlas");
        // Keeps the holder through scene changes, so sprites built earlier do not lose their
        // atlas.
        GameObject::DontDestroyOnLoad(holder);
        atlas = holder->AddComponent<ui::UiAtlas>();
        AtlasRef() = atlas;
        for (const char* name : OwnSprites)
            AddOwnSprite(*atlas, name);
    }
    // Outside the creation block on purpose: an atlas made before the tables were loaded gets
    // their icons on a later call.
    AddTableSprites(*atlas);
    return atlas;
}

void RegisterTemplates() {
    Register(PopUpRes, Popup);
    Register(SkillButtonRes, SkillButton);
    Register(SkillGlowRes, SkillGlow);
    Register(CastBarRes, CastBar);
    // Icon templates come before the status group, and the talent effect before the talent,
    // because Pool loads them by path inside those builders.
    Register(BuffIconRes, StatusIcon);
    Register(DebuffIconRes, StatusIcon);
    Register(StatusGroupRes, StatusGroup);
    Register(AssistBannerRes, AssistBanner);
    Register(TalentEffectRes, TalentEffect);
    Register(TalentRes, Talent);
    Register(FollowBarRes, FollowBar);
    Register(PerGotRes, PerGot);
    Register(PickupRes, [](GameObject& root) { root.AddComponent<FlyCoin>(); });
    Register(BossBoxRes, [](GameObject& root) {
        root.AddComponent<platform::Animator>(
            platform::AnimatorController::FromJson("BossBox", kBossBoxController));
        root.AddComponent<FlyBossBox>();
    });
    Register(BlessBoxRes, [](GameObject& root) { root.AddComponent<FlyBlessBox>(); });
    Register(BlessFlyRes, [](GameObject& root) { root.AddComponent<MoveFromWorldToUI>(); });
    // The chest's open and arrival effects are looks only.
    Register(BlessOpenRes, [](GameObject&) {});
    Register(BlessChangeRes, [](GameObject&) {});
    RegisterPanelTemplates();
}

// Sets only these two functions and leaves the other seams as they are.
void Install() {
    RegisterTemplates();
    auto& seams = BattleFlowSeams::Current();
    seams.FlyBlessBox = [](GameObject& box, const platform::Vector3& start, float groundHeight,
                           std::function<void()> landed) {
        auto* fly = box.GetComponent<FlyBossBox>();
        // False means no flight began and `landed` will not be called from here, so the caller has
        // to finish the landing itself.
        if (fly == nullptr)
            return false;
        fly->Init(
            start, nullptr,
            [landed = std::move(landed)](FlyCoin*) {
                // The callback may be empty, and calling an empty std::function would throw. The
                // coin argument is dropped because the battle flow's callback takes none.
                if (landed)
                    landed();
            },
            groundHeight, false);
        return true;
    };
    seams.FlyBezier = [](GameObject& effect, const platform::Vector3& from,
                         const platform::Vector3& to, float seconds,
                         std::function<void()> arrived) {
        auto* mover = effect.GetComponent<MoveFromWorldToUI>();
        // The same contract as FlyBlessBox: on false nothing moves and `arrived` is not called.
        if (mover == nullptr)
            return false;
        mover->FlyBezier(seconds, seconds, 0, 0, from, to,
                         [arrived = std::move(arrived)](MoveFromWorldToUI*) {
                             if (arrived)
                                 arrived();
                         });
        return true;
    };
}

}  // namespace Orvex::Data::BattleHud
