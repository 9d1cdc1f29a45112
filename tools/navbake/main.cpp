// ulmarch-navbake <map.json> <out.bytes>: bakes a map asset's navmesh bytes.
#include <exception>
#include <iostream>

#include "navbake/NavMeshBaker.h"
#include "platform/io/Files.h"

// Runs read, parse, bake and write in order; exits 0 on success, 1 on a std::exception.
int main(int argc, char** argv) {
    // argc counts the program name, so two paths make 3.
    if (argc != 3) {
        std::cerr << "usage: ulmarch-navbake <map.json> <out.bytes>\n";
        return 2;
    }
    try {
        const auto text = platform::Files::ReadAllText(argv[1]);
        const auto map = platform::MapAsset::FromJson(argv[1], text);
        const auto bytes = navbake::Bake(*map);
        // Writing comes last, so an exception while reading, parsing or baking skips this call.
        platform::Files::WriteAllBytes(argv[2], bytes);
        std::cout << "navbake: " << bytes.size() << " bytes to " << argv[2] << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "navbake: " << e.what() << "\n";
        return 1;
    }
}
