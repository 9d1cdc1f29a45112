#include "framework/FlintLogger.h"

#include "framework/FlintLog.h"

namespace Flint {

FlintLogger::FlintLogger(const Settings& settings)
    : _enableLog(settings.enableLog),
      _enableLogNormal(settings.enableLogNormal),
      _enableLogWarning(settings.enableLogWarning),
      _enableLogError(settings.enableLogError),
      _logMask(settings.logMask) {}

void FlintLogger::Awake() {
    FlintLog::EnableLog = _enableLog;
    FlintLog::LogNormal = _enableLogNormal;
    FlintLog::LogWarnings = _enableLogWarning;
    FlintLog::LogErrors = _enableLogError;
    FlintLog::LogMask = _logMask;
    FlintLog::ReserveInterceptedLog = false;
}

void FlintLogger::SetEnableLog(bool value) {
    _enableLog = value;
    FlintLog::EnableLog = value;
}

void FlintLogger::SetEnableLogNormal(bool value) {
    _enableLogNormal = value;
    FlintLog::LogNormal = value;
}

void FlintLogger::SetEnableLogWarning(bool value) {
    _enableLogWarning = value;
    FlintLog::LogWarnings = value;
}

void FlintLogger::SetEnableLogError(bool value) {
    _enableLogError = value;
    FlintLog::LogErrors = value;
}

void FlintLogger::SetLogMask(std::int32_t value) {
    _logMask = value;
    FlintLog::LogMask = value;
}

}  // namespace Flint
