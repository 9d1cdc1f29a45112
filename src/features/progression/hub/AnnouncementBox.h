// AnnouncementBox: one slot of the announcement list, or its detail view: title, subtitle, text and
// date of one announcement, the texts escaped so that markup from the server shows as text. The
// subtitle and text labels are optional (list slots carry the title and date only).
#pragma once

#include <string>

#include "DataStructs/AnnouncementData.pb.h"
#include "framework/FlintBehaviour.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Hub {

class AnnouncementBox final : public Flint::FlintBehaviour {
public:
    AnnouncementBox() = default;
    AnnouncementBox(const AnnouncementBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(AnnouncementBox)

    // Finds the labels by name below the box: "Title", "SubTitle", "Contents", "Date".
    void Awake() override;
    void ShowAnnouncement(const Data::AnnouncementProto& announce);
    const Data::AnnouncementProto& announcement() const { return _announcement; }
    // The record's UTC date on the device's calendar, moved onto the server clock: "yyyy/MM/dd".
    static std::string DateText(const Data::AnnouncementProto& announce);

    platform::ui::UiLabel* Title = nullptr;
    platform::ui::UiLabel* SubTitle = nullptr;
    platform::ui::UiLabel* Contents = nullptr;
    platform::ui::UiLabel* Date = nullptr;

private:
    void Bind();
    Data::AnnouncementProto _announcement;
    bool _bound = false;
};

}  // namespace Orvex::Hub
