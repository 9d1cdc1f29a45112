/*
 * Shows a small information panel next to a pressed cell, for an item, a skill or a gift text. The
 * static Show forms pick the pop-up of the right kind, building it on first use, then call a
 * member that attaches the pressed object, fills the labels, hooks its release and places the
 * frame. From then on Update repeats the placement until OnPress sees the release or the pressed
 * object goes, and either one hides the pop-up. The kept pop-ups are weak references, so one that
 * was destroyed is made anew at the next call. Attach has to succeed before anything else, since
 * the hook reads _parent unchecked.
 */
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemInfoLogic.h"

#include <algorithm>

#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/core/ItemTypeConfigTable.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::UI {
namespace {

constexpr const char* kResource = "UI/ItemInfo";
constexpr const char* kSkillResource = "UI/SkillInfo";
constexpr int kFromTitleText = 10496;  // "来源"
constexpr int kSecondsText = 10739;    // "{0}秒"

// The pop-up in use (item or skill), the item pop-up and the skill pop-up once made.
platform::WeakRef<ItemInfoLogic>& Current() {
    static platform::WeakRef<ItemInfoLogic> instance;
    return instance;
}
platform::WeakRef<ItemInfoLogic>& ItemPopup() {
    static platform::WeakRef<ItemInfoLogic> instance;
    return instance;
}
platform::WeakRef<ItemInfoLogic>& SkillPopup() {
    static platform::WeakRef<ItemInfoLogic> instance;
    return instance;
}

// The search starts again from the front after each removal, so a tag formed by the join goes too:
// "[2F1E0F[2F1E0FFF]FF]x" becomes "x".
std::string WithoutTag(std::string text) {
    static const std::string tag = "[2F1E0FFF]";
    for (std::size_t at; (at = text.find(tag)) != std::string::npos;)
        text.erase(at, tag.size());
    return text;
}

// The pop-up's template: a frame "pos" at the pressed cell's top-left corner, the frame (its widget
// bounds the placement) reaching up and to the right of it, so the cell stays in sight: the icon
// and its quality at the frame's top left, the name and type beside them, the item page below
// (the description over the source line, where SetFrom moves them) or the gift text in its place.
template <class Logic>
void BuildTemplate(platform::GameObject& root) {
    using platform::ui::UiTools;
    namespace parts = UI::LayoutParts;
    root.AddComponent<platform::ui::UiPanel>();
    platform::GameObject* pos = platform::GameObject::Create("pos", &root);
    // Parts are placed by their centre, so a 320 x 220 frame centred at (160, 110) has its bottom
    // left corner on the origin of pos. SetPosition relies on this when it keeps room for the
    // frame to the right of pos and above it.
    constexpr int kWidth = 320, kHeight = 220;
    auto* frame = parts::Sprite(pos, "Frame", "info_bg", kWidth, kHeight, kWidth / 2, kHeight / 2);
    frame->SetDepth(0);
    parts::Sprite(pos, "Bg", "0_1", 84, 84, 54, 168)->SetDepth(1);
    parts::Sprite(pos, "Icon", "", 76, 76, 54, 168)->SetDepth(2);
    // Left-aligned lines, each placed by its box's left edge.
    const auto line = [](platform::GameObject* parent, const char* name, int w, int h, float left,
                         float y, int size) {
        platform::ui::UiLabel* label =
            parts::Label(parent, name, w, h, left + static_cast<float>(w / 2), y, size);
        label->SetAlignment(platform::ui::TextAlignment::Left);
        label->SetDepth(3);
        return label;
    };
    // With its left edge at 106 and a width of 200, the name is centred at 206 and ends at 306,
    // inside the 320 wide frame.
    line(pos, "Name", 200, 30, 106, 188, 22);
    line(pos, "ItemType", 200, 26, 106, 150, 18);
    // The page's origin is 136 above the frame's bottom, so a line at -100 in it lies at 36. The
    // description and the source line start on that same spot; SetFrom and SetCD lift the
    // description to -36, which is 100, when the line below is in use.
    platform::GameObject* page = parts::Child(pos, "ItemDesc", 0, 136);
    line(page, "Desc", 292, 60, 14, -100, 18);
    line(page, "FromTitle", 48, 26, 14, -100, 18);
    line(page, "FromOrCD", 240, 20, 66, -100, 18);
    auto* gift = parts::Label(pos, "GiftDesc", 292, 190, kWidth / 2, kHeight / 2, 18);
    gift->SetDepth(3);
    // The logic is added last, when the children whose paths Awake looks up are in place.
    root.AddComponent<Logic>();
}

// The pop-up of the resource under the first UI root: scale 1, panel depth 500, hidden.
template <class Logic>
Logic* MakePopup(const char* resource) {
    if (!platform::Resources::IsRegistered(resource))
        platform::Resources::RegisterPrefab(resource, BuildTemplate<Logic>);
    const auto prefab = platform::Resources::Load<platform::Prefab>(resource);
    const auto& roots = platform::ui::UiRoot::List();
    // The null reaches the Show forms, which then do nothing. Choose keeps the null as well, so
    // the next call tries again.
    if (!prefab || roots.empty())
        return nullptr;
    platform::GameObject* go = prefab->Instantiate(roots.front()->GetGameObject());
    go->GetTransform()->SetLocalScale({1, 1, 1});
    if (auto* panel = go->GetComponent<platform::ui::UiPanel>())
        panel->SetDepth(500);
    // HookRelease activates it later, once there is a pressed object to show it for.
    go->SetActive(false);
    return go->GetComponent<Logic>();
}

// The remembered pop-up of a kind made current, or a new one made, remembered and current.
template <class Logic>
Logic* Choose(platform::WeakRef<ItemInfoLogic>& kept, const char* resource) {
    // The weak reference is empty before the first call and again after its pop-up was destroyed,
    // so both cases build a new one.
    if (!kept)
        kept = MakePopup<Logic>(resource);
    // Only Current moves here. A pop-up of the other kind that is still open is not hidden; its
    // own release or its own SetPosition does that.
    Current() = kept.Get();
    // The cast holds because each kept reference is filled only by MakePopup with its own Logic
    // type.
    return static_cast<Logic*>(kept.Get());
}

}  // namespace

void ItemInfoLogic::Awake() {
    platform::GameObject* root = GetGameObject();
    // These paths repeat the names given in BuildTemplate, so a rename there has to be made here
    // too.
    _pos = root->Find("pos");
    _self = UI::PartAt<platform::ui::UiWidget>(root, "pos/Frame");
    Icon = UI::PartAt<platform::ui::UiSprite>(root, "pos/Icon");
    Bg = UI::PartAt<platform::ui::UiSprite>(root, "pos/Bg");
    Name = UI::PartAt<platform::ui::UiLabel>(root, "pos/Name");
    ItemTypeLabel = UI::PartAt<platform::ui::UiLabel>(root, "pos/ItemType");
    ItemDesc = root->Find("pos/ItemDesc");
    Desc = UI::PartAt<platform::ui::UiLabel>(root, "pos/ItemDesc/Desc");
    FromTitle = UI::PartAt<platform::ui::UiLabel>(root, "pos/ItemDesc/FromTitle");
    FromOrCD = UI::PartAt<platform::ui::UiLabel>(root, "pos/ItemDesc/FromOrCD");
    GiftDesc = UI::PartAt<platform::ui::UiLabel>(root, "pos/GiftDesc");
    // The gift text and the item page share one area, so the pop-up starts with the gift text off;
    // SwitchDesc later shows one and hides the other.
    if (GiftDesc)
        GiftDesc->GetGameObject()->SetActive(false);
}

void ItemInfoLogic::OnDestroy() {
    // Current may already point to the pop-up of the other kind, which has to stay in use when
    // this one is destroyed.
    if (Current().Get() == this)
        Current() = nullptr;
}

ItemInfoLogic* ItemInfoLogic::Instance() {
    // After a skill was shown Current holds the skill pop-up, so the call falls through to Choose,
    // which brings back the kept item pop-up or makes one.
    if (Current() && Current().Get() != SkillPopup().Get())
        return Current().Get();
    return Choose<ItemInfoLogic>(ItemPopup(), kResource);
}

SkillInfoLogic* SkillInfoLogic::SkillInfoInstance() {
    if (Current() && Current().Get() == SkillPopup().Get())
        return static_cast<SkillInfoLogic*>(Current().Get());
    return Choose<SkillInfoLogic>(SkillPopup(), kSkillResource);
}

void ItemInfoLogic::ShowSkillInfo(platform::GameObject* parent, const std::string& spriteName,
                                  const std::string& bgSpriteName, const std::string& name,
                                  const std::string& desc, const std::string& cd) {
    // WithoutTag in Set strips only the eight-digit colour tag, so this six-digit prefix passes
    // through and reaches the label.
    if (SkillInfoLogic* info = SkillInfoLogic::SkillInfoInstance())
        info->SetSkill(parent, spriteName, bgSpriteName, name, "[2F1E0F]" + desc, cd);
}

void ItemInfoLogic::SetSkill(platform::GameObject* parent, const std::string& spriteName,
                             const std::string& bgSpriteName, const std::string& name,
                             const std::string& desc, const std::string& cd) {
    Set(parent, spriteName, bgSpriteName, name, desc);
    // Set returns nothing, so _parent tells whether it attached. Without an attached widget the
    // cool-down line is left alone too.
    if (_parent)
        SetCD(cd);
}

void ItemInfoLogic::ShowItemInfo(platform::GameObject* parent, std::uint32_t itemId) {
    if (ItemInfoLogic* info = Instance())
        info->Set(parent, itemId);
}

void ItemInfoLogic::ShowItemInfo(platform::GameObject* parent, const std::string& spriteName,
                                 const std::string& bgSpriteName, const std::string& name,
                                 const std::string& desc, const std::string& itemtype,
                                 const std::string& from) {
    ItemInfoLogic* info = Instance();
    if (!info)
        return;
    // Set comes first because it blanks the type label, which would wipe a type written earlier.
    // It does not touch the source line, so SetFrom has to follow or the last item's source would
    // stay.
    info->Set(parent, spriteName, bgSpriteName, name, desc);
    if (!info->_parent)
        return;
    UI::SetText(info->ItemTypeLabel, itemtype);
    info->SetFrom(from);
}

void ItemInfoLogic::ShowGiftInfo(platform::GameObject* parent, const std::string& desc) {
    if (ItemInfoLogic* info = Instance())
        info->SetGift(parent, desc);
}

bool ItemInfoLogic::Attach(platform::GameObject* parent) {
    // An object without a UiWidget counts as no parent, because the placement needs a width and a
    // height. The old parent is dropped even then, so a pop-up still open is hidden by its next
    // Update.
    _parent = parent ? parent->GetComponent<platform::ui::UiWidget>() : nullptr;
    return static_cast<bool>(_parent);
}

void ItemInfoLogic::HookRelease() {
    GetGameObject()->SetActive(true);
    platform::GameObject* target = _parent->GetGameObject();
    if (_hooked.Get() == target && _releaseToken != 0)
        return;  // one release handler per pressed object
    // Moving to another object takes the handler off the old one first; otherwise the old object's
    // release would hide the pop-up now showing for the new one.
    Unhook(_hooked.Get());
    // The pressed object can outlive the pop-up and still send its release, so the handler holds a
    // weak reference and does nothing once the pop-up is gone.
    platform::WeakRef<ItemInfoLogic> self = this;
    _releaseToken = platform::ui::UiEventListener::Get(target)->onPress.Subscribe(
        [self](platform::GameObject* obj, bool press) {
            if (self)
                self->OnPress(obj, press);
        });
    _hooked = target;
}

// The hooked object is unsubscribed and forgotten. Null, which HookRelease passes when the hooked
// object was destroyed, has nothing to unsubscribe and only clears the token and the reference.
// Another object changes nothing, so the live hook is kept.
void ItemInfoLogic::Unhook(platform::GameObject* obj) {
    if (obj && _releaseToken != 0 && obj == _hooked.Get())
        platform::ui::UiEventListener::Get(obj)->onPress.Unsubscribe(_releaseToken);
    if (!obj || obj == _hooked.Get()) {
        _releaseToken = 0;
        _hooked = nullptr;
    }
}

void ItemInfoLogic::Set(platform::GameObject* parent, const std::string& spriteName,
                        const std::string& bgSpriteName, const std::string& name,
                        const std::string& desc) {
    if (!Attach(parent))
        return;
    SwitchDesc(true);
    UI::SetText(Desc, WithoutTag(desc));
    if (Icon)
        Icon->SetSpriteName(spriteName);
    UI::SetText(Name, name);
    // An empty background name keeps the sprite already there, which in this shared pop-up may
    // come from an earlier call.
    if (!bgSpriteName.empty() && Bg)
        Bg->SetSpriteName(bgSpriteName);
    // Activation comes before placement: SetPosition hides the pop-up again when the pressed
    // object is inactive, and the reverse order would undo that.
    HookRelease();
    UI::SetText(ItemTypeLabel, "");
    SetPosition();
}

void ItemInfoLogic::Set(platform::GameObject* parent, std::uint32_t itemId) {
    if (!Attach(parent))
        return;
    const auto items = Config::ItemTable::Instance();
    const auto& row = items->GetItemById(itemId);
    SwitchDesc(true);
    UI::SetText(Desc, WithoutTag(row.des()));
    if (Icon)
        Icon->SetSpriteName(Config::ItemTable::GetAni(row));
    // The rank drives both the background and the name's colour: rank 3 gives the sprite "0_3",
    // and "[-]" ends the colour after the name.
    const std::uint32_t rank = Config::ItemTable::GetRank(row);
    if (Bg)
        Bg->SetSpriteName("0_" + std::to_string(rank));
    UI::SetText(Name, Config::ConfigsExtensions::GetColorString(rank) +
                          Flint::FlintExtensions::ToLocalization(row.name()) + "[-]");
    SetFrom(row.from());
    HookRelease();
    const auto types = Config::ItemTypeConfigTable::Instance();
    // The type table holds term keys ("ItemType_Gold"): shown translated, as the item cell does.
    UI::SetText(ItemTypeLabel,
                types && types->ContainsItemType(row.type())
                    ? Flint::FlintExtensions::ToLocalization(types->GetItemTypeById(row.type()))
                    : std::string());
    SetPosition();
}

void ItemInfoLogic::SetGift(platform::GameObject* parent, const std::string& desc) {
    // A failure part way keeps the steps before it: if the text cannot be set, the page is not
    // switched and this call does not open the pop-up.
    try {
        if (!Attach(parent))
            return;
        UI::SetText(GiftDesc, desc);
        SwitchDesc(false);
        HookRelease();
        UI::SetText(ItemTypeLabel, "");
        SetPosition();
    } catch (...) {
        // the gift form drops its failures
    }
}

void ItemInfoLogic::SwitchDesc(bool isDesc) {
    if (ItemDesc)
        ItemDesc->SetActive(isDesc);
    if (GiftDesc)
        GiftDesc->GetGameObject()->SetActive(!isDesc);
}

void ItemInfoLogic::SetFrom(const std::string& from) {
    if (FromTitle)
        FromTitle->SetText(from.empty() ? std::string()
                                        : TranslationManager::GetTransResultById(kFromTitleText));
    if (!FromOrCD)
        return;
    // Without a source the line shows nothing: not the last item's source squeezed into it.
    const bool none = from.empty();
    FromOrCD->SetText(from);
    FromOrCD->SetHeight(none ? 2 : 20);
    if (Desc) {
        platform::Vector3 p = Desc->GetTransform()->LocalPosition();
        p.y = none ? -100.0f : -36.0f;
        Desc->GetTransform()->SetLocalPosition(p);
    }
}

void ItemInfoLogic::SetCD(const std::string& cd) {
    if (!FromOrCD)
        return;
    // The cool-down in seconds on the source's line, the description above it as with a source.
    const bool shown = cd != "0" && !cd.empty();
    FromOrCD->SetText(shown ? TranslationManager::FormatById(kSecondsText, cd) : std::string());
    FromOrCD->SetHeight(shown ? 20 : 2);
    FromOrCD->GetGameObject()->SetActive(shown);
    if (Desc) {
        platform::Vector3 p = Desc->GetTransform()->LocalPosition();
        p.y = shown ? -36.0f : -100.0f;
        Desc->GetTransform()->SetLocalPosition(p);
    }
}

void ItemInfoLogic::OnPress(platform::GameObject* obj, bool press) {
    if (press)
        return;
    GetGameObject()->SetActive(false);
    // This comes last because it removes the very handler that is running now.
    Unhook(obj);
}

void ItemInfoLogic::Update() {
    SetPosition();
}

void ItemInfoLogic::SetPosition() {
    const auto& roots = platform::ui::UiRoot::List();
    if (roots.empty())
        return;
    platform::ui::UiRoot* root = roots.front();
    // As Update calls this too, it is also the watch on the pressed object. A destroyed object
    // leaves nothing to measure, so the method ends and the next HookRelease clears the stale
    // hook. An inactive one is unhooked here, and the hidden pop-up is still placed.
    if (!_parent || !_parent->GetGameObject()->ActiveInHierarchy()) {
        GetGameObject()->SetActive(false);
        if (!_parent)
            return;
        Unhook(_parent->GetGameObject());
    }
    // The world position is turned into the pop-up's local units, which match the root's because
    // MakePopup sets its scale to 1.
    platform::Vector3 p =
        GetTransform()->InverseTransformPoint(_parent->GetTransform()->Position());
    // This goes from the cell's centre to its top left corner: a 100 x 100 cell at (500, 200)
    // gives (450, 250).
    p.x += static_cast<float>(-(_parent->Width() / 2));
    p.y += static_cast<float>(_parent->Height() / 2);
    const int w = _self ? _self->Width() : 0;
    const int h = _self ? _self->Height() : 0;
    const int W = root->ManualWidth();
    const int H = root->ActiveHeight();
    // The bounds keep the whole frame on screen, with the pop-up's origin taken as the root's
    // centre. For a 1280 x 720 root and the 320 x 220 frame, x runs from -640 to 320 and y from
    // -360 to 140, so (450, 250) becomes (320, 140). std::clamp needs a low bound not above the
    // high one, so the frame has to fit the root.
    const float x = std::clamp(p.x, static_cast<float>(-W / 2), static_cast<float>(W / 2 - w));
    const float y = std::clamp(p.y, static_cast<float>(-H / 2), static_cast<float>(H / 2 - h));
    if (_pos)
        _pos->GetTransform()->SetLocalPosition({x, y, 0});
}

}  // namespace Orvex::UI
