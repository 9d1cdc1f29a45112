/*
 * Merges incoming announcement lists with the stored read flags and derives the red point from
 * both. ApplyList rewrites the store to match the new list, while MarkRead works on the stored
 * flags alone and can mark only a title already recorded there.
 */
#include "data/progression/Announcements.h"

#include <unordered_set>

#include "Messages/AnnouncementMsg.pb.h"
#include "platform/base/DateTime.h"

namespace Orvex::Data {

std::vector<AnnouncementProto> Announcements::Distinct(const Message::AnnouncementMsg* msg) {
    std::vector<AnnouncementProto> list;
    if (msg == nullptr)
        return list;
    std::unordered_set<std::string> seen;
    for (const AnnouncementProto& a : msg->announcements()) {
        // insert reports false for a title already seen, so the first entry wins and message order
        // is kept.
        if (seen.insert(a.title()).second)
            list.push_back(a);
    }
    return list;
}

void Announcements::ApplyList(const Message::AnnouncementMsg* msg, IAnnouncementReadFlags& flags) {
    _list = Distinct(msg);
    const IAnnouncementReadFlags::Flags stored = flags.Load();
    auto readOf = [&stored](const std::string& title) -> std::optional<bool> {
        for (const auto& [t, read] : stored) {
            if (t == title)
                return read;
        }
        return std::nullopt;
    };
    IAnnouncementReadFlags::Flags next;
    _redPoint = false;
    for (const AnnouncementProto& a : _list) {
        const std::optional<bool> read = readOf(a.title());
        // A title without a stored flag counts as unread.
        if (!read.value_or(false))
            _redPoint = true;
        // Only listed titles are carried over, so one that drops out and returns later starts
        // unread again.
        next.emplace_back(a.title(), read.value_or(false));
    }
    flags.Save(next);
}

void Announcements::MarkRead(const std::string& title, IAnnouncementReadFlags& flags) {
    IAnnouncementReadFlags::Flags stored = flags.Load();
    bool unread = false;
    for (auto& [t, read] : stored) {
        if (t == title)
            read = true;
        // Tested after the title is marked, so the one just read no longer counts; the loop runs
        // on because the red point depends on every stored flag.
        unread = unread || !read;
    }
    flags.Save(stored);
    _redPoint = unread;
}

void Announcements::TakeFirst(const Message::AnnouncementMsg* msg,
                              std::optional<AnnouncementProto>& slot) {
    if (msg == nullptr || msg->announcements_size() == 0)
        return;
    slot = msg->announcements(0);
}

std::string Announcements::DateText(const AnnouncementProto& announcement,
                                    platform::TimeSpan clientMinusDevice) {
    if (!announcement.has_date())
        return std::string();
    const platform::DateTime utc = platform::DateTime::FromTimestamp(announcement.date().seconds(),
                                                                     announcement.date().nanos());
    // The shift comes before formatting because it can change the day: 23:30 local time with a
    // lead of one hour shows the next date.
    return (utc.ToLocalTime() + clientMinusDevice).ToString("yyyy/MM/dd");
}

}  // namespace Orvex::Data
