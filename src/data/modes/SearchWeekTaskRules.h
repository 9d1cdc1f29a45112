// The treasure-map week-task list and its updates: each task's state from the player's record, the
// list order (ready, in progress, taken), the reward claim's reply and the progress push.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvex::Config {
class OneSearchTask;
class SearchTaskTable;
}  // namespace Orvex::Config

namespace Orvex::Message {
class CommonMsgWithParamList;
class SuperMarketGiftMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class ItemProto;
class SearchMapWeekTask;
class IWeekTaskStateSink;

class SearchWeekTaskRules {
public:
    enum class State { Ready, Running, Taken };
    struct Entry {
        std::uint32_t Id = 0;
        State TaskState = State::Running;
        std::int32_t Bar = 0;  // Progress clamped to 0..Count
    };

    // Per table row, ready ones first, then those in progress, then the taken ones (table order
    // within each); a row the record lacks counts as progress 0.
    static std::vector<Entry> List(const Config::SearchTaskTable& table,
                                   const SearchMapWeekTask& record);
    static State StateOf(const Config::OneSearchTask& task, std::int32_t progress, bool rewardGet);

    // "SearchMap/GetReward" of task id: on Success the task is taken and the item totals set;
    // answers the gains (new total minus the count held before), none for a refusal.
    static std::vector<ItemProto> ApplyReward(std::uint32_t id,
                                              const Message::SuperMarketGiftMsg& reply,
                                              SearchMapWeekTask& record, IWeekTaskStateSink& sink);
    // The progress push (SearchMapProgress): every "id,progress" text (two decimal 32-bit numbers) sets that task's progress;
    // other texts and unknown ids change nothing. Answers how many tasks changed.
    static int ApplyProgress(const Message::CommonMsgWithParamList& push,
                             SearchMapWeekTask& record);
    // ApplyProgress from the wire body; false for a body that does not parse (logged).
    static bool HandlePush(std::string_view body, SearchMapWeekTask& record);
};

}  // namespace Orvex::Data
