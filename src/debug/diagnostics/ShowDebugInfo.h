// The scene-wide diagnostics component on the app root: runs the seven server-asked reports by name
// and sends their texts over the socket, keeps the last ten error lines of the log, and files bug
// reports behind a gate that a confirmed report closes for two seconds. Main thread only.
//
// The text builders are static so the bug report and tests share them; every builder appends to
// one text. The battle, camera, menu and attribute reads come from IDiagnosticsSource.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "debug/diagnostics/IDiagnosticsSource.h"
#include "framework/FlintSingleton.h"
#include "platform/engine/Routine.h"

namespace Orvex::Message {
class ReportBugMsg;
}

namespace Orvex::Debug {

class ShowDebugInfo : public Flint::FlintSingleton<ShowDebugInfo> {
public:
    static constexpr std::size_t ErrorListSize = 10;
    static constexpr float ReportGateSeconds = 2.0f;
    static constexpr const char* RefusalText = "您刚刚提交了Bug，请稍后再提交~";

    // Runs the report method named exactly `method`; any other name runs nothing.
    void ExeMethod(const std::string& method);
    // Sends "<character id>:<info>" with command 36; "Success Reported" once the socket took it.
    void ReportInfo(const std::string& info);

    // The seven reports; each builds its text and ends in ReportInfo, or logs an error and sends
    // nothing when an object it must read is missing.
    void OpenFightReport();
    void ShowSystemInfo();
    void ShowVer();
    void ShowBattleInfo();
    void ShowCameraState();
    void ShowHookManager();
    void ShowUIState();

    // The report texts.
    static std::string SystemInfoText();
    static std::string VersionText();
    static std::string BattleInfoText(IDiagnosticsSource& source);
    static std::string CameraStateText(IDiagnosticsSource& source);
    static std::string HookManagerText(IDiagnosticsSource& source);
    static std::string UIStateText(IDiagnosticsSource& source);
    static std::string FightReportText(IDiagnosticsSource& source);

    // The builders the reports share.
    static void AppendLine(std::string& sb, std::initializer_list<std::string_view> texts);
    static void AddPlayerState(std::string& sb, const PlayerView& player);
    static void AddSupportInfo(std::string& sb, const SupportView& support);
    static void AddMonsterInfo(std::string& sb, const std::optional<MonsterView>& monster);
    static void AddPersonState(std::string& sb, const PersonView& person);
    static void AddUIGroup(std::string& sb, const MenuGroupView& group);
    static std::string GetPersonPath(const std::optional<std::vector<platform::Vector3>>& path,
                                     std::size_t count);
    static std::string VectorText(const platform::Vector3& v);
    static std::string BoolText(bool value) { return value ? "True" : "False"; }
    static std::string NameOrNull(const std::optional<std::string>& name) {
        return name ? *name : "null";
    }

    // Feeds the error list: error and exception lines only, the oldest dropped beyond ten.
    void LogCallback(const std::string& condition, const std::string& stackTrace, int type);
    const std::deque<std::string>& LastTop10ErrLog() const { return _lastTop10ErrLog; }

    // Files a bug report: false with the refusal bar while the gate is closed, false with a logged
    // error when building it failed (nothing sent), true once it is handed to the request client.
    bool ReportBug(const std::string& description);
    // The report filed from the description; throws what a missing read throws.
    Message::ReportBugMsg BuildReport(const std::string& description);
    // Waits two seconds, then opens the gate.
    platform::Routine CountDownReport();
    bool CanReport() const { return _canReport; }

    // Makes the component the app's diagnostics seam and the target of the report push.
    static void Install();

private:
    void Send(std::string_view method, std::string (*build)(IDiagnosticsSource&));
    void Send(std::string_view method, const std::function<std::string()>& build);
    void OnReportConfirmed();

    std::deque<std::string> _lastTop10ErrLog;  // oldest first, at most ErrorListSize
    bool _canReport = true;                    // the bug-report gate
    int _countdowns = 0;                       // gate countdowns running
};

}  // namespace Orvex::Debug
