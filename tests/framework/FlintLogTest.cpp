// The category log: switches, mask, line form, kept lines, the logger component and secret masking.
#include <string>

#include "FrameworkFixture.h"
#include "framework/FlintLog.h"
#include "framework/FlintLogger.h"
#include "platform/base/FormatException.h"
#include "platform/engine/GameObject.h"

namespace Flint::test {
namespace {

// Derived switches go on top of the shared fixture, whose TearDown puts back the values it found
// before the test.
class FlintLogTest : public FrameworkFixture {
protected:
    void SetUp() override {
        // The base must run first: it saves the switches for TearDown, and a change made before
        // this call would be saved and leak into later tests.
        FrameworkFixture::SetUp();
        // The switches as the program starts.
        FlintLog::EnableLog = true;
        // -1 has all 32 bits set, so no category is held back by the mask.
        FlintLog::LogMask = -1;
        FlintLog::ReserveInterceptedLog = false;
        FlintLog::LogNormal = false;
        FlintLog::LogWarnings = false;
        FlintLog::LogErrors = true;
    }
};

// The fixture's device clock reads 14:03:27.
TEST_F(FlintLogTest, InitialSwitchesWriteErrorsOnlyStampedWithLocalTime) {
    // Both calls stop at their own level switch, LogNormal and LogWarnings, which SetUp turned
    // off.
    FlintLog::Log("x");
    FlintLog::LogWarning("x");
    EXPECT_TRUE(Lines.empty());
    FlintLog::LogError("x");
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].level, platform::LogType::Error);
    EXPECT_EQ(Lines[0].text, "[14:03:27]:x");

    // The offset is given in ticks. Nine hours on top of 14:03:27 UTC give 23:03:27, and the value
    // 42 shows that a number can be logged as it is.
    platform::DeviceTimeZone::SetFixedOffset(9 * platform::TimeSpan::TicksPerHour);
    FlintLog::LogError(42);
    EXPECT_EQ(Lines.back().text, "[23:03:27]:42");
}

// A line passes when the mask holds each bit of its category. UI is 8 and RPC is 16, so UI | RPC
// is 24: mask 24 lets it through, while mask 8 leaves only 8 of the 24 and blocks it.
TEST_F(FlintLogTest, MaskLetsALineThroughOnlyWhenAllItsBitsAreAllowed) {
    FlintLog::LogNormal = true;
    struct Case {
        std::int32_t mask;
        FlintLogType category;
        bool written;
    };
    const Case cases[] = {
        {8 | 16, FlintLogType::UI | FlintLogType::RPC, true},
        {8, FlintLogType::UI | FlintLogType::RPC, false},
        {16, FlintLogType::UI | FlintLogType::RPC, false},
        {0, static_cast<FlintLogType>(0), true},  // category 0 passes any mask
        {0, FlintLogType::DefaultBattle, false},
        {-1, FlintLogType::BattleManager, true},
    };
    // Lines is cleared in each round, because the check counts what this one case wrote.
    for (const Case& c : cases) {
        Lines.clear();
        FlintLog::LogMask = c.mask;
        FlintLog::Log("line", c.category);
        EXPECT_EQ(Lines.size(), c.written ? 1u : 0u)
            << "mask " << c.mask << " category " << static_cast<int>(c.category);
    }
    // A line without a category counts as 1.
    FlintLog::LogMask = 0;
    // The last case above wrote a line, which would fail the check for an empty list.
    Lines.clear();
    FlintLog::Log("line");
    EXPECT_TRUE(Lines.empty());
    FlintLog::LogMask = 1;
    FlintLog::Log("line");
    EXPECT_EQ(Lines.size(), 1u);
}

TEST_F(FlintLogTest, MasterSwitchSilencesEveryLevel) {
    // With the three level switches on, only EnableLog is left to hold the lines back.
    FlintLog::LogNormal = FlintLog::LogWarnings = FlintLog::LogErrors = true;
    FlintLog::EnableLog = false;
    FlintLog::Log("a");
    FlintLog::LogWarning("b", FlintLogType::UI);
    FlintLog::LogError("c", nullptr);
    FlintLog::LogErrorForamt("d {0}", 1);
    EXPECT_TRUE(Lines.empty());
}

TEST_F(FlintLogTest, FormatFormsFillArgumentsAndAcceptACategory) {
    FlintLog::LogNormal = true;
    // Only the UI bit is open. A line without a category counts as 1 and would be blocked, so the
    // line below proves that UI was taken as the category and not as the argument for {0}.
    FlintLog::LogMask = 8;
    FlintLog::LogFormat("a {0}", FlintLogType::UI, 5);
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].text, "[14:03:27]:a 5");
    EXPECT_EQ(Lines[0].level, platform::LogType::Log);

    FlintLog::LogMask = -1;
    // D2 pads a number to two digits, so 7 becomes 07.
    FlintLog::LogErrorForamt("{0}/{1:D2}", "x", 7);
    EXPECT_EQ(Lines.back().text, "[14:03:27]:x/07");
    FlintLog::LogWarnings = true;
    const auto* context = platform::GameObject::Create("Context");
    // The order is context, format, category, arguments. A bool is written as True, with a
    // capital.
    FlintLog::LogWarningFormat(context, "w{0}", FlintLogType::SDK, true);
    EXPECT_EQ(Lines.back().text, "[14:03:27]:wTrue");
    EXPECT_EQ(Lines.back().level, platform::LogType::Warning);

    // A format that does not match its arguments fails as the caller's error; a dropped line is
    // never formatted.
    EXPECT_THROW(FlintLog::LogErrorForamt("{1}", 1), platform::FormatException);
    // The level switch is checked before formatting, so the same kind of mismatch that threw above
    // goes unnoticed here.
    FlintLog::LogNormal = false;
    EXPECT_NO_THROW(FlintLog::LogFormat("{1}", 1));
}

TEST_F(FlintLogTest, InterceptedLinesAreKeptPerCategoryUpTo300) {
    // Normal lines and warnings are switched off by SetUp, so they are intercepted and kept
    // instead of reaching the sink.
    FlintLog::ReserveInterceptedLog = true;
    // n0 to n300 make 301 lines, one more than a category holds, so n0 has to go.
    for (int i = 0; i < 301; ++i)
        FlintLog::LogFormat("n{0}", FlintLogType::UI, i);
    FlintLog::LogWarning("w", FlintLogType::RPC);
    FlintLog::LogError("written");  // written, so not kept
    EXPECT_EQ(Lines.size(), 1u);

    // The result is keyed by category number: 8 for UI and 16 for RPC. The written error adds no
    // third entry.
    const auto kept = FlintLog::ReservedMessages();
    ASSERT_EQ(kept.size(), 2u);
    const auto& ui = kept.at(8);
    ASSERT_EQ(ui.size(), 300u);
    // A kept message carries the time stamp and a line break at its end, unlike the text given to
    // the sink.
    EXPECT_EQ(ui.front().message, "[14:03:27]:n1\n");  // the first one was dropped
    EXPECT_EQ(ui.back().message, "[14:03:27]:n300\n");
    EXPECT_EQ(ui.back().logType, FlintLog::LogType::Log);
    EXPECT_EQ(kept.at(16).front().logType, FlintLog::LogType::Warning);
    EXPECT_EQ(kept.at(16).front().date.Hour(), 14);
}

TEST_F(FlintLogTest, LoggerCopiesItsSettingsOnCreationAndItsSettersChangeTheSwitches) {
    // Turned on beforehand, so that reading false after creation shows that the component wrote
    // its own setting over it.
    FlintLog::ReserveInterceptedLog = true;
    FlintLogger::Settings settings;
    settings.enableLog = true;
    settings.enableLogNormal = true;
    settings.logMask = 8;
    // The switches are checked without a Step in between: the settings must be copied by the time
    // AddComponent returns.
    auto* logger = platform::GameObject::Create("Log")->AddComponent<FlintLogger>(settings);
    EXPECT_TRUE(FlintLog::EnableLog);
    EXPECT_TRUE(FlintLog::LogNormal);
    EXPECT_FALSE(FlintLog::LogWarnings);
    EXPECT_TRUE(FlintLog::LogErrors);
    EXPECT_EQ(FlintLog::LogMask, 8);
    EXPECT_FALSE(FlintLog::ReserveInterceptedLog);

    logger->SetEnableLogWarning(true);
    // 24 is 8 | 16, so the mask now differs from the one given at creation, and both the switch
    // and the getter must follow.
    logger->SetLogMask(24);
    logger->SetEnableLog(false);
    EXPECT_TRUE(FlintLog::LogWarnings);
    EXPECT_EQ(FlintLog::LogMask, 24);
    EXPECT_FALSE(FlintLog::EnableLog);
    EXPECT_EQ(logger->LogMask(), 24);

    // A new component comes with the default settings: errors only, logging off.
    auto* fresh = platform::GameObject::Create("Log2")->AddComponent<FlintLogger>();
    EXPECT_FALSE(FlintLog::EnableLog);
    EXPECT_TRUE(fresh->EnableLogError());
}

// The engine's own log is routed here by InstallEngineSink in the fixture. Its lines arrive
// without a time stamp.
TEST_F(FlintLogTest, EngineLinesReachTheSameSink) {
    platform::EngineLog::Error("engine says no");
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].text, "engine says no");
}

TEST_F(FlintLogTest, SecretsAreMaskedInEveryLine) {
    // How much stays readable depends on the length: 32 or 16 characters keep the first four, 14
    // keep three, and 3 keep none.
    EXPECT_EQ(FlintLog::MaskToken(""), "");
    EXPECT_EQ(FlintLog::MaskToken("abc"), "***");
    EXPECT_EQ(FlintLog::MaskToken("0123456789abcdef0123456789abcdef"), "0123***");

    struct Case {
        const char* in;
        const char* out;
    };
    // A value is masked after a name such as Token, accessToken or password followed by = or a
    // colon, with or without quotes. The mask ends at the closing quote or at &, so the rest of
    // the line survives. Tokenizer=x shows that a longer word is not taken for the name.
    const Case cases[] = {
        {"Token=0123456789abcdef&rpcId=5", "Token=0123***&rpcId=5"},
        {"LoginReqMsg Token: \"0123456789abcdef\" ID: 7", "LoginReqMsg Token: \"0123***\" ID: 7"},
        {"{\"accessToken\":\"0123456789abcdef\",\"n\":1}", "{\"accessToken\":\"0123***\",\"n\":1}"},
        {"password = hunter2hunter2", "password = hun***"},
        {"tokens are fine, Tokenizer=x", "tokens are fine, Tokenizer=x"},
        {"no secrets here", "no secrets here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlintLog::RedactSecrets(c.in), c.out) << c.in;

    // The secret comes in through an argument, so masking has to work on the finished line and not
    // on the format alone.
    FlintLog::LogErrorForamt("TCP: {0}:{1}", "Login", "Token: \"0123456789abcdef\"");
    EXPECT_EQ(Lines.back().text, "[14:03:27]:TCP: Login:Token: \"0123***\"");
    platform::EngineLog::Warning("header Token=0123456789abcdef");
    EXPECT_EQ(Lines.back().text, "header Token=0123***");
}

}  // namespace
}  // namespace Flint::test
