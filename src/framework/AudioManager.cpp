/*
 * Plays effects and voices through a pool of sources and music through one source of its own, with
 * coroutines doing the timed work. An effect request goes from its id to a name, through the clip
 * cache, to a free source from _soundAudio; one-shots return to that pool after the clip's length,
 * loops when they are stopped. A music request waits for its download, then swaps the clip and
 * fades in. OnEnable has to run before pooled sounds can play, as it fills the pool.
 */
#include "framework/AudioManager.h"

#include <algorithm>
#include <exception>

#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/IAudioSettings.h"
#include "framework/WebDownload.h"
#include "platform/base/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioClipCatalog.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/Paths.h"

namespace Flint {

using platform::AudioClip;
using platform::AudioSource;
using platform::GameObject;

namespace {

// The record's defaults until the settings store installs itself.
class DefaultAudioSettings final : public IAudioSettings {
public:
    float MusicVolume() const override { return music_; }
    void SetMusicVolume(float volume) override { music_ = volume; }
    float SoundVolume() const override { return sound_; }
    void SetSoundVolume(float volume) override { sound_ = volume; }

private:
    float music_ = 1.0f;
    float sound_ = 1.0f;
};

IAudioSettings*& InstalledSettings() {
    static IAudioSettings* settings = nullptr;
    return settings;
}

// The installed pointer is looked up on each call, so a store set later counts from the next read.
// It is not owned here and has to outlive its use.
IAudioSettings& Settings() {
    static DefaultAudioSettings defaults;
    IAudioSettings* installed = InstalledSettings();
    return installed ? *installed : defaults;
}

AudioManager::RandomStream& GameRandom() {
    static AudioManager::RandomStream stream;
    return stream;
}

// The upper bound is excluded: a count of 3 gives 0, 1 or 2. Callers rule out a count of 0 before
// they index with the result.
std::int32_t Draw(std::int32_t count) {
    const auto& stream = GameRandom();
    return stream ? stream(0, count) : platform::Random::Range(0, count);
}

}  // namespace

void AudioManager::SetSettings(IAudioSettings* settings) {
    InstalledSettings() = settings;
}

void AudioManager::SetGameRandomStream(RandomStream stream) {
    GameRandom() = std::move(stream);
}

// A key in _oftenPlaySoundType is what makes a sound often-played: LoadOftenPlaySound walks the
// keys, and PlayOftenSound ignores types without one.
AudioManager::AudioManager() {
    _allMusic = {{MusicType::MainUI, "UIbgm.mp3"},
                 {MusicType::Battle, "BattleBgm.mp3"},
                 {MusicType::BattleBoss, "BossBgm.mp3"}};
#define FLINT_SOUND_TYPE_CLIP(name, number, clip) _allSound.emplace(SoundType::name, clip);
    FLINT_SOUND_TYPES(FLINT_SOUND_TYPE_CLIP)
#undef FLINT_SOUND_TYPE_CLIP
    _oftenPlaySoundType[SoundType::attack] = {};
    _oftenPlaySoundIndex[SoundType::attack] = 0;
}

std::string AudioManager::NameOf(SoundType type) {
    switch (type) {
        case SoundType::none:
            return "none";
        case SoundType::VoiceBase:
            return "VoiceBase";
#define FLINT_SOUND_TYPE_NAME(name, number, clip) \
    case SoundType::name:                         \
        return #name;
            FLINT_SOUND_TYPES(FLINT_SOUND_TYPE_NAME)
#undef FLINT_SOUND_TYPE_NAME
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string AudioManager::NameOf(MusicType type) {
    switch (type) {
        case MusicType::MainUI:
            return "MainUI";
        case MusicType::Battle:
            return "Battle";
        case MusicType::BattleBoss:
            return "BattleBoss";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

float AudioManager::MusicVolumCfg() const {
    return Settings().MusicVolume();
}

float AudioManager::SoundVolumeCfg() const {
    return Settings().SoundVolume();
}

// --- set-up --------------------------------------------------------------------------------------

AudioSource* AudioManager::AddSource(GameObject* object) {
    auto* source = object->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

void AudioManager::OnEnable() {
    // Enabling again must not add a second pool or load the often-played clips twice.
    if (_started)
        return;
    _started = true;
    if (!musicAudio) {
        GameObject* music = GameObject::Create("music");
        FlintExtensions::setParent(music, GetTransform(), 1.0f);
        musicAudio = AddSource(music);
    }
    // Each source goes into both lists: _soundAudio holds the free ones, while _allSource keeps
    // them all for the search by playing clip. MaxStackWithSound is read here once, so a later
    // change has no effect.
    for (std::int32_t i = 0; i < MaxStackWithSound; ++i) {
        AudioSource* source = AddSource(GetGameObject());
        _soundAudio.emplace_back(source);
        _allSource.emplace_back(source);
    }
    musicAudio->SetVolume(0.0f);
    StartCoroutine(LoadOftenPlaySound());
}

platform::Routine AudioManager::LoadOftenPlaySound() {
    GameObject* often = GameObject::Create("often");
    FlintExtensions::setParent(often, GetTransform(), 1.0f);
    // The load spans frames in which the object can be destroyed; the weak reference lets the
    // check after the wait end the coroutine in time.
    platform::WeakRef<GameObject> holder(often);
    for (auto& [type, sources] : _oftenPlaySoundType) {
        const auto request =
            platform::Resources::LoadAsync(std::string(SoundPath) + _allSound.at(type));
        while (!request->IsDone())
            co_await platform::NextFrame{};
        if (!holder)
            co_return;
        // The sources share one clip, so a quick repeat can sound over the tail of the one before.
        // Until they are added, PlayOftenSound finds the list too short and does nothing.
        for (int i = 0; i < OFTEN_PLAY_SOUND_COUNT; ++i) {
            AudioSource* source = AddSource(holder.Get());
            source->SetClip(request->Get<AudioClip>());  // none when the load failed
            source->SetVolume(1.0f);
            source->SetLoop(false);
            sources.emplace_back(source);
        }
    }
}

// --- clips ---------------------------------------------------------------------------------------

std::int32_t AudioManager::GetOffset(const std::string& clipName) {
    if (const auto it = _nameToOffset.find(clipName); it != _nameToOffset.end())
        return it->second;
    // Incremented before use, so the first name gets offset 1 and id 1001, which keeps VoiceBase
    // itself free. The number depends on the order of first requests.
    const std::int32_t offset = ++_enumOffset;
    _nameToOffset[clipName] = offset;
    _offsetToName[offset] = clipName;
    return offset;
}

AudioManager::SoundType AudioManager::GetSoundType(const std::string& clipName) {
    return static_cast<SoundType>(GetOffset(clipName) +
                                  static_cast<std::int32_t>(SoundType::VoiceBase));
}

// Voice ids lose their base of 1000 again, so 1003 reads offset 3. An unlisted effect throws
// std::out_of_range, which SafeSound catches; a voice id without an offset gives an empty string,
// which GetSound turns into no clip.
std::string AudioManager::GetSoundName(SoundType type) const {
    const std::int32_t id = static_cast<std::int32_t>(type);
    if (id < static_cast<std::int32_t>(SoundType::VoiceBase))
        return _allSound.at(type);  // none fails here
    const auto it = _offsetToName.find(id - static_cast<std::int32_t>(SoundType::VoiceBase));
    return it == _offsetToName.end() ? std::string() : it->second;
}

const char* AudioManager::GetSoundPath(SoundType type) {
    return static_cast<std::int32_t>(type) < static_cast<std::int32_t>(SoundType::VoiceBase)
               ? SoundPath
               : VoicePath;
}

std::shared_ptr<AudioClip> AudioManager::GetSound(SoundType type) {
    const std::string name = GetSoundName(type);
    // The name alone is the key: an effect and a voice of one name share a clip.
    const auto hit = std::find_if(sounds.begin(), sounds.end(),
                                  [&](const auto& entry) { return entry.first == name; });
    if (hit != sounds.end()) {
        // Copied before the erase destroys the element; going back in at the end marks it as used
        // last.
        auto entry = *hit;
        sounds.erase(hit);
        sounds.push_back(entry);
        return entry.second;
    }
    if (name.empty())
        return nullptr;
    auto clip = platform::Resources::Load<AudioClip>(std::string(GetSoundPath(type)) + name);
    if (!clip)
        return nullptr;
    // Eviction waits until the new clip is loaded, so a failed load costs no cached clip and is
    // tried again on the next request. At 20 entries the front one is unloaded, and the count
    // stays at 20.
    if (static_cast<int>(sounds.size()) >= MAX_CACHE_SOUND_COUNT) {
        platform::Resources::UnloadAsset(sounds.front().second);
        sounds.erase(sounds.begin());
    }
    sounds.emplace_back(name, clip);
    return clip;
}

// --- effects -------------------------------------------------------------------------------------

AudioSource* AudioManager::PopSource() {
    // References to destroyed sources are dropped on the way, so null comes back only when no live
    // source is free.
    while (!_soundAudio.empty()) {
        AudioSource* source = _soundAudio.back().Get();
        _soundAudio.pop_back();
        if (source)
            return source;
    }
    return nullptr;
}

// Does nothing when muted, without a clip or a free source, or while a pooled source already plays
// the same clip. The clip is fetched before the volume is checked, so a muted call still fills the
// cache and can still throw for a bad type.
void AudioManager::Sound(SoundType type, bool loop, float pitch) {
    const auto clip = GetSound(type);
    const float volume = SoundVolumeCfg();
    if (volume <= 0.0f || !clip || _soundAudio.empty())
        return;
    for (const SourceRef& source : _allSource) {
        if (source && source->IsPlaying() && source->Clip() == clip)
            return;
    }
    AudioSource* source = PopSource();
    if (!source)
        return;
    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->Play();
    // A loop keeps its source out of the pool until a stop call finds it in _loopAudio; a one-shot
    // gets a timer that hands it back. Just one of the two may return it, or the source would be
    // listed twice.
    if (loop) {
        _loopAudio[type] = source;
    } else {
        StartCoroutine(ReuseAudio(source, clip->Length()));
    }
}

// PlaySound and its pitch and loop variants go through here, so a failed lookup, as for
// SoundType::none, ends as a log line instead of reaching the caller.
void AudioManager::SafeSound(SoundType type, bool loop, float pitch) {
    try {
        Sound(type, loop, pitch);
    } catch (const std::exception&) {
        FlintLog::Log("play PlaySound err,type=" + NameOf(type));
    }
}

// Sound starts this on the side, while WaitForSoundFinish awaits it to learn when its sound is
// over. The source may be destroyed during the wait, hence the weak reference.
platform::Routine AudioManager::ReuseAudio(SourceRef source, float length) {
    co_await platform::WaitForSeconds{length};
    if (source)
        _soundAudio.push_back(source);
}

void AudioManager::PlaySound(SoundType type) {
    SafeSound(type, false, 1.0f);
}

void AudioManager::PlaySoundRandomPitch(SoundType type) {
    SafeSound(type, false, platform::Random::Range(0.6f, 1.4f));
}

void AudioManager::PlaySoundLoop(SoundType type) {
    SafeSound(type, true, 1.0f);
}

void AudioManager::PLayRandomSound(const std::vector<SoundType>& randomTypes) {
    if (randomTypes.empty())
        return;
    PlaySound(
        randomTypes[static_cast<std::size_t>(Draw(static_cast<std::int32_t>(randomTypes.size())))]);
}

void AudioManager::StopLoopPlaySound(SoundType type) {
    const auto it = _loopAudio.find(type);
    if (it == _loopAudio.end())
        return;
    if (AudioSource* source = it->second.Get()) {
        source->Stop();
        _soundAudio.emplace_back(source);
    }
    _loopAudio.erase(it);
}

void AudioManager::StopAllLoopSound() {
    for (auto& [type, ref] : _loopAudio) {
        if (AudioSource* source = ref.Get()) {
            source->Stop();
            _soundAudio.emplace_back(source);
        }
    }
    _loopAudio.clear();
}

void AudioManager::PlaySecondSoundLoop(SoundType begine, SoundType loopSound) {
    StartCoroutine(PlaySecondLoop(begine, loopSound));
}

// The opening's source is back on top of the pool before Sound asks for one, so even a pool of one
// source can play both in turn.
platform::Routine AudioManager::PlaySecondLoop(SoundType begine, SoundType loopSound) {
    co_await WaitForSoundFinish(begine);
    Sound(loopSound, true, 1.0f);
}

platform::Routine AudioManager::WaitForSoundFinish(SoundType type) {
    const auto clip = GetSound(type);
    const float volume = SoundVolumeCfg();
    if (!clip || volume <= 0.0f || _soundAudio.empty())
        co_return;
    AudioSource* source = PopSource();
    if (!source)
        co_return;
    source->SetClip(clip);
    source->SetLoop(false);
    source->SetVolume(volume);
    source->SetPitch(1.0f);
    source->Play();
    co_await ReuseAudio(source, clip->Length());
}

void AudioManager::PlayOftenSound(SoundType type) {
    if (!_enableOftenPlay || SoundVolumeCfg() <= 0.0f)
        return;
    const auto sources = _oftenPlaySoundType.find(type);
    if (sources == _oftenPlaySoundType.end())
        return;
    // The stored index runs from 0 to 5: after source 4 has played it is 5, and the next call
    // wraps to 0.
    std::int32_t index = _oftenPlaySoundIndex[type];
    if (index >= OFTEN_PLAY_SOUND_COUNT)
        index = 0;
    if (static_cast<std::int32_t>(sources->second.size()) < index + 1)
        return;
    if (AudioSource* source = sources->second[static_cast<std::size_t>(index)].Get()) {
        source->Stop();
        source->Play();
    }
    _oftenPlaySoundIndex[type] = index + 1;
    // Closed after the early returns, so a refused call does not restart the wait. One flag serves
    // all often-played types.
    _enableOftenPlay = false;
    StartCoroutine(EnableNext());
}

platform::Routine AudioManager::EnableNext() {
    co_await platform::WaitForSeconds{OftenPlayGateSeconds};
    _enableOftenPlay = true;
}

// --- music ---------------------------------------------------------------------------------------

void AudioManager::PlayMusic(MusicType type) {
    if (static_cast<std::int32_t>(type) == _currentMusicType)
        return;
    _currentMusicType = static_cast<std::int32_t>(type);
    try {
        StartCoroutine(playMusic(type));
    } catch (const std::exception&) {
        FlintLog::Log("play muisc err,type=" + NameOf(type));
    }
}

void AudioManager::PlayRandomMusic(const std::vector<MusicType>& randomTypes) {
    if (randomTypes.empty())
        return;
    PlayMusic(
        randomTypes[static_cast<std::size_t>(Draw(static_cast<std::int32_t>(randomTypes.size())))]);
}

platform::Routine AudioManager::playMusic(MusicType type) {
    // This also ends the call from SetBgmVolume when no music was requested yet, as type 0 is not
    // in the map.
    const auto file = _allMusic.find(type);
    if (file == _allMusic.end())
        co_return;
    // Only the latest request may put its clip on the music source, whichever download ends last.
    const std::uint64_t request = ++_musicRequest;
    // On Android the raw files lie inside the app package, so the address needs the jar form with
    // "!/assets/" before the file name; elsewhere a plain file address will do.
    const std::string url =
        platform::Application::Platform() == platform::RuntimePlatform::Android
            ? "jar:file://" + platform::Paths::DataPath().string() + "!/assets/" + file->second
            : "file://" + platform::Paths::StreamingAssetsPath().string() + "/" + file->second;
    WebDownload download(url);
    co_await download;
    // With Battle as request 1 and BattleBoss as request 2, a Battle download that ends late
    // compares 1 with 2 and leaves the source alone.
    if (request != _musicRequest)
        co_return;
    std::shared_ptr<AudioClip> clip;
    // Of the download just the error state is used; the clip itself comes from the catalog by file
    // name, or is created when the catalog has none.
    if (!download.Response().IsNetworkError && !download.Response().IsHttpError()) {
        clip = platform::AudioClipCatalog::Load(file->second);
        if (!clip)
            clip = AudioClip::Create(file->second, 0.0f);
    }
    // Read after the download, so a volume changed meanwhile counts. At volume 0 the clip is set
    // but not started; after a failed download with the volume up, the source keeps what it had.
    const float volume = MusicVolumCfg();
    AudioSource* music = musicAudio.Get();
    if (!music)
        co_return;
    if (clip && volume > 0.0f) {
        co_await DelayPlay(music, clip, volume);
    } else if (volume == 0.0f) {
        music->SetClip(clip);
    }
}

platform::Routine AudioManager::DelayPlay(SourceRef source, std::shared_ptr<AudioClip> clip,
                                          float volume) {
    if (!source)
        co_return;
    // A fade still running would go on changing the volume after it is zeroed, and the new clip
    // would not start from silence.
    StopCoroutine(_musicFade);
    if (source->Volume() != 0.0f)
        source->SetVolume(0.0f);  // the old music stops at once
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetVolume(0.0f);
    source->Play();
    Fade(source.Get(), volume, 1.0f);
}

void AudioManager::Fade(AudioSource* source, float toVolume, float time) {
    if (!source)
        return;
    // Two fades adding their steps to one volume would miss both targets, so the music source's
    // fade is kept in _musicFade and replaced. Fades of other sources are not tracked.
    if (source == musicAudio.Get()) {
        StopCoroutine(_musicFade);
        _musicFade = StartCoroutine(ChangeMusicVolume(source, toVolume, time));
    } else {
        StartCoroutine(ChangeMusicVolume(source, toVolume, time));
    }
}

// Moves the volume in equal steps, one per frame: from 0.6 to 0 in one second makes 60 steps of
// -0.01. The step count is fixed at the start, so at 30 frames a second the same fade takes two
// seconds.
platform::Routine AudioManager::ChangeMusicVolume(SourceRef source, float toVolume, float time) {
    if (!source)
        co_return;
    const int steps = static_cast<int>(time) * FadeStepsPerSecond;
    if (steps <= 0)
        co_return;
    const float step = (toVolume - source->Volume()) / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        if (!source)
            co_return;
        source->SetVolume(source->Volume() + step);
        co_await platform::NextFrame{};
    }
}

// Lowers the volume without calling Stop, so the source plays on silently.
void AudioManager::DealyStop(AudioSource* source) {
    Fade(source, 0.0f, 1.0f);
}

void AudioManager::StopMusic() {
    DealyStop(musicAudio.Get());
}

// --- volumes -------------------------------------------------------------------------------------

void AudioManager::SetBgmVolume(float volume) {
    const float stored = MusicVolumCfg();
    Settings().SetMusicVolume(volume);
    AudioSource* music = musicAudio.Get();
    if (volume == 0.0f) {
        DealyStop(music);
        return;
    }
    if (music) {
        StopCoroutine(_musicFade);  // a set volume ends a running fade
        music->SetVolume(volume);
    }
    // Going from 0 to 0.5 starts the current music over, which is why the old value is read before
    // it is overwritten. playMusic is called directly, because PlayMusic turns away the type that
    // is already current.
    if (stored == 0.0f)
        StartCoroutine(playMusic(static_cast<MusicType>(_currentMusicType)));
}

// Sounds already playing keep the volume they started with.
void AudioManager::SetSoundVolume(float volume) {
    Settings().SetSoundVolume(volume);
}

// --- voices --------------------------------------------------------------------------------------

void AudioManager::PlayVoice(const std::string& voiceName) {
    if (voiceName.empty())
        return;
    const float musicVolume = MusicVolumCfg();
    const SoundType voice = GetSoundType(voiceName);
    PlaySound(voice);
    // An earlier voice has already lowered the music, and its LowerMusicFor will raise it again,
    // so no second wait is started.
    if (_isReducedVolume)
        return;
    _isReducedVolume = true;
    if (AudioSource* music = musicAudio.Get())
        music->SetVolume(VoiceMusicFactor * musicVolume);
    StartCoroutine(LowerMusicFor(voice));
}

platform::Routine AudioManager::LowerMusicFor(SoundType voice) {
    std::shared_ptr<AudioClip> clip;
    // Without a clip the wait is 0 seconds, so the volume and the flag are still restored.
    try {
        clip = GetSound(voice);
    } catch (const std::exception&) {
        clip = nullptr;
    }
    co_await platform::WaitForSeconds{clip ? clip->Length() : 0.0f};
    // The setting is read again instead of a remembered value, so a volume changed during the
    // voice is kept.
    if (AudioSource* music = musicAudio.Get())
        music->SetVolume(MusicVolumCfg());
    _isReducedVolume = false;
}

void AudioManager::StopVoice(const std::string& voiceName) {
    if (voiceName.empty())
        return;
    const auto clip = GetSound(GetSoundType(voiceName));
    if (!clip)
        return;
    for (const SourceRef& source : _allSource) {
        if (source && source->IsPlaying() && source->Clip() == clip) {
            // The source is not put back into the pool here: the ReuseAudio started with the voice
            // still runs and does that after the clip's length. A push here would list it twice.
            source->Stop();
            return;
        }
    }
}

// One-shots run to their end, and the clip cache and the voice ids stay.
void AudioManager::ClearAndReset() {
    DealyStop(musicAudio.Get());
    StopAllLoopSound();
}

}  // namespace Flint
