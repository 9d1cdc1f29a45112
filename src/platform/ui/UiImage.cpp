/*
 * Every image here is made either by Named, from a name and size alone, or by FromPixels, which
 * takes the size from the picture; LoadPng and FromTexture pass their result on to one of these.
 */
#include "platform/ui/UiImage.h"

#include "platform/engine/Texture2D.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"

namespace platform::ui {

std::shared_ptr<UiImage> UiImage::Named(std::string name, int width, int height) {
    auto image = std::make_shared<UiImage>();
    image->Name = std::move(name);
    image->Width = width;
    image->Height = height;
    return image;
}

std::shared_ptr<UiImage> UiImage::FromPixels(std::string name, RgbaImage pixels) {
    auto image = std::make_shared<UiImage>();
    image->Name = std::move(name);
    // The size is read before `pixels` is moved into the shared picture below.
    image->Width = static_cast<int>(pixels.Width);
    image->Height = static_cast<int>(pixels.Height);
    image->Pixels = std::make_shared<const RgbaImage>(std::move(pixels));
    return image;
}

std::shared_ptr<UiImage> UiImage::LoadPng(const std::string& path, std::string name) {
    const Bytes bytes = Files::ReadAllBytes(path);
    return FromPixels(std::move(name), Png::Decode(bytes));
}

std::shared_ptr<UiImage> UiImage::FromTexture(const Texture2D& texture) {
    // Without pixels to copy, the name and size still go through and Pixels stays null, rather
    // than pointing to an empty picture.
    if (!texture.IsLoaded() || texture.Image().Pixels.empty()) {
        return Named(texture.Name(), static_cast<int>(texture.Width()),
                     static_cast<int>(texture.Height()));
    }
    return FromPixels(texture.Name(), texture.Image());
}

}  // namespace platform::ui
