// AudioManager: the game's background music, sound effects and spoken voices. Effects and voices share
// a pool of audio sources on the manager's object (the same clip never sounds twice at once, nothing
// queues when all are busy), one often-played sound rotates over five sources of its own behind a
// 0.1 s gate, clips are kept in a cache of the 20 used last, and music streams from the app's raw files
// with a one-second fade in.
//
// Effects are numbered by SoundType (below 1000); voices get ids from 1001 on, by name, for the run.
// Volumes are read from the settings at every play and written when set. Only the latest music request
// puts its clip on the music source, and a new fade of the music source replaces the running one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace platform

namespace Flint {

class IAudioSettings;

// The sixty effects in order: value name, number, clip name under "music/effect/".
// clang-format off
#define FLINT_SOUND_TYPES(X)                                                                              \
    X(attack, 1, "atk1") X(equipEvolve, 2, "equipupgrade") X(evolve, 3, "evolution") X(lose, 4, "lose")   \
    X(reward, 5, "get") X(skill, 6, "getskill") X(skill500, 7, "skill500") X(skill501, 8, "skill501")     \
    X(skill502, 9, "skill502") X(skill503, 10, "skill503") X(skill504, 11, "skill504")                    \
    X(skill505, 12, "skill505") X(skill506, 13, "skill506") X(skill507, 14, "skill507")                   \
    X(skill508, 15, "skill508") X(skill509, 16, "skill509") X(skill510_1, 17, "skill510_1")               \
    X(skill510_2, 18, "skill510_2") X(skill510_3, 19, "skill510_3") X(skill511, 20, "skill511")           \
    X(skill512, 21, "skill512") X(skill513, 22, "skill513") X(skill514, 23, "skill514")                   \
    X(skill515, 24, "skill515") X(skill4000, 25, "skill4000") X(skill4050, 26, "skill4050")               \
    X(skill4051, 27, "skill4051") X(skill4053, 28, "skill4053") X(skill4150_1, 29, "skill4150_1")         \
    X(skill4150_2, 30, "skill4150_2") X(skill4150_3, 31, "skill4150_3") X(skill4250_1, 32, "skill4250_1") \
    X(skill4250_2, 33, "skill4250_2") X(skill4250_3, 34, "skill4250_3") X(skill6080, 35, "skill6080")     \
    X(skill6110, 36, "skill6110") X(skill6120, 37, "skill6120") X(skill6130, 38, "skill6130")             \
    X(upgrade, 39, "levelup") X(win, 40, "win") X(monsterHurt, 41, "monsterhurt")                         \
    X(monsterDie, 42, "monsterdie") X(bossDie, 43, "Bossdie") X(goldGet, 44, "gold") X(run, 45, "run")    \
    X(evolution, 46, "evolution") X(boss, 47, "Boss") X(battlepointUp, 48, "up")                          \
    X(enterBuilding, 49, "door") X(artifactUpgrade, 50, "artifactupgrade") X(buy, 51, "buy")              \
    X(DrawCircle_1, 52, "magicroll_1") X(DrawCircle_2, 53, "magicroll_2") X(DrawCircle_3, 54, "magicroll_3") \
    X(DrawShow_1, 55, "showdrawing_1") X(DrawShow_2, 56, "showdrawing_2") X(Appear, 57, "appear")         \
    X(Appeardoor, 58, "appeardoor") X(Rock, 59, "rock") X(Meteor, 60, "meteor")
// clang-format on

class AudioManager : public FlintSingleton<AudioManager>, public IManager {
public:
    // No value 0: 0 is "no music requested yet".
    enum class MusicType : std::int32_t { MainUI = 1, Battle = 2, BattleBoss = 3 };

#define FLINT_SOUND_TYPE_VALUE(name, number, clip) name = number,
    // Effects below 1000; voices are VoiceBase + their offset.
    enum class SoundType : std::int32_t {
        none = 0,
        FLINT_SOUND_TYPES(FLINT_SOUND_TYPE_VALUE) VoiceBase = 1000
    };
#undef FLINT_SOUND_TYPE_VALUE

    using RandomStream = std::function<std::int32_t(std::int32_t min, std::int32_t max)>;

    static constexpr const char* SoundPath = "music/effect/";
    static constexpr const char* VoicePath = "music/voice/";
    static constexpr int MAX_CACHE_SOUND_COUNT = 20;
    static constexpr int OFTEN_PLAY_SOUND_COUNT = 5;
    static constexpr float OftenPlayGateSeconds = 0.1f;
    static constexpr float VoiceMusicFactor = 0.2f;  // music under a voice
    static constexpr int FadeStepsPerSecond = 60;

    // The volumes' store; null restores the built-in one (both volumes 1 until set).
    static void SetSettings(IAudioSettings* settings);
    // The battle's random stream for the random picks, [min, max); empty restores the engine's shared one.
    static void SetGameRandomStream(RandomStream stream);

    AudioManager();

    // Scene settings: the music source (made on a child "music" when none is set) and the pool size.
    void SetMusicAudio(platform::AudioSource* source) {
        musicAudio = source;
    }
    platform::AudioSource* MusicAudio() const {
        return musicAudio.Get();
    }
    std::int32_t MaxStackWithSound = 6;

    void PlayMusic(MusicType type);
    void PlayRandomMusic(const std::vector<MusicType>& randomTypes);
    // Fades the music out; the source keeps its clip and the requested type stays current.
    void StopMusic();
    void PlaySound(SoundType type);
    void PLayRandomSound(const std::vector<SoundType>& randomTypes);
    // At a pitch drawn from 0.6 to 1.4.
    void PlaySoundRandomPitch(SoundType type);
    void PlaySoundLoop(SoundType type);
    void StopLoopPlaySound(SoundType type);
    void StopAllLoopSound();
    // `begine` once, then `loopSound` in a loop (at once when the opening cannot play).
    void PlaySecondSoundLoop(SoundType begine, SoundType loopSound);
    void PlayOftenSound(SoundType type);
    // Plays the voice once and lowers the music to a fifth while it lasts.
    void PlayVoice(const std::string& voiceName);
    void StopVoice(const std::string& voiceName);
    void SetBgmVolume(float volume);
    void SetSoundVolume(float volume);
    // At logout: the music fades out and every loop stops.
    void ClearAndReset() override;

    // The sound id of a voice name (VoiceBase + its offset).
    SoundType GetSoundType(const std::string& clipName);
    // The name of a value ("attack"), or its number for an unnamed one.
    static std::string NameOf(SoundType type);
    static std::string NameOf(MusicType type);
    // Pooled sources that are free now.
    std::int32_t FreeSources() const {
        return static_cast<std::int32_t>(_soundAudio.size());
    }

    void OnEnable() override;

private:
    using SourceRef = platform::WeakRef<platform::AudioSource>;

    float MusicVolumCfg() const;
    float SoundVolumeCfg() const;
    std::int32_t GetOffset(const std::string& clipName);
    std::string GetSoundName(SoundType type) const;
    static const char* GetSoundPath(SoundType type);
    std::shared_ptr<platform::AudioClip> GetSound(SoundType type);
    void Sound(SoundType type, bool loop, float pitch);
    void SafeSound(SoundType type, bool loop, float pitch);
    platform::AudioSource* PopSource();
    platform::AudioSource* AddSource(platform::GameObject* object);
    // Starts a fade of the source, ending the music source's running fade first.
    void Fade(platform::AudioSource* source, float toVolume, float time);

    platform::Routine LoadOftenPlaySound();
    platform::Routine playMusic(MusicType type);
    platform::Routine DelayPlay(SourceRef source, std::shared_ptr<platform::AudioClip> clip,
                                float volume);
    void DealyStop(platform::AudioSource* source);
    static platform::Routine ChangeMusicVolume(SourceRef source, float toVolume, float time);
    platform::Routine EnableNext();
    platform::Routine PlaySecondLoop(SoundType begine, SoundType loopSound);
    platform::Routine WaitForSoundFinish(SoundType type);
    platform::Routine ReuseAudio(SourceRef source, float length);
    platform::Routine LowerMusicFor(SoundType voice);

    std::map<MusicType, std::string> _allMusic;  // music type -> raw file name
    std::map<SoundType, std::string> _allSound;  // effect -> clip name
    std::int32_t _enumOffset = 0;                // the last voice offset handed out
    std::map<std::string, std::int32_t> _nameToOffset;
    std::map<std::int32_t, std::string> _offsetToName;
    std::map<SoundType, std::vector<SourceRef>>
        _oftenPlaySoundType;  // reserved sources per often-played sound
    std::map<SoundType, std::int32_t> _oftenPlaySoundIndex;  // next reserved source to use
    SourceRef musicAudio;
    std::vector<std::pair<std::string, std::shared_ptr<platform::AudioClip>>>
        sounds;                                 // clip cache, LRU first
    std::vector<SourceRef> _soundAudio;         // free pooled sources (a stack)
    std::map<SoundType, SourceRef> _loopAudio;  // loops by effect
    std::vector<SourceRef> _allSource;          // every pooled source
    std::int32_t _currentMusicType = 0;         // the last requested MusicType
    bool _enableOftenPlay = true;
    bool _isReducedVolume = false;
    bool _started = false;            // first enable seen
    std::uint64_t _musicRequest = 0;  // the latest music request's number
    platform::Coroutine _musicFade;   // the music source's running fade
};

}  // namespace Flint
