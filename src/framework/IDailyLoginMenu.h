// IDailyLoginMenu: a daily-login menu that can also be shown as a page of the activity screens, where
// it hides the parts that only the stand-alone menu shows.
#pragma once

namespace Flint {

class IDailyLoginMenu {
public:
    virtual ~IDailyLoginMenu() = default;

    virtual void HideInActivities() = 0;
};

}  // namespace Flint
