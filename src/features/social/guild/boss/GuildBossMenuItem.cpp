/*
 * Fills one list cell from the guild chest caches and keeps it current through subscriptions. Each
 * Init method finds the cell's parts, drops the bindings of the previous fill and then writes the
 * new content, so a cell can be filled again at any time before it is destroyed. Clicks and the
 * removal of an application leave through the public events, which the owning layer sets; the cell
 * itself sends no request and changes no page. Callbacks hold the cell weakly, because the user
 * and guild data they watch can outlive it.
 */
#include "features/social/guild/boss/GuildBossMenuItem.h"

#include <exception>
#include <optional>
#include <string>

#include "Messages/GuildMsg.pb.h"
#include "data/core/ItemTable.h"
#include "features/social/guild/boss/GuildBossRules.h"
#include "features/social/guild/boss/GuildBossWidgets.h"
#include "features/social/guild/records/GuildReplies.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CombineLatest.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildInfo.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Guild {
namespace {

using platform::GameObject;
using UI::SetText;
using UI::Show;

// The item box sits on the icon's direct parent, "Box" in the path "Box/Avatar". Null when the
// icon, its parent or the component is absent.
UI::ItemBox* BoxOf(platform::ui::UiSprite* icon) {
    if (icon == nullptr)
        return nullptr;
    platform::Transform* parent = icon->GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject()->GetComponent<UI::ItemBox>() : nullptr;
}

// An unknown id costs only the name: a lookup that throws is logged and gives an empty string, and
// the rest of the cell is still filled.
std::string ItemName(std::uint32_t itemId) {
    const auto items = Config::ItemTable::Instance();
    if (!items)
        return {};
    try {
        return items->GetName(items->GetItemById(itemId));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GuildBossMenuItem: ") + e.what());
        return {};
    }
}

// Null both when there is no current guild and when the member is not cached, so callers need a
// single check.
std::shared_ptr<Message::GuildMemberMsg> CachedMember(std::uint32_t id) {
    const auto guild = GuildReplies::Current();
    if (!guild)
        return nullptr;
    const auto it = guild->LocalMemberMsgCache().find(id);
    return it != guild->LocalMemberMsgCache().end() ? it->second : nullptr;
}

}  // namespace

// Runs from Awake and again from each Init method, since a fill may come before Awake. The copy
// constructor leaves _found false and the pointers null, so a cloned cell looks up its own parts
// and does not keep those of its template.
void GuildBossMenuItem::FindParts() {
    if (_found)
        return;
    _found = true;
    GameObject* root = GetGameObject();
    _icon = UI::PartAt<platform::ui::UiSprite>(root, "Box/Avatar");
    _name = UI::PartAt<platform::ui::UiLabel>(root, "name");
    _desc = UI::PartAt<platform::ui::UiLabel>(root, "desc");
    _resourceName = UI::PartAt<platform::ui::UiLabel>(root, "resourceName");
    _btnApply = root->Find("btnApply");
    _btnDetail = root->Find("btnDetail");
    _noApply = root->Find("noApply");
}

void GuildBossMenuItem::Awake() {
    FindParts();
}

void GuildBossMenuItem::Start() {
    // The handlers read the event fields at click time, so an owner may set or replace them after
    // Start has run.
    platform::WeakRef<GuildBossMenuItem> self = this;
    if (_btnApply != nullptr)
        platform::ui::UiEventListener::ReplaceClick(_btnApply, [self] {
            if (self && self->BtnApplyClickedEvent)
                self->BtnApplyClickedEvent(self.Get());
        });
    if (_btnDetail != nullptr)
        platform::ui::UiEventListener::ReplaceClick(_btnDetail, [self] {
            if (self && self->BtnDetailClickedEvent)
                self->BtnDetailClickedEvent(self.Get());
        });
}

// Dispose ends the bindings for good. The Init methods use Clear instead, because they add new
// bindings to the same container straight afterwards.
void GuildBossMenuItem::OnDestroy() {
    _dis.Dispose();
}

void GuildBossMenuItem::ShowItem(std::uint32_t itemId) {
    if (UI::ItemBox* box = BoxOf(_icon)) {
        try {
            box->SetDescription(itemId);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("GuildBossMenuItem: ") + e.what());
        }
    }
}

void GuildBossMenuItem::InitTrophy(std::uint32_t itemId) {
    FindParts();
    _dis.Clear();
    // Must be set before the subscriptions below, which compare the applied item with ItemID.
    ItemID = itemId;
    ShowItem(itemId);
    SetText(_name, ItemName(itemId));
    const auto guild = GuildReplies::Current();
    if (!guild)
        return;
    const auto stock = guild->LocalChestRewards()->Find(itemId);
    const auto applies = guild->LocalChestApplyCache()->Find(itemId);
    // Both the stock entry and the applicant map are needed. Without either one the cell keeps its
    // icon and name but gets no counts and no button updates.
    if (stock == nullptr || applies == nullptr || !*stock || !*applies) {
        Flint::FlintLog::LogWarning("GuildBossMenuItem: item " + std::to_string(itemId) +
                                    " is not in the guild chest");
        return;
    }
    platform::WeakRef<GuildBossMenuItem> self = this;
    const Data::Reactive<std::int64_t> count = *stock;
    const Data::GuildInfo::ApplyMap applicants = *applies;
    // One closure serves both sources, because the text joins stock and applicants: with 3 in
    // stock and 2 applicants it fills in 3 and 2. It holds copies of the two handles, not pointers
    // into the guild's caches. The detail button shows only while somebody has applied.
    auto counts = [self, count, applicants] {
        if (!self)
            return;
        const int applied = applicants->Count();
        SetText(self->_desc, UI::TranslationManager::Format(Flint::FlintExtensions::TextById(
                                                                10449, "剩余{0}件，已有{1}人申请"),
                                                            count->Value(), applied));
        Show(self->_btnDetail, applied > 0);
    };
    // Called once by hand, since the stock subscription skips the current value and the text would
    // otherwise wait for the first change.
    counts();
    _dis.Add(count->SkipLatestValueOnSubscribe().Subscribe([counts](std::int64_t) { counts(); }));
    _dis.Add(applicants->ObserveCountChanged().Subscribe([counts](int) { counts(); }));
    _dis.Add(guild->RewardApplyData()->ItemID()->Subscribe([self](std::uint32_t applied) {
        if (!self)
            return;
        // A member's application for another item blocks this one. For the cell of item 7: applied
        // 0 shows the button with "申请", applied 7 shows it with "已申请", and applied 9 hides the
        // button and shows _noApply.
        const bool other = applied != 0 && applied != self->ItemID;
        Show(self->_noApply, other);
        Show(self->_btnApply, !other);
        if (!other)
            UI::SetTextAt(self->_btnApply, "txt",
                          applied == 0 ? Flint::FlintExtensions::TextById(10450, "申请")
                                       : Flint::FlintExtensions::TextById(10451, "已申请"));
    }));
}

GuildBossMenuItem* GuildBossMenuItem::InitApply(std::uint32_t itemId, std::uint32_t userid) {
    FindParts();
    ItemID = itemId;
    UserId = userid;
    _dis.Clear();
    // A member's application on the trophy cell's prefab: the trophy's buttons are not its, and
    // its box holds the member's picture, no item to tip.
    for (platform::GameObject* trophyPart : {_btnApply, _btnDetail, _noApply}) {
        if (trophyPart != nullptr)
            trophyPart->SetActive(false);
    }
    if (_icon != nullptr) {
        if (platform::Transform* box = _icon->GetTransform()->Parent()) {
            if (auto* collider = box->GetGameObject()->GetComponent<platform::ui::UiCollider>())
                collider->SetEnabled(false);
        }
    }
    auto& user = Data::UserData::Instance();
    // The player's own picture and name follow the live user data, so a change shows at once.
    // Another member's are read once from the member cache.
    if (userid == user.ID()->Value()) {
        platform::WeakRef<GuildBossMenuItem> self = this;
        _dis.Add(user.Avatar()->Subscribe([self](const std::optional<std::string>& avatar) {
            if (self)
                BossWidgets::SetSprite(self->_icon, avatar.value_or(""));
        }));
        _dis.Add(user.Name()->Subscribe([self](const std::optional<std::string>& name) {
            if (self)
                SetText(self->_name, BossWidgets::PlayerText(name.value_or("")));
        }));
    } else if (const auto member = CachedMember(userid)) {
        BossWidgets::SetSprite(_icon, member->avatar());
        SetText(_name, BossWidgets::PlayerText(member->name()));
    }
    const auto guild = GuildReplies::Current();
    const auto applies = guild ? guild->LocalChestApplyCache()->Find(itemId) : nullptr;
    // Without an applicant map there is neither a date to show nor a removal to watch, so the row
    // stays as filled so far.
    if (applies == nullptr || !*applies)
        return this;
    if (const auto* apply = (*applies)->Find(userid); apply != nullptr && *apply)
        SetText(_desc, GuildBossRules::DateLine((*apply)->Time(), 10450, "申请"));
    platform::WeakRef<GuildBossMenuItem> self = this;
    // The map reports the removal of any applicant, so other ids are ignored. When this row's
    // member is removed, the row only raises DestroyItemEvent; taking the object out of the grid
    // is left to the layer.
    _dis.Add((*applies)->ObserveRemove().Subscribe([self, userid](const auto& removed) {
        if (!self || removed.Key != userid)
            return;
        for (const auto& action : self->DestroyItemEvent)
            if (action && self)
                action(self.Get());
    }));
    return this;
}

void GuildBossMenuItem::InitRecord(const Data::GuildRaidChestApplyData& data) {
    FindParts();
    // Record rows are reused by the wrapping list. Without this, a row that once showed the player
    // would still follow the player's name after being filled for somebody else.
    _dis.Clear();
    auto& user = Data::UserData::Instance();
    if (data.ID() == user.ID()->Value()) {
        platform::WeakRef<GuildBossMenuItem> self = this;
        _dis.Add(user.Name()->Subscribe([self](const std::optional<std::string>& name) {
            if (self)
                SetText(self->_name, BossWidgets::PlayerText(name.value_or("")));
        }));
    } else {
        const auto member = CachedMember(data.ID());
        // A member missing from the cache gets an empty name, which also wipes the name left by
        // the row's previous record.
        SetText(_name, member ? BossWidgets::PlayerText(member->name()) : std::string());
    }
    const std::uint32_t itemId = data.ItemID()->Value();
    ShowItem(itemId);
    SetText(_desc, GuildBossRules::DateLine(data.Time(), 10184, "获得"));
    SetText(_resourceName, ItemName(itemId));
}

}  // namespace Orvex::Guild
