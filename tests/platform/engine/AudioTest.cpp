// Audio sources as state: what plays, for how long, and what the play log shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../io/TempFolder.h"
#include "EngineFixture.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioClipCatalog.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"

namespace platform::test {
namespace {

class AudioTest : public EngineFixture {
protected:
    // Listener and source share one object, so a test that destroys it loses both.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* listenerObject = GameObject::Create("AudioManager");
        listener = listenerObject->AddComponent<AudioListener>();
        source = listenerObject->AddComponent<AudioSource>();
        Step();
    }

    // Plain pointers to components that belong to their game object. They dangle once that object
    // is destroyed, so a test that does so must stop using them or assign new ones.
    AudioListener* listener = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> atk = AudioClip::Create("atk1", 0.5f);
    std::shared_ptr<AudioClip> bgm = AudioClip::Create("UIbgm.mp3", 2.0f);
};

// Reduces the play log to its event kinds, in order, so a test can compare a whole sequence at
// once.
std::vector<AudioEvent> Events() {
    std::vector<AudioEvent> events;
    for (const auto& entry : AudioPlayLog::Entries()) {
        events.push_back(entry.Event);
    }
    return events;
}

TEST_F(AudioTest, APlayedClipEndsAfterItsLengthOnTheRealClock) {
    Time::SetTimeScale(0.0f);  // the game clock stopped: audio goes on
    source->SetClip(atk);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The clip lasts 0.5 s: after 0.3 s it still plays, and after 0.6 s it is over. Running out
    // logs End, which sets it apart from a Stop.
    Step(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3f, 1e-5f);
    Step(0.3f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Events(), (std::vector<AudioEvent>{AudioEvent::Play, AudioEvent::End}));
    EXPECT_EQ(AudioPlayLog::Clips(), (std::vector<std::string>{"atk1"}));
}

TEST_F(AudioTest, LoopsWrapPitchScalesAndThePausedListenerFreezesThePlayhead) {
    source->SetClip(bgm);
    source->SetLoop(true);
    source->SetPitch(2.0f);
    source->Play();
    // The 3 s wrap around the 2 s clip, leaving the playhead at 1.0. Wrapping logs no End, as the
    // event list below shows.
    Step(1.5f);  // 3 s of clip at pitch 2
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 1.0f, 1e-5f);
    // Pausing the listener holds the playhead without a log entry, while pausing the source itself
    // logs Pause.
    AudioListener::SetPause(true);
    Step(0.5f);
    EXPECT_NEAR(source->Time(), 1.0f, 1e-5f);
    AudioListener::SetPause(false);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Stop rewinds to the start, unlike Pause.
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(Events(), (std::vector<AudioEvent>{AudioEvent::Play, AudioEvent::Pause,
                                                 AudioEvent::UnPause, AudioEvent::Stop}));
}

// Heard while some enabled listener lives on an active object: a copy of the listener's object
// is heard after the original goes, an inactive one or none at all is not.
TEST_F(AudioTest, ASoundIsHeardWhileAListenerLivesOnAnActiveObject) {
    // The copy is made before the original goes, so a listener exists throughout. The new source
    // sits on a separate object because the fixture's one is destroyed along with the listener.
    GameObject* copy = GameObject::Instantiate(listener->GetGameObject());
    GameObject::DestroyImmediate(listener->GetGameObject());
    GameObject* speaker = GameObject::Create("Speaker");
    source = speaker->AddComponent<AudioSource>();
    source->PlayOneShot(atk);
    copy->SetActive(false);
    source->PlayOneShot(atk);
    copy->SetActive(true);
    source->PlayOneShot(atk);
    GameObject::DestroyImmediate(copy);
    source->PlayOneShot(atk);
    // Unheard sounds are logged too, so there are four entries, and the flag records the state at
    // the moment each was played.
    const auto& log = AudioPlayLog::Entries();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_TRUE(log[0].Audible);
    EXPECT_FALSE(log[1].Audible);
    EXPECT_TRUE(log[2].Audible);
    EXPECT_FALSE(log[3].Audible);
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipAndTheLogTellsWhatIsAudible) {
    source->SetClip(bgm);
    source->SetVolume(0.8f);
    source->Play();
    // A one-shot's volume multiplies the source's: 0.8 * 0.5 = 0.4. It also leaves the assigned
    // clip alone, which is checked further down.
    source->PlayOneShot(atk, 0.5f);
    listener->SetEnabled(false);
    source->PlayOneShot(atk);
    listener->SetEnabled(true);
    source->SetMute(true);
    source->PlayOneShot(atk);
    const auto& log = AudioPlayLog::Entries();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].Clip, "UIbgm.mp3");
    EXPECT_EQ(log[0].Source, "AudioManager");
    EXPECT_TRUE(log[0].Audible);
    EXPECT_EQ(log[1].Event, AudioEvent::PlayOneShot);
    EXPECT_FLOAT_EQ(log[1].Volume, 0.4f);
    EXPECT_TRUE(log[1].Audible);
    EXPECT_FALSE(log[2].Audible);  // no enabled listener
    EXPECT_FALSE(log[3].Audible);  // muted
    EXPECT_EQ(source->Clip(), bgm);

    source->Stop();  // one-shots stop with the clip
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndDisablingStops) {
    source->SetClip(atk);
    source->Play();
    // Disabling ends the sound with a Stop entry. The later Play is refused with a message and
    // leaves no entry, so the log holds just two events.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    Logged.clear();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Logged, (std::vector<std::string>{"Can not play a disabled audio source"}));
    EXPECT_EQ(Events(), (std::vector<AudioEvent>{AudioEvent::Play, AudioEvent::Stop}));
}

TEST_F(AudioTest, PlayOnAwakeStartsASourceWithAClipWhenEnabled) {
    GameObject* holder = GameObject::Create("Voice");
    // The object is inactive while the clip is assigned, because on an active one the source would
    // awake before it had a clip. Playing on awake is never switched on here, so it is the
    // default.
    holder->SetActive(false);
    auto* voice = holder->AddComponent<AudioSource>();
    voice->SetClip(atk);
    holder->SetActive(true);
    EXPECT_TRUE(voice->IsPlaying());
}

TEST_F(AudioTest, TheShippedClipCatalogueReadsAndADamagedOneIsLoggedAsEmpty) {
    const auto assets = std::filesystem::path(::TestSupport::SourceDir()) / "assets";
    Paths::SetDataPath(assets);
    // Makes the catalogue read again, now from the shipped assets folder.
    AudioClipCatalog::Reload();
    EXPECT_TRUE(AudioClipCatalog::Find("music/effect/atk1").has_value());
    EXPECT_TRUE(AudioClipCatalog::Find("music/effect/skill510_2").has_value());
    EXPECT_TRUE(AudioClipCatalog::Find("UIbgm.mp3").has_value());
    EXPECT_FALSE(AudioClipCatalog::Find("music/effect/none").has_value());

    TempFolder data;
    Files::CreateDirectories(data.Path() / "clips");
    // A negative length is enough to count as damage. Find then reports nothing, and one message
    // is logged.
    Files::WriteAllText(data.Path() / "clips" / "clips.json",
                        R"({"clips": [{"path": "a", "length": -1}]})");
    // No Reload follows, yet the next Find reads the new folder, as the logged message shows.
    Paths::SetDataPath(data.Path());
    Logged.clear();
    EXPECT_FALSE(AudioClipCatalog::Find("a").has_value());
    EXPECT_EQ(Logged.size(), 1u);
    AudioClipCatalog::Reload();
}

TEST_F(AudioTest, TheLogKeepsTheLatestEntriesInOrderPastItsCapacity) {
    // Past the capacity, at the point the oldest go in one move and just after it.
    for (const int plays : {1000, 1001, 2000, 2001, 3500}) {
        // Each round starts from an empty log, so its clip numbers alone decide what should
        // remain.
        AudioPlayLog::Clear();
        for (int i = 0; i < plays; ++i)
            source->PlayOneShot(AudioClip::Create("c" + std::to_string(i), 0.1f));
        const auto& log = AudioPlayLog::Entries();
        ASSERT_EQ(log.size(), AudioPlayLog::Capacity) << plays;
        // With 3500 plays the log must run from c2500 to c3499. The 1000 is written out here and
        // in the play counts above, so a change of Capacity has to be carried over to both.
        EXPECT_EQ(log.front().Clip, "c" + std::to_string(plays - 1000)) << plays;
        EXPECT_EQ(log.back().Clip, "c" + std::to_string(plays - 1)) << plays;
        EXPECT_EQ(AudioPlayLog::Clips(AudioEvent::PlayOneShot).front(), log.front().Clip);
    }
}
}  // namespace
}  // namespace platform::test
