/*
 * Builds and refreshes the pages of the guild menu, both for a player without a guild and for a
 * member of one. Init fixes the page type once, Start hands over to InitItems, and PageRoutine
 * picks the coroutine that fills the page, through a wrapping list or through rows cloned by
 * AddNewItem. Pages that need server data send a request and wait frame by frame, then read the
 * result from shared guild records instead of the reply. Static refresh flags, shared by all
 * layers, ask a page to reload; Update lowers a raised flag and rebuilds or refills. Coroutines
 * and callbacks can outlive the layer, so those that use it hold a weak reference and test it
 * again after a wait.
 */
#include "features/social/guild/menu/GuildMenuLayer.h"

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/flow/GameManager.h"
#include "data/social/SociatyTable.h"
#include "features/social/guild/menu/GuildMenuItem.h"
#include "features/social/guild/menu/GuildMenuLogic.h"
#include "features/social/guild/menu/GuildMenuRules.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "state/local/LocalData.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/GridAutoLayout.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::Guild {
namespace {

using Data::UserData;
using platform::GameObject;
using UI::TranslationManager;

GameObject* ParentOf(GameObject* go) {
    platform::Transform* parent = go != nullptr ? go->GetTransform()->Parent() : nullptr;
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

// Sets the click handler with Replace, so wiring the same button again when a page is rebuilt
// leaves one handler on it, not two. A missing object is skipped, which lets callers pass the
// result of Find directly.
void OnClick(GameObject* go, std::function<void()> action) {
    if (go != nullptr)
        platform::ui::UiEventListener::Get(go)->onClick.Replace(
            [action = std::move(action)](GameObject*) { action(); });
}

void Reposition(GameObject* grid) {
    if (auto* g = grid != nullptr ? grid->GetComponent<platform::ui::UiGrid>() : nullptr)
        g->Reposition();
}

// Walks from the last child to the first, so the indices still to be visited stay valid even if a
// child leaves the parent at once. The grid itself must not be null; callers check that
// beforehand.
void DestroyChildren(GameObject* grid) {
    platform::Transform* t = grid->GetTransform();
    for (int i = t->ChildCount() - 1; i >= 0; --i)
        GameObject::Destroy(t->GetChild(i)->GetGameObject());
}

// A text with an argument goes through the formatter and one without is shown as it stands. The
// bad search text, for example, is passed with nullopt and takes the second way.
void ShowRefusal(const GuildMenuText& text) {
    UI::KZExtensions::PopFloatingBar(text.Arg ? TranslationManager::FormatById(text.Id, *text.Arg)
                                              : TranslationManager::GetTransResultById(text.Id));
}

// Returns 0 when the player has no guild, so a result of 0 stands for "none" and is not a usable
// id.
std::uint32_t OwnGuildId() {
    const auto own = UserData::Instance().GuildData()->Value();
    return own ? own->ID()->Value() : 0;
}

// Yields null when no red point is registered for new applicants. Callers have to test the result
// before subscribing to it or setting it.
Data::Reactive<bool> NewApplicantPoint() {
    auto& points = UserData::Instance().RedPointSubjects();
    const auto it = points.find(Data::RedPointCondition::GuildNewApplicant);
    return it != points.end() ? it->second : nullptr;
}

}  // namespace

// ---- shared state ------------------------------------------------------------------------------

platform::rx::ReactiveCollection<std::shared_ptr<Data::GuildProto>>&
GuildMenuLayer::SuggestedGuilds() {
    // Forwards to the collection kept by GuildReplies, so this page and the reply side work on the
    // same list and there is no second copy to keep in step.
    return GuildReplies::SuggestedGuilds();
}

// Holds one flag per page type that can be refreshed, created on first use and shared by all
// layers of the process. Only the four types listed have an entry: for another type, or for the
// unset type -1, NeedsRefresh answers false and SetRefresh does nothing. A new page that should
// react to refreshes needs its key added here.
std::map<int, std::shared_ptr<platform::rx::ReactiveProperty<bool>>>& GuildMenuLayer::Registry() {
    static std::map<int, std::shared_ptr<platform::rx::ReactiveProperty<bool>>> registry = [] {
        std::map<int, std::shared_ptr<platform::rx::ReactiveProperty<bool>>> r;
        for (int key : {InfoLayer, ActiveRankLayer, KickoutLayer, RecruitmentLayer})
            r[key] = std::make_shared<platform::rx::ReactiveProperty<bool>>(false);
        return r;
    }();
    return registry;
}

bool GuildMenuLayer::NeedsRefresh(int type) {
    const auto it = Registry().find(type);
    return it != Registry().end() && it->second->Value();
}

void GuildMenuLayer::SetRefresh(int type, bool value) {
    if (const auto it = Registry().find(type); it != Registry().end())
        it->second->SetValue(value);
}

// Lowers just the two member lists' flags; a pending refresh of the kick-out or recruitment page
// survives. ResetForLogout is the one that lowers every flag.
void GuildMenuLayer::Clear() {
    SetRefresh(InfoLayer, false);
    SetRefresh(ActiveRankLayer, false);
}

void GuildMenuLayer::EnableRefresh() {
    SetRefresh(InfoLayer, true);
    SetRefresh(ActiveRankLayer, true);
}

void GuildMenuLayer::ResetForLogout() {
    SuggestedGuilds().Clear();
    for (auto& [key, flag] : Registry())
        flag->SetValue(false);
}

// ---- frame ---------------------------------------------------------------------------------------

void GuildMenuLayer::Awake() {
    GameObject* root = GetGameObject();
    if (GameObject* pref = root->Find("ItemPref"))
        ItemPref = pref->GetComponent<GuildMenuItem>();
    // The information page keeps its list inside the object shown with its first sub-tab.
    const char* view = root->Find("SV") != nullptr ? "SV" : "ATKGameObject/SV";
    SV = UI::PartAt<platform::ui::UiScrollView>(root, view);
    // Both paths share the same prefix: a page with "SV" gets "SV/Grid", the information page gets
    // "ATKGameObject/SV/Grid". Grid and Grid2 stay null on a page without them, so code using them
    // checks first.
    Grid = root->Find(std::string(view) + "/Grid");
    Grid2 = root->Find("Result/Grid2");
}

// Takes effect once; later calls return at the type check, so callers may repeat it. IsHaveGuild
// must be set before the call, because the subscriptions below are made only for a layer that has
// it, and a second call would not add them.
void GuildMenuLayer::Init(int type) {
    if (_type != -1)
        return;
    _type = type;
    if (!IsHaveGuild)
        return;
    platform::WeakRef<GuildMenuLayer> self = this;
    if (type == ManagementLayer) {
        _guildIcon = UI::PartAt<platform::ui::UiSprite>(GetGameObject(), "icon/icon");
        // Two levels of subscription: the outer one follows which guild is current, the inner one
        // follows that guild's avatar. The inner binding lives in its own container so it can be
        // replaced whenever the guild changes.
        auto bindings = std::make_shared<platform::rx::CompositeDisposable>();
        _dis.Add(Data::GameManager::CurrentGuildInfo().Subscribe(
            [self, bindings](const std::shared_ptr<Data::GuildInfo>& guild) {
                // Cleared before the null checks, so the previous guild's avatar stops driving the
                // icon even when the new value is null.
                bindings->Clear();
                if (!self || !guild || self->_guildIcon == nullptr)
                    return;
                platform::WeakRef<platform::ui::UiSprite> icon = self->_guildIcon;
                bindings->Add(guild->Avatar()->Subscribe([icon](const std::string& avatar) {
                    if (icon)
                        icon->SetSpriteName(avatar);
                }));
            }));
        // Ties the inner container to the layer's own bindings; disposing _dis in OnDestroy then
        // also ends the avatar subscription.
        _dis.Add(platform::rx::Disposable::Create([bindings] { bindings->Dispose(); }));
    }
    if (type == RecruitmentLayer)
        if (const auto point = NewApplicantPoint())
            _dis.Add(point->Subscribe([](bool on) {
                // Reacts to the point going on only. The applicant requests switch it off after
                // their reply, and that change must not ask for another refresh.
                if (on)
                    SetRefresh(RecruitmentLayer, true);
            }));
}

void GuildMenuLayer::Start() {
    if (_built)
        return;
    _built = true;
    if (ItemPref != nullptr)
        ItemPref->GetGameObject()->SetActive(false);
    // Lowered because the build started below covers a refresh already asked for; left raised, the
    // next Update would load the page a second time.
    SetRefresh(_type, false);
    _wrapContentExtension =
        Grid != nullptr ? Grid->GetComponent<UI::UIWrapContentExtension>() : nullptr;
    // The wrapping list makes its own rows, so it is given the row template here, before any page
    // routine initialises the list.
    if (_wrapContentExtension != nullptr && ItemPref != nullptr)
        _wrapContentExtension->_pref = ItemPref->GetGameObject();
    StartCoroutine(InitItems());
}

void GuildMenuLayer::Update() {
    if (!IsHaveGuild || _type == -1 || !NeedsRefresh(_type))
        return;
    // Lowered before the work starts, so a flag raised again while a request is running is kept
    // and leads to another pass.
    SetRefresh(_type, false);
    // Without a wrapping list the rows are plain clones, so a refresh means destroying and
    // rebuilding them all through InitItems. With one, the list is only told that its count
    // changed.
    if (_wrapContentExtension == nullptr) {
        StartCoroutine(InitItems());
        return;
    }
    if (_type != RecruitmentLayer) {
        _wrapContentExtension->OnCountChanged();
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<UI::UIWrapContentExtension> list = _wrapContentExtension;
    Guild::GetGuildApplicants(*rest, OwnGuildId(), Data::GameManager::GuildApplicants().Count(),
                              [list](const Message::GuildMsg&) {
                                  // Marks the new applicants as seen whether or not the list still
                                  // exists; only the list update depends on the weak reference.
                                  if (const auto point = NewApplicantPoint())
                                      point->SetValue(false);
                                  if (list)
                                      list->OnCountChanged();
                              });
}

void GuildMenuLayer::OnDestroy() {
    _dis.Dispose();
    _kickoutDis.Dispose();
}

// Prefers the UI manager as the host, so the routine is not bound to this layer and may continue
// after the layer is destroyed. That is why page routines test their weak reference after each
// wait before using members. The layer itself is the host only when there is no manager.
void GuildMenuLayer::Run(platform::Routine routine) {
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(std::move(routine));
    else
        StartCoroutine(std::move(routine));
}

platform::Routine GuildMenuLayer::InitItems() {
    platform::WeakRef<GuildMenuLayer> self = this;
    // Applies to pages with cloned rows; a wrapping list manages its own. The one-frame wait
    // separates removing the old rows from adding new ones, so a rebuild doesn't fill the grid
    // while the old rows are still in it.
    if (Grid != nullptr && _wrapContentExtension == nullptr &&
        Grid->GetTransform()->ChildCount() > 0) {
        DestroyChildren(Grid);
        co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    self->Run(self->PageRoutine());
}

// The type is read together with IsHaveGuild, since each state has its own set of pages. A pair
// that doesn't match builds nothing: SuggestLayer with IsHaveGuild true, for instance, reaches the
// default case and ends the routine.
platform::Routine GuildMenuLayer::PageRoutine() {
    const int type = _type;
    const bool guildRoot = IsHaveGuild;
    platform::Routine page;
    if (guildRoot) {
        switch (type) {
            case InfoLayer:
                page = InitInfoLayer();
                break;
            case ActiveRankLayer:
                page = InitActiveRankLayer();
                break;
            case SkillLayer:
                page = InitSkillLayer();
                break;
            case ManagementLayer:
                page = InitManagementLayer();
                break;
            case MemberManagementLayer:
                page = InitMemberManagementLayer();
                break;
            case KickoutLayer:
                page = InitKickoutLayer();
                break;
            case RecruitmentLayer:
                page = InitRecruitmentLayer();
                break;
            default:
                co_return;
        }
    } else {
        switch (type) {
            case SuggestLayer:
                page = InitSuggested();
                break;
            case CreateLayer:
                page = InitCreate();
                break;
            case SearchLayer:
                page = InitSearch();
                break;
            default:
                co_return;
        }
    }
    // Nothing after this wait touches the layer, which may be gone by the time the page finishes.
    co_await std::move(page);
}

// Routes a row's button events to this layer through weak references, so a row that outlives the
// layer does nothing when pressed. The handlers are assigned, not added, and wiring the same row
// again replaces the earlier ones.
void GuildMenuLayer::Wire(GuildMenuItem* cell) {
    platform::WeakRef<GuildMenuLayer> self = this;
    cell->OnBtnJoinClickedEvent = [self](GuildMenuItem* item, const Data::GuildProto& proto) {
        if (self)
            self->Item_OnBtnJoinClickedEventHandler(item, proto);
    };
    cell->OnBtnSelectClickedEvent = [self](GuildMenuItem* item, bool selected) {
        if (self)
            self->Item_BtnSelectClickedEventHandler(item, selected);
    };
    cell->OnBtnAgreeClickedEvent = [self](GuildMenuItem* item) {
        if (self)
            self->Item_BtnAgreeClickedEventHandler(item);
    };
    cell->OnBtnRefuseClickedEvent = [self](GuildMenuItem* item) {
        if (self)
            self->Item_BtnRefuseClickedEventHandler(item);
    };
}

// Clones the row template into the given grid, or into Grid when none is given. The callback runs
// before this method returns and after the events are wired, so it may capture the caller's locals
// by reference, as AddMemberRows does.
GuildMenuItem* GuildMenuLayer::AddNewItem(const std::function<void(GuildMenuItem*)>& callback,
                                          GameObject* grid) {
    if (ItemPref == nullptr)
        return nullptr;
    if (grid == nullptr)
        grid = Grid;
    if (grid == nullptr)
        return nullptr;
    GameObject* clone = Flint::FlintExtensions::Clone(ItemPref->GetGameObject());
    clone->GetTransform()->SetParent(grid->GetTransform(), false);
    clone->GetTransform()->SetLocalScale({1, 1, 1});
    // Start switches the template off, so the clone has to be activated explicitly.
    clone->SetActive(true);
    // The scroll view is looked up from the target grid instead of taken from SV, because the row
    // may belong to Grid2.
    if (auto* drag = clone->GetComponent<platform::ui::UiDragScrollView>())
        drag->SetScrollView(grid->GetComponentInParent<platform::ui::UiScrollView>(true));
    auto* cell = clone->GetComponent<GuildMenuItem>();
    if (cell == nullptr)
        return nullptr;
    Wire(cell);
    if (callback)
        callback(cell);
    return cell;
}

// ---- no-guild pages ----------------------------------------------------------------------------

platform::Routine GuildMenuLayer::InitSuggested() {
    platform::WeakRef<GuildMenuLayer> self = this;
    OnClick(GetGameObject()->Find("bg/btnSearch"), [self] {
        if (self)
            self->OnBtnSearchClicked();
    });
    UI::Show(ParentOf(Grid), true);
    UI::Show(ParentOf(Grid2), false);
    // Asks the server only when the shared list is empty, so reopening the page reuses the guilds
    // already held. With no REST client the flag is set at once and the page goes on with an empty
    // list.
    if (SuggestedGuilds().Count() == 0) {
        auto arrived = std::make_shared<bool>(false);
        if (auto* rest = Net::OXRestClient::Instance())
            Guild::GetSuggestedGuild(*rest,
                                     [arrived](const Message::GuildMsg&) { *arrived = true; });
        else
            *arrived = true;
        // The flag is a shared pointer, so the reply can still set it after this routine has
        // ended. A destroyed layer ends the wait too.
        while (self && !*arrived)
            co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    if (auto* list = self->_wrapContentExtension) {
        list->Init(
            [self](GameObject* row) {
                auto* cell = row->GetComponent<GuildMenuItem>();
                if (self && cell != nullptr)
                    self->Wire(cell);
            },
            [](GameObject* row, const std::any& entry) {
                auto* cell = row->GetComponent<GuildMenuItem>();
                // The cast needs exactly the type stored by the entries function below; another
                // type in the any would throw std::bad_any_cast.
                const auto guild = std::any_cast<std::shared_ptr<Data::GuildProto>>(entry);
                if (cell != nullptr && guild)
                    cell->Init(*guild);
            },
            [] {
                const auto& all = SuggestedGuilds();
                std::vector<std::any> entries;
                for (const auto& g : GuildMenuRules::SuggestedOrder({all.begin(), all.end()}))
                    entries.emplace_back(g);
                return entries;
            });
        list->Observe(SuggestedGuilds());
    }
    platform::WeakRef<GameObject> noItem = self->GetGameObject()->Find("NoItem");
    // Shows the "NoItem" object at a count of 0 and hides it at 1 or more. The subscription
    // belongs to _dis and ends with the layer.
    self->_dis.Add(SuggestedGuilds().ObserveCountChanged(true).Subscribe([noItem](int count) {
        if (noItem)
            noItem->SetActive(count == 0);
    }));
    Reposition(self->Grid);
    Reposition(self->Grid2);
}

platform::Routine GuildMenuLayer::InitSearch() {
    platform::WeakRef<GuildMenuLayer> self = this;
    OnClick(GetGameObject()->Find("bg/btnSearch"), [self] {
        if (self)
            self->OnBtnSearchClicked();
    });
    co_await platform::NextFrame{};
}

void GuildMenuLayer::OnBtnSearchClicked() {
    auto* input = UI::PartAt<platform::ui::UiInputField>(GetGameObject(), "bg/input");
    const auto id = GuildMenuRules::ParseGuildId(input != nullptr ? input->Value() : "");
    // Text that doesn't parse as a guild id stops here with a message, before the list is searched
    // or a request is sent.
    if (!id)
        return ShowRefusal({GuildMenuRules::kBadSearchText, std::nullopt});
    // A guild already among the suggestions is shown directly, which saves a request. Only an id
    // not found here goes to the server, and if nothing is found there the view stays as it was.
    for (const auto& g : SuggestedGuilds())
        if (g && g->id() == *id)
            return ShowSearchResult(*g);
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<GuildMenuLayer> self = this;
    Guild::SearchGuild(*rest, *id, [self](const Data::GuildProto* found) {
        if (self && found != nullptr)
            self->ShowSearchResult(*found);
    });
}

// Swaps the suggestion list for the result view, which holds a single row. The first search clones
// that row into Grid2; later ones find child 0, reactivate it and fill it with the new guild, so
// results don't pile up.
void GuildMenuLayer::ShowSearchResult(const Data::GuildProto& guild) {
    if (Grid2 == nullptr)
        return;
    UI::Show(ParentOf(Grid), false);
    UI::Show(ParentOf(Grid2), true);
    GuildMenuItem* cell = nullptr;
    if (Grid2->GetTransform()->ChildCount() > 0) {
        GameObject* first = Grid2->GetTransform()->GetChild(0)->GetGameObject();
        first->SetActive(true);
        cell = first->GetComponent<GuildMenuItem>();
    } else {
        cell = AddNewItem({}, Grid2);
    }
    if (cell != nullptr)
        cell->Init(guild);
    Reposition(Grid2);
}

platform::Routine GuildMenuLayer::InitCreate() {
    platform::WeakRef<GuildMenuLayer> self = this;
    GameObject* root = GetGameObject();
    _guildIcon = UI::PartAt<platform::ui::UiSprite>(root, "icon/icon");
    if (auto* price = UI::PartAt<platform::ui::UiLabel>(root, "btnCreate/txt"))
        price->SetText(std::to_string(GuildMenuRules::kCreatePrice));
    // Here choosing an emblem only changes the icon on the page, without a request, so success is
    // reported at once and ConfirmAvatar's completion closes the picker. The chosen name is read
    // back from the sprite when the guild is created.
    OnAvatarClicked = [self](const std::string& avatar,
                             std::function<void(const Message::CommonMsg&)> completion) {
        if (self && self->_guildIcon != nullptr)
            self->_guildIcon->SetSpriteName(avatar);
        Message::CommonMsg ok;
        ok.set_success(true);
        if (completion)
            completion(ok);
    };
    // The emblem picker is filled by a routine hosted on Parent, so Parent has to be set before
    // this page is built.
    if (Parent != nullptr)
        Parent->StartCoroutine(InitAvatars());
    OnClick(root->Find("btnCreate"), [self] {
        if (self)
            self->OnBtnCreateClicked();
    });
    OnClick(root->Find("icon"), [self] {
        if (self)
            UI::Show(self->GetGameObject()->Find("SelectIcon"), true);
    });
    co_await platform::NextFrame{};
}

// Checks diamonds and name before asking for confirmation. Name and avatar are copied at the
// press, so what is sent is what the player confirmed, even if the page changes while the popup is
// open.
void GuildMenuLayer::OnBtnCreateClicked() {
    auto* input = UI::PartAt<platform::ui::UiInputField>(GetGameObject(), "inputBg/input");
    const std::string name = input != nullptr ? input->Value() : "";
    if (const auto refusal =
            GuildMenuRules::CreateRefusal(UserData::Instance().Diamond()->Value(), name))
        return ShowRefusal(*refusal);
    const std::string avatar = _guildIcon != nullptr ? _guildIcon->SpriteName() : "";
    platform::WeakRef<platform::ui::UiInputField> field = input;
    UI::KZExtensions::PopCommonMenu(
        TranslationManager::FormatById(GuildMenuRules::kCreateConfirmText,
                                       GuildMenuRules::kCreatePrice),
        [name, avatar, field] {
            auto* rest = Net::OXRestClient::Instance();
            if (rest == nullptr)
                return;
            Guild::CreatGuild(*rest, name, avatar,
                              [field](const Message::CommonMsgWithParam& reply) {
                                  const auto guild = GuildReplies::Current();
                                  // A successful reply alone is not enough: the new guild must
                                  // also be the current record, since its id and name are logged
                                  // and its id is saved below. On failure the typed name stays in
                                  // the field for another try.
                                  if (!reply.success() || !guild)
                                      return;
                                  if (field)
                                      field->SetValue("");
                                  App::GameLogManager::LogCreateGuild(
                                      std::to_string(guild->ID()->Value()), guild->Name()->Value());
                                  Data::LocalData& local = Data::LocalData::Instance();
                                  local.SetLastGuildID(guild->ID()->Value());
                                  local.Save();
                              });
        });
}

platform::Routine GuildMenuLayer::InitAvatars() {
    platform::WeakRef<GuildMenuLayer> self = this;
    GameObject* root = GetGameObject();
    OnClick(root->Find("SelectIcon/btnConfirm"), [self] {
        if (self)
            self->ConfirmAvatar();
    });
    _iconGrid = root->Find("SelectIcon/Grid");
    if (_iconGrid == nullptr)
        co_return;
    if (_iconGrid->GetTransform()->ChildCount() > 0) {
        DestroyChildren(_iconGrid);
        co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    GameObject* templ = self->GetGameObject()->Find("SelectIcon/0");
    auto* templIcon = UI::PartAt<platform::ui::UiSprite>(templ, "Icon");
    platform::ui::UiAtlas* atlas = templIcon != nullptr ? templIcon->Atlas() : nullptr;
    // Covers a missing template, icon or atlas with one check. The emblem names come from this
    // atlas, so without it there is nothing to list.
    if (atlas == nullptr) {
        Flint::FlintLog::LogWarning("GuildMenuLayer: no emblem atlas on SelectIcon/0");
        co_return;
    }
    const auto names = atlas->GetListOfSprites("Guild");
    for (std::size_t i = 0; i < names.size(); ++i) {
        GameObject* cell = Flint::FlintExtensions::Clone(templ);
        cell->SetName(std::to_string(i));
        cell->SetActive(true);
        if (auto* icon = UI::PartAt<platform::ui::UiSprite>(cell, "Icon"))
            icon->SetSpriteName(names[i]);
        platform::WeakRef<GameObject> ref = cell;
        OnClick(cell, [self, ref] {
            if (self && ref)
                self->SelectAvatar(ref.Get());
        });
        cell->GetTransform()->SetParent(self->_iconGrid->GetTransform(), false);
        cell->GetTransform()->SetLocalScale({1, 1, 1});
        // Gives the picker a default choice. With nothing selected yet, cell 0 is taken, and cells
        // 1, 2 and so on then find a selection and leave it alone.
        if (!self->_currentSelectedAvatar)
            self->SelectAvatar(cell);
    }
    Reposition(self->_iconGrid);
    if (auto* layout = self->_iconGrid->GetComponent<UI::GridAutoLayout>())
        layout->Excute();
}

// Moves the selection mark, taking it off the old cell first so that one cell at most carries it.
// The page's icon doesn't change until ConfirmAvatar runs.
void GuildMenuLayer::SelectAvatar(GameObject* cell) {
    if (_currentSelectedAvatar)
        UI::Show(_currentSelectedAvatar->Find("select"), false);
    _currentSelectedAvatar = cell;
    UI::Show(cell->Find("select"), true);
}

// Passes the selected emblem to OnAvatarClicked and leaves closing to the completion, so the
// picker stays open if the handler reports failure. With no handler set it simply closes; with no
// cell selected the handler gets an empty name.
void GuildMenuLayer::ConfirmAvatar() {
    platform::WeakRef<GameObject> picker = GetGameObject()->Find("SelectIcon");
    if (!OnAvatarClicked) {
        UI::Show(picker.Get(), false);
        return;
    }
    auto* icon = _currentSelectedAvatar
                     ? UI::PartAt<platform::ui::UiSprite>(_currentSelectedAvatar.Get(), "Icon")
                     : nullptr;
    OnAvatarClicked(icon != nullptr ? icon->SpriteName() : "",
                    [picker](const Message::CommonMsg& msg) {
                        if (msg.success() && picker)
                            picker->SetActive(false);
                    });
}

void GuildMenuLayer::Item_OnBtnJoinClickedEventHandler(GuildMenuItem*,
                                                       const Data::GuildProto& proto) {
    // Kept in a local for the length of the call, because JoinRefusal receives the raw pointer,
    // which is null for a player without a guild.
    const auto own = UserData::Instance().GuildData()->Value();
    if (const auto refusal =
            GuildMenuRules::JoinRefusal(own.get(), proto.id(), Flint::ClientTime::Now()))
        return ShowRefusal(*refusal);
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    Guild::JoinGuild(*rest, proto.id(), [](const Message::CommonMsgWithParam& reply) {
        if (reply.success())
            Flint::FlintLog::Log("公会: join sent");
    });
}

// Keeps _kickoutList in step with the rows' selection. Members are compared by pointer, so a row
// must pass the same record object when it is deselected. The find also blocks duplicates:
// selecting twice adds one entry, and deselecting an absent member does nothing.
void GuildMenuLayer::Item_BtnSelectClickedEventHandler(GuildMenuItem* item, bool isSelect) {
    if (item == nullptr || !item->GuildMemberMsgData)
        return;
    const auto& member = item->GuildMemberMsgData;
    const auto it = std::find(_kickoutList.begin(), _kickoutList.end(), member);
    if (isSelect && it == _kickoutList.end())
        _kickoutList.Add(member);
    else if (!isSelect && it != _kickoutList.end())
        _kickoutList.Remove(member);
}

// ---- guild pages ---------------------------------------------------------------------------------

platform::Routine GuildMenuLayer::InitInfoLayer() {
    platform::WeakRef<GuildMenuLayer> self = this;
    GameObject* root = GetGameObject();
    platform::WeakRef<GameObject> atk = root->Find("ATKGameObject");
    platform::WeakRef<GameObject> active = root->Find("ActiveGameObject");
    platform::WeakRef<GameObject> title = root->Find("bar_chat/title");
    platform::WeakRef<GameObject> activeTitle = root->Find("bar_chat/active");
    if (active)
        if (auto* rank = active->GetComponent<GuildMenuLayer>()) {
            // The ranking is a nested layer of this same class. IsHaveGuild is set ahead of Init,
            // which would otherwise fix the type and return without a guild page's bindings.
            rank->IsHaveGuild = true;
            rank->Parent = Parent;
            rank->Init(ActiveRankLayer);
        }
    // This routine runs again on each refresh of the page, and OnChange.Add accumulates handlers,
    // so the toggles are wired only the first time.
    if (!_subTabsWired) {
        _subTabsWired = true;
        for (const char* path : {"bar_chat/0", "bar_chat/1"}) {
            auto* toggle = UI::PartAt<platform::ui::UiToggle>(root, path);
            if (toggle == nullptr)
                continue;
            toggle->OnChange.Add([atk, active, title, activeTitle] {
                auto* on = platform::ui::UiToggle::GetActiveToggle(kInfoTabGroup);
                if (on == nullptr)
                    return;
                // The handler asks the group which toggle is on instead of relying on the one that
                // fired, so both can share it. With "1" on, the ranking and its title show and the
                // member list and its title hide; with "0" it is the reverse.
                const bool ranking = on->GetGameObject()->Name() == "1";
                UI::Show(atk.Get(), !ranking);
                UI::Show(title.Get(), !ranking);
                UI::Show(active.Get(), ranking);
                UI::Show(activeTitle.Get(), ranking);
            });
        }
    }
    co_await GetMembersInfo();
    if (!self)
        co_return;
    self->AddMemberRows(false, 0);
    Reposition(self->Grid);
    co_await platform::NextFrame{};
}

platform::Routine GuildMenuLayer::InitActiveRankLayer() {
    platform::WeakRef<GuildMenuLayer> self = this;
    co_await GetMembersInfo();
    if (!self)
        co_return;
    self->AddMemberRows(true, 1);
    Reposition(self->Grid);
}

// Adds one row per record returned by MemberRows for the given order. Without a current guild it
// adds nothing, and a missing owner record is only logged. The local guild pointer keeps the
// members and cache referenced here alive throughout the loop.
void GuildMenuLayer::AddMemberRows(bool byActive, int tabIndex) {
    const auto guild = GuildReplies::Current();
    if (!guild)
        return;
    const auto& members = *guild->Members();
    const std::uint32_t owner = guild->Owner()->Value();
    const auto& cache = guild->LocalMemberMsgCache();
    if (!cache.contains(owner))
        Flint::FlintLog::LogWarning("GuildMenuLayer: no record of the guild's owner " +
                                    std::to_string(owner));
    for (const auto& record :
         GuildMenuRules::MemberRows({members.begin(), members.end()}, cache, owner, byActive))
        AddNewItem([&record, tabIndex](GuildMenuItem* cell) {
            cell->GetGameObject()->SetName(std::to_string(record->id()));
            cell->Init(record, tabIndex, false);
        });
}

platform::Routine GuildMenuLayer::InitSkillLayer() {
    if (const auto table = Config::SociatyTable::Instance()) {
        std::set<std::uint32_t> seen;
        for (const auto& entry : table->Contents()) {
            const std::uint32_t key = entry.key();
            // The table may repeat a guild level, and one row per level is wanted: keys 1, 1, 2
            // give rows "1" and "2".
            if (!seen.insert(key).second)
                continue;
            AddNewItem([key](GuildMenuItem* cell) {
                cell->GetGameObject()->SetName(std::to_string(key));
                // Caught per row, so one level that fails to initialise is logged and the
                // remaining levels still get their rows.
                try {
                    cell->Init(key);
                } catch (const std::exception& e) {
                    Flint::FlintLog::LogError(std::string("GuildMenuLayer: guild skill row ") +
                                              std::to_string(key) + ": " + e.what());
                }
            });
        }
    }
    co_await platform::NextFrame{};
}

// Makes sure the member records are loaded before the rows are built. It first waits for a current
// guild with a nonzero id, then returns at once if the cache already holds records. After its
// waits it uses no members of the layer, so it can finish even if the layer is destroyed.
platform::Routine GuildMenuLayer::GetMembersInfo() {
    while (!GuildReplies::Current() || GuildReplies::Current()->ID()->Value() == 0)
        co_await platform::NextFrame{};
    // Held weakly so the wait doesn't keep alive a guild that has been dropped. The lock on the
    // next step succeeds because the loop has just seen a current guild and nothing is awaited in
    // between.
    const std::weak_ptr<Data::GuildInfo> guild = GuildReplies::Current();
    if (!guild.lock()->LocalMemberMsgCache().empty())
        co_return;
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return;
    auto arrived = std::make_shared<bool>(false);
    Guild::GetGuildMembers(*rest, OwnGuildId(),
                           [arrived](const Message::GuildMsg&) { *arrived = true; });
    // A guild that goes meanwhile (logout, kicked out) ends the wait too.
    while (!*arrived && !guild.expired() && GuildReplies::Current() == guild.lock())
        co_await platform::NextFrame{};
}

// Requests applicants when none are held or when the red point says there are new ones. With 5
// held and the point off it returns at once; with the point on it sends a request that carries the
// count 5.
platform::Routine GuildMenuLayer::GetRecruitments() {
    const auto point = NewApplicantPoint();
    const bool newApplicant = point && point->Value();
    if (Data::GameManager::GuildApplicants().Count() > 0 && !newApplicant)
        co_return;
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return;
    auto arrived = std::make_shared<bool>(false);
    Guild::GetGuildApplicants(*rest, OwnGuildId(), Data::GameManager::GuildApplicants().Count(),
                              [arrived](const Message::GuildMsg&) {
                                  // The point is lowered before the flag is raised, so whoever
                                  // resumes after the wait already sees it off.
                                  if (const auto p = NewApplicantPoint())
                                      p->SetValue(false);
                                  *arrived = true;
                              });
    const std::weak_ptr<Data::GuildInfo> guild = GuildReplies::Current();
    // The separate test of Current() matters: with no guild, both sides of the comparison would be
    // null and equal, and the wait would not end on a logout.
    while (!*arrived && GuildReplies::Current() && GuildReplies::Current() == guild.lock())
        co_await platform::NextFrame{};
}

}  // namespace Orvex::Guild
