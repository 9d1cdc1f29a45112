// Music with its fades, pooled effects and loops, the often-played sound, the clip cache and voices,
// observed on the audio sources and their play log.
#include <algorithm>
#include <set>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../platform/io/TempFolder.h"
#include "FrameworkFixture.h"
#include "framework/AudioManager.h"
#include "framework/IAudioSettings.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioClipCatalog.h"
#include "platform/engine/AudioPlayLog.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"

namespace Flint::test {
namespace {

using platform::AudioEvent;
using platform::AudioPlayLog;
using platform::AudioSource;
using platform::GameObject;
using Sound = AudioManager::SoundType;
using Music = AudioManager::MusicType;

// In-memory settings whose fields are public, so a test can preset a volume before music is
// requested and read back what AudioManager stored. Both volumes start at full.
class RecordedSettings final : public IAudioSettings {
public:
    float MusicVolume() const override { return music; }
    void SetMusicVolume(float volume) override { music = volume; }
    float SoundVolume() const override { return sound; }
    void SetSoundVolume(float volume) override { sound = volume; }
    float music = 1.0f;
    float sound = 1.0f;
};

// Game time advances 1/30 s per Step, so 15 steps are 0.5 s and 40 steps, about 1.33 s, outlast
// the effect clips of 1.0 s. The frame counts in the tests are chosen from these clip lengths;
// changing a length in SetUp means recounting the steps.
class AudioManagerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        FlintLog::LogNormal = true;
        // Files come first, then the paths that point at them, then the catalog reload that reads
        // them. Settings are installed before the AudioManager component exists, so it finds them
        // from its first frame.
        platform::Files::CreateDirectories(folder / "data" / "clips");
        platform::Files::CreateDirectories(folder / "streaming");
        std::string clips = R"({"clips": [)";
        // Effects listed here get a length of 1.0 s. The clip for skill500 is left out on purpose:
        // two tests need a sound type that has no clip.
        for (const char* effect :
             {"atk1", "evolution", "get", "levelup", "win", "lose", "gold", "door", "buy", "Boss",
              "up", "rock", "meteor", "appear", "skill510_2", "Bossdie", "showdrawing_2"}) {
            clips += std::string(R"({"path": "music/effect/)") + effect + R"(", "length": 1.0},)";
        }
        // Half the length of the other effects, so a test can run well past one round of the loop
        // in few frames.
        clips += R"({"path": "music/effect/run", "length": 0.5},)";
        // Twenty-one voices are one more than the clip cache keeps. At 10 s each, none runs out by
        // itself during the cache test.
        for (int i = 0; i < 21; ++i)
            clips += R"({"path": "music/voice/line)" + std::to_string(i) + R"(", "length": 10},)";
        // hero_hi sets how long the music stays lowered in the voice test, and hero_bye is shorter
        // so that it ends first when started half a second later.
        clips +=
            R"({"path": "music/voice/hero_hi", "length": 2.0}, {"path": "music/voice/hero_bye", "length": 1.0},)";
        // The entries before this one end in a comma, so the last entry and the closing brackets
        // must be appended here to keep the JSON valid.
        clips +=
            R"({"path": "UIbgm.mp3", "length": 60}, {"path": "BattleBgm.mp3", "length": 90}]})";
        platform::Files::WriteAllText(folder / "data" / "clips" / "clips.json", clips);
        for (const char* music : {"UIbgm.mp3", "BattleBgm.mp3"})
            platform::Files::WriteAllText(folder / "streaming" / music, "ID3");
        platform::Paths::SetDataPath(folder / "data");
        platform::Paths::SetStreamingAssetsPath(folder / "streaming");
        platform::AudioClipCatalog::Reload();
        // Only the address is handed over. The settings object is a fixture member, so TearDown
        // has to take the pointer back before the fixture is destroyed.
        AudioManager::SetSettings(&settings);

        auto* listener = GameObject::Create("Audio");
        audio = listener->AddComponent<AudioManager>();
        Step();  // the often-played sound's clip loads
        // Empties the log after the start-up frame, so that the tests count only what they play
        // themselves.
        AudioPlayLog::Clear();
    }
    // The settings pointer and the random stream are static and would carry over into the next
    // test. The stream may also hold a reference to a local of a finished test body.
    void TearDown() override {
        AudioManager::SetSettings(nullptr);
        AudioManager::SetGameRandomStream({});
        FrameworkFixture::TearDown();
        platform::AudioClipCatalog::Reload();
    }

    // Names of started clips in playing order, with repeats kept; Stop events are filtered out.
    std::vector<std::string> Played() const { return AudioPlayLog::Clips(AudioEvent::Play); }
    // Source ids in the same order as Played(), used to see which source carried which sound.
    std::vector<int> PlaySources() const {
        std::vector<int> ids;
        for (const auto& e : AudioPlayLog::Entries()) {
            if (e.Event == AudioEvent::Play)
                ids.push_back(e.SourceId);
        }
        return ids;
    }
    // Frames until the music source has a clip (loopback file read on the web worker); bounded.
    bool StepUntilMusic(const std::string& clip) {
        // The clip is checked before stepping, so on arrival no further frame has passed and the
        // caller can still see the fade near its start. Running out of frames gives false instead
        // of a hang.
        for (int i = 0; i < 200000; ++i) {
            const auto& c = audio->MusicAudio()->Clip();
            if (c && c->Name() == clip)
                return true;
            Step();
            // Frames run as fast as the loop can turn while the file is read on another thread in
            // real time, so the worker is offered the processor between frames.
            std::this_thread::yield();
        }
        return false;
    }

    TempFolder folder;
    RecordedSettings settings;
    // Not owned here; the fixture never deletes it.
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EffectsLoadTheirClipsByTableName) {
    // Several enumerators differ from their clip in name or in case, such as attack for atk1 and
    // boss for Boss, so a lookup by the enumerator's own name would fail here.
    const std::pair<Sound, const char*> cases[] = {
        {Sound::attack, "atk1"},
        {Sound::evolve, "evolution"},
        {Sound::reward, "get"},
        {Sound::upgrade, "levelup"},
        {Sound::skill510_2, "skill510_2"},
        {Sound::bossDie, "Bossdie"},
        {Sound::DrawShow_2, "showdrawing_2"},
        {Sound::Meteor, "meteor"},
        {Sound::boss, "Boss"},
    };
    for (const auto& [type, clip] : cases) {
        // Cleared for each pair, so Played() must hold exactly the one clip just requested.
        AudioPlayLog::Clear();
        audio->PlaySound(type);
        EXPECT_EQ(Played(), std::vector<std::string>{clip}) << AudioManager::NameOf(type);
        Steps(40);  // free the source again
    }
    EXPECT_EQ(AudioManager::NameOf(Sound::Appeardoor), "Appeardoor");
    // Pins the numeric value, which inserting or reordering enumerators would shift.
    EXPECT_EQ(static_cast<int>(Sound::Meteor), 60);
}

TEST_F(AudioManagerTest, AClipNeverSoundsTwiceAndASeventhEffectIsDropped) {
    // Two enumerators share one clip here. The second request is dropped because the clip is still
    // sounding, so only one of the six pool sources is taken.
    audio->PlaySound(Sound::evolve);
    audio->PlaySound(Sound::evolution);  // the same clip
    EXPECT_EQ(Played(), std::vector<std::string>{"evolution"});

    // Five different clips join evolution, which makes 1 + 5 = 6 and empties the pool.
    for (Sound type : {Sound::reward, Sound::upgrade, Sound::win, Sound::lose, Sound::goldGet})
        audio->PlaySound(type);
    EXPECT_EQ(audio->FreeSources(), 0);
    // With no free source the request is dropped rather than queued or given a busy source, so the
    // count of plays stays at six.
    audio->PlaySound(Sound::buy);
    EXPECT_EQ(Played().size(), 6u);

    // One-shots give their sources back after the clip's length of game time.
    Steps(40);
    EXPECT_EQ(audio->FreeSources(), 6);
    audio->PlaySound(Sound::buy);
    EXPECT_EQ(Played().back(), "buy");
}

TEST_F(AudioManagerTest, LoopsHoldTheirSourceUntilStopped) {
    audio->PlaySoundLoop(Sound::run);
    // 60 frames are 2 s, four times the length of run. A one-shot would have returned its source
    // long before, so five free sources show that the loop still holds one.
    Steps(60);
    EXPECT_EQ(audio->FreeSources(), 5);
    const auto& entries = AudioPlayLog::Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries.front().Loop);
    audio->StopLoopPlaySound(Sound::run);
    EXPECT_EQ(audio->FreeSources(), 6);

    AudioPlayLog::Clear();
    audio->PlaySoundLoop(Sound::Rock);
    audio->PlaySoundLoop(Sound::Meteor);
    // The reset has to stop both loops and return their sources, hence two Stop events and a full
    // pool.
    audio->ClearAndReset();
    EXPECT_EQ(audio->FreeSources(), 6);
    EXPECT_EQ(AudioPlayLog::Clips(AudioEvent::Stop).size(), 2u);
}

TEST_F(AudioManagerTest, TheSecondLoopFollowsTheOpeningOrStartsAtOnce) {
    audio->PlaySecondSoundLoop(Sound::Appear, Sound::run);
    EXPECT_EQ(Played(), std::vector<std::string>{"appear"});
    // 20 frames are about 0.67 s, still inside the opening's 1.0 s. The next 20 bring it to about
    // 1.33 s, so the loop must start between the two checks.
    Steps(20);
    EXPECT_EQ(Played().size(), 1u);
    Steps(20);
    EXPECT_EQ(Played(), (std::vector<std::string>{"appear", "run"}));
    // Ends the loop from the first half, so that run is not already sounding when it is requested
    // again below.
    audio->StopAllLoopSound();

    // Without the opening clip the loop starts at once.
    AudioPlayLog::Clear();
    audio->PlaySecondSoundLoop(Sound::skill500, Sound::run);
    EXPECT_EQ(Played(), std::vector<std::string>{"run"});
}

TEST_F(AudioManagerTest, FailuresAndSilenceDropTheEffect) {
    audio->PlaySound(Sound::none);
    EXPECT_TRUE(Logged("play PlaySound err,type=none"));
    // A value outside the enumeration has no name, so the message carries the number instead.
    audio->PlaySound(static_cast<Sound>(77));
    EXPECT_TRUE(Logged("play PlaySound err,type=77"));
    audio->PlaySound(Sound::skill500);  // no clip: nothing, silently
    EXPECT_TRUE(Played().empty());
    // None of the three rejected requests may keep a pool source.
    EXPECT_EQ(audio->FreeSources(), 6);

    // Setting the volume also writes it to the settings. At zero both the pooled and the
    // often-played sound are skipped altogether instead of being played silently.
    audio->SetSoundVolume(0.0f);
    EXPECT_EQ(settings.sound, 0.0f);
    audio->PlaySound(Sound::attack);
    audio->PlayOftenSound(Sound::attack);
    EXPECT_TRUE(Played().empty());
    audio->SetSoundVolume(0.5f);
    audio->PlaySound(Sound::win);
    EXPECT_EQ(AudioPlayLog::Entries().back().Volume, 0.5f);
}

TEST_F(AudioManagerTest, RandomPicksDrawFromTheGameStreamAndPitchStaysInRange) {
    std::vector<std::pair<int, int>> draws;
    AudioManager::SetGameRandomStream([&](int min, int max) {
        draws.emplace_back(min, max);
        return max - 1;
    });
    audio->PLayRandomSound({Sound::win, Sound::lose});
    EXPECT_EQ(Played(), std::vector<std::string>{"lose"});
    // An empty list must not draw at all, so the record still holds the single pair from the call
    // before.
    audio->PLayRandomSound({});
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 2}}));

    // The pitch is random, so only its range can be checked, and twenty samples are taken to widen
    // the coverage.
    for (int i = 0; i < 20; ++i) {
        audio->PlaySoundRandomPitch(Sound::enterBuilding);
        const float pitch = AudioPlayLog::Entries().back().Pitch;
        EXPECT_GE(pitch, 0.6f);
        EXPECT_LE(pitch, 1.4f);
        Steps(40);
    }
}

TEST_F(AudioManagerTest, TheOftenPlayedSoundRotatesBehindItsGate) {
    std::vector<int> sources;
    // Each round asks twice but passes the gate once. Four frames are about 0.13 s, just over the
    // 0.1 s gate, so the first call of the next round plays again: twelve requests, six plays.
    for (int i = 0; i < 6; ++i) {
        audio->PlayOftenSound(Sound::attack);
        audio->PlayOftenSound(Sound::attack);  // closer than 0.1 s: dropped
        Steps(4);
    }
    const std::vector<int> ids = PlaySources();
    ASSERT_EQ(ids.size(), 6u);
    EXPECT_EQ(ids[5], ids[0]);  // 0, 1, 2, 3, 4, 0
    // Six plays over five distinct ids mean that five sources take turns and only the first has
    // come round again.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 5u);
    EXPECT_EQ(AudioPlayLog::Entries().front().Volume, 1.0f);
    EXPECT_EQ(audio->FreeSources(), 6);  // the reserved sources are not the pool's
}

TEST_F(AudioManagerTest, TheClipCacheKeepsTheTwentyUsedLast) {
    std::vector<std::shared_ptr<platform::AudioClip>> clips;
    for (int i = 0; i < 21; ++i) {
        const std::string name = "line" + std::to_string(i);
        audio->PlayVoice(name);
        // Holding the clip here keeps the object alive after the cache lets go of it, so
        // IsLoaded() can still be asked at the end.
        clips.push_back(platform::Resources::Load<platform::AudioClip>("music/voice/" + name));
        audio->StopVoice(name);
        // After index 19 the cache is exactly full. StopVoice looks the clip up and so counts as a
        // use, which moves line0 away from the old end before line20 forces one clip out.
        if (i == 19) {
            // line0 is used again just before the cache overflows, so line1 is the least recently used.
            audio->StopVoice("line0");
        }
        Steps(1);
    }
    // The first voice seen got id 1001, the next 1002; a name seen again keeps its id.
    EXPECT_EQ(static_cast<int>(audio->GetSoundType("line0")), 1001);
    EXPECT_EQ(static_cast<int>(audio->GetSoundType("line1")), 1002);
    EXPECT_EQ(static_cast<int>(audio->GetSoundType("line0")), 1001);
    EXPECT_TRUE(clips[0]->IsLoaded());
    EXPECT_FALSE(clips[1]->IsLoaded());  // released when the 21st clip came in
    EXPECT_TRUE(clips[20]->IsLoaded());
}

TEST_F(AudioManagerTest, AVoiceLowersTheMusicToAFifthOnceAndStopVoiceStopsIt) {
    // Source and setting both start at 0.8, so the lowered volume is 0.8 / 5 = 0.16 and the
    // restored one is 0.8. A second lowering would show as 0.032.
    audio->MusicAudio()->SetVolume(0.8f);
    settings.music = 0.8f;
    audio->PlayVoice("hero_hi");
    EXPECT_EQ(Played(), std::vector<std::string>{"hero_hi"});
    EXPECT_FLOAT_EQ(audio->MusicAudio()->Volume(), 0.16f);
    Steps(15);                     // 0.5 s
    audio->PlayVoice("hero_bye");  // plays without a lowering of its own
    EXPECT_EQ(Played().size(), 2u);
    // In all 50 frames, about 1.67 s, have passed. hero_bye ended at 0.5 + 1.0 = 1.5 s, so its end
    // must not raise the music; only the 2 s of hero_hi count.
    Steps(35);
    EXPECT_FLOAT_EQ(audio->MusicAudio()->Volume(), 0.16f);  // 1.7 s: still lowered
    Steps(15);                                              // the first voice's 2 s have passed
    EXPECT_FLOAT_EQ(audio->MusicAudio()->Volume(), 0.8f);
    // An empty name must be accepted by both calls without an exception.
    audio->PlayVoice("");
    audio->StopVoice("");

    audio->PlayVoice("hero_hi");
    audio->StopVoice("hero_hi");
    EXPECT_EQ(AudioPlayLog::Clips(AudioEvent::Stop).back(), "hero_hi");
}

TEST_F(AudioManagerTest, MusicSwitchesCutTheOldMusicAndFadeTheNewOneIn) {
    audio->PlayMusic(Music::MainUI);
    ASSERT_TRUE(StepUntilMusic("UIbgm.mp3"));
    AudioSource* music = audio->MusicAudio();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    // The fade has only just begun when the clip arrives. It lasts 2 s, so full volume is reached
    // after 60 frames and half of it after 30.
    EXPECT_LT(music->Volume(), 0.1f);
    Steps(60);
    EXPECT_NEAR(music->Volume(), 1.0f, 1e-4f);

    audio->PlayMusic(Music::MainUI);  // the current type: nothing
    audio->PlayMusic(Music::Battle);
    ASSERT_TRUE(StepUntilMusic("BattleBgm.mp3"));
    EXPECT_LT(music->Volume(), 0.1f);  // cut at once, then faded in
    Steps(30);
    EXPECT_NEAR(music->Volume(), 0.5f, 0.05f);
    Steps(30);
    EXPECT_NEAR(music->Volume(), 1.0f, 1e-4f);

    // Stopped music is faded out but keeps clip and type: the same type again does nothing, a volume
    // makes it audible again.
    audio->StopMusic();
    // One frame more than the 60 of the fade, so that its last step is certainly applied.
    Steps(61);
    EXPECT_NEAR(music->Volume(), 0.0f, 1e-4f);
    EXPECT_EQ(music->Clip()->Name(), "BattleBgm.mp3");
    audio->PlayMusic(Music::Battle);
    Steps(5);
    EXPECT_NEAR(music->Volume(), 0.0f, 1e-4f);
    // The stored volume was 1.0 and not zero, so the new value goes straight to the source,
    // without a reload or a fade. That is why an exact comparison works here.
    audio->SetBgmVolume(0.5f);
    EXPECT_EQ(settings.music, 0.5f);
    EXPECT_EQ(music->Volume(), 0.5f);
}

TEST_F(AudioManagerTest, SilentMusicOnlyTakesItsClipUntilTheVolumeRises) {
    // Must be zero before the request: the clip is then assigned to the source but not started.
    settings.music = 0.0f;
    audio->PlayMusic(Music::MainUI);
    ASSERT_TRUE(StepUntilMusic("UIbgm.mp3"));
    EXPECT_FALSE(audio->MusicAudio()->IsPlaying());
    audio->SetBgmVolume(0.6f);  // from 0: the current type is loaded again and faded in
    // The source already has the right clip, so StepUntilMusic would return at once. Waiting for
    // IsPlaying() is what shows that the reload has finished.
    for (int i = 0; i < 200000 && !audio->MusicAudio()->IsPlaying(); ++i) {
        Step();
        std::this_thread::yield();
    }
    ASSERT_TRUE(audio->MusicAudio()->IsPlaying());
    Steps(61);
    EXPECT_NEAR(audio->MusicAudio()->Volume(), 0.6f, 1e-4f);
    audio->SetBgmVolume(0.0f);
    Steps(61);
    EXPECT_NEAR(audio->MusicAudio()->Volume(), 0.0f, 1e-4f);
}

TEST_F(AudioManagerTest, OnlyTheLatestMusicRequestAndTheLatestFadeApply) {
    // The second request is made before a frame has passed, so the first is already out of date
    // when its file arrives.
    audio->PlayMusic(Music::MainUI);
    audio->PlayMusic(Music::Battle);
    ASSERT_TRUE(StepUntilMusic("BattleBgm.mp3"));
    // Extra frames leave room for a late result of the first request, which must neither replace
    // the clip nor appear in the log.
    Steps(200);
    EXPECT_EQ(audio->MusicAudio()->Clip()->Name(), "BattleBgm.mp3");
    const auto played = Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "UIbgm.mp3"), 0);

    // A fade-out started during the fade-in replaces it: the music ends silent, not in between.
    audio->PlayMusic(Music::MainUI);
    ASSERT_TRUE(StepUntilMusic("UIbgm.mp3"));
    // 20 of 60 frames bring the fade-in to about a third. If it kept running beside the fade-out,
    // the volume would not settle at zero.
    Steps(20);
    audio->StopMusic();
    Steps(61);
    EXPECT_NEAR(audio->MusicAudio()->Volume(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Flint::test
