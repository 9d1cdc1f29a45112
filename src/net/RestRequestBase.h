// What every HTTP request is, whatever its reply type: a resource "/Contract/Operation", the form
// parameters in the order they were added, and the rpc id taken at construction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class WebForm;
}

namespace Orvex::Net {

class RestRequestBase {
public:
    using Parameter = std::pair<std::string, std::string>;

    const std::string& Resource() const { return _resource; }
    std::uint16_t rpcId() const { return _rpcId; }
    const std::vector<Parameter>& Parameters() const { return _parameters; }

    // A new form of the parameters in order, duplicates kept; the single field "_" = "_" when there
    // are none.
    platform::WebForm Form() const;
    // The body bytes of that form, made from the parameters at once (no form copied between).
    std::string FormData() const;

protected:
    RestRequestBase(std::string_view contract, std::string_view operation, std::uint16_t rpcId);
    void AddText(std::string key, std::string text) {
        _parameters.emplace_back(std::move(key), std::move(text));
    }

private:
    std::string _resource;               // "/" + contract + "/" + operation
    std::uint16_t _rpcId;                // fixed at construction, kept on resends
    std::vector<Parameter> _parameters;  // form fields in order
};

}  // namespace Orvex::Net
