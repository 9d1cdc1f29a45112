/*
 * Turns the state of the running client into text and sends it by two routes. A method name pushed
 * by the server picks one report, whose text is built in full and then sent over the socket with
 * the user's id in front. A bug report instead gathers user data, device data, battle state and
 * the recent error lines into one message, which goes out as JSON through the request client. Both
 * routes use the same text builders over the installed diagnostics source, and a missing object
 * ends the report unsent. A gate with a countdown limits repeated bug reports.
 */
#include "debug/diagnostics/ShowDebugInfo.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "Messages/ReportBugMsg.pb.h"
#include "app/AppSeams.h"
#include "debug/diagnostics/BugReportRequests.h"
#include "debug/diagnostics/DeviceTexts.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserData.h"
#include "state/tower/TowerUserData.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Debug {

using Flint::FlintLog;

namespace {

// The report methods a push may name, compared exactly.
using Report = void (ShowDebugInfo::*)();
// The array size must match the rows. Too many rows do not compile; too few leave an entry with an
// empty name and a null method pointer, which an empty method name would match.
constexpr std::array<std::pair<std::string_view, Report>, 7> kReports{{
    {"OpenFightReport", &ShowDebugInfo::OpenFightReport},
    {"ShowSystemInfo", &ShowDebugInfo::ShowSystemInfo},
    {"ShowVer", &ShowDebugInfo::ShowVer},
    {"ShowBattleInfo", &ShowDebugInfo::ShowBattleInfo},
    {"ShowCameraState", &ShowDebugInfo::ShowCameraState},
    {"ShowHookManager", &ShowDebugInfo::ShowHookManager},
    {"ShowUIState", &ShowDebugInfo::ShowUIState},
}};

std::string Number(float value) {
    return platform::NumberFormat::Format(value);
}
std::string Number(std::int32_t value) {
    return std::to_string(value);
}

// Throws instead of returning null, so the builders can take a reference. Call it inside a try
// block that handles DiagnosticsMissing, as Send and ReportBug do.
IDiagnosticsSource& Source() {
    IDiagnosticsSource* source = IDiagnosticsSource::Current();
    if (source == nullptr)
        throw DiagnosticsMissing("the diagnostics source");
    return *source;
}

// No loaded map is a normal state here, not a missing object, so the report carries a placeholder
// word and goes on.
std::string MapName(IDiagnosticsSource& source) {
    return source.CurrentMap().value_or("无");
}

// Empty slots are skipped without a mark, so the position of a supporter in the text does not give
// its slot number: with slots {none, A, B}, A comes first.
void AddSupports(std::string& sb, const PlayerView& player) {
    for (const auto& slot : player.Supports) {
        if (slot)
            ShowDebugInfo::AddSupportInfo(sb, *slot);
    }
}

// The app's diagnostics seam over whichever component is in the scene now.
class DiagnosticsSeam final : public App::IDiagnostics {
public:
    // The component is looked up again on each call because it can come and go with the scene.
    // Without one, the log line is dropped.
    void LogCallback(const std::string& condition, const std::string& stackTrace,
                     int type) override {
        if (ShowDebugInfo* diagnostics = ShowDebugInfo::Instance())
            diagnostics->LogCallback(condition, stackTrace, type);
    }
    void ExeMethod(const std::string& method) override {
        if (ShowDebugInfo* diagnostics = ShowDebugInfo::Instance())
            diagnostics->ExeMethod(method);
    }
    // False covers both a missing component and a report the component refused or could not build.
    bool ReportBug(const std::string& description) override {
        ShowDebugInfo* diagnostics = ShowDebugInfo::Instance();
        if (diagnostics == nullptr) {
            FlintLog::LogWarning("ReportBug: no diagnostics component, nothing filed");
            return false;
        }
        return diagnostics->ReportBug(description);
    }
};

}  // namespace

// --- push 35 and command 36 ---------------------------------------------------------------------

void ShowDebugInfo::ExeMethod(const std::string& method) {
    // A name that matches no row does nothing: no report and no log line.
    for (const auto& [name, report] : kReports) {
        if (name == method)
            return (this->*report)();
    }
}

// Puts the user's id in front of the text, so id 42 and text "abc" give "42:abc". It does not
// throw when there is no socket manager; the report is dropped with a warning.
void ShowDebugInfo::ReportInfo(const std::string& info) {
    Message::CommonMsg msg;
    msg.set_message(
        platform::SafeFormat("{0}:{1}", Data::UserData::Instance().ID()->Value(), info));
    auto* tcp = Net::OXTCPManager::Instance();
    if (tcp == nullptr) {
        FlintLog::LogWarning("Report not sent: no socket manager");
        return;
    }
    // A failed send is a warning: an error line would be captured and sent again.
    ReportDebugLog(*tcp, msg, [](std::exception_ptr error) {
        // A null exception pointer means the send succeeded.
        if (!error)
            return FlintLog::Log("Success Reported");
        // An exception_ptr can only be read by rethrowing it. The last handler is needed because
        // it may hold something not derived from std::exception.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            FlintLog::LogWarning(std::string("Report not sent: ") + e.what());
        } catch (...) {
            FlintLog::LogWarning("Report not sent");
        }
    });
}

// The text is complete before anything is sent, so a builder that throws halfway never produces a
// partial report. Only exceptions derived from std::exception are caught; DiagnosticsMissing is
// one through runtime_error.
void ShowDebugInfo::Send(std::string_view method, const std::function<std::string()>& build) {
    std::string text;
    try {
        text = build();
    } catch (const std::exception& e) {
        FlintLog::LogError(std::string(method) + " not reported: " + e.what());
        return;
    }
    ReportInfo(text);
}

// Chosen for builders that read the source. The lambda cannot convert to a function pointer, so
// the inner call goes to the std::function overload and does not recurse.
void ShowDebugInfo::Send(std::string_view method, std::string (*build)(IDiagnosticsSource&)) {
    // Source() is called inside the lambda, not before it, so that a missing source throws within
    // the other overload's try block and is logged like any other failed build.
    Send(method, [build] { return build(Source()); });
}

void ShowDebugInfo::OpenFightReport() {
    Send("OpenFightReport", &FightReportText);
}
// The builder takes no source, so this report and ShowVer work even when no diagnostics source is
// installed.
void ShowDebugInfo::ShowSystemInfo() {
    Send("ShowSystemInfo", &SystemInfoText);
}
void ShowDebugInfo::ShowVer() {
    Send("ShowVer", &VersionText);
}
void ShowDebugInfo::ShowBattleInfo() {
    Send("ShowBattleInfo", &BattleInfoText);
}
void ShowDebugInfo::ShowCameraState() {
    Send("ShowCameraState", &CameraStateText);
}
void ShowDebugInfo::ShowHookManager() {
    Send("ShowHookManager", &HookManagerText);
}
void ShowDebugInfo::ShowUIState() {
    Send("ShowUIState", &UIStateText);
}

// --- report texts -------------------------------------------------------------------------------

std::string ShowDebugInfo::SystemInfoText() {
    using platform::SystemInfo;
    std::string sb;
    // The owner-set device name stays on the device: the label goes with no value.
    AppendLine(sb, {"\n设备模型：", SystemInfo::DeviceModel()});
    // Keep this line without a value; receivers still find the label in its usual place between
    // model and type.
    AppendLine(sb, {"\n设备名称："});
    AppendLine(sb, {"\n设备类型：", DeviceTypeName(SystemInfo::DeviceType())});
    AppendLine(sb, {"\n显卡设备名称：", SystemInfo::GraphicsDeviceName()});
    AppendLine(sb, {"\n显卡厂商：", SystemInfo::GraphicsDeviceVendor()});
    AppendLine(sb, {"\n显存（M）：", std::to_string(SystemInfo::GraphicsMemorySize())});
    AppendLine(sb, {"\n操作系统：", SystemInfo::OperatingSystem()});
    AppendLine(sb, {"\nCPU处理核数：", std::to_string(SystemInfo::ProcessorCount())});
    AppendLine(sb, {"\nCPU类型：", SystemInfo::ProcessorType()});
    AppendLine(sb, {"\n内存大小：", std::to_string(SystemInfo::SystemMemorySize())});
    AppendLine(sb, {"\n是否支持多线程渲染：", BoolText(SystemInfo::MultiThreadedRendering())});
    return sb;
}

std::string ShowDebugInfo::VersionText() {
    std::string sb;
    AppendLine(sb, {"App版本号：", platform::Application::Version(), "\nplatform：",
                    RuntimePlatformName(platform::Application::Platform())});
    return sb;
}

// Outside a battle the answer is a fixed sentence, which is still sent as a normal report. In a
// started battle the hero is required, while the opponent is optional and leaves only its heading.
std::string ShowDebugInfo::BattleInfoText(IDiagnosticsSource& source) {
    if (!source.IsGameStart())
        return "当前未进行战斗";
    std::string sb;
    AppendLine(sb, {"\n当前战斗模式：", source.CurrentMode()});
    AppendLine(sb, {"\n战斗地图：", MapName(source)});
    AppendLine(sb, {"\nIsInEncounter：", BoolText(source.IsInEncounter())});
    AppendLine(sb, {"\nIsInHunter：", BoolText(source.IsInHunter())});
    AppendLine(sb, {"\nIsInNextFloor：", BoolText(source.IsInNextFloor())});
    const std::optional<PlayerView> hero = source.ControllPlayer();
    // Stricter than BuildReport, which accepts a missing hero and leaves the player section empty.
    if (!hero)
        throw DiagnosticsMissing("the controlled hero of the started battle");
    AppendLine(sb, {"\n-----------玩家状态:-----------"});
    AddPlayerState(sb, *hero);
    AppendLine(sb, {"\n-----------玩家支援者状态:-----------"});
    AddSupports(sb, *hero);
    AppendLine(sb, {"\n-----------对手玩家:-----------"});
    if (const auto vs = source.VSPlayer())
        AddPlayerState(sb, *vs);
    AppendLine(sb, {"\n-----------Monster信息:-----------"});
    const auto monsters = source.CurrentMonsters();
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        // The heading is written even for an empty entry, so the numbers keep matching the indexes
        // of the source's list.
        AppendLine(sb, {"\n -------- monster index ", std::to_string(i)});
        AddMonsterInfo(sb, monsters[i]);
    }
    return sb;
}

// Also part of each bug report, so a missing town or UI camera, which makes the source throw,
// stops that report too. A missing battle camera is only written as a placeholder.
std::string ShowDebugInfo::CameraStateText(IDiagnosticsSource& source) {
    std::string sb;
    AppendLine(sb, {"\n主城相机=", BoolText(source.TownCameraEnabled())});
    AppendLine(sb, {"\nUI相机=", BoolText(source.UICameraEnabled())});
    const std::optional<bool> battle = source.BattleCameraEnabled();
    AppendLine(sb, {"\n战斗相机=", battle ? BoolText(*battle) : "无"});
    return sb;
}

std::string ShowDebugInfo::HookManagerText(IDiagnosticsSource& source) {
    std::string sb;
    AppendLine(sb, {"\nReportSwitch=", BoolText(source.ReportSwitch())});
    AppendLine(sb, {"\nCanReport=", BoolText(source.CanReport())});
    return sb;
}

std::string ShowDebugInfo::UIStateText(IDiagnosticsSource& source) {
    std::string sb;
    for (const MenuGroupView& group : source.MenuGroups())
        AddUIGroup(sb, group);
    return sb;
}

std::string ShowDebugInfo::FightReportText(IDiagnosticsSource& source) {
    std::string sb;
    for (const auto& [id, value] : source.FightAttributes()) {
        // Zero values are left out to keep the text short. The pairs (3, 0) and (7, 1.5) give
        // "Id=7,value=1.5,", with the comma at the end kept.
        if (value != 0)
            sb += platform::SafeFormat("Id={0},value={1},", id, value);
    }
    return sb;
}

// --- builders -----------------------------------------------------------------------------------

void ShowDebugInfo::AppendLine(std::string& sb, std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts)
        sb += text;
}

// Writes the person, attack, movement and skill parts, but not the supporters. Callers add those
// with AddSupports: BattleInfoText for the hero only, BuildReport for the opponent as well.
void ShowDebugInfo::AddPlayerState(std::string& sb, const PlayerView& player) {
    AddPersonState(sb, player.Person);
    AppendLine(sb, {"\npersonAttack 信息:", "\ntargetType=", player.TargetType,
                    "\nIsStartAttack=", BoolText(player.IsStartAttack),
                    "\nTargetPerson=", NameOrNull(player.TargetPerson),
                    "\nFixedTargetPerson=", NameOrNull(player.FixedTargetPerson)});
    // Only the first five points of the path are written, which bounds the length of this part.
    AppendLine(sb, {"\nAutoMove 信息:", "\nMoveTarget=", NameOrNull(player.MoveTarget),
                    "\nCanSearch=", BoolText(player.CanSearch),
                    "\nCanSearchAgain=", BoolText(player.CanSearchAgain),
                    "\nCanMove=", BoolText(player.CanMove), "\nSpeed=", Number(player.Speed),
                    "\nInputVelocity=", VectorText(player.InputVelocity),
                    "\nIsEnable=", BoolText(player.IsEnable),
                    "\nCompletePath=", GetPersonPath(player.CompletePath, 5)});
    AppendLine(sb, {"\n 主动技能信息:"});
    // The index counts from 0 and runs straight into the skill text: a second skill with the text
    // "Fire" ends in "1Fire".
    for (std::size_t i = 0; i < player.ActiveSkills.size(); ++i)
        AppendLine(sb, {"\n技能：", std::to_string(i), player.ActiveSkills[i]});
    AppendLine(sb, {"\n 被动技能信息:"});
    for (std::size_t i = 0; i < player.PassiveSkills.size(); ++i)
        AppendLine(sb, {"\n技能：", std::to_string(i), player.PassiveSkills[i]});
}

void ShowDebugInfo::AddSupportInfo(std::string& sb, const SupportView& support) {
    AppendLine(
        sb, {"\n支援者名字：", support.Name, "\nIsEnemyInRange：", BoolText(support.IsEnemyInRange),
             "\nFixedMoveTarget：", NameOrNull(support.FixedMoveTarget), "\nIsInAttackAnim：",
             BoolText(support.IsInAttackAnim), "\nIsOwnerInAttack：",
             BoolText(support.IsOwnerInAttack), "\nIsInSkill：", BoolText(support.IsInSkill),
             "\nmoveTarget：", NameOrNull(support.MoveTarget)});
    AddPersonState(sb, support.Person);
}

// An empty entry adds nothing, and the index heading written by the caller is then its only trace.
void ShowDebugInfo::AddMonsterInfo(std::string& sb, const std::optional<MonsterView>& monster) {
    if (!monster)
        return;
    AppendLine(sb, {"\nmonster name : ", monster->Name, "\nmonster type : ", monster->Type,
                    "\nRacial : ", monster->Racial,
                    "\nattack target : ", NameOrNull(monster->AttackTarget)});
    AddPersonState(sb, monster->Person);
}

// Shared by heroes, opponents, supporters and monsters, so a change to a label here shows in all
// of their sections. Two labels say "Against" where the fields say "Anti".
void ShowDebugInfo::AddPersonState(std::string& sb, const PersonView& p) {
    AppendLine(sb, {"\nperson 信息:",
                    "\nperson.HP=",
                    Number(p.HP),
                    "\nperson.state=",
                    p.State,
                    "\nElement=",
                    p.Element,
                    "\nisMaxElement=",
                    BoolText(p.IsElementMax),
                    "\nhitLessMask=",
                    Number(p.HitLessMask),
                    "\nNormalHurtMissMask=",
                    Number(p.NormalHurtMissMask),
                    "\nHitLessPhysicalMask=",
                    Number(p.HitLessPhysicalMask),
                    "\nHitLessMagicMask=",
                    Number(p.HitLessMagicMask),
                    "\nAgainstHitLessPhysicalMask=",
                    Number(p.AntiHitLessPhysicalMask),
                    "\nAgainstHitLessMagicMask=",
                    Number(p.AntiHitLessMagicMask),
                    "\nisInSkill=",
                    BoolText(p.isInSkill),
                    "\nIsControlled=",
                    BoolText(p.IsControlled),
                    "\n所在位置 Position =：",
                    VectorText(p.Position),
                    "\n所在位置 Rotation=：",
                    VectorText(p.Rotation),
                    "\nactiveInHierarchy =：",
                    BoolText(p.ActiveInHierarchy)});
}

void ShowDebugInfo::AddUIGroup(std::string& sb, const MenuGroupView& group) {
    AppendLine(sb, {"\nUIGroup Type = ", group.ClassName,
                    "\nMenuDepth= ", std::to_string(group.MenuDepth), "\nAllMenu="});
    // Each name is followed by a comma, the last one too: menus A and B give "A,B,".
    for (const std::string& menu : group.AllMenus)
        AppendLine(sb, {menu, ","});
}

// No path and an empty path both give an empty string, so the text does not tell them apart. With
// count 5, a path of seven points gives the first five in order.
std::string ShowDebugInfo::GetPersonPath(const std::optional<std::vector<platform::Vector3>>& path,
                                         std::size_t count) {
    std::string sb;
    if (!path)
        return sb;
    for (std::size_t i = 0; i < path->size() && i < count; ++i)
        sb += VectorText((*path)[i]);
    return sb;
}

// One decimal per axis: (1.26, 0, -3.5) becomes "(1.3, 0.0, -3.5)". Rotation and velocity use the
// same form, so small differences are lost.
std::string ShowDebugInfo::VectorText(const platform::Vector3& v) {
    return platform::SafeFormat("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
}

// --- error list ---------------------------------------------------------------------------------

void ShowDebugInfo::LogCallback(const std::string& condition, const std::string& stackTrace,
                                int type) {
    // Warnings and plain logs stop here, which is why a failed send logged as a warning does not
    // end up in the list.
    const auto level = static_cast<platform::LogType>(type);
    if (level != platform::LogType::Error && level != platform::LogType::Exception)
        return;
    // The oldest entry goes before the new one is added, so the list never grows beyond
    // ErrorListSize and stays in order from oldest to newest.
    if (_lastTop10ErrLog.size() >= ErrorListSize)
        _lastTop10ErrLog.pop_front();
    _lastTop10ErrLog.push_back(platform::SafeFormat("{0}\n{1}", condition, stackTrace));
}

// --- bug reports --------------------------------------------------------------------------------

Message::ReportBugMsg ShowDebugInfo::BuildReport(const std::string& description) {
    // Fetched first, so a missing source ends the build before any other work. Exceptions here and
    // below are left to ReportBug, which then drops the whole message.
    IDiagnosticsSource& source = Source();
    const Data::UserData& user = Data::UserData::Instance();
    Message::ReportBugMsg msg;
    msg.set_userid(user.ID()->Value());
    const std::optional<std::string>& name = user.Name()->Value();
    // The name can be unset, and a report without it is not filed.
    if (!name)
        throw DiagnosticsMissing("the character's name");
    msg.set_username(*name);
    msg.set_userlevel(user.Level()->Value());
    msg.set_exp(user.Exp()->Value());
    msg.set_gold(user.Gold()->Value());
    msg.set_diamond(user.Diamond()->Value());
    msg.set_floor(user.Floor()->Value());
    msg.set_currentlevel(user.CurrentLevel()->Value());
    msg.set_internallevel(user.InternalLevel()->Value());
    // Tower data may not exist yet; its fields then stay unset and the report still goes out.
    if (const auto& tower = Data::TowerUserData::Instance()) {
        msg.set_towerexp(tower->Exp()->Value());
        msg.set_towercurrentlevel(tower->CurrentLevel()->Value());
        msg.set_towermagiccore(tower->MagicCore()->Value());
        msg.set_towerfloor(tower->Floor()->Value());
        msg.set_towerweeklybuffprogress(tower->TowerWeeklyBuffProgress()->Value());
    }
    using platform::SystemInfo;
    msg.set_bugdescription(description);
    msg.set_appver(platform::Application::Version());
    msg.set_platform(RuntimePlatformName(platform::Application::Platform()));
    msg.set_graphicsdevicevendor(SystemInfo::GraphicsDeviceVendor());
    msg.set_graphicsmemorysize(std::to_string(SystemInfo::GraphicsMemorySize()));
    msg.set_operatingsystem(SystemInfo::OperatingSystem());
    msg.set_processorcount(std::to_string(SystemInfo::ProcessorCount()));
    msg.set_systemmemorysize(std::to_string(SystemInfo::SystemMemorySize()));
    msg.set_gamemode(source.CurrentMode());

    std::string sb;
    // A bug report can be filed outside a battle, so a missing hero just gives an empty player
    // section, without the map line.
    if (const auto hero = source.ControllPlayer()) {
        AppendLine(sb,
                   {"\n-----------地图:", MapName(source), "\n-----------玩家状态:-----------"});
        AddPlayerState(sb, *hero);
        AppendLine(sb, {"\n-----------玩家支援者状态:-----------"});
        AddSupports(sb, *hero);
    }
    // Takes the text and leaves sb empty for the next section. Without the reset, the opponent's
    // section would repeat the hero's text.
    msg.set_playerstate(std::exchange(sb, {}));
    if (const auto vs = source.VSPlayer()) {
        AppendLine(sb, {"\n-----------对手玩家状态:-----------"});
        AddPlayerState(sb, *vs);
        AppendLine(sb, {"\n-----------对手玩家支援者状态:-----------"});
        AddSupports(sb, *vs);
    }
    msg.set_vsplayerstate(std::exchange(sb, {}));
    const auto monsters = source.CurrentMonsters();
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        AppendLine(sb, {"\n -------- monster index ", std::to_string(i)});
        AddMonsterInfo(sb, monsters[i]);
    }
    msg.set_monstersstate(std::exchange(sb, {}));
    // The map is added here as well because the player section names it only when there is a hero.
    msg.set_camerastates(CameraStateText(source) + "\n战斗地图=" + MapName(source));
    msg.set_hookmanagerstate(HookManagerText(source));
    AppendLine(
        sb, {"\nIsInEncounter：", BoolText(source.IsInEncounter()), "\nIsInHunter：",
             BoolText(source.IsInHunter()), "\nIsInNextFloor：", BoolText(source.IsInNextFloor()),
             "\nLockFightFloorBoss：", BoolText(source.LockFightFloorBoss()), "\nIsRespawning：",
             BoolText(source.IsRespawning())});
    msg.set_gamemanagerstate(std::exchange(sb, {}));
    msg.set_uistates(UIStateText(source));
    for (const std::string& line : _lastTop10ErrLog)
        msg.add_lasttop10errlog(line);
    return msg;
}

bool ShowDebugInfo::ReportBug(const std::string& description) {
    // Checked before anything is built, so a refused report costs no reads and starts no
    // countdown.
    if (!_canReport) {
        UI::KZExtensions::PopFloatingBar(RefusalText);
        return false;
    }
    std::string json;
    Net::OXRestClient* rest = nullptr;
    try {
        // The message is built and encoded before the client is looked up, and both happen before
        // the countdown. Any failure therefore returns false with the gate untouched, and the user
        // can try again at once.
        json = Data::SchemaCodec::ToJson(BuildReport(description));
        rest = Net::OXRestClient::Instance();
        if (rest == nullptr)
            throw DiagnosticsMissing("the request client");
    } catch (const std::exception& e) {
        FlintLog::LogError(std::string("ReportBug Err:") + e.what());
        return false;
    }
    // The reply may come after the component is gone, so the callback holds a weak reference and
    // does nothing if the component no longer exists.
    platform::WeakRef<ShowDebugInfo> self(this);
    BugReport(*rest, json, [self](const Message::CommonMsg&) {
        if (ShowDebugInfo* me = self.Get())
            me->OnReportConfirmed();
    });
    // The countdown runs from the send, not from the reply. A confirmation that arrives 2 seconds
    // later closes the gate for the remaining ReportGateSeconds minus 2.
    StartCoroutine(CountDownReport());
    FlintLog::Log("Bug Reported Success!" + json);
    // True means the request was handed over; the server's confirmation comes later through the
    // callback.
    return true;
}

// The one place that closes the gate, so a request that is never confirmed leaves it open.
void ShowDebugInfo::OnReportConfirmed() {
    _canReport = false;
    // A confirmation after every countdown ended closes the gate for a countdown of its own, so
    // the refusal's "try again later" holds.
    if (_countdowns == 0)
        StartCoroutine(CountDownReport());
}

// The count covers just the wait: it goes up before it and down after it, so one send takes it
// from 0 to 1 and back. OnReportConfirmed reads it in between.
platform::Routine ShowDebugInfo::CountDownReport() {
    ++_countdowns;
    co_await platform::WaitForSeconds{ReportGateSeconds};
    --_countdowns;
    _canReport = true;
}

// --- installation -------------------------------------------------------------------------------

void ShowDebugInfo::Install() {
    // The app keeps only a pointer, so the seam is static to outlive this call. It holds no state,
    // and a second Install stores the same pointer again.
    static DiagnosticsSeam seam;
    App::AppSeams::Current().Diagnostics = &seam;
}

}  // namespace Orvex::Debug
