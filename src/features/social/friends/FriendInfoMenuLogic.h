// FriendInfoMenuLogic: the player card ("FriendInfo"): the signed-in player's own card, or the card
// of a player of this server or of another one. Another player's card offers track, chat,
// follow/unfollow and block/unblock; the own card offers rename, portrait and mood panels. The ids
// it is given may come from another player (a chat line): they go out only as numbers, and every
// name, mood and guild name it shows is escaped. Server id 0 is the signed-in player's server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class FriendData;
class SimpleUserData;
class UserData;
}  // namespace Orvex::Data

namespace Orvex::Hero {
class OpponentSkillBox;
}
namespace Orvex::Supporters {
class SupporterBoxTavern;
}

namespace Orvex::Friends {

class FriendInfoMenuLogic : public UI::MenuBase {
public:
    static constexpr std::int64_t PRICE_CHANGENAME = 500;
    static constexpr int kMoodCharacters = 50;  // the server's limit of a mood
    static constexpr int kNameCharacters =
        64;  // a name longer than the creation rule allows is refused
    static inline const char* const ForFriendMenu = "FriendInfo_ForFriendMenu";
    static inline const char* const ForChatMenu = "FriendInfo_ForChatMenu";

    FriendInfoMenuLogic() = default;
    FriendInfoMenuLogic(const FriendInfoMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(FriendInfoMenuLogic)

    void OnAwake() override;
    void onStart() override;
    void OnBtnClick(platform::GameObject* btn) override;
    void OnDestroy() override;

    void Init(std::uint32_t id, std::int32_t serverId);
    void InitWithoutEvent(std::uint32_t id, std::int32_t serverId);
    void InitOther(const Data::SimpleUserData* d);
    void InitOtherServer(const Data::SimpleUserData* d);
    void ShowServer(std::int32_t serverId);
    void SetRoleLayer(const Data::SimpleUserData& d, Data::UserData& udata, bool isMe);
    platform::Routine InitPlayerView();
    void InitAvatars();
    void InitChargeInfo();
    void UpdateFollowText();
    void UpdateForbidText();
    void Forbid();
    void Close();
    // "[e615ef]{0}[-]" for a girl, else "[0778ed]{0}[-]", round the escaped name.
    static std::string GetNameWithColor(const std::string& name, bool girl);
    // The free diamonds of the breakdown: Diamond less the paid ones, "0" below them.
    static std::string FreeDiamonds(std::int64_t diamond, std::int64_t valuable);
    // The artifact level label: "" at level 1, else "+" and level - 1.
    static std::string ArtifactLevelText(std::uint32_t level);
    // Another player's progress: the floor's map name, " 第", the floor and "层".
    static std::string FloorProgress(std::uint32_t floor);
    // The rename's price: the first rename is free.
    static std::int64_t RenameCost(std::int32_t nameChangeCount) {
        return nameChangeCount != 0 ? PRICE_CHANGENAME : 0;
    }

    // Widgets, found by name when the card wakes; each may be absent.
    std::vector<platform::GameObject*> BottomBtnLayers;  // 0: another player's bar, 1: own bar
    platform::GameObject* ChangeAvatar = nullptr;
    platform::GameObject* ChangeName = nullptr;
    platform::GameObject* ChangeMood = nullptr;
    platform::GameObject* ChargeInfo = nullptr;
    platform::ui::UiSprite* Icon = nullptr;
    platform::ui::UiSprite* RankIcon = nullptr;
    platform::ui::UiSprite* ArtifactIcon = nullptr;
    platform::ui::UiSprite* ArtifactSkill = nullptr;
    platform::ui::UiLabel* Name = nullptr;
    platform::ui::UiLabel* Id = nullptr;
    platform::ui::UiLabel* BattlePoint = nullptr;
    platform::ui::UiLabel* Level = nullptr;
    platform::ui::UiLabel* Rank = nullptr;
    platform::ui::UiLabel* Server = nullptr;
    platform::ui::UiLabel* Promotion = nullptr;
    platform::ui::UiLabel* Guild = nullptr;
    platform::ui::UiLabel* Mood = nullptr;
    platform::ui::UiLabel* Stage = nullptr;
    platform::ui::UiLabel* BtnFollow = nullptr;
    platform::ui::UiLabel* ArtifactName = nullptr;
    platform::ui::UiLabel* ArtifactLv = nullptr;
    platform::ui::UiLabel* ArtifactSkillName = nullptr;
    platform::ui::UiLabel* ValuableDiamond = nullptr;
    platform::ui::UiLabel* FreeDiamond = nullptr;
    platform::GameObject* btnChargeInfo = nullptr;
    platform::GameObject* btnInvite = nullptr;
    platform::GameObject* btnClose = nullptr;
    platform::GameObject* viewHolder = nullptr;
    std::vector<Supporters::SupporterBoxTavern*> supporters;  // the three battle supporters
    std::vector<Supporters::SupporterBoxTavern*> assists;     // the four assisting supporters
    std::vector<Hero::OpponentSkillBox*> skills;              // the three battle skills

    std::function<void()> BtnCloseClicked;  // run first when the close button is clicked
    bool CloseAndDestroy = true;            // false: the close button only hides the card
    bool isAddEvent = true;                 // the own-card panels are wired at start

    std::uint32_t id = 0;
    std::int32_t serverId = 0;
    bool isMe = false;
    bool isOtherServer = false;
    std::shared_ptr<Data::FriendData> friendData;
    platform::ui::UiLabel* btnForbidTxt = nullptr;
    platform::ui::UiLabel* btnFollowTxt = nullptr;
    platform::ui::UiGrid* avatarGrid = nullptr;
    platform::GameObject* currentSelectedAvatar = nullptr;

private:
    void FillSummary(const Data::SimpleUserData& d, bool otherServer);
    void ShowArtifact(Data::UserData& udata);
    void ShowSupporters(Data::UserData& udata, bool isMe);
    void FollowFlow();
    void ChatFlow();
    void RenameFlow();
    void MoodFlow();
    void PortraitFlow();
    void AfterRelationChange();
    void StartOnBase(platform::Routine routine);

    bool _started = false;
    platform::rx::CompositeDisposable _lifetime;  // subscriptions for the card object's life
    platform::rx::CompositeDisposable _download;  // the other-server summary being waited for
};

}  // namespace Orvex::Friends
