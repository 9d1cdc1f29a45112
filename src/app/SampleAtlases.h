// The icon atlases of the local sample world: no art ships with the client, so the atlas manager's
// template is made from the loaded tables, one plain coloured cell for every icon a row names
// (items, equipment, skills, supporters, artifacts, fashions), filed as the manager looks them up.
#pragma once

namespace Orvex::App {

struct SampleAtlases {
    // The path the login loads the manager from.
    static constexpr const char* Path = "Client/AtlasManager";
    // Registers the template's builder (once; a path registered already is kept). The builder reads
    // the tables when the login first loads the path, after they are loaded.
    static void Register();
};

}  // namespace Orvex::App
