// Timelines on the stepped clock (moments, jumps, skip, events, colour grading, a camera shake clip)
// and the video player's header duration and error path.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "EngineFixture.h"
#include "platform/engine/CameraShake2D.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/VideoPlayer.h"
#include "../io/TempFolder.h"

namespace platform::test {
namespace {

// Timeline clips name their behaviour in JSON, so a test has no instance to hand a log to, and
// they write through this pointer instead. It is null outside a test, which turns Note into a
// no-op.
std::vector<std::string>* moments = nullptr;

// Writes "<moment>:<clip>@<clip time>" for the moments that come with a place in the clip.
class MomentLog final : public PlayableBehaviour {
public:
    void OnGraphStart(const FrameData& i) override { Note("GraphStart", i, false); }
    void OnGraphStop(const FrameData& i) override { Note("GraphStop", i, false); }
    void OnBehaviourPlay(const FrameData& i) override { Note("Play", i, false); }
    void OnBehaviourPause(const FrameData& i) override { Note("Pause", i, false); }
    void PrepareFrame(const FrameData&) override {}
    void ProcessFrame(const FrameData& i) override { Note("Process", i, true); }

private:
    static void Note(const char* what, const FrameData& i, bool withTime) {
        if (moments) {
            std::string line = std::string(what) + ":" + i.clip->name;
            if (withTime) {
                char t[16];
                // The time is relative to the clip, not to the timeline: at 3.05 s, clip C, which
                // starts at 2.5, logs @0.55. snprintf cuts off a longer text instead of
                // overrunning the buffer.
                std::snprintf(t, sizeof t, "@%.2f", i.time);
                line += t;
            }
            moments->push_back(line);
        }
    }
};
PLATFORM_PLAYABLE_BEHAVIOUR(MomentLog);

// Shakes the bound camera when the clip starts.
class CameraShakeClip final : public PlayableBehaviour {
public:
    void OnBehaviourPlay(const FrameData& i) override {
        // A track with no binding, or one bound to something other than a GameObject, gives null
        // here, and the clip does nothing.
        if (auto* object = dynamic_cast<GameObject*>(i.binding)) {
            CameraShake2D::ShakeSettings s;
            s.duration = static_cast<float>(i.clip->duration);
            // The horizontal strength comes from the clip's "numbers" and falls back to 0.3. The
            // Shake clip below gives none, so it shakes with {0.3, 0.3} for its 0.4 s.
            s.strength = {static_cast<float>(i.clip->Number("strength", 0.3)), 0.3f};
            object->GetComponent<CameraShake2D>()->Shake(s);
        }
    }
};
PLATFORM_PLAYABLE_BEHAVIOUR(CameraShakeClip);

class Boss final : public Behaviour {
public:
    std::vector<int> calls;
    void OnAppear(int n) { calls.push_back(n); }
    const OperationTable* Operations() const override {
        // The table is built once, on first use, and starts from the base class's operations so
        // that those stay callable. Being static, it outlives the pointer handed out.
        static const OperationTable table =
            OperationTable(Behaviour::Operations()).Add("OnAppear", &Boss::OnAppear);
        return &table;
    }
};

// Main plays A from 0 to 1 s, B from 1 to 2 and C from 2.5 to 4, with a gap before C. The shake
// covers 0.5 to 0.9 s, the grading 1 to 2 s, and the event at 1.5 s falls inside B. The tests'
// step counts depend on these times.
constexpr const char* Cutscene = R"({"duration": 4, "tracks": [
  {"name": "Main", "clips": [{"name": "A", "start": 0, "duration": 1, "behaviour": "MomentLog"},
                             {"name": "B", "start": 1, "duration": 1, "behaviour": "MomentLog"},
                             {"name": "C", "start": 2.5, "duration": 1.5, "behaviour": "MomentLog"}]},
  {"name": "Camera", "clips": [{"name": "Shake", "start": 0.5, "duration": 0.4, "behaviour": "CameraShakeClip"}]},
  {"name": "Grading", "clips": [{"name": "Warm", "start": 1, "duration": 1, "behaviour": "ColorGradingClip",
                                 "numbers": {"blend": 0.5}}]}],
  "events": [{"time": 1.5, "calls": [{"target": "Boss", "operation": "OnAppear", "int": 3}]}]})";

class TimelineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        moments = &log;
        auto* go = GameObject::Create("Cutscene");
        director = go->AddComponent<PlayableDirector>();
        director->SetPlayableAsset(TimelineAsset::FromJson("Cutscene", Cutscene));
        camera = GameObject::Create("Camera");
        camera->AddComponent<CameraShake2D>();
        grading = camera->AddComponent<ColorGrading>();
        // Starting disabled lets the tests see the grading clip switch the component on and off
        // again.
        grading->SetEnabled(false);
        boss = GameObject::Create("Boss")->AddComponent<Boss>();
        // Bindings go by track name. Both tracks get the camera object, and each clip finds its
        // own component on it. Main stays unbound, since MomentLog doesn't use a binding.
        director->SetGenericBinding("Camera", camera);
        director->SetGenericBinding("Grading", camera);
        // The key matches the "target" of the timeline's event, which is how the call reaches this
        // Boss.
        director->SetReferenceValue("Boss", boss->GetGameObject());
    }
    void TearDown() override {
        // Cleared before the base teardown, so a moment raised while the engine is taken down
        // writes nothing to the log.
        moments = nullptr;
        EngineFixture::TearDown();
    }
    std::vector<std::string> log;
    PlayableDirector* director = nullptr;
    GameObject* camera = nullptr;
    ColorGrading* grading = nullptr;
    Boss* boss = nullptr;
};

TEST_F(TimelineTest, PlaysClipsWithTheirMomentsEventsAndBindingsToTheEnd) {
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->duration(), 4.0);
    Steps(30, 0.05f);  // 1.5 s
    EXPECT_EQ(boss->calls, (std::vector<int>{3}));
    EXPECT_TRUE(grading->Enabled());
    EXPECT_FLOAT_EQ(grading->blend(), 0.5f);
    EXPECT_FALSE(camera->GetComponent<CameraShake2D>()->IsShaking());  // 0.5-0.9 s, done
    const auto first = std::vector<std::string>(log.begin(), log.begin() + 5);
    // The graph start reaches the three Main clips before any of them plays, and A is first
    // processed at its own time 0.
    EXPECT_EQ(first, (std::vector<std::string>{"GraphStart:A", "GraphStart:B", "GraphStart:C",
                                               "Play:A", "Process:A@0.00"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "Pause:A"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Play:B"), log.end());
    int stopped = 0;
    director->stopped = [&](PlayableDirector&) { ++stopped; };
    // Another 3 s bring the total to 4.5 s, past the 4 s duration. A finished director reports
    // Paused.
    Steps(60, 0.05f);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_FALSE(grading->Enabled());
    EXPECT_EQ(log.back(), "GraphStop:C");
    // Still one call: the event isn't raised again on the way to the end.
    EXPECT_EQ(boss->calls.size(), 1u);
}

TEST_F(TimelineTest, AJumpPausesTheClipsItLeavesAndNoneItJumpsOver) {
    director->Play();
    Steps(2, 0.05f);  // inside A
    log.clear();
    director->SetTime(3.0);  // over B (and the event at 1.5) into C
    // The pause of A is raised inside SetTime, while C starts only with the next Step. B gets
    // neither Play nor Pause, and the event at 1.5 s is passed over.
    EXPECT_EQ(log, (std::vector<std::string>{"Pause:A"}));
    Step(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"Pause:A", "Play:C", "Process:C@0.55"}));
    EXPECT_TRUE(boss->calls.empty());
    // Skip lands on the closing clip's start.
    director->SetTime(0.2);
    // This step enters A again, and clearing the log afterwards leaves the pause raised by Skip as
    // its one entry.
    Step(0.01f);
    log.clear();
    director->Skip();
    EXPECT_DOUBLE_EQ(director->time(), 2.5);
    EXPECT_EQ(log, (std::vector<std::string>{"Pause:A"}));
}

TEST_F(TimelineTest, ShakeClipShakesTheBoundCameraAndSkipEndsTheScene) {
    director->Play();
    Steps(12, 0.05f);  // 0.6 s: inside the shake clip
    EXPECT_TRUE(camera->GetComponent<CameraShake2D>()->IsShaking());
    director->Skip();
    // Skip lands at 2.5 s and 40 steps add 2 s, which runs past the end. The director then rewinds
    // to 0.
    Steps(40, 0.05f);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_FALSE(camera->GetComponent<CameraShake2D>()->IsShaking());
}

TEST_F(TimelineTest, BadTimelinesNameTheAsset) {
    // The inputs are a timeline without tracks, a clip with a negative start, and text that isn't
    // valid JSON.
    for (const char* json :
         {R"({"duration": 1})",
          R"({"tracks": [{"name": "T", "clips": [{"start": -1, "duration": 1}]}]})", "[]x"}) {
        EXPECT_THROW(
            {
                try {
                    TimelineAsset::FromJson("Broken", json);
                } catch (const std::invalid_argument& e) {
                    // EXPECT_THROW checks the type alone, so the message is checked here and the
                    // exception rethrown for the outer check. Another exception type would bypass
                    // this handler and fail the outer one.
                    EXPECT_NE(std::string(e.what()).find("\"Broken\""), std::string::npos);
                    throw;
                }
            },
            std::invalid_argument);
    }
}

// A minimal MP4: a free box, then moov holding mvhd (version 0, time scale 1000, duration 2500).
void WriteMp4(const std::filesystem::path& path, bool withHeader) {
    // MP4 stores its integers with the high byte first: 1000 becomes 00 00 03 E8.
    auto be32 = [](std::string& s, std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            s.push_back(static_cast<char>((v >> (i * 8)) & 0xff));
    };
    std::string mvhd;
    // A box size counts its own 8 header bytes, so this one is 108.
    be32(mvhd, 8 + 100);
    mvhd += "mvhd";
    std::string body(100, '\0');
    std::string fields;
    be32(fields, 0);     // version and flags
    be32(fields, 0);     // created
    be32(fields, 0);     // modified
    be32(fields, 1000);  // time scale
    be32(fields, 2500);  // duration
    // Overwrites the first 20 bytes and leaves the rest zero, so the body keeps the 100 bytes that
    // the size above promises.
    body.replace(0, fields.size(), fields);
    mvhd += body;
    std::string file;
    // Eight header bytes plus eight of filler. Coming first, this box makes the reader step over
    // it by its size to find moov.
    be32(file, 16);
    file += "free";
    file += std::string(8, 'x');
    // Without moov the file is still a well-formed box, but it holds no duration to read.
    if (withHeader) {
        be32(file, static_cast<std::uint32_t>(8 + mvhd.size()));
        file += "moov";
        file += mvhd;
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // player opens it. Binary mode prevents newline translation.
    std::ofstream(path, std::ios::binary) << file;
}

TEST_F(TimelineTest, VideoRunsForItsHeaderDurationAndReportsBrokenFiles) {
    TempFolder dir;
    WriteMp4(dir.Path() / "cg.mp4", true);
    WriteMp4(dir.Path() / "broken.mp4", false);
    auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    std::vector<std::string> events;
    player->prepareCompleted = [&](VideoPlayer&) { events.push_back("prepared"); };
    player->errorReceived = [&](VideoPlayer&, const std::string& e) {
        events.push_back("error: " + e);
    };
    player->loopPointReached = [&](VideoPlayer&) { events.push_back("end"); };
    player->SetUrl((dir.Path() / "cg.mp4").string());
    player->Play();
    EXPECT_TRUE(events.empty());  // never inside the call
    Step(0.1f);
    ASSERT_EQ(events, (std::vector<std::string>{"prepared"}));
    // 2500 units at 1000 per second.
    EXPECT_DOUBLE_EQ(player->length(), 2.5);
    EXPECT_TRUE(player->isPlaying());
    // The preparing frame doesn't count as playback: 24 further steps reach 2.4 s, and the 25th
    // reaches the 2.5 s end.
    Steps(24, 0.1f);
    EXPECT_TRUE(player->isPlaying());
    Step(0.1f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(events.back(), "end");
    // The same player is reused after a successful run, so a failed Play must also drop the
    // earlier prepared state. One error event is expected and no "prepared".
    for (const char* name : {"missing.mp4", "broken.mp4"}) {
        events.clear();
        player->SetUrl((dir.Path() / name).string());
        player->Play();
        Step(0.1f);
        ASSERT_EQ(events.size(), 1u) << name;
        // Searching backwards from position 0 can match only there, so this tests for a prefix.
        EXPECT_EQ(events[0].rfind("error: ", 0), 0u) << events[0];
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(player->isPrepared());
    }
}

}  // namespace
}  // namespace platform::test
