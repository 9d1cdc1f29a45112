/*
 * Fills and runs one list row, which can stand for a guild to join, a guild member or a guild
 * buff, depending on the Init overload called. Each overload writes the texts and sprites, clears
 * the subscriptions of the row's previous content from `_dis` and adds those that keep the new
 * content current. Button taps are wired once, at Start, and passed to the event callbacks set
 * from outside, except for the portrait, which opens the player's card itself. Labels and buttons
 * found once are cached by path, and a cached one that has gone is looked up again.
 */
#include "features/social/guild/menu/GuildMenuItem.h"

#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/hero/SkillTable.h"
#include "data/social/SociatyTable.h"
#include "features/social/guild/menu/GuildMenuLogic.h"
#include "features/social/guild/menu/GuildMenuRules.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendRequests.h"
#include "framework/AtlasManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/menu/UIManager.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::Guild {
namespace {

using platform::GameObject;

// Ticks are 100 nanoseconds long, so 25,000,000 of them give 2.5 seconds.
double Seconds(const platform::DateTime& time) {
    return static_cast<double>(time.Ticks()) / 1e7;
}

std::string Escaped(const std::string& text) {
    return UI::NewUIText::EscapeMarkup(text);
}

void OpenCard(std::uint32_t id) {
    UI::UIManager* base = UI::UIManager::BaseInstance();
    if (base == nullptr)
        return;
    // Runs on the base menu group, so the card still opens when the tapped row has been removed
    // meanwhile. The card gets its player only in the callback, once the menu exists.
    base->StartCoroutine(base->popMenuAsync<Friends::FriendInfoMenuLogic>(
        "FriendInfo", [id](Friends::FriendInfoMenuLogic* card) {
            if (card != nullptr)
                card->Init(id, 0);
        }));
}

// Switches only the collider, so the widget stays visible while it ignores taps.
void TakesTaps(GameObject* widget, bool takes) {
    if (auto* collider =
            widget != nullptr ? widget->GetComponent<platform::ui::UiCollider>() : nullptr)
        collider->SetEnabled(takes);
}

}  // namespace

void GuildMenuItem::Start() {
    AddClickEvent();
}

void GuildMenuItem::OnDestroy() {
    _dis.Dispose();
}

void GuildMenuItem::AddClickEvent() {
    // A second call would do the look-ups and wiring again, so the flag lets one pass through.
    if (_clicksAdded)
        return;
    _clicksAdded = true;
    platform::WeakRef<GuildMenuItem> self = this;
    const std::pair<const char*, void (GuildMenuItem::*)()> buttons[] = {
        {BTNJOIN, &GuildMenuItem::OnBtnJoinClicked},
        {BTNSELECT, &GuildMenuItem::OnBtnSelectClicked},
        {BTNAGREE, &GuildMenuItem::OnBtnAgreeClicked},
        {BTNREFUSE, &GuildMenuItem::OnBtnRefuseClicked},
        {BTNICON, &GuildMenuItem::OnIconClicked}};
    for (const auto& [name, handler] : buttons) {
        GameObject* btn = GetGameObject()->Find(name);
        // Row layouts need not carry all five buttons; one that is absent at this moment is
        // skipped and, because of the flag, not wired later.
        if (btn == nullptr)
            continue;
        _btnsCache[name] = btn;
        // The lambda needs its own copies: a structured binding cannot be captured directly before
        // C++20, hence this string and the `handler = handler` capture.
        const std::string label = name;
        platform::ui::UiEventListener::Get(btn)->onClick.Replace(
            [self, label, handler = handler](GameObject*) {
                Flint::FlintLog::Log("btn " + label + " Clicked");
                if (self)
                    ((*self).*handler)();
            });
    }
}

void GuildMenuItem::SetText(GameObject* go, const std::vector<std::string>& child,
                            const std::vector<std::string>& value, const std::string& parent) {
    // Names and values are paired by position, and the longer list's surplus is ignored.
    for (std::size_t i = 0; i < child.size() && i < value.size(); ++i) {
        // No separator is put in, so a `parent` that names an object must end in "/".
        const std::string path = parent + child[i];
        auto cached = _labelCache.find(path);
        // The key is the path alone, without `go`: one row must use a path for one label only. An
        // entry whose label has been destroyed fails the second test and is looked up anew.
        if (cached != _labelCache.end() && cached->second) {
            cached->second->SetText(value[i]);
            continue;
        }
        GameObject* found = go != nullptr ? go->Find(path) : nullptr;
        auto* label = found != nullptr ? found->GetComponent<platform::ui::UiLabel>() : nullptr;
        // Not cached, so a label that appears later is still found by the next call.
        if (label == nullptr)
            continue;
        _labelCache[path] = label;
        label->SetText(value[i]);
    }
}

void GuildMenuItem::SetTextStyle(const std::vector<std::string>& child, UI::UIStyleType style) {
    for (const std::string& name : child) {
        // Reads the cache and does no look-up of its own, so SetText must have written these
        // labels first, and `child` must hold the full paths used there.
        const auto it = _labelCache.find(name);
        if (it == _labelCache.end() || !it->second)
            continue;
        if (auto* helper = it->second->GetGameObject()->GetComponent<UI::UIStyleHelper>())
            helper->SetStyle(style);
    }
}

void GuildMenuItem::SetSprite(const char* child, const std::string& name) {
    GameObject* go = GetGameObject()->Find(child);
    if (auto* sprite = go != nullptr ? go->GetComponent<platform::ui::UiSprite>() : nullptr)
        sprite->SetSpriteName(name);
}

void GuildMenuItem::BeGray(const std::string& btnName, bool isGray) {
    GameObject* btn = nullptr;
    if (const auto it = _btnsCache.find(btnName); it != _btnsCache.end() && it->second)
        btn = it->second.Get();
    // Covers a call that comes before AddClickEvent has filled the cache, such as an Init ahead of
    // Start.
    if (btn == nullptr)
        btn = GetGameObject()->Find(btnName);
    if (btn == nullptr)
        return;
    if (isGray) {
        UI::GreyButton(btn);
    } else {
        UI::ColourBigButton(btn);
    }
    // Only the join button changes its caption along with its colour; the others are done here.
    // The child count is tested because GetChild(0) below needs a child.
    if (btnName != BTNJOIN || btn->GetTransform()->ChildCount() == 0)
        return;
    GameObject* first = btn->GetTransform()->GetChild(0)->GetGameObject();
    GameObject* labelGo = first->Find("Label");
    if (auto* label = labelGo != nullptr ? labelGo->GetComponent<platform::ui::UiLabel>() : nullptr)
        label->SetText(
            UI::TranslationManager::GetTransResultById(isGray ? kApplyingText : kJoinText));
}

void GuildMenuItem::Init(const Data::GuildProto& proto) {
    // A row given the guild it already shows keeps its texts and its running subscriptions.
    if (_proto && _proto->id() == proto.id())
        return;
    _proto = proto;
    // Name and notice are written by players and are escaped so that markup in them is shown, not
    // applied. The last text is the membership: 23 of 50 gives "23/50".
    SetText(GetGameObject(), {"name", "lv", "desc", "content"},
            {Escaped(proto.name()), "Lv " + std::to_string(proto.level()),
             Escaped(proto.recruitnotice()),
             std::to_string(proto.current()) + "/" + std::to_string(proto.content())});
    SetSprite("icon", proto.avatar());
    // A guild's emblem opens nothing (only a member's portrait opens the player's card).
    TakesTaps(GetGameObject()->Find(BTNICON), false);
    // The order matters: the previous guild's subscriptions must go first, or they could still
    // grey this button. Then the button is reset to its open look, and only then may a pending
    // application grey it.
    _dis.Clear();
    BeGray(BTNJOIN, false);
    WatchApplication(proto.id());
}

// The join button follows the application to this guild: grey while pending (0).
void GuildMenuItem::WatchApplication(std::uint32_t guildId) {
    const auto own = Data::UserData::Instance().GuildData()->Value();
    // Without own guild data the button keeps the open look set by Init.
    if (!own)
        return;
    platform::WeakRef<GuildMenuItem> self = this;
    // Shared by both cases below: an application already held and one added later. Its
    // subscription also goes into `_dis`, so a row reused for another guild lets go of it.
    const auto bind = [self](const Data::Reactive<std::int32_t>& state) {
        if (!self || !state)
            return;
        self->_dis.Add(state->Subscribe([self](std::int32_t v) {
            if (self)
                self->BeGray(BTNJOIN, v == 0);
        }));
    };
    // Needed beside ObserveAdd, which reports entries added from now on and not those already
    // held.
    if (const auto* state = own->IsApplying()->Find(guildId))
        bind(*state);
    _dis.Add(own->IsApplying()->ObserveAdd().Subscribe([bind, guildId](const auto& added) {
        if (added.Key == guildId)
            bind(added.Value);
    }));
}

void GuildMenuItem::Init(std::shared_ptr<Message::GuildMemberMsg> info, int tabIndex, bool) {
    // Takes back the block that the guild overload puts on the icon, in case the row showed a
    // guild before.
    TakesTaps(GetGameObject()->Find(BTNICON), true);
    GuildMemberMsgData = std::move(info);
    if (!GuildMemberMsgData)
        return;
    const Message::GuildMemberMsg& m = *GuildMemberMsgData;
    // Must be set before the texts are written, because GetLeaveTime below subtracts it from the
    // current time.
    _lastLoginTime =
        m.has_lastlogintime() ? Seconds(Flint::ClientTime::FromServer(m.lastlogintime())) : 0;
    const std::vector<std::string> labels = {"name", "lv", "atk", "status", "active"};
    SetText(GetGameObject(), labels,
            {Escaped(m.name()), std::to_string(m.lv()),
             // Each figure after what it counts: a member row shows two numbers side by side.
             UI::TranslationManager::GetTransResultById(kPowerText) + " " + std::to_string(m.atk()),
             GetLeaveTime(),
             UI::TranslationManager::GetTransResultById(kActiveText) + " " +
                 std::to_string(m.active())});
    // Has to follow SetText, which puts these labels into the cache that SetTextStyle reads.
    SetTextStyle(labels, UI::UIStyleType::TextAttributeDark);
    if (!m.avatar().empty())
        SetSprite("icon", m.avatar());
    // Otherwise the previous member's watchers would go on switching this row's marks by the old
    // id.
    _dis.Clear();
    GameObject* master = GetGameObject()->Find("master");
    GameObject* masterIcon = GetGameObject()->Find("masterIcon");
    const auto guild = GuildReplies::Current();
    const std::uint32_t id = m.id();
    platform::WeakRef<GameObject> masterRef = master;
    platform::WeakRef<GameObject> iconRef = masterIcon;
    if (guild) {
        // Held weakly because the lambda is stored in a subscription to this guild's own data; a
        // shared pointer there could keep the guild alive through itself.
        std::weak_ptr<Data::GuildInfo> weakGuild = guild;
        _dis.Add(guild->Owner()->Subscribe([masterRef, iconRef, id](std::uint32_t owner) {
            if (masterRef)
                masterRef->SetActive(owner == id);
            if (iconRef) {
                // "masterIcon" serves two marks: this watcher shows it for the owner and hides it
                // for everyone else, and showVice may then show it again with another sprite.
                iconRef->SetActive(owner == id);
                if (owner == id)
                    if (auto* s = iconRef->GetComponent<platform::ui::UiSprite>())
                        s->SetSpriteName("img_GhHZ");
            }
        }));
        const auto showVice = [iconRef, id, weakGuild](int) {
            const auto g = weakGuild.lock();
            // The owner is left out here, so the vice check cannot hide or repaint the owner's
            // mark.
            if (!iconRef || !g || g->Owner()->Value() == id)
                return;
            const auto& vice = *g->ViceOwner();
            const bool isVice = std::find(vice.begin(), vice.end(), id) != vice.end();
            iconRef->SetActive(isVice);
            if (isVice)
                if (auto* s = iconRef->GetComponent<platform::ui::UiSprite>())
                    s->SetSpriteName("img_GhHZ2");
        };
        // Applies the vice owners held now, as the subscription in the next line reports only
        // later changes; the argument is not used. It must stay behind the owner watcher, which
        // hides the icon for a vice owner.
        showVice(0);
        _dis.Add(guild->ViceOwner()->ObserveCountChanged().Subscribe(showVice));
    }
    if (id == Data::UserData::Instance().ID()->Value())
        if (GameObject* bg = GetGameObject()->Find("Bg"))
            if (auto* s = bg->GetComponent<platform::ui::UiSprite>())
                s->SetSpriteName("duel_bg5");
    GameObject* rank = GetGameObject()->Find("rankIcon");
    auto* rankSprite = rank != nullptr ? rank->GetComponent<platform::ui::UiSprite>() : nullptr;
    if (rankSprite != nullptr)
        rankSprite->SetSpriteName("rank-1");
    else
        Flint::FlintLog::LogError("GuildMenuItem: no rankIcon sprite on " +
                                  GetGameObject()->Name());
    // Only rows of tab 0 keep their leave time running. `_counting` prevents a second loop when
    // the row is filled again, and the loop is started on the menu, not on the row.
    if (tabIndex == 0 && !_counting)
        if (auto* menu = GetGameObject()->GetComponentInParent<GuildMenuLogic>()) {
            _counting = true;
            menu->StartCoroutine(CountLeaveTime());
        }
}

void GuildMenuItem::Init(std::uint32_t buffKey) {
    const auto table = Config::SociatyTable::Instance();
    const auto skills = Config::SkillTable::Instance();
    if (!table || !skills)
        return;
    // The key is a guild level as well: it selects the table entry, is printed as the skill level
    // and is the level from which the buff is active.
    const auto& entry = table->GetGuildConfigByLevel(buffKey);
    const auto& skill = skills->GetSkillInfoById(entry.skill());
    SetText(
        GetGameObject(), {"name", "desc", "lv"},
        {skill.name(), skills->GetDescription(skill, 1, 1),
         UI::TranslationManager::GetTransResultById(kSkillLevelText) + std::to_string(buffKey)});
    if (!skill.icon().empty())
        if (GameObject* icon = GetGameObject()->Find("icon"))
            if (auto* sprite = icon->GetComponent<platform::ui::UiSprite>()) {
                // The atlas manager finds the atlas for the icon name; without it the name is set
                // directly on the sprite.
                if (auto* atlases = Flint::AtlasManager::Instance())
                    atlases->SetSpriteBySkillSpriteName(skill.icon(), sprite);
                else
                    sprite->SetSpriteName(skill.icon());
            }
    _dis.Clear();
    const auto guild = GuildReplies::Current();
    platform::WeakRef<GameObject> activate = GetGameObject()->Find("activate");
    if (guild && activate)
        _dis.Add(guild->Level()->Subscribe([activate, buffKey](std::uint32_t level) {
            // With a key of 3 the mark is off at guild level 2 and on from level 3 upwards; it
            // follows the level while the row is shown.
            if (activate)
                activate->SetActive(level >= buffKey);
        }));
}

std::string GuildMenuItem::GetLeaveTime() const {
    if (!GuildMemberMsgData)
        return {};
    // Both times are in seconds: a last login at 1000 and a clock at 4600 pass on 3600.
    return GuildMenuRules::LeaveTime(GuildMemberMsgData->isonline(),
                                     Seconds(Flint::ClientTime::Now()) - _lastLoginTime);
}

platform::Routine GuildMenuItem::CountLeaveTime() {
    // The row can be destroyed while the routine waits for the next frame, so after the first wait
    // members are reached only through `self`, which the loop tests on each round.
    platform::WeakRef<GuildMenuItem> self = this;
    GameObject* status = GetGameObject()->Find("status");
    platform::WeakRef<platform::ui::UiLabel> label =
        status != nullptr ? status->GetComponent<platform::ui::UiLabel>() : nullptr;
    while (self && label) {
        label->SetText(self->GetLeaveTime());
        co_await platform::NextFrame{};
    }
    if (self)
        self->_counting = false;
}

void GuildMenuItem::OnBtnJoinClicked() {
    // A row that was never given a guild has no `_proto`, so a tap reports nothing.
    if (OnBtnJoinClickedEvent && _proto)
        OnBtnJoinClickedEvent(this, *_proto);
}

void GuildMenuItem::OnBtnSelectClicked() {
    // Switched first, so that the mark and the callback both get the new state: the first tap on
    // an unselected row reports true.
    _isSelect = !_isSelect;
    if (GameObject* selected = GetGameObject()->Find(std::string(BTNSELECT) + "/selected"))
        selected->SetActive(_isSelect);
    if (OnBtnSelectClickedEvent)
        OnBtnSelectClickedEvent(this, _isSelect);
}

void GuildMenuItem::OnBtnAgreeClicked() {
    if (OnBtnAgreeClickedEvent)
        OnBtnAgreeClickedEvent(this);
}

void GuildMenuItem::OnBtnRefuseClicked() {
    if (OnBtnRefuseClickedEvent)
        OnBtnRefuseClickedEvent(this);
}

void GuildMenuItem::OnIconClicked() {
    // Rows without member data, such as guild rows, have no player to show.
    if (!GuildMemberMsgData)
        return;
    const std::uint32_t id = GuildMemberMsgData->id();
    // A friend's data is already held, so the card opens without a request.
    if (Data::GameManager::AllFriendData().contains(id))
        return OpenCard(id);
    if (auto* rest = Net::OXRestClient::Instance())
        Friends::GetOnePlayerSimpleData(*rest, id,
                                        [id](const Data::SimpleUserData*) { OpenCard(id); });
}

}  // namespace Orvex::Guild
