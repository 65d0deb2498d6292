#pragma once
// A private freedesktop environment for tests of the real GIO backend: its
// own data, config and system folders (with the system's MIME database and
// nothing else), optionally holding a "browser" that is the default for
// text/html, http and https and writes the arguments it was started with
// into a file. Make it before anything calls GIO.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace vantrel::testing {

struct XdgFixture {
  std::filesystem::path root;
  std::filesystem::path browser;  // the recording program
  std::filesystem::path record;   // where it writes its arguments

  static XdgFixture Make(bool with_browser) {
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
    if (with_browser) {
      std::ofstream(f.browser) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << f.record.string()
                               << ".part' && mv '" << f.record.string() << ".part' '"
                               << f.record.string() << "'\n";
      fs::permissions(f.browser, fs::perms::owner_all);
      std::ofstream(f.root / "data/applications/vantrel-test-browser.desktop")
          << "[Desktop Entry]\nType=Application\nName=Recording Browser\nExec="
          << f.browser.string()
          << " %u\nMimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n";
      std::ofstream(f.root / "config/mimeapps.list")
          << "[Default Applications]\ntext/html=vantrel-test-browser.desktop\n"
             "x-scheme-handler/http=vantrel-test-browser.desktop\n"
             "x-scheme-handler/https=vantrel-test-browser.desktop\n";
    }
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
