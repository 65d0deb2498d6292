#pragma once
// A desktop shell that answers as it is told and records every call, with
// what the probe file held at the moment the shell was asked.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell.h"

namespace vantrel::testing {

class RecordingShell : public shell::DesktopShell {
 public:
  struct Find {
    std::string file;
    bool directory_null;
    std::string content;         // of the file, as the shell saw it
    bool buffer_was_255_blanks;  // and a NUL after them
  };
  struct Open {
    std::uintptr_t window;
    std::string verb, file;
    const char *parameters, *directory;  // checked for empty, not null
    std::string parameters_text, directory_text;
    int show;
  };

  shell::ResultCode find_code = shell::kNoAssociation;
  std::optional<std::string> find_writes;  // nothing: the buffer is left as it is
  shell::ResultCode open_code = shell::kDone;
  bool web_handler = false;  // HasWebAddressHandler's answer
  std::vector<std::string> web_asked;

  std::vector<Find> finds;
  std::vector<Open> opens;

  shell::ResultCode FindExecutable(const char *file, const char *directory, char *result) override {
    // The name is UTF-8, on Windows too.
    std::ifstream in(std::filesystem::path(std::u8string(reinterpret_cast<const char8_t *>(file))),
                     std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool blanks = std::string(result) == std::string(255, ' ');
    finds.push_back({file, directory == nullptr, content, blanks});
    if (find_writes) std::memcpy(result, find_writes->c_str(), find_writes->size() + 1);
    return find_code;
  }

  shell::ResultCode ShellExecute(std::uintptr_t window, const char *verb, const char *file,
                                 const char *parameters, const char *directory,
                                 int show_command) override {
    opens.push_back({window, verb, file, parameters, directory, parameters ? parameters : "",
                     directory ? directory : "", show_command});
    return open_code;
  }

  bool HasWebAddressHandler(const char *url) override {
    web_asked.emplace_back(url);
    return web_handler;
  }
};

}  // namespace vantrel::testing
