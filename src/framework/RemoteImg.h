// RemoteImg: a routine wait that loads one cached remote image from the persistent data folder as a
// picture for 2D-sprite widgets (the whole texture, pivot at 0, 0). Used once: it waits while the file
// loads and then stays done. A name that is not a plain file name is refused (logged) and gives none.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/CustomWait.h"

namespace platform::ui {
struct SpriteFrame;
}

namespace Flint {

class WebDownload;

class RemoteImg final : public platform::CustomWait {
public:
    explicit RemoteImg(const std::string& spriteName);
    ~RemoteImg() override;

    // True while the file loads; at the first check after, the picture is made.
    bool keepWaiting();
    bool KeepWaiting() override { return keepWaiting(); }

    // The picture once done; none before, or when the file did not read as one.
    const std::shared_ptr<platform::ui::SpriteFrame>& sprite() const { return _sprite; }
    bool isDone() const { return _isDone; }

private:
    std::string _name;
    std::unique_ptr<WebDownload> www;  // the load of the local file, released when done
    std::shared_ptr<platform::ui::SpriteFrame> _sprite;
    bool _isDone = false;
};

}  // namespace Flint
