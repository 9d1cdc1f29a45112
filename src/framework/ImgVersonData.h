// ImgVersonData: the version list of the remote images, {"names": [...], "md5": [...]}: image file
// names and, at the same index, each image's version string (compared for equality only).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

namespace Flint {

class ImgVersonData {
public:
    std::vector<std::string> names;  // image file names
    std::vector<std::string> md5;    // version of the image at the same index

    // Missing fields read as empty; ArgumentException for text that is no such JSON object.
    static ImgVersonData FromJson(std::string_view json);
    std::string ToJson() const;

    // Name -> version, in list order; ArgumentException for a repeated name,
    // ArgumentOutOfRangeException for fewer versions than names.
    tsl::ordered_map<std::string, std::string> ToDictionary() const;
};

}  // namespace Flint
