#include "app/StreamingAssetCGPlayer.h"

#include <utility>

#include "app/AppManager.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/engine/WaitFrames.h"
#include "platform/io/Paths.h"

namespace Orvex::App {

namespace {
StreamingAssetCGPlayer::VideoFactory& Factory() {
    static StreamingAssetCGPlayer::VideoFactory factory;
    return factory;
}

// The engine's video player on the cut-scene's object.
class EngineVideo final : public ICGVideo {
public:
    explicit EngineVideo(platform::VideoPlayer* player) : _player(player) {}
    void SetUrl(const std::string& url) override {
        if (auto* p = _player.Get())
            p->SetUrl(url);
    }
    void Prepare(std::function<void()> onPrepared,
                 std::function<void(const std::string&)> onError) override {
        auto* p = _player.Get();
        if (p == nullptr) {
            onError("the video player is gone");
            return;
        }
        p->prepareCompleted = [done = std::move(onPrepared)](platform::VideoPlayer&) { done(); };
        p->errorReceived = [failed = std::move(onError)](
                               platform::VideoPlayer&, const std::string& error) { failed(error); };
        p->Prepare();
    }
    void Play() override {
        if (auto* p = _player.Get())
            p->Play();
    }
    void Stop() override {
        if (auto* p = _player.Get())
            p->Stop();
    }
    bool IsPlaying() const override {
        const auto* p = _player.Get();
        return p != nullptr && p->isPlaying();
    }

private:
    platform::WeakRef<platform::VideoPlayer> _player;
};

}  // namespace

void StreamingAssetCGPlayer::RegisterScene() {
    platform::SceneManager::RegisterSceneBuilder(AppManager::CGSceneName, [](platform::Scene&) {
        platform::GameObject* root = platform::GameObject::Create("CG");
        root->AddComponent<platform::VideoPlayer>();
        platform::GameObject* skip = platform::GameObject::Create("SkipBtn", root);
        auto* player = root->AddComponent<StreamingAssetCGPlayer>();
        player->SkipBtn = skip;
        skip->SetActive(false);
    });
}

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
    else if (auto* video = GetGameObject()->GetComponent<platform::VideoPlayer>())
        _player = std::make_unique<EngineVideo>(video);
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
