// A URL-encoded form: named fields in the order they were added, duplicates kept, turned into the
// body bytes of a form POST.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

class WebForm {
public:
    using Field = std::pair<std::string, std::string>;

    static constexpr const char* kContentType = "application/x-www-form-urlencoded";

    void AddField(std::string name, std::string value);

    const std::vector<Field>& Fields() const { return _fields; }

    // "name=value" pairs joined by "&", names and values escaped as UTF-8 (WebUtility::EscapeURL).
    std::string Data() const;

private:
    std::vector<Field> _fields;  // in insertion order
};

}  // namespace platform
