#include "app/StreamingAssetCGPlayer.h"

#include <utility>

#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/WaitFrames.h"
#include "platform/io/Paths.h"

namespace Orvex::App {

namespace {
StreamingAssetCGPlayer::VideoFactory& Factory() {
    static StreamingAssetCGPlayer::VideoFactory factory;
    return factory;
}
}  // namespace

void StreamingAssetCGPlayer::SetVideoFactory(VideoFactory factory) {
    Factory() = std::move(factory);
}

void StreamingAssetCGPlayer::Awake() {
    if (auto* button = SkipBtn.Get())
        button->SetActive(false);
}

void StreamingAssetCGPlayer::Start() {
    if (auto* button = SkipBtn.Get())
        button->SetActive(false);
    if (Factory())
        _player = Factory()();
    if (!_player) {
        Flint::FlintLog::LogWarning("No video player for " + clipName);
        Skip();
        return;
    }
    platform::WeakRef<StreamingAssetCGPlayer> self(this);
    _player->SetUrl(
        platform::SafeFormat("{0}/{1}", platform::Paths::StreamingAssetsPath().string(), clipName));
    _player->Prepare(
        [self] {
            auto* me = self.Get();
            if (me == nullptr || me->finished)
                return;
            me->_player->Play();
            me->StartCoroutine(
                [](platform::WeakRef<StreamingAssetCGPlayer> owner) -> platform::Routine {
                    co_await platform::WaitFrames{SkipButtonDelayFrames};
                    if (auto* p = owner.Get()) {
                        if (auto* button = p->SkipBtn.Get())
                            button->SetActive(true);
                    }
                }(self));
        },
        [self](const std::string& error) {
            Flint::FlintLog::LogError("Video error: " + error);
            if (auto* me = self.Get())
                me->Skip();
        });
}

void StreamingAssetCGPlayer::Skip() {
    if (_player)
        _player->Stop();
    finished = true;
    Flint::FlintLog::Log("Skip video...");
}

platform::Routine StreamingAssetCGPlayer::WaitForPlay() {
    if (!_player)
        co_return;
    while (!(_player->IsPlaying() || finished))
        co_await platform::NextFrame{};
}

platform::Routine StreamingAssetCGPlayer::FinishCheck() {
    while (_player && _player->IsPlaying() && !finished)
        co_await platform::NextFrame{};
}

}  // namespace Orvex::App
