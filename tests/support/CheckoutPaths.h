// Where a test or benchmark finds the checkout's files and the built client. The paths live in one
// source file of their own, so no other unit's compile line names this tree's folder and a build
// in another folder still hits the compiler cache.
#pragma once

#include <string>

namespace TestSupport {

const std::string& SourceDir();     // the checkout's root
const std::string& ClientExe();     // the client executable of this build
const std::string& DevServerExe();  // the local server run alone, of this build

}  // namespace TestSupport
