// GuildMenuItem: a row of the guild menu's lists in one of three forms: a guild (suggestions and
// search results, with the join button following the player's application), a member (level,
// combat power, activity, the last-login line, the owner and vice marks, the own row's background;
// a press on the portrait opens the player card) or a guild skill of one guild level (shown as
// active once the guild reaches it). Guild and member names and texts are escaped player text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/localization/UIStyleType.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Message {
class GuildMemberMsg;
}

namespace Orvex::Guild {

class GuildMenuItem : public platform::Behaviour {
public:
    static inline const char* const BTNJOIN = "btnJoin";
    static inline const char* const BTNSELECT = "btnSelect";
    static inline const char* const BTNAGREE = "btnAgree";
    static inline const char* const BTNREFUSE = "btnRefuse";
    static inline const char* const BTNICON = "icon";
    static constexpr std::int32_t kApplyingText = 10465;  // "申请中"
    static constexpr std::int32_t kJoinText = 10466;      // "申请加入"
    static constexpr std::int32_t kSkillLevelText = 10463;
    static constexpr std::int32_t kPowerText = 10897;   // "战力"
    static constexpr std::int32_t kActiveText = 10370;  // "活跃度"

    GuildMenuItem() = default;
    GuildMenuItem(const GuildMenuItem& other) : platform::Behaviour(other) {}
    PLATFORM_CLONABLE(GuildMenuItem)

    void Start() override;
    void OnDestroy() override;

    // Guild form; a cell already showing the guild's id is left as it is.
    void Init(const Data::GuildProto& proto);
    // Member form; tabIndex 0 keeps the last-login line current every frame.
    void Init(std::shared_ptr<Message::GuildMemberMsg> info, int tabIndex, bool isOwner);
    // Skill form for guild level `buffKey`.
    void Init(std::uint32_t buffKey);

    void BeGray(const std::string& btnName, bool isGray);
    std::string GetLeaveTime() const;
    platform::Routine CountLeaveTime();
    // Each `child[i]` below `parent` (a path, possibly empty) gets `value[i]`; missing ones skipped.
    void SetText(platform::GameObject* go, const std::vector<std::string>& child,
                 const std::vector<std::string>& value, const std::string& parent = {});
    void SetTextStyle(const std::vector<std::string>& child, UI::UIStyleType style);
    void AddClickEvent();

    void OnBtnJoinClicked();
    void OnBtnSelectClicked();
    void OnBtnAgreeClicked();
    void OnBtnRefuseClicked();
    void OnIconClicked();

    const std::optional<Data::GuildProto>& Proto() const { return _proto; }
    bool IsSelect() const { return _isSelect; }

    std::shared_ptr<Message::GuildMemberMsg> GuildMemberMsgData;
    std::function<void(GuildMenuItem*, const Data::GuildProto&)> OnBtnJoinClickedEvent;
    std::function<void(GuildMenuItem*, bool)> OnBtnSelectClickedEvent;
    std::function<void(GuildMenuItem*)> OnBtnAgreeClickedEvent;
    std::function<void(GuildMenuItem*)> OnBtnRefuseClickedEvent;

private:
    void WatchApplication(std::uint32_t guildId);
    void SetSprite(const char* child, const std::string& name);

    double _lastLoginTime = 0;  // seconds since the calendar's start
    std::optional<Data::GuildProto> _proto;
    platform::rx::CompositeDisposable _dis;  // data bindings of the current form
    std::map<std::string, platform::WeakRef<platform::ui::UiLabel>> _labelCache;
    std::map<std::string, platform::WeakRef<platform::GameObject>> _btnsCache;
    bool _isSelect = false;
    bool _clicksAdded = false;
    bool _counting = false;
};

}  // namespace Orvex::Guild
