// The scripted first battles' reports to the game server ("/Guide/FinishTutorial",
// "/Guide/LogTutorialGuide"): sent without the wait menu or retries; the reply is not read and a
// failure is only logged, so the battle goes on whatever the server answers.
#pragma once

#include <cstdint>

namespace Orvex::Guide {

// Tutorial step ids: the second tutorial's four steps, and a skip of either tutorial.
inline constexpr std::uint32_t kTutorialStep1 = 1001;
inline constexpr std::uint32_t kTutorialStep2 = 1002;
inline constexpr std::uint32_t kTutorialStep3 = 1003;
inline constexpr std::uint32_t kTutorialStep4 = 1004;
inline constexpr std::uint32_t kTutorialSkipped = 1005;

void FinishTutorial();
void LogTutorialGuide(std::uint32_t id);

}  // namespace Orvex::Guide
