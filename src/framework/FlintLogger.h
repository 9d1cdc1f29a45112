// FlintLogger: a scene component whose settings are copied into FlintLog's switches when it awakes and
// whose setters change those switches at run time. Getters answer the component's own settings.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"

namespace Flint {

class FlintLogger : public FlintBehaviour {
public:
    // The settings fixed in the scene.
    struct Settings {
        bool enableLog = false;
        bool enableLogNormal = false;
        bool enableLogWarning = false;
        bool enableLogError = true;
        std::int32_t logMask = -1;
    };

    FlintLogger() = default;
    explicit FlintLogger(const Settings& settings);

    // Copies the settings into FlintLog and turns off the keeping of intercepted lines.
    void Awake() override;

    bool EnableLog() const { return _enableLog; }
    void SetEnableLog(bool value);
    bool EnableLogNormal() const { return _enableLogNormal; }
    void SetEnableLogNormal(bool value);
    bool EnableLogWarning() const { return _enableLogWarning; }
    void SetEnableLogWarning(bool value);
    bool EnableLogError() const { return _enableLogError; }
    void SetEnableLogError(bool value);
    std::int32_t LogMask() const { return _logMask; }
    void SetLogMask(std::int32_t value);

private:
    bool _enableLog = false;         // -> FlintLog::EnableLog
    bool _enableLogNormal = false;   // -> FlintLog::LogNormal
    bool _enableLogWarning = false;  // -> FlintLog::LogWarnings
    bool _enableLogError = true;     // -> FlintLog::LogErrors
    std::int32_t _logMask = -1;      // -> FlintLog::LogMask
};

}  // namespace Flint
