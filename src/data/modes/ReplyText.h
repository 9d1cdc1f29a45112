// A game-server reply read from its JSON text: a text that does not parse is dropped and logged, so
// the reply rules never see it and nothing changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {

template <class Msg>
std::optional<Msg> ParseReplyText(std::string_view json) {
    try {
        return SchemaCodec::ParseJson<Msg>(json);
    } catch (const SchemaError& e) {
        Flint::FlintLog::LogError(std::string(Msg::descriptor()->name()) + " dropped: " + e.what());
        return std::nullopt;
    }
}

}  // namespace Orvex::Data
