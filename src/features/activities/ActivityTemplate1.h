// The pages of one configured inner activity inside the activity hub. ActivityTemplate1 is the banner
// page: its picture, and one button that jumps to another menu (type 1, closing the hub) or claims
// the inner activity's reward (type 2, coloured while the server says it can be claimed).
// ActivityTemplate2 is the list page's frame: picture, name, description and the window text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/DateTime.h"
#include "platform/rx/CompositeDisposable.h"
#include "state/records/ActivityData.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Activities {

class ActivityTemplate1 : public Flint::FlintBehaviour {
public:
    ActivityTemplate1() = default;
    ActivityTemplate1(const ActivityTemplate1& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivityTemplate1)

    void Init(std::uint32_t id, std::uint32_t type, std::uint32_t templ, std::int32_t index,
              const std::shared_ptr<Data::ActivityData::OneActivity>& data);
    void OnBtnClick();

    void Start() override;
    void OnDestroy() override;

    std::uint32_t _id = 0;
    std::uint32_t _link = 0;
    std::uint32_t _type = 0;

private:
    std::shared_ptr<Data::ActivityData::OneActivity> _data;
    platform::rx::CompositeDisposable _subscriptions;
};

class ActivityTemplate2 : public Flint::FlintBehaviour {
public:
    ActivityTemplate2() = default;
    ActivityTemplate2(const ActivityTemplate2& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivityTemplate2)

    void Init(std::uint32_t id, std::uint32_t type, std::uint32_t templ, std::int32_t index,
              const std::shared_ptr<Data::ActivityData::OneActivity>& data);
    void SetTime(std::uint32_t key);
    // The rows: mission list (type 3), dated mission list (type 4), charge missions (template 4).
    void InitItemsType3();
    void InitItemsType4();
    void InitItemsType4Template4();
    // The rows in grid order.
    std::vector<platform::GameObject*> Rows() const;
    // Text 10334 with both ends in the date pattern of text 10335.
    static std::string FormatTime(platform::DateTime start, platform::DateTime end);

    // The claim of step `index` of inner activity `activityIndex` of activity `id`; `done` gets the
    // reply's success. Installed by the activity reward requests; without it the press is logged.
    using Claim = std::function<void(std::uint32_t id, std::int32_t activityIndex,
                                     std::int32_t index, std::function<void(bool success)> done)>;
    static inline Claim ClaimStep;

    std::uint32_t _key = 0;
    std::int32_t _activityIndex = 0;
    std::uint32_t _template = 0;

private:
    platform::GameObject* NewRow(const std::string& mission, std::uint32_t itemType,
                                 std::uint32_t item, std::int64_t num);
    void Press(std::int32_t index, std::function<void(bool)> done);
    // An unclaimed row's claim button and its watches of the claimed flag and the progress.
    void WatchOpenRow(platform::GameObject* row,
                      const std::shared_ptr<Data::ActivityData::OneActivity::RewardInfo>& record,
                      std::int32_t param, std::int32_t index);

    std::shared_ptr<Data::ActivityData::OneActivity> _data;
    platform::rx::CompositeDisposable _rows;
};

// The list page of its own template; the same page as ActivityTemplate2.
class ActivityTemplate3 : public ActivityTemplate2 {
public:
    ActivityTemplate3() = default;
    ActivityTemplate3(const ActivityTemplate3& other) : ActivityTemplate2(other) {}
    PLATFORM_CLONABLE(ActivityTemplate3)
};

}  // namespace Orvex::Activities
