// The window of a --window run: opened first, so a machine without a display fails at once; drawn
// through the menus' camera once they exist; its close button stops the run as SIGTERM does; and the
// frame times --fps prints at the end.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace platform::ui {
class UiCamera;
}
namespace platform::window {
class Window;
}

namespace Orvex::App {

struct ClientRunOptions;

class ClientRunWindow {
public:
    // Opens the window; null after "ulmarch: --window needs a display: <why>" on standard error.
    static std::unique_ptr<ClientRunWindow> Open(const ClientRunOptions& options);
    ~ClientRunWindow();

    // Draws through `camera` and takes the engine's frames from now on; `close` runs on the close
    // button.
    void Install(std::function<platform::ui::UiCamera*()> camera, std::function<void()> close);
    // "frames: shown <n> dropped <n> median <ms> p99 <ms>".
    void PrintStats(const std::function<void(std::string_view)>& print) const;

private:
    explicit ClientRunWindow(std::unique_ptr<platform::window::Window> window);
    std::unique_ptr<platform::window::Window> _window;
};

}  // namespace Orvex::App
