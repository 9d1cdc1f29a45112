#include "framework/RemoteImg.h"

#include <exception>

#include "framework/WebDownload.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/Paths.h"
#include "platform/io/SafeName.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/UiImage.h"

namespace Flint {

RemoteImg::RemoteImg(const std::string& spriteName) : _name(spriteName) {
    // Checked before the name is joined to the folder path. Setting _isDone here also keeps
    // keepWaiting from reaching www, which stays null.
    if (!platform::SafeName::IsPlainName(spriteName)) {
        platform::EngineLog::Error("RemoteImg: refused image name " + spriteName);
        _isDone = true;
        return;
    }
    www = std::make_unique<WebDownload>("file://" + platform::Paths::PersistentDataPath().string() +
                                        "/" + spriteName);
}

RemoteImg::~RemoteImg() = default;

bool RemoteImg::keepWaiting() {
    if (_isDone)
        return false;
    if (!www->IsDone())
        return true;
    try {
        const auto& response = www->Response();
        if (response.IsNetworkError)
            throw std::runtime_error(response.Error);
        const auto texture = platform::Texture2D::Decode(_name, platform::AsBytes(response.Body));
        _sprite = platform::ui::SpriteFrame::WholeTexture(
            platform::ui::UiImage::FromTexture(*texture), _name);
    } catch (const std::exception& e) {
        platform::EngineLog::Error("RemoteImg " + _name + ": " + e.what());
    }
    // Reached after a failure too, so a broken image ends the wait with a null sprite.
    _isDone = true;
    www.reset();
    return false;
}

}  // namespace Flint
