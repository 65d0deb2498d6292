#pragma once
// What only the freedesktop backend has.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::shell {

// The file: URL of the user guide `file` that goes with the program file
// `program`: `file` in the documentation folder of the prefix the program
// sits in (prefix/bin/vantrel, prefix/share/doc/vantrel/guide.html).
// An installed program finds its guide there whatever the prefix, and a
// program run from its build folder finds the copy that the build puts
// beside it. Empty when there is no such file.
std::string GuideUrlBeside(const std::filesystem::path &program, std::string_view file);

}  // namespace vantrel::shell
