// FriendMenuLayer: one page of the friends menu: friends, follows and fans (a wrapping list over the
// relation records whose summaries are cached; fans fetched in pages of 10 while scrolling down),
// the greeting log (cells made one by one, newest first, growing while the menu is open) and the
// add page (suggested players, search by id and a panel with a follow button). The rebuild flags
// and the suggestions are process-wide: a relation change anywhere marks the relation pages, and
// logout clears both.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform {
class Transform;
}
namespace platform::ui {
class UiGrid;
class UiInputField;
class UiLabel;
class UiScrollView;
}  // namespace platform::ui
namespace Orvex::Data {
class FriendData;
class FriendInteractionData;
}  // namespace Orvex::Data
namespace Orvex::UI {
class UIWrapContentExtension;
}

namespace Orvex::Friends {

class FriendMenuItem;
class FriendMenuLogic;

class FriendMenuLayer : public platform::Behaviour {
public:
    static constexpr std::int32_t FRIENDS = 0;
    static constexpr std::int32_t FOLLOWERS = 1;
    static constexpr std::int32_t FANS = 2;
    static constexpr std::int32_t INTERACTIONS = 3;
    static constexpr std::int32_t SEARCH = 4;
    static constexpr std::int32_t kFansStep = 10;

    static constexpr std::int32_t kNoFriendText = 10940;       // "没有好友呢~"
    static constexpr std::int32_t kNoFanText = 10941;          // "没有粉丝呢~"
    static constexpr std::int32_t kNoFollowText = 10942;       // "没有关注呢~"
    static constexpr std::int32_t kNoInteractionText = 10943;  // "没有互动记录呢~"
    static constexpr std::int32_t kEmptyText = 10437;          // "不能为空"
    static constexpr std::int32_t kBadLengthText = 10438;      // "名字长度非法"
    static constexpr std::int32_t kSelfText = 10439;           // "这是你自己哦！"
    static constexpr std::int32_t kNoPlayerText = 10440;       // "不存在该角色"

    FriendMenuLayer() = default;
    FriendMenuLayer(const FriendMenuLayer& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(FriendMenuLayer)

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Init(std::int32_t type);
    platform::Routine InitItems(std::function<void()> completion = {});
    // Starts a rebuild on the menu's object.
    void Rebuild();
    static void RefreshFriendsFansList();
    // Logout: the flags and the suggestions go.
    static void ClearSharedState();
    void Items_OnEnable();
    void Item_BtnGreetingClickedEventHandler(FriendMenuItem* cell);
    void Item_BtnFollowClickedEventHandler(FriendMenuItem* cell);
    void Item_BtnIconClickedEventHandler(FriendMenuItem* cell);

    FriendMenuItem* AddNewItem(std::uint32_t id, const std::function<void(FriendMenuItem*)>& setUp,
                               bool left);
    void RefreshSuggested();
    void InitAdd(const Data::SimpleUserData& summary);
    void OnBtnSearchClicked();
    void OnBtnRefreshClicked();
    void OnBtnFollowClicked();

    // The search text's refusal (10437, 10438, 10439) or none; `own` is the player's id in decimal.
    static std::optional<std::int32_t> CheckSearch(const std::string& text, const std::string& own);
    // The page's records in its order (relation 4 by intimacy, relation 2 or bit 1 by last raid help,
    // newest first, stable); `cachedOnly` leaves out those without a cached summary.
    static std::vector<std::shared_ptr<Data::FriendData>> PageRecords(std::int32_t type,
                                                                      bool cachedOnly);
    // The position from which the next fans page is asked, or none (see the paging rule).
    static std::optional<std::int32_t> NextFansStart(
        const std::vector<std::shared_ptr<Data::FriendData>>& allFans, bool fetching,
        std::int32_t movedIndex, std::int32_t direction);

    platform::ui::UiScrollView* Sv = nullptr;
    platform::GameObject* Grid = nullptr;
    platform::GameObject* ItemPref = nullptr;
    platform::GameObject* RightItemPref = nullptr;
    platform::ui::UiLabel* GreetingLimit = nullptr;
    platform::ui::UiLabel* NoFriendLabel = nullptr;
    platform::ui::UiInputField* Input = nullptr;
    platform::GameObject* BtnSearch = nullptr;
    platform::GameObject* BtnRefresh = nullptr;
    UI::UIWrapContentExtension* _uiWrapContentExtension = nullptr;
    FriendMenuLogic* _parent = nullptr;
    std::function<void(FriendMenuItem*)> Layer_ItemIconClickedEvent;

    static inline std::int32_t LayerIndex = -1;  // the type of the page enabled last
    static inline std::array<bool, 5> _isNeedRefreshGrid{};
    static inline std::optional<std::vector<Data::SimpleUserData>> _suggested;

    std::int32_t _type = -1;
    bool _isIniting = false;
    bool _fansFetching = false;
    std::optional<Data::SimpleUserData> _searchedUser;
    std::vector<platform::WeakRef<FriendMenuItem>> _itemCache;  // cells a rebuild destroys

private:
    platform::Routine InitRelations();
    platform::Routine InitIteraction();
    platform::Routine InitAddFriend();
    void MakeInteractionCell(const std::shared_ptr<Data::FriendInteractionData>& a);
    void OnInteractionAdded(const std::shared_ptr<Data::FriendInteractionData>& a);
    void SetUpCell(FriendMenuItem* cell);
    void ShowEmpty(bool empty, std::int32_t textId);
    void RepositionGrid();
    void SetAddButton(bool followed);
    void WatchGreetings();

    bool _activated = false;
    bool _countWatched = false;
    std::vector<std::shared_ptr<Data::FriendData>> _allFansData;
    // The interaction each cell of the greeting log shows, read once for its sort.
    using SortCache =
        std::map<const platform::Transform*, std::shared_ptr<Data::FriendInteractionData>>;
    std::shared_ptr<SortCache> _sortCache = std::make_shared<SortCache>();
    platform::rx::CompositeDisposable _lifetime;
};

}  // namespace Orvex::Friends
