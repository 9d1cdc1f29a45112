/*
 * Drives the full player card, for the player's own record or for somebody else's. OnAwake
 * collects the parts by path, Init picks the data source and fills the card, and onStart wires the
 * buttons once. Another player's summary comes from a cache or a request and runs through
 * FillSummary, SetRoleLayer and InitPlayerView; the own card reads the live user record. The flows
 * that change name, mood, portrait or relation send a request and update the card only on success.
 * Replies and subscriptions hold a weak reference, because the card can be destroyed while they
 * are pending.
 */
#include "features/social/friends/FriendInfoMenuLogic.h"

#include <exception>
#include <string>
#include <tuple>
#include <utility>

#include "Configs/ServerList.pb.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "app/AppManager.h"
#include "app/login/UIShowCreateUser.h"
#include "app/login/LoginRequests.h"
#include "battle/flow/GameManager.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "features/hero/SkillBox.h"
#include "features/social/friends/FriendRequests.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "state/records/GuildInfo.h"
#include "state/records/SupporterData.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/social/EmojiTables.h"
#include "app/chat/ChatClient.h"
#include "features/social/friends/FriendMenuLayer.h"
#include "features/social/friends/FriendMenuLogic.h"
#include "features/social/friends/FriendRecords.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/model/UserDataServices.h"
#include "data/progression/UnlockConditionsTable.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/IPlayerCardPeers.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Friends {
namespace {

using Data::FriendData;
using Data::UserData;
using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiSprite;
using UI::TranslationManager;

constexpr std::int32_t kNameChangeText = 10408;       // "是否花费{0}钻更改账号名？"
constexpr std::int32_t kSameNameText = 10410;         // "姓名没有修改"
constexpr std::int32_t kNoDiamondText = 10411;        // "钻石不足"
constexpr std::int32_t kFollowText = 10412;           // "关注"
constexpr std::int32_t kBlockText = 10413;            // "拉黑"
constexpr std::int32_t kDefaultArtifactText = 10414;  // "初心者短剑"
constexpr std::int32_t kUnlockText = 10415;           // "解锁条件:"
constexpr std::int32_t kOfflineText = 10416;          // "你的好友已经离线！"
constexpr std::int32_t kNotMutualText = 10417;    // "你们尚未互相关注，不能私聊！"
constexpr std::int32_t kFollowedText = 10418;     // "你已经关注了"
constexpr std::int32_t kFriendsText = 10419;      // "你们已经是好友了"
constexpr std::int32_t kBlockAskText = 10420;     // "确定将该网友拉黑吗？"
constexpr std::int32_t kUnblockAskText = 10421;   // "确定取消屏蔽该网友吗？"
constexpr std::int32_t kUnblockText = 10422;      // "恢复"
constexpr std::int32_t kUnfollowText = 10423;     // "退粉"
constexpr std::int32_t kFloorPrefixText = 10406;  // " 第"
constexpr std::int32_t kFloorSuffixText = 10407;  // "层"
constexpr std::int32_t kOwnFloorText = 10613;     // "第{0}层"
constexpr std::int32_t kOtherServerText = 10915;  // "该玩家位于不同服务器"

void Sprite(UiSprite* sprite, const std::string& name) {
    if (sprite != nullptr)
        sprite->SetSpriteName(name);
}

// Accepts null so that the result of Find can be passed straight in. Replace puts the action in
// the place of an earlier one, so wiring the same object twice does not run it twice.
void OnClick(GameObject* go, std::function<void()> action) {
    if (go == nullptr)
        return;
    platform::ui::UiEventListener::Get(go)->onClick.Replace(
        [action = std::move(action)](GameObject*) { action(); });
}

// The level picks the promotion stage, and the internal level picks the step within it whose
// profession is returned. Without the table the text is empty.
std::string Profession(std::uint32_t level, std::int32_t internalLevel) {
    const auto promotions = Config::PromotionConfigTable::Instance();
    if (!promotions)
        return {};
    const auto& stage = promotions->GetPromotionConfigByLevel(level);
    return promotions->GetInternalStage(stage, internalLevel).profession();
}

// The localized map name of the floor's stage.
std::string MapName(std::uint32_t floor) {
    // Both tables are needed: the first turns the floor into a stage with a map id, the second
    // turns that id into a name. If one is absent the name is empty and the callers show the floor
    // number alone.
    const auto stages = Config::StageTable::Instance();
    const auto styles = Config::MapStyleConfigTable::Instance();
    if (!stages || !styles)
        return {};
    const auto& stage = stages->GetStageByFloor(static_cast<std::int32_t>(floor));
    return Flint::FlintExtensions::ToLocalization(styles->GetScene(stage.map()).name());
}

// Compares whole values instead of testing a bit: a relation that carries anything beyond Follow
// or Friend does not count as following, while IsBlocked below accepts BlackList in any
// combination. A player without a record is neither followed nor blocked.
bool IsFollowing(const FriendData* f) {
    return f != nullptr &&
           (f->Relation() == FriendData::Follow || f->Relation() == FriendData::Friend);
}

bool IsBlocked(const FriendData* f) {
    return f != nullptr && (f->Relation() & FriendData::BlackList) != 0;
}

}  // namespace

// Wraps the name in a colour tag that "[-]" closes. The name is escaped, so brackets typed by a
// player cannot open a tag of their own or end this one early. "abc" with girl false becomes
// "[0778ed]abc[-]".
std::string FriendInfoMenuLogic::GetNameWithColor(const std::string& name, bool girl) {
    return std::string(girl ? "[e615ef]" : "[0778ed]") + UI::NewUIText::EscapeMarkup(name) + "[-]";
}

// The total includes the valuable part, so the free part is the difference, held at zero: 120 with
// 50 valuable gives "70", and 30 with 50 valuable gives "0".
std::string FriendInfoMenuLogic::FreeDiamonds(std::int64_t diamond, std::int64_t valuable) {
    return diamond < valuable ? std::string("0") : std::to_string(diamond - valuable);
}

// Level 1 shows nothing, and from there the text counts the steps above it, so level 5 reads "+4".
// Testing for 1 or less also keeps level 0 from wrapping around in the unsigned subtraction.
std::string FriendInfoMenuLogic::ArtifactLevelText(std::uint32_t level) {
    return level <= 1 ? std::string() : "+" + std::to_string(level - 1);
}

void FriendInfoMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    // Cleared before it is filled, so a repeated call does not double the list. "Other" has to
    // come before "Mine", because Init takes index 0 as the bar for other players and index 1 as
    // the own one.
    BottomBtnLayers.clear();
    for (const char* bar : {"Bottom/Other", "Bottom/Mine"}) {
        if (GameObject* go = root->Find(bar))
            BottomBtnLayers.push_back(go);
    }
    ChangeAvatar = root->Find("ChangeAvatar");
    ChangeName = root->Find("ChangeName");
    ChangeMood = root->Find("ChangeMood");
    ChargeInfo = root->Find("ChargeInfo");
    Icon = UI::PartAt<UiSprite>(root, "Info/Icon");
    RankIcon = UI::PartAt<UiSprite>(root, "Info/RankIcon");
    ArtifactIcon = UI::PartAt<UiSprite>(root, "Artifact/Icon");
    ArtifactSkill = UI::PartAt<UiSprite>(root, "Artifact/Skill");
    Name = UI::PartAt<UiLabel>(root, "Info/Name");
    Id = UI::PartAt<UiLabel>(root, "Info/Id");
    BattlePoint = UI::PartAt<UiLabel>(root, "Info/BattlePoint");
    Level = UI::PartAt<UiLabel>(root, "Info/Level");
    Rank = UI::PartAt<UiLabel>(root, "Info/Rank");
    Server = UI::PartAt<UiLabel>(root, "Info/Server");
    Promotion = UI::PartAt<UiLabel>(root, "Info/Promotion");
    Guild = UI::PartAt<UiLabel>(root, "Info/Guild");
    Mood = UI::PartAt<UiLabel>(root, "Info/Mood");
    Stage = UI::PartAt<UiLabel>(root, "Info/Stage");
    BtnFollow = UI::PartAt<UiLabel>(root, "Bottom/Other/btnFollow/txt");
    ArtifactName = UI::PartAt<UiLabel>(root, "Artifact/Name");
    ArtifactLv = UI::PartAt<UiLabel>(root, "Artifact/Lv");
    ArtifactSkillName = UI::PartAt<UiLabel>(root, "Artifact/SkillName");
    ValuableDiamond = UI::PartAt<UiLabel>(root, "ChargeInfo/Valuable");
    FreeDiamond = UI::PartAt<UiLabel>(root, "ChargeInfo/Free");
    btnChargeInfo = root->Find("Bottom/Mine/btnChargeInfo");
    btnInvite = root->Find("Bottom/Mine/btnInvite");
    btnClose = root->Find("btnClose");
    viewHolder = root->Find("ViewHolder");
    supporters.clear();
    assists.clear();
    skills.clear();
    // Stored in path order, since SetRoleLayer shows skill slot i + 1 in box i.
    for (int i = 0; i < 3; ++i) {
        const std::string at = "Skills/" + std::to_string(i);
        if (auto* box = UI::PartAt<Hero::OpponentSkillBox>(root, at.c_str()))
            skills.push_back(box);
    }
    for (const auto& [list, path, count] :
         {std::tuple{&supporters, "Supporters/", 3}, std::tuple{&assists, "Assists/", 4}}) {
        for (int i = 0; i < count; ++i) {
            const std::string at = path + std::to_string(i);
            if (auto* box = UI::PartAt<Supporters::SupporterBoxTavern>(root, at.c_str()))
                list->push_back(box);
        }
    }
}

// Ends the user-record subscriptions and a pending download from another server together with the
// card.
void FriendInfoMenuLogic::OnDestroy() {
    _lifetime.Dispose();
    _download.Dispose();
}

// For floor 12 the Chinese texts give the map name followed by " 第12层". FollowMenu uses it too, so
// both cards show the same wording.
std::string FriendInfoMenuLogic::FloorProgress(std::uint32_t floor) {
    return MapName(floor) + TranslationManager::GetTransResultById(kFloorPrefixText) +
           std::to_string(floor) + TranslationManager::GetTransResultById(kFloorSuffixText);
}

// The routine runs on the base UI manager where there is one, and on the card itself otherwise. On
// the base it can outlive the card, so a routine passed in has to check a weak reference after
// each wait.
void FriendInfoMenuLogic::StartOnBase(platform::Routine routine) {
    if (auto* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(std::move(routine));
    else
        StartCoroutine(std::move(routine));
}

// The flag has to be cleared before onStart runs, because onStart reads it to decide whether
// anything beyond the close button is wired.
void FriendInfoMenuLogic::InitWithoutEvent(std::uint32_t playerId, std::int32_t server) {
    isAddEvent = false;
    Init(playerId, server);
}

void FriendInfoMenuLogic::Init(std::uint32_t playerId, std::int32_t server) {
    GetGameObject()->SetActive(true);
    UserData& user = UserData::Instance();
    id = playerId;
    serverId = server;
    isMe = id == user.ID()->Value();
    // Server 0 counts as the player's own. With own server 3, the values 0 and 3 give false and 5
    // gives true.
    isOtherServer = serverId != 0 && serverId != UserData::ServerId();
    btnFollowTxt = BtnFollow;
    if (!BottomBtnLayers.empty()) {
        BottomBtnLayers[0]->SetActive(!isMe);
        btnForbidTxt = UI::PartAt<UiLabel>(BottomBtnLayers[0], "btnForbid/txt");
    }
    if (BottomBtnLayers.size() >= 2)
        BottomBtnLayers[1]->SetActive(isMe);
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    if (isMe) {
        Sprite(Icon, user.Avatar()->Value().value_or(std::string()));
        // Subscribed instead of read once: RenameFlow only closes its panel, and the new name
        // reaches the label through this subscription.
        _lifetime.Add(user.Name()->Subscribe([self](const UserData::Text& name) {
            if (self)
                UI::SetText(self->Name, GetNameWithColor(name.value_or(std::string()), false));
        }));
        UI::SetText(Id, std::to_string(user.ID()->Value()));
        Sprite(RankIcon, "lv" + std::to_string(user.Level()->Value()));
        UI::SetText(Level, std::to_string(user.Level()->Value()));
        UI::SetText(BattlePoint, std::to_string(user.CombatPoint()->Value()));
        UI::SetText(Rank, std::to_string(user.GetRank()));
        if (auto* app = App::AppManager::Instance())
            ShowServer(app->ServerId);
        // The lookups go through config tables and may throw. Catching here costs the card at most
        // these two labels; guild, mood, role layer and model are still handled below.
        try {
            UI::SetText(Promotion,
                        Profession(user.Level()->Value(), user.InternalLevel()->Value()));
            UI::SetText(Stage,
                        MapName(user.Floor()->Value()) +
                            TranslationManager::FormatById(kOwnFloorText, user.Floor()->Value()));
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("FriendInfo: ") + e.what());
        }
        if (Guild != nullptr) {
            // The guild arrives by callback, possibly after the card is gone. A failed request or
            // a player without a guild clears the label.
            Data::UserDataServices::Current().GetGuildInfo([self](bool ok) {
                if (!self)
                    return;
                const auto& guild = Data::GameManager::CurrentGuildInfo().Value();
                UI::SetText(self->Guild, ok && guild
                                             ? UI::NewUIText::EscapeMarkup(guild->Name()->Value())
                                             : std::string());
            });
        }
        UI::SetText(Mood,
                    UI::NewUIText::EscapeMarkup(user.Mood()->Value().value_or(std::string())));
        SetRoleLayer(user.ToSimpleData(), user, true);
        StartOnBase(InitPlayerView());
    } else {
        // Kept as a member because the follow, block and chat buttons decide by this record later.
        // Null means there is no record for the player, and the captions fall back to follow and
        // block.
        friendData = FriendRecords::Find(user, id);
        if (friendData) {
            UpdateFollowText();
            UpdateForbidText();
        } else {
            UI::SetText(btnFollowTxt, TranslationManager::GetTransResultById(kFollowText));
            UI::SetText(btnForbidTxt, TranslationManager::GetTransResultById(kBlockText));
        }
        if (isOtherServer) {
            auto& others = Data::GameManager::OtherServerSimpleUserData();
            const auto server_ = others.find(serverId);
            // The cache is keyed by server first and by id second, so equal ids on two servers do
            // not collide.
            if (server_ != others.end() && server_->second.contains(id)) {
                InitOtherServer(server_->second.at(id).get());
            } else if (auto* chat = Chat::ChatClient::Instance()) {
                // Copies, because a further Init can change both members before the download
                // replies; the summary must be cached under the server and id it was asked for.
                const std::int32_t askedServer = serverId;
                const std::uint32_t askedId = id;
                // An earlier download is dropped before the new one starts, so that its reply
                // cannot fill the card over the player asked for now.
                _download.Clear();
                _download.Add(
                    chat->DownloadOtherServerData(askedServer, askedId)
                        .Subscribe([self, askedServer,
                                    askedId](const std::shared_ptr<Data::SimpleUserData>& d) {
                            if (!self || !d)
                                return;
                            auto& byServer =
                                Data::GameManager::OtherServerSimpleUserData()[askedServer];
                            byServer[askedId] = d;
                            self->InitOtherServer(d.get());
                            self->_download.Clear();
                        }));
            }
        } else {
            const auto& all = Data::GameManager::AllFriendData();
            const auto found = all.find(id);
            // A cached summary with zero exp is not used for the card; the player is asked for
            // again.
            if (found != all.end() && found->second && found->second->exp() != 0) {
                InitOther(found->second.get());
            } else if (auto* rest = Net::OXRestClient::Instance()) {
                // A null reply is passed on to InitOther as well, which closes the card instead of
                // leaving it unfilled.
                Friends::GetOnePlayerSimpleData(*rest, id, [self](const Data::SimpleUserData* d) {
                    if (self)
                        self->InitOther(d);
                });
            }
        }
    }
    if (ChangeName != nullptr) {
        // The price depends on the number of renames so far, so the caption is renewed whenever
        // that count changes.
        _lifetime.Add(user.NameChangeCount()->Subscribe([self](std::int32_t count) {
            if (self)
                UI::SetText(UI::PartAt<UiLabel>(self->ChangeName, "btnChange/txt"),
                            std::to_string(RenameCost(count)));
        }));
    }
}

// One body for both sources; only the server label differs. The steps share one try, so a lookup
// that throws is logged, keeps what is already written and skips the rest, including the role
// layer and the model.
void FriendInfoMenuLogic::FillSummary(const Data::SimpleUserData& d, bool otherServer) {
    try {
        Sprite(Icon, d.avatar());
        UI::SetText(Name, GetNameWithColor(d.name(), false));
        UI::SetText(Id, std::to_string(d.id()));
        UI::SetText(Level, std::to_string(d.level()));
        UI::SetText(BattlePoint, std::to_string(d.combatpoint()));
        UI::SetText(Rank, std::to_string(d.rank()));
        Sprite(RankIcon, "lv" + std::to_string(d.level()));
        if (otherServer)
            UI::SetText(Server, "其他");
        else if (auto* app = App::AppManager::Instance())
            ShowServer(app->ServerId);
        UI::SetText(Promotion, Profession(d.level(), d.internallevel()));
        UI::SetText(Guild, UI::NewUIText::EscapeMarkup(d.guildname()));
        UI::SetText(Stage, FloorProgress(d.floor()));
        UI::SetText(Mood, UI::NewUIText::EscapeMarkup(d.mood()));
        SetRoleLayer(d, UserData::Instance(), false);
        StartOnBase(InitPlayerView());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("FriendInfo: ") + e.what());
    }
}

void FriendInfoMenuLogic::InitOther(const Data::SimpleUserData* d) {
    if (d == nullptr) {
        Close();
        return;
    }
    FillSummary(*d, false);
}

void FriendInfoMenuLogic::InitOtherServer(const Data::SimpleUserData* d) {
    if (d == nullptr) {
        Close();
        return;
    }
    FillSummary(*d, true);
}

// Shows a known name at once. Otherwise the bare number stands in while the server list is
// fetched, and the reply replaces it when the list has that server; a server the list lacks keeps
// its number.
void FriendInfoMenuLogic::ShowServer(std::int32_t server) {
    if (Server == nullptr)
        return;
    auto* app = App::AppManager::Instance();
    if (app != nullptr) {
        if (const auto it = app->ServerNames.find(server); it != app->ServerNames.end()) {
            Server->SetText(UI::NewUIText::EscapeMarkup(it->second));
            return;
        }
    }
    Server->SetText(std::to_string(server));
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr || app == nullptr)
        return;
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    App::LoginRequests::GetList(*rest, [self, server](const Config::ServerList& list) {
        // The names go into the app's cache even when the card has closed meanwhile, so the next
        // card finds them. try_emplace leaves names already known unchanged.
        auto* app = App::AppManager::Instance();
        if (app == nullptr)
            return;
        for (const auto& s : list.contents())
            app->ServerNames.try_emplace(s.value().id(), s.value().name());
        if (!self || self->Server == nullptr)
            return;
        if (const auto it = app->ServerNames.find(server); it != app->ServerNames.end())
            self->Server->SetText(UI::NewUIText::EscapeMarkup(it->second));
    });
}

// A summary is first loaded into a temporary user record, so supporters, skills and artifact are
// drawn by the same code for both kinds of card. The shared pointer is declared outside the block
// to keep that record alive until the drawing below is done.
void FriendInfoMenuLogic::SetRoleLayer(const Data::SimpleUserData& d, UserData& udata, bool me) {
    std::shared_ptr<UserData> other;
    UserData* shown = &udata;
    if (!me) {
        other = std::make_shared<UserData>();
        other->InitWithSimpleData(d);
        shown = other.get();
    }
    // A card without supporter boxes (the add panel's) leaves supporters and artifact as they are.
    if (supporters.empty())
        return;
    ShowSupporters(*shown, me);
    // Skill slots count from 1 and the boxes from 0, so box 0 shows slot 1.
    for (std::size_t i = 0; i < skills.size(); ++i)
        skills[i]->SetDescription(shown->Skill(static_cast<int>(i) + 1)->Value(), {});
    ShowArtifact(*shown);
}

void FriendInfoMenuLogic::ShowSupporters(UserData& udata, bool me) {
    const auto table = Config::SupportTable::Instance();
    const auto upgrades = Config::SupportUpgradeTable::Instance();
    // Draws one slot. The rank is worked out from quality and total experience instead of being
    // taken from the record, and it is written back before the box is given that record.
    const auto show = [&](Supporters::SupporterBoxTavern* box,
                          const std::shared_ptr<Data::SupporterData>& sd) {
        if (box == nullptr)
            return;
        // An empty slot, id 0 or a missing table hides the box. A filled slot switches it on again
        // below, since the same boxes can serve one player after another.
        if (!sd || sd->ID() == 0 || !table || !upgrades) {
            box->GetGameObject()->SetActive(false);
            return;
        }
        const auto quality =
            Config::SupportTable::GetQuality(table->GetSupporterConfigById(sd->ID()));
        const std::uint32_t rank =
            upgrades->GetRankByTotalExp(static_cast<std::uint32_t>(quality), sd->Exp()->Value());
        // The own card keeps the recomputed rank in the player's own record.
        if (me || sd->Rank()->Value() != rank)
            sd->Rank()->SetValue(rank);
        box->GetGameObject()->SetActive(true);
        box->_static = true;
        box->SetDescription(sd, {});
        if (auto* label = box->Rank.Get(box->GetGameObject()))
            label->SetText("Lv." + std::to_string(rank));
    };
    // Supporter slots are numbered from 1 and assist slots from 0. The limits 3 and 4 match the
    // boxes OnAwake looks for.
    for (std::size_t i = 0; i < supporters.size() && i < 3; ++i)
        show(supporters[i], udata.Supporter(static_cast<int>(i) + 1)->Value());
    for (std::size_t i = 0; i < assists.size() && i < 4; ++i)
        show(assists[i], udata.AssistSupporter(static_cast<int>(i))->Value());
}

void FriendInfoMenuLogic::ShowArtifact(UserData& udata) {
    const auto& artifact = udata.Artifact()->Value();
    const auto artifacts = Config::ArtifactTable::Instance();
    // No artifact, id 0, the default weapon and a missing table all fall through to the default
    // name and icon below.
    if (artifact && artifact->ID() != 0 && artifact->ID() != Data::GameManager::DefaultWeaponID &&
        artifacts) {
        const auto& row = artifacts->GetOneArtifactConfig(artifact->ID());
        UI::SetText(ArtifactName, artifacts->GetName(row));
        Sprite(ArtifactIcon, Config::ArtifactTable::GetIcon(row));
        // The default branch hides the skill icon and the level, so they have to be switched on
        // again here when the card moves on to a player with an artifact.
        if (ArtifactSkill != nullptr)
            ArtifactSkill->GetGameObject()->SetActive(true);
        if (const auto skills = Config::SkillTable::Instance()) {
            const auto& skill = skills->GetSkillInfoById(Config::ArtifactTable::GetShowSkill(row));
            if (auto* atlases = Flint::AtlasManager::Instance(); atlases && ArtifactSkill)
                atlases->SetSpriteBySkillSpriteName(skill.icon(), ArtifactSkill);
            UI::SetText(ArtifactSkillName, skills->GetName(skill));
        }
        if (ArtifactLv != nullptr) {
            ArtifactLv->GetGameObject()->SetActive(true);
            ArtifactLv->SetText(ArtifactLevelText(artifact->Level()->Value()));
        }
        return;
    }
    UI::SetText(ArtifactName, TranslationManager::GetTransResultById(kDefaultArtifactText));
    if (auto* atlases = Flint::AtlasManager::Instance(); atlases && ArtifactIcon) {
        // A picture that cannot be set is only worth a warning; caught here, it does not stop the
        // rest of the card.
        try {
            atlases->SetSpriteBySupporterArtifactName("sartifact1_1", ArtifactIcon);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogWarning(std::string("FriendInfo: ") + e.what());
        }
    }
    if (ArtifactLv != nullptr)
        ArtifactLv->GetGameObject()->SetActive(false);
    if (ArtifactSkill != nullptr)
        ArtifactSkill->GetGameObject()->SetActive(false);
}

// Takes the summary from the source that fits the card: own record, other-server cache or friend
// cache. Before the first wait members are used directly; after a wait they are read through self,
// because the card may be gone by then.
platform::Routine FriendInfoMenuLogic::InitPlayerView() {
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (viewHolder == nullptr || global == nullptr)
        co_return;
    // A child in the holder is a model from an earlier fill. It is hidden and given a frame to go
    // before the next one is placed.
    if (viewHolder->GetTransform()->ChildCount() > 0) {
        global->HidePlayerView();
        co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    if (self->isMe) {
        global->ShowPlayerView(self->viewHolder->GetTransform(),
                               UserData::Instance().ToSimpleData());
        co_return;
    }
    if (self->isOtherServer) {
        auto& byServer = Data::GameManager::OtherServerSimpleUserData()[self->serverId];
        if (const auto it = byServer.find(self->id); it != byServer.end() && it->second)
            global->ShowPlayerView(self->viewHolder->GetTransform(), *it->second);
        co_return;
    }
    // Polls once a frame until the summary is cached, and gives up when the card is destroyed. The
    // id is read anew each time, so after a further Init the loop waits for the new player.
    while (self && !Data::GameManager::AllFriendData().contains(self->id))
        co_await platform::NextFrame{};
    if (self && self->viewHolder != nullptr)
        if (const auto& summary = Data::GameManager::AllFriendData().at(self->id))
            global->ShowPlayerView(self->viewHolder->GetTransform(), *summary);
}

void FriendInfoMenuLogic::onStart() {
    UI::MenuBase::onStart();
    // Guards against wiring twice; the OnFirstSelect subscription in particular would otherwise be
    // added again.
    if (_started)
        return;
    _started = true;
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    // Wired before the isAddEvent check, so a card set up by InitWithoutEvent can still be closed.
    if (btnClose != nullptr)
        OnClick(btnClose, [self] {
            if (self)
                self->Close();
        });
    if (!isAddEvent)
        return;
    if (ChangeName != nullptr) {
        OnClick(ChangeName->Find("btnClose"), [self] {
            if (self)
                UI::Show(self->ChangeName, false);
        });
        OnClick(ChangeName->Find("btnChange"), [self] {
            if (self)
                self->RenameFlow();
        });
        if (auto* input = UI::PartAt<platform::ui::UiInputField>(ChangeName, "input"))
            input->CharacterLimit = kNameCharacters;
    }
    if (ChangeMood != nullptr) {
        OnClick(ChangeMood->Find("btnClose"), [self] {
            if (self)
                UI::Show(self->ChangeMood, false);
        });
        if (auto* input = UI::PartAt<platform::ui::UiInputField>(ChangeMood, "input")) {
            input->CharacterLimit = kMoodCharacters;
            platform::WeakRef<platform::ui::UiInputField> weak = input;
            // Clears the old text on the first selection only, by unsubscribing from inside the
            // handler. The token is shared because the handler is built before Subscribe returns
            // the value it needs.
            auto token = std::make_shared<platform::SubscriptionToken>(0);
            *token = input->OnFirstSelect.Subscribe([weak, token] {
                if (!weak)
                    return;
                weak->SetValue({});
                weak->OnFirstSelect.Unsubscribe(*token);
            });
        }
        OnClick(ChangeMood->Find("btnConfirm"), [self] {
            if (self)
                self->MoodFlow();
        });
    }
    UI::Show(btnChargeInfo, App::AppManager::IsJapanese());
    const auto* app = App::AppManager::Instance();
    UI::Show(btnInvite, App::AppManager::IsJapanese() && app != nullptr && app->InviteCodeEnable);
    InitChargeInfo();
    if (ChargeInfo != nullptr)
        OnClick(ChargeInfo->Find("btnClose"), [self] {
            if (self)
                UI::Show(self->ChargeInfo, false);
        });
    try {
        InitAvatars();
        if (ChangeAvatar != nullptr) {
            OnClick(ChangeAvatar->Find("btnConfirm"), [self] {
                if (self)
                    self->PortraitFlow();
            });
            OnClick(ChangeAvatar->Find("btnClose"), [self] {
                if (self)
                    UI::Show(self->ChangeAvatar, false);
            });
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("FriendInfo: ") + e.what());
    }
}

// The callback runs first, while the card is still up. Without CloseAndDestroy the card is only
// deactivated, and Init activates it again; with it, the model is hidden too and the menu is
// unpopped.
void FriendInfoMenuLogic::Close() {
    if (BtnCloseClicked)
        BtnCloseClicked();
    if (CloseAndDestroy) {
        if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
            global->HidePlayerView();
        // Nothing below uses a member, since the card may not outlive this call.
        unpopMe();
    } else {
        GetGameObject()->SetActive(false);
    }
    try {
        // The model view is shared with other menus, so those that own a view are asked to reset
        // theirs. A menu of another kind gives null from the cast and is passed over.
        if (auto* main = UI::MainMenuUIGroupManager::Instance()) {
            for (const char* name : {"RoleMenu", "PromotionMenu"}) {
                if (auto* owner = dynamic_cast<UI::IPlayerViewOwner*>(main->getMenu(name)))
                    owner->ResetView();
            }
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("FriendInfo close: ") + e.what());
    }
}

void FriendInfoMenuLogic::InitChargeInfo() {
    const UserData& user = UserData::Instance();
    const std::int64_t valuable = user.ValuableDiamond()->Value();
    UI::SetText(ValuableDiamond, std::to_string(valuable));
    UI::SetText(FreeDiamond, FreeDiamonds(user.Diamond()->Value(), valuable));
}

void FriendInfoMenuLogic::InitAvatars() {
    if (ChangeAvatar == nullptr)
        return;
    avatarGrid = UI::PartAt<platform::ui::UiGrid>(ChangeAvatar, "sv/Grid");
    GameObject* templ = ChangeAvatar->Find("0");
    const auto heads = Config::ImageHeadTable::Instance();
    // A grid that already has children was filled before and is left alone, which keeps the
    // selection as well.
    if (avatarGrid == nullptr || templ == nullptr || !heads ||
        avatarGrid->GetTransform()->ChildCount() > 0)
        return;
    UserData& user = UserData::Instance();
    std::string current = user.Avatar()->Value().value_or(std::string());
    // An unset portrait or the name "main_role" is replaced by the default head of the player's
    // gender, so that a row can match it: gender 0 gives "headmale", other values "headfemale".
    if (current.empty() || current == "main_role")
        current = user.Gender()->Value() != 0 ? "headfemale" : "headmale";
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    for (const auto& e : heads->Contents()) {
        const auto& row = e.value();
        GameObject* clone = GameObject::Instantiate(templ, avatarGrid->GetGameObject());
        clone->SetName(std::to_string(e.key()));
        clone->SetActive(true);
        auto* icon = UI::PartAt<UiSprite>(clone, "Icon");
        Sprite(icon, row.image());
        const bool unlocked = Config::ImageHeadTable::CanUnlock(row, user);
        if (!unlocked) {
            if (icon != nullptr)
                icon->SetColor(platform::Color{0, 0, 0, 1});
            UI::Show(clone->Find("lock"), true);
        }
        UI::Show(clone->Find("select"), false);
        platform::WeakRef<GameObject> entry = clone;
        const std::uint32_t unlock = row.unlock();
        const std::uint32_t param = row.param();
        OnClick(clone, [self, entry, unlocked, unlock, param] {
            if (!self || !entry)
                return;
            // A locked head only explains its condition; returning here keeps it from becoming the
            // selection that PortraitFlow sends.
            if (!unlocked) {
                const auto conditions = Config::UnlockConditionsTable::Instance();
                if (!conditions)
                    return;
                try {
                    UI::KZExtensions::PopFloatingBar(
                        TranslationManager::GetTransResultById(kUnlockText) +
                        conditions->GetUnlockDescription(unlock, param));
                } catch (const std::exception&) {
                    // a condition the table lacks shows nothing
                }
                return;
            }
            // The old mark goes off before the new one goes on, so clicking the selected head
            // again leaves it marked.
            UI::Show(
                self->currentSelectedAvatar ? self->currentSelectedAvatar->Find("select") : nullptr,
                false);
            self->currentSelectedAvatar = entry.Get();
            UI::Show(entry->Find("select"), true);
        });
        platform::Vector3 p = clone->GetTransform()->LocalPosition();
        p.z = 0;
        clone->GetTransform()->SetLocalPosition(p);
        clone->GetTransform()->SetLocalScale({1, 1, 1});
        // Only the first row with the current image is preselected, so one mark at most is shown
        // even if the table repeats an image.
        if (currentSelectedAvatar == nullptr && row.image() == current) {
            currentSelectedAvatar = clone;
            UI::Show(clone->Find("select"), true);
        }
    }
    avatarGrid->Reposition();
}

// The sprite name of the selected icon is the value sent, as InitAvatars set it from the row's
// image. Picking the present portrait sends nothing and just closes the panel.
void FriendInfoMenuLogic::PortraitFlow() {
    // Nothing is picked when the own portrait is not in the portrait table: nothing to confirm.
    auto* icon = UI::PartAt<UiSprite>(currentSelectedAvatar, "Icon");
    if (icon == nullptr)
        return;
    const std::string picked = icon->SpriteName();
    if (picked == UserData::Instance().Avatar()->Value().value_or(std::string())) {
        UI::Show(ChangeAvatar, false);
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    Friends::Get(*rest, id, FriendRecords::ActAvatar, picked,
                 [self, picked](const Message::CommonMsg& r) {
                     if (!self || !r.success())
                         return;
                     Sprite(self->Icon, picked);
                     UI::Show(self->ChangeAvatar, false);
                 });
}

// The name has to be valid, different and affordable, in that order, and the first failed check
// pops its text and ends the flow. Only then is the price put to the player, and the request goes
// out from the callback of that question.
void FriendInfoMenuLogic::RenameFlow() {
    auto* input = UI::PartAt<platform::ui::UiInputField>(ChangeName, "input");
    const std::string name = input != nullptr ? input->Value() : std::string();
    UserData& user = UserData::Instance();
    if (!App::UIShowCreateUser::CheckInputIsValidName(name)) {
        UI::KZExtensions::PopFloatingBar(
            TranslationManager::GetTransResultById(App::UIShowCreateUser::InvalidNameTextId));
        return;
    }
    if (name == user.Name()->Value().value_or(std::string())) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kSameNameText));
        return;
    }
    const std::int64_t cost = RenameCost(user.NameChangeCount()->Value());
    if (user.Diamond()->Value() < cost) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kNoDiamondText));
        return;
    }
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    // Copied along with the name, so the request sends what was checked even if the card or the
    // input has changed by the time the player confirms.
    const std::uint32_t target = id;
    UI::KZExtensions::PopCommonMenu(
        TranslationManager::Format(TranslationManager::GetTermTranslation(
                                       TranslationManager::GetTransResultById(kNameChangeText)),
                                   cost),
        [self, target, name] {
            if (auto* rest = Net::OXRestClient::Instance())
                Friends::Get(*rest, target, FriendRecords::ActRename, name,
                             [self](const Message::CommonMsg& r) {
                                 if (self && r.success())
                                     UI::Show(self->ChangeName, false);
                             });
        });
}

// The text goes out as typed, and an empty one is not refused here; it is escaped only for
// display. Unlike the name, the mood label has no subscription and is set from the reply handler.
void FriendInfoMenuLogic::MoodFlow() {
    auto* input = UI::PartAt<platform::ui::UiInputField>(ChangeMood, "input");
    const std::string text = input != nullptr ? input->Value() : std::string();
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    Friends::Get(*rest, id, FriendRecords::ActMood, text,
                 [self, text](const Message::CommonMsg& r) {
                     if (!self || !r.success())
                         return;
                     UI::SetText(self->Mood, UI::NewUIText::EscapeMarkup(text));
                     UI::Show(self->ChangeMood, false);
                 });
}

void FriendInfoMenuLogic::UpdateFollowText() {
    UI::SetText(btnFollowTxt, TranslationManager::GetTransResultById(
                                  IsFollowing(friendData.get()) ? kUnfollowText : kFollowText));
}

void FriendInfoMenuLogic::UpdateForbidText() {
    UI::SetText(btnForbidTxt, TranslationManager::GetTransResultById(
                                  IsBlocked(friendData.get()) ? kUnblockText : kBlockText));
}

void FriendInfoMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    const std::string& name = btn->Name();
    Flint::FlintLog::Log("button " + name + " Clicked");
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    if (name == "btnTrack") {
        if (auto* chat = Chat::ChatClient::Instance())
            chat->Track(id, [](const Message::CommonMsg& r) {
                if (!r.success())
                    UI::KZExtensions::PopFloatingBar(
                        TranslationManager::GetTransResultById(kOfflineText));
            });
    } else if (name == "btnChat") {
        ChatFlow();
    } else if (name == "btnFollow") {
        FollowFlow();
    } else if (name == "btnForbid") {
        const bool blocked = IsBlocked(friendData.get());
        UI::KZExtensions::PopCommonMenu(
            TranslationManager::GetTransResultById(blocked ? kUnblockAskText : kBlockAskText),
            [self] {
                if (self)
                    self->Forbid();
            });
    } else if (name == "btnName") {
        UI::Show(ChangeName, true);
    } else if (name == "btnIcon") {
        UI::Show(ChangeAvatar, true);
    } else if (name == "btnMood") {
        UI::Show(ChangeMood, true);
    } else if (name == "btnChargeInfo") {
        UI::Show(ChargeInfo, true);
    } else if (name == "btnInvite") {
        if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
            global->popMenu("InviteMenuJP");
    }
    // "btnPK", "btnUnion" and any other name do nothing.
}

// Private chat needs the exact Friend relation, so following one way is not enough. Once the chat
// is opened the card gets out of the way according to its object name: for the chat menu it is
// deactivated, for the friend menu that whole menu is closed, and otherwise the card unpops
// itself.
void FriendInfoMenuLogic::ChatFlow() {
    if (!friendData || friendData->Relation() != FriendData::Friend) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kNotMutualText));
        return;
    }
    if (auto* global = UI::GlobalMenuUIGroupManager::Instance()) {
        if (auto* chat = global->getMenu<UI::IPrivateChatHost>())
            chat->TalkToFriend(id);
    }
    const std::string& own = GetGameObject()->Name();
    if (own == ForChatMenu) {
        GetGameObject()->SetActive(false);
    } else if (own == ForFriendMenu) {
        if (auto* main = UI::MainMenuUIGroupManager::Instance())
            main->unpopMenu<FriendMenuLogic>(true);
    } else {
        unpopMe();
    }
}

void FriendInfoMenuLogic::FollowFlow() {
    const bool following = IsFollowing(friendData.get());
    // In the interactions layer the button only follows; a player already followed gets a text
    // instead of being dropped.
    if (following && FriendMenuLayer::LayerIndex == FriendMenuLayer::INTERACTIONS) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(
            friendData->Relation() == FriendData::Follow ? kFollowedText : kFriendsText));
        return;
    }
    // Following across servers is refused, while an existing follow can still be ended, because
    // the check applies to new ones only.
    if (!following && isOtherServer) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kOtherServerText));
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    // The flag is the wanted state: "0" ends the following, "1" starts it.
    Friends::Get(*rest, id, FriendRecords::ActFollow, following ? "0" : "1",
                 [self](const Message::CommonMsg& r) {
                     if (self && r.success())
                         self->AfterRelationChange();
                 });
}

// Toggles the block by the relation as it stands when the player confirms, which may be newer than
// the one the question was based on.
void FriendInfoMenuLogic::Forbid() {
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<FriendInfoMenuLogic> self = this;
    Friends::Get(*rest, id, FriendRecords::ActBlock, IsBlocked(friendData.get()) ? "0" : "1",
                 [self](const Message::CommonMsg& r) {
                     if (self && r.success())
                         self->AfterRelationChange();
                 });
}

// The record is looked up again before the captions, because both are worked out from friendData
// and the old pointer could still show the state before the request.
void FriendInfoMenuLogic::AfterRelationChange() {
    friendData = FriendRecords::Find(UserData::Instance(), id);
    UpdateFollowText();
    UpdateForbidText();
    FriendMenuLayer::RefreshFriendsFansList();
}

}  // namespace Orvex::Friends
