// One HTTP protocol call whose reply is a T (a protobuf message, a bool or a string): resource,
// ordered form parameters and an rpc id counted per reply type from a random start.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/RestRequestBase.h"
#include "net/RestRequestParameter.h"

namespace Orvex::Net {

// The random first rpc id of a reply type: uniform in 0..65534.
std::uint16_t RandomRpcIdStart();

template <class T>
class RestRequest : public RestRequestBase {
public:
    using ReplyType = T;

    RestRequest(std::string_view contract, std::string_view operation)
        : RestRequestBase(contract, operation, RPCIdSeed()++) {}

    // Built from a route table's row (its path written there once): a request row whose reply is a T.
    template <class Row>
    requires std::same_as<typename Row::Reply, T> &&
        Row::kRequest explicit RestRequest(const Row& row)
        : RestRequestBase(row.Contract(), row.Operation(), RPCIdSeed()++) {}

    // The id the next request of reply type T receives; one counter per T, wrapping 65535 -> 0.
    static std::uint16_t& RPCIdSeed() {
        static std::uint16_t seed = RandomRpcIdStart();
        return seed;
    }

    // Appends (key, text) once, or once per element when `value` is an array (std::vector,
    // std::array, std::span). An absent value throws NullParameterError; pairs added before stay.
    template <class V>
    void AddParameter(const std::string& key, const V& value) {
        if constexpr (RestRequestParameter::IsOne<V>) {
            // One text, built straight into the pair: no list of texts between.
            AddText(key, RestRequestParameter::OneText(key, value));
            return;
        }
        std::vector<std::string> texts;
        try {
            RestRequestParameter::AppendTexts(key, value, texts);
        } catch (...) {
            for (auto& text : texts)
                AddText(key, std::move(text));
            throw;
        }
        for (auto& text : texts)
            AddText(key, std::move(text));
    }
};

template <class Row>
RestRequest(const Row&) -> RestRequest<typename Row::Reply>;

}  // namespace Orvex::Net
