/*
 * Wraps one platform window for a run that shows its frames. Open creates it or yields null,
 * Install ties it to the menus' camera and the close action, and PrintStats turns its frame
 * figures into one line. The wrapper alone owns the window, so it has to outlive the frames drawn.
 */
#include "debug/root/ClientRunWindow.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

#include "debug/root/ClientRun.h"
#include "platform/window/Window.h"

namespace Orvex::App {

ClientRunWindow::ClientRunWindow(std::unique_ptr<platform::window::Window> window)
    : _window(std::move(window)) {}

// Defaulted here because the header only forward-declares Window, and the unique_ptr needs the
// complete type to delete it.
ClientRunWindow::~ClientRunWindow() = default;

std::unique_ptr<ClientRunWindow> ClientRunWindow::Open(const ClientRunOptions& options) {
    platform::window::Window::Options window;
    // A driven run's frames come back to back: the window shows the latest one 30 times a second.
    window.Throttle = options.Fast;
    try {
        // The constructor is private, so make_unique could not reach it.
        return std::unique_ptr<ClientRunWindow>(
            new ClientRunWindow(platform::window::Window::Open(window)));
    } catch (const platform::window::WindowError& e) {
        std::cerr << "ulmarch: --window needs a display: " << e.what() << std::endl;
        return nullptr;
    }
}

void ClientRunWindow::Install(std::function<platform::ui::UiCamera*()> camera,
                              std::function<void()> close) {
    // The camera and close action are set before Install, so both are in place once frames arrive.
    _window->SetCamera(std::move(camera));
    _window->OnClose = std::move(close);
    _window->Install();
}

void ClientRunWindow::PrintStats(const std::function<void(std::string_view)>& print) const {
    const platform::window::Window::FrameStats stats = _window->Stats();
    char line[128];
    std::snprintf(line, sizeof line, "frames: shown %d dropped %d median %.2f p99 %.2f",
                  stats.Shown, stats.Dropped, stats.MedianMs, stats.P99Ms);
    print(line);
}

}  // namespace Orvex::App
