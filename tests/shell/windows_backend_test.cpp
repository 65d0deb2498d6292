// The Windows backend against the real Shell32 (run under Wine in CI).
//   windows_backend_test registered <record-folder> <url>
//       .htm, http and https are associated with the recorder, which writes
//       the argument it was started with into <record-folder>;
//   windows_backend_test unregistered <record-folder> <url>
//       none of them is associated;
//   windows_backend_test urls
//       the user guide's file: URLs, from Windows paths (code page 1252).
// Ends with the line "N passed, N failed".
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <io.h>
#include <sstream>
#include <string>
#include <thread>
#include <windows.h>

#include "shell/browsercheck.h"
#include "shell/shell.h"
#include "shell/windows_shell.h"

namespace fs = std::filesystem;
using namespace vantrel::shell;

namespace {

int passed = 0, failed = 0;

void Check(bool ok, const char *what, const std::string &detail = {}) {
  (ok ? passed : failed)++;
  std::printf("%s: %s%s%s\n", ok ? "ok" : "FAILED", what, detail.empty() ? "" : " -- ",
              detail.c_str());
}

// The recorder's output, once it has written it (renamed into place).
std::string WaitForRecord(const fs::path &folder, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(folder, ec)) {
      if (entry.path().extension() != ".txt") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      if (!in) continue;  // briefly unopenable right after the rename
      std::stringstream text;
      text << in.rdbuf();
      return text.str();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

fs::path HtmlFile() {
  const fs::path path = fs::temp_directory_path() / UniqueProbeName();
  std::ofstream(path, std::ios::binary) << kProbeContent;
  return path;
}

bool EndsWithRecorder(std::string path) {
  for (auto &c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path.size() >= 12 && path.compare(path.size() - 12, 12, "recorder.exe") == 0;
}

// The user guide's URL as ShellExecuteA is handed it.
void FileUrls() {
  const struct {
    const char *name;
    const wchar_t *path;
    const char *url;
  } cases[] = {
      {"a blank", L"C:\\Program Files\\Vantrel\\guide.html",
       "file:///C:/Program%20Files/Vantrel/guide.html"},
      {"URL delimiters", L"C:\\Trading #1\\50% off?\\a&b=c;d\\guide.html",
       "file:///C:/Trading%20%231/50%25%20off%3F/a%26b%3Dc%3Bd/guide.html"},
      {"a UNC path", L"\\\\server\\share\\Vantrel\\guide.html",
       "file://server/share/Vantrel/guide.html"},
      {"a long-path prefix", L"\\\\?\\C:\\Vantrel\\guide.html", "file:///C:/Vantrel/guide.html"},
      {"a long UNC path", L"\\\\?\\UNC\\server\\share\\guide.html",
       "file://server/share/guide.html"},
      {"a letter of code page 1252", L"C:\\Users\\Zo\u00EB\\guide.html",
       "file:///C:/Users/Zo\xEB/guide.html"},
      {"a letter code page 1252 lacks", L"C:\\Users\\\u0141ukasz\\guide.html", ""},
  };
  if (GetACP() != 1252) {
    std::printf("note: code page %u, not 1252: the URL cases are left out\n", GetACP());
    return;
  }
  for (const auto &c : cases) {
    const std::string url = FileUrl(c.path);
    Check(url == c.url, (std::string("FileUrl with ") + c.name).c_str(), url);
  }
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring beside(self, n);
  beside.erase(beside.find_last_of(L'\\') + 1);
  Check(GuideUrl() == FileUrl(beside + L"guide.html"),
        "GuideUrl is guide.html beside the program file", GuideUrl());
}

}  // namespace

int main(int argc, char **argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc == 2 && std::strcmp(argv[1], "urls") == 0) {
    FileUrls();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
  }
  if (argc != 4) {
    std::printf("usage: %s registered|unregistered <record-folder> <url>\n", argv[0]);
    return 2;
  }
  const bool registered = std::strcmp(argv[1], "registered") == 0;
  const fs::path records = argv[2];
  const std::string url = argv[3];
  const auto shell = MakeDesktopShell();

  Check(Shell32Lookups() == 0, "Shell32 is not looked up before the first call");
  const fs::path html = HtmlFile();
  char result[kPathChars + 1];
  std::memset(result, ' ', 255);
  result[255] = '\0';
  const ResultCode found = shell->FindExecutable(html.string().c_str(), nullptr, result);
  fs::remove(html);
  if (registered) {
    Check(Succeeded(found), "FindExecutableA finds the associated program", std::to_string(found));
    Check(EndsWithRecorder(result), "and reports its path", result);
  } else {
    Check(!Succeeded(found), "FindExecutableA reports no association", std::to_string(found));
    Check(result[0] == '\0', "with an empty path", result);
  }
  Check(HasAssociatedBrowser(*shell, fs::temp_directory_path()) == registered,
        "the browser check agrees");

  const ResultCode opened = shell->ShellExecute(0, "open", url.c_str(), "", "", kShowNormal);
  Check(Succeeded(opened) == registered, "ShellExecuteA \"open\" of the URL",
        std::to_string(opened));
  const std::string record =
      WaitForRecord(records, registered ? std::chrono::seconds(15) : std::chrono::seconds(2));
  if (registered)
    Check(record == url, "hands the recorder the exact URL", record);
  else
    Check(record.empty(), "and starts no program", record);
  Check(Shell32Lookups() == 1, "Shell32 and its entries were looked up once",
        std::to_string(Shell32Lookups()));

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
