// How a sheet import treats what a language source holds already.
#pragma once

namespace platform {

enum class SpreadsheetUpdateMode {
    Replace,      // everything goes first: the source holds exactly the sheet afterwards
    Merge,        // the sheet's terms and languages are added or overwritten, the others stay
    AddNewTerms,  // only terms the source lacks are added
};

}  // namespace platform
