// OfflineRewardMenu ("OfflineReward"): what time away or a fast battle earned: the span, the gold,
// experience and equipment rows that carry something, the monsters knocked down and the floor
// bosses beaten. Closes on its button or by itself 3 seconds after any loading menu has gone;
// guides are off while it is up. Main thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/base/Color.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Message {
class ResponseMsg;
}
namespace google::protobuf {
class Timestamp;
}
namespace Orvex::UI {
class UIJointCenter;
}

namespace Orvex::Data {

class OfflineRewardMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "OfflineReward";
    static constexpr float CloseAfterSeconds = 3.0f;
    static constexpr int FastBattleBaseMinutes = 120;
    static constexpr int FastBattleMaxExtraMinutes = 60;
    static constexpr int MonstersPerMinute = 20;

    OfflineRewardMenu() = default;
    OfflineRewardMenu(const OfflineRewardMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(OfflineRewardMenu)

    static void Register();

    void OnAwake() override;
    void Initialize(const Message::ResponseMsg& msg);
    void InitializeFastBattle(const Message::ResponseMsg& msg);
    using UI::MenuBase::Init;
    // The part shared by both: reward rows and the closing; runs at once up to its first wait.
    platform::Routine Init(const Message::ResponseMsg& msg);
    using UI::MenuBase::unpopMe;
    void unpopMe(bool cached) override;

    // The time-away line of a span (texts 10770 to 10773) and its monster count.
    static std::string OfflineTimeText(std::int64_t seconds);
    static std::int32_t OfflineMonsters(std::int64_t seconds);
    // The minutes a fast battle stands for: 120 plus one per earlier fast battle, at most 180.
    static std::int32_t FastBattleMinutes(std::int32_t totalFastBattleCount);
    // Whole seconds from one report time to the next.
    static std::int64_t SpanSeconds(const google::protobuf::Timestamp& from,
                                    const google::protobuf::Timestamp& to);
    // The offline menus' reward row under `rows`: a caption and a "Value" label on a blank sprite
    // that gives the row its size; and the centring of the rows' sprites.
    static platform::GameObject* BuildRow(platform::GameObject* rows, const char* name,
                                          const char* caption, float y);
    struct RewardRow {
        const char* name;
        const char* caption;
        float y;
    };
    // The dialog both offline menus show: the span ("OfflineTime"), the reward rows under "Rows"
    // centred as one column, "MonsterCount", the floor line named `floorLine` and "btnReturn".
    static void BuildLayout(platform::GameObject& root, std::initializer_list<RewardRow> rows,
                            const char* floorLine);
    static void CenterRows(UI::UIJointCenter* center,
                           std::initializer_list<platform::GameObject*> rows);

    platform::ui::UiLabel* OfflineTime = nullptr;
    platform::ui::UiLabel* RewardGold = nullptr;
    platform::ui::UiLabel* RewardExp = nullptr;
    platform::ui::UiLabel* RewardEquip = nullptr;
    platform::ui::UiLabel* FloorDiff = nullptr;
    platform::ui::UiButton* btnReturn = nullptr;
    platform::ui::UiLabel* _monsterCount = nullptr;
    platform::GameObject* _rewardGoldGo = nullptr;
    platform::GameObject* _rewardExpGo = nullptr;
    platform::GameObject* _rewardEquipGo = nullptr;
    UI::UIJointCenter* center = nullptr;
    platform::Color _numColor{0.30f, 0.85f, 0.25f, 1.0f};

private:
    std::string NumColor() const;
};

}  // namespace Orvex::Data
