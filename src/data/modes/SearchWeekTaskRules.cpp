/*
 * Joins the task table's rows with the player's record into a sorted list, and writes claim
 * replies and progress pushes back into that record. A task's state is not stored: List derives it
 * through StateOf from the progress and the claimed flag, so a list made before ApplyReward or
 * HandlePush does not show their changes. Neither update adds a task to the record; an id it lacks
 * is passed over.
 */
#include "data/modes/SearchWeekTaskRules.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/modes/IWeekTaskStateSink.h"
#include "data/modes/ItemTotals.h"
#include "data/modes/SearchTaskTable.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

namespace {

SearchMapWeekTask::OneTask* FindTask(SearchMapWeekTask& record, std::uint32_t id) {
    for (auto& task : *record.mutable_tasks()) {
        if (task.id() == id)
            return &task;
    }
    return nullptr;
}

template <class Int>
bool ReadDecimal(std::string_view text, Int& value) {
    // from_chars takes a leading minus but no plus or spaces, and reports a number too large for
    // Int as an error. Comparing end with the end of the text refuses trailing characters, so
    // "12x" fails although 12 was read.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

SearchWeekTaskRules::State SearchWeekTaskRules::StateOf(const Config::OneSearchTask& task,
                                                        std::int32_t progress, bool rewardGet) {
    // The claimed flag is tested first, so a taken task stays taken whatever its progress.
    if (rewardGet)
        return State::Taken;
    return progress >= task.count() ? State::Ready : State::Running;
}

std::vector<SearchWeekTaskRules::Entry> SearchWeekTaskRules::List(
    const Config::SearchTaskTable& table, const SearchMapWeekTask& record) {
    std::vector<Entry> entries;
    for (const auto& row : table.Contents()) {
        std::int32_t progress = 0;
        bool taken = false;
        for (const auto& task : record.tasks()) {
            if (task.id() == row.key()) {
                progress = task.progress();
                taken = task.rewardget();
                break;
            }
        }
        Entry& entry = entries.emplace_back();
        entry.Id = row.key();
        entry.TaskState = StateOf(row.value(), progress, taken);
        // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
        // Progress 7 of 5 gives a bar of 5.
        entry.Bar = std::clamp(progress, 0, std::max(0, row.value().count()));
    }
    // The order of the State enumerators is the sort key, so reordering them reorders the list.
    // The stable sort keeps table order among equal states.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return static_cast<int>(a.TaskState) < static_cast<int>(b.TaskState);
    });
    return entries;
}

std::vector<ItemProto> SearchWeekTaskRules::ApplyReward(std::uint32_t id,
                                                        const Message::SuperMarketGiftMsg& reply,
                                                        SearchMapWeekTask& record,
                                                        IWeekTaskStateSink& sink) {
    if (!reply.success())
        return {};
    if (auto* task = FindTask(record, id))
        task->set_rewardget(true);
    // The totals are set even when the record has no task of this id.
    return SetTotalsShowingGains(reply.items(), sink);
}

int SearchWeekTaskRules::ApplyProgress(const Message::CommonMsgWithParamList& push,
                                       SearchMapWeekTask& record) {
    int changed = 0;
    for (const std::string& text : push.param()) {
        const auto comma = text.find(',');
        // Exactly one comma is accepted: "3,10" sets task 3 to 10, while "3" and "3,10,1" are
        // skipped without stopping the loop.
        if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
            continue;
        std::int32_t id = 0, progress = 0;
        if (!ReadDecimal(std::string_view(text).substr(0, comma), id) ||
            !ReadDecimal(std::string_view(text).substr(comma + 1), progress)) {
            continue;
        }
        if (auto* task = FindTask(record, static_cast<std::uint32_t>(id))) {
            // The pushed number replaces the old progress and is not added to it, so applying the
            // same push twice leaves the same record.
            task->set_progress(progress);
            ++changed;
        }
    }
    return changed;
}

bool SearchWeekTaskRules::HandlePush(std::string_view body, SearchMapWeekTask& record) {
    Message::CommonMsgWithParamList push;
    if (!push.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        Flint::FlintLog::LogError("treasure-map progress push dropped: the body does not parse");
        return false;
    }
    // The count of changes is dropped: a body that parses but matches no task still answers true.
    ApplyProgress(push, record);
    return true;
}

}  // namespace Orvex::Data
