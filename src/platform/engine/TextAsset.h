// Text or raw bytes loaded as one asset (a JSON table, a CSV sheet, a serialized graph).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"
#include "platform/io/Bytes.h"

namespace platform {

class TextAsset final : public Asset {
public:
    static std::shared_ptr<TextAsset> Create(std::string name, std::string content);

    // The content as text (the bytes as they are; UTF-8 by convention); empty once unloaded.
    const std::string& Text() const { return content_; }
    ByteView Bytes() const { return AsBytes(content_); }

private:
    TextAsset(std::string name, std::string content)
        : Asset(std::move(name)), content_(std::move(content)) {}
    void ReleaseData() override;

    std::string content_;  // the bytes
};

}  // namespace platform
