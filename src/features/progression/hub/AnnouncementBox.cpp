/*
 * Puts one announcement's texts and date into the labels below a box. The labels are looked up
 * when the box wakes, or on the first record shown if that comes earlier; a label that is not
 * found stays null and is skipped.
 */
#include "features/progression/hub/AnnouncementBox.h"

#include "framework/ClientTime.h"
#include "platform/base/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Hub {
namespace {}  // namespace

void AnnouncementBox::Awake() {
    Bind();
}

void AnnouncementBox::Bind() {
    // Once set, showing a record no longer triggers a lookup, even if some labels were not found.
    _bound = true;
    platform::GameObject* root = GetGameObject();
    Title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    SubTitle = UI::PartAt<platform::ui::UiLabel>(root, "SubTitle");
    Contents = UI::PartAt<platform::ui::UiLabel>(root, "Contents");
    Date = UI::PartAt<platform::ui::UiLabel>(root, "Date");
}

std::string AnnouncementBox::DateText(const Data::AnnouncementProto& announce) {
    const platform::DateTime local =
        platform::DateTime::FromTimestamp(announce.date().seconds(), announce.date().nanos())
            .ToLocalTime();
    return Flint::ClientTime::VerifyOffset(local).ToString("yyyy/MM/dd");
}

void AnnouncementBox::ShowAnnouncement(const Data::AnnouncementProto& announce) {
    // A slot hidden since it was made has not woken yet.
    if (!_bound)
        Bind();
    // The copy keeps the raw texts; escaping is applied only to what the labels get, so
    // announcement() returns the record unescaped.
    _announcement = announce;
    if (Title != nullptr)
        Title->SetText(UI::NewUIText::EscapeMarkup(announce.title()));
    if (SubTitle != nullptr)
        SubTitle->SetText(UI::NewUIText::EscapeMarkup(announce.subtitle()));
    if (Contents != nullptr)
        Contents->SetText(UI::NewUIText::EscapeMarkup(announce.contents()));
    if (Date != nullptr)
        Date->SetText(DateText(announce));
}

}  // namespace Orvex::Hub
