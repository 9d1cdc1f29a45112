// GuildMenuLayer: one page of the guild menu. A page takes its type once, is built by the page
// routine of its root and type when it first becomes active (the routine runs on the base UI
// manager, so a hidden page is still filled), and is rebuilt afterwards only through the refresh
// registry that guild pushes and replies raise. Also the cell factory, the shared suggestion list
// and the two loaders of the member records and the applicants. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform::ui {
class UiInputField;
class UiLabel;
class UiScrollView;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Message {
class CommonMsg;
class GuildMemberMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class GuildProto;
}
namespace Orvex::UI {
class UIWrapContentExtension;
}

namespace Orvex::Guild {

class GuildMenuItem;
class GuildMenuLogic;

class GuildMenuLayer : public platform::Behaviour {
public:
    enum HaveGuildLayerType {
        InfoLayer = 0,
        ActiveRankLayer = 1,
        SkillLayer = 2,
        ManagementLayer = 3,
        MemberManagementLayer = 4,
        KickoutLayer = 10,
        RecruitmentLayer = 11,
    };
    enum NoneGuildLayerType { SuggestLayer = 0, CreateLayer = 1, SearchLayer = 2 };

    static constexpr std::int32_t kSearchFailedText = 10231;
    static constexpr int kInfoTabGroup = 70;
    using AvatarChosen = std::function<void(
        const std::string& avatar, std::function<void(const Message::CommonMsg&)> completion)>;

    GuildMenuLayer() = default;
    GuildMenuLayer(const GuildMenuLayer& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(GuildMenuLayer)

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The suggested guilds and search results, for the run (emptied at logout).
    static platform::rx::ReactiveCollection<std::shared_ptr<Data::GuildProto>>& SuggestedGuilds();
    // The refresh registry: page type -> "rebuild or recount at its next frame" (keys 0, 1, 10, 11).
    static std::map<int, std::shared_ptr<platform::rx::ReactiveProperty<bool>>>& Registry();
    static bool NeedsRefresh(int type);
    static void SetRefresh(int type, bool value);
    static void Clear();
    static void EnableRefresh();
    // Logout: the suggestions and the registry go (one player's searches are not the next one's).
    static void ResetForLogout();

    void Init(int type);
    platform::Routine InitItems();
    GuildMenuItem* AddNewItem(const std::function<void(GuildMenuItem*)>& callback = {},
                              platform::GameObject* grid = nullptr);

    platform::Routine InitSuggested();
    platform::Routine InitSearch();
    platform::Routine InitCreate();
    platform::Routine InitAvatars();
    platform::Routine InitInfoLayer();
    platform::Routine InitActiveRankLayer();
    platform::Routine InitSkillLayer();
    // Ends once the current guild's member records are cached or their request was answered (or the
    // guild went meanwhile).
    static platform::Routine GetMembersInfo();
    // Ends once the applicants are fetched, at once when none need fetching.
    platform::Routine GetRecruitments();

    // The management pages: the leader's (3), everybody else's (4), the member list (10) and the
    // applicants (11).
    platform::Routine InitManagementLayer();
    platform::Routine InitMemberManagementLayer();
    platform::Routine InitKickoutLayer();
    platform::Routine InitRecruitmentLayer();
    void OnBtnKickoutClicked();
    void OnBtnTransferClicked();
    void OnBtnViceClicked();
    void OnBtnDissolveClicked();
    // The input box for "name", "notice", "recruit" or "broadcast".
    void OnBtnNoticeClicked(const std::string& type);
    void Item_BtnAgreeClickedEventHandler(GuildMenuItem* item);
    void Item_BtnRefuseClickedEventHandler(GuildMenuItem* item);

    void OnBtnSearchClicked();
    void OnBtnCreateClicked();
    void ShowSearchResult(const Data::GuildProto& guild);
    void Item_OnBtnJoinClickedEventHandler(GuildMenuItem* item, const Data::GuildProto& proto);
    void Item_BtnSelectClickedEventHandler(GuildMenuItem* item, bool isSelect);

    int Type() const { return _type; }
    const platform::rx::ReactiveCollection<std::shared_ptr<Message::GuildMemberMsg>>& KickoutList()
        const {
        return _kickoutList;
    }

    GuildMenuItem* ItemPref = nullptr;
    platform::GameObject* Grid = nullptr;
    platform::GameObject* Grid2 = nullptr;
    platform::ui::UiScrollView* SV = nullptr;
    bool IsHaveGuild = false;
    GuildMenuLogic* Parent = nullptr;
    AvatarChosen OnAvatarClicked;

private:
    platform::Routine PageRoutine();
    void Run(platform::Routine routine);
    void Wire(GuildMenuItem* cell);
    void AddMemberRows(bool byActive, int tabIndex);
    void SelectAvatar(platform::GameObject* cell);
    void ConfirmAvatar();
    bool FindInputMenu();
    void SendNotice();
    void CloseInput();
    void RefreshKickoutButtons();

    platform::rx::CompositeDisposable _dis;
    UI::UIWrapContentExtension* _wrapContentExtension = nullptr;
    int _type = -1;
    platform::ui::UiSprite* _guildIcon = nullptr;
    platform::GameObject* _iconGrid = nullptr;
    platform::WeakRef<platform::GameObject> _currentSelectedAvatar;
    platform::rx::ReactiveCollection<std::shared_ptr<Message::GuildMemberMsg>> _kickoutList;
    bool _built = false;
    bool _subTabsWired = false;
    // The input box of the texts and the rename.
    std::string _noticeType;
    platform::GameObject* _inputMenu = nullptr;
    platform::ui::UiLabel* _inputMenu_Title = nullptr;
    platform::ui::UiInputField* _inputMenu_Input = nullptr;
    platform::GameObject* _inputMenu_BtnOK = nullptr;
    platform::GameObject* _inputMenu_BtnChange = nullptr;
    // The member list's buttons and its subscriptions of one build.
    platform::GameObject* _btnKickout = nullptr;
    platform::GameObject* _btnTransfer = nullptr;
    platform::GameObject* _btnVice = nullptr;
    platform::ui::UiLabel* _viceLabel = nullptr;
    platform::rx::CompositeDisposable _kickoutDis;
};

}  // namespace Orvex::Guild
