// The main battle of a run that stays in the game after the auto-login, as the run sees it (the
// run's finger plays it): a "floor cleared:" line per floor, the last fights reported before the
// end, then the battle log, the top-down picture and the summary line. Experience counts from the
// character's entry: what the record brought is the character's, not the run's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "battle/statuses/StatusEventLog.h"
#include "platform/engine/Behaviour.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::App {

class ClientRunBattle : public platform::Behaviour {
public:
    using Print = std::function<void(std::string_view line)>;
    struct Files {
        std::string BattleLog;  // empty: none
        std::string Picture;    // empty: none
    };
    ClientRunBattle(Print print, Files files);
    ~ClientRunBattle() override;

    void Start() override;
    // The character is in the player state: its experience from here on is the run's.
    void Entered();
    // True once no fight is left unreported and no report is on its way; the first call starts the
    // last report.
    bool Settled();
    // Prints the summary and writes the files; false (the path named on standard error) when one
    // cannot be written.
    bool Finish();
    // Whether `path` can be written, made (empty) when missing; the reason on standard error.
    static bool CheckWritable(const std::string& path);

private:
    class FloorReport;

    void OnFloorCleared(std::int32_t floor, std::int64_t gold, std::string items);

    Print _print;
    Files _files;
    platform::rx::CompositeDisposable _subs;
    Data::StatusEventLog::Sink _previousStatusSink;  // given back when the run ends
    bool _started = false;
    bool _entered = false;
    std::int32_t _floors = 0;
    std::int32_t _kills = 0;
    std::int32_t _deaths = 0;
    double _lastExp = 0;
    double _expGained = 0;  // since the entry, level-ups counted
    double _expAtLine = 0;  // _expGained at the last floor line
};

}  // namespace Orvex::App
