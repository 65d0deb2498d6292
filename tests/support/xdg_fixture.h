#pragma once
// A private freedesktop environment for tests of the real GIO backend: its
// own data, config and system folders (with the system's MIME database and
// nothing else), and one of these desktops, each program of which writes
// the arguments it was started with into one file:
//  - kBrowser: a "browser" that is the default for text/html, http and https;
//  - kEmpty: no program at all;
//  - kEditor: only a text editor, the default for plain text (of which GIO
//    takes HTML for a kind);
//  - kSchemeOnly: the editor, and a browser only for http and https
//    addresses, with no file types.
// Make it before anything calls GIO.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace vantrel::testing {

struct XdgFixture {
  enum class Desktop { kBrowser, kEmpty, kEditor, kSchemeOnly };

  std::filesystem::path root;
  std::filesystem::path browser;  // the recording browser, where there is one
  std::filesystem::path record;   // where a program writes its arguments

  // The desktop VANTREL_XDG names: "browser", "empty", "editor" or "scheme".
  static Desktop FromEnvironment() {
    const char *mode = std::getenv("VANTREL_XDG");
    const std::string_view name = mode ? mode : "";
    if (name == "browser") return Desktop::kBrowser;
    if (name == "editor") return Desktop::kEditor;
    if (name == "scheme") return Desktop::kSchemeOnly;
    return Desktop::kEmpty;
  }

  static XdgFixture Make(Desktop desktop) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "vantrel-xdg-XXXXXX").string();
    XdgFixture f;
    f.root = mkdtemp(tmpl.data());
    f.browser = f.root / "bin" / "record-browser";
    f.record = f.root / "record.txt";
    for (const char *d : {"data/applications", "config", "sys", "sysconfig", "bin"})
      fs::create_directories(f.root / d);
    if (fs::exists("/usr/share/mime"))
      fs::create_directory_symlink("/usr/share/mime", f.root / "sys/mime");
    std::string defaults;
    // A recording program with a desktop entry for `types`, the default for each.
    const auto program = [&](const char *name, const char *types) {
      const fs::path path = f.root / "bin" / name;
      std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << f.record.string()
                          << ".part' && mv '" << f.record.string() << ".part' '"
                          << f.record.string() << "'\n";
      fs::permissions(path, fs::perms::owner_all);
      std::ofstream(f.root / "data/applications" / (std::string(name) + ".desktop"))
          << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << path.string()
          << " %u\nMimeType=" << types << "\n";
      for (std::string_view rest = types; !rest.empty();) {
        const auto end = rest.find(';');
        defaults += std::string(rest.substr(0, end)) + "=" + name + ".desktop\n";
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
      }
    };
    if (desktop == Desktop::kBrowser)
      program("record-browser", "text/html;x-scheme-handler/http;x-scheme-handler/https;");
    if (desktop == Desktop::kSchemeOnly)
      program("record-browser", "x-scheme-handler/http;x-scheme-handler/https;");
    if (desktop == Desktop::kEditor || desktop == Desktop::kSchemeOnly)
      program("record-editor", "text/plain;");
    if (!defaults.empty())
      std::ofstream(f.root / "config/mimeapps.list") << "[Default Applications]\n" << defaults;
    setenv("XDG_DATA_HOME", (f.root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (f.root / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (f.root / "sys").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (f.root / "sysconfig").c_str(), 1);
    unsetenv("XDG_CURRENT_DESKTOP");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    return f;
  }

  // What the browser was started with, once it has written it.
  std::string WaitForRecord(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (std::filesystem::exists(record)) {
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

  ~XdgFixture() = default;
  void Remove() const {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

}  // namespace vantrel::testing
