/*
 * Keeps one screen size for the whole process; SetSize checks both sides before storing either, so
 * a refused size leaves the previous pair in place.
 */
#include "platform/ui/UiScreen.h"

#include <stdexcept>
#include <string>

namespace platform::ui {

namespace {
int width = 720;
int height = 1280;
}  // namespace

int UiScreen::Width() { return width; }
int UiScreen::Height() { return height; }

void UiScreen::SetSize(int w, int h) {
    if (w < 1 || h < 1) {
        throw std::invalid_argument("screen size must be positive, got " + std::to_string(w) + " x " +
                                    std::to_string(h));
    }
    width = w;
    height = h;
}

void UiScreen::Reset() {
    width = 720;
    height = 1280;
}

}  // namespace platform::ui
