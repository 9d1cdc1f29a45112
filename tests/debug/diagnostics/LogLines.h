// Records the framework log's lines (information and warnings included) while it lives.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/FlintLog.h"

namespace Orvex::Debug::test {

// Switches on both output flags of the log and installs a sink that stores each line it receives
// before handing it to the sink that was there earlier. The destructor restores that sink and both
// flags, so nested recorders must end in the reverse order of their creation.
class LogLines {
public:
    struct Line {
        platform::LogType Level;
        std::string Text;
    };

    // The flags are saved in the initialiser list, before the body overwrites them with true.
    LogLines() : _normal(Flint::FlintLog::LogNormal), _warnings(Flint::FlintLog::LogWarnings) {
        Flint::FlintLog::LogNormal = true;
        Flint::FlintLog::LogWarnings = true;
        _previous = Flint::FlintLog::SetSink([this](platform::LogType level, std::string_view line,
                                                    const platform::EngineObject* o) {
            // The line arrives as a view that owns nothing, so its characters are copied for later
            // reads.
            lines.push_back({level, std::string(line)});
            if (_previous)
                _previous(level, line, o);
        });
    }
    ~LogLines() {
        // The installed sink holds `this`, so it has to be replaced before the object is gone.
        Flint::FlintLog::SetSink(std::move(_previous));
        Flint::FlintLog::LogNormal = _normal;
        Flint::FlintLog::LogWarnings = _warnings;
    }

    // How many lines contain `text`.
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.Text.find(text) != std::string::npos;
        }));
    }
    int Errors() const {
        // Exceptions count as errors here; warnings do not.
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const Line& l) {
            return l.Level == platform::LogType::Error || l.Level == platform::LogType::Exception;
        }));
    }

    std::vector<Line> lines;

private:
    bool _normal, _warnings;
    Flint::FlintLog::Sink _previous;
};

}  // namespace Orvex::Debug::test
