// The Windows backend against the real Shell32 (run under Wine in CI).
//   windows_backend_test [--gtest_filter=...] registered <record-folder> <url>
//       .htm, http and https are associated with the recorder, which writes
//       the argument it was started with into <record-folder>;
//   windows_backend_test [--gtest_filter=...] unregistered <record-folder> <url>
//       none of them is associated;
//   windows_backend_test [--gtest_filter=...] urls
//       the user guide's file: URLs, from Windows paths (code page 1252,
//       or UTF-8 as windows_backend_test_utf8).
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

#include <gtest/gtest.h>

#include "shell/browsercheck.h"
#include "shell/shell.h"
#include "shell/windows_shell.h"

namespace fs = std::filesystem;
using namespace vantrel::shell;

namespace {

// From the command line: whether the recorder is associated, its folder
// and the URL to open.
bool registered = false;
fs::path records;
std::string url;
// Shell32's lookups before the first test.
int lookups_at_start = -1;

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
  fs::path path = fs::temp_directory_path() / UniqueProbeName();
  std::ofstream(path, std::ios::binary) << kProbeContent;
  return path;
}

bool EndsWithRecorder(std::string path) {
  for (auto &c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path.size() >= 12 && path.compare(path.size() - 12, 12, "recorder.exe") == 0;
}

// The user guide's URL as ShellExecuteA is handed it, in the Western code
// page 1252 and in UTF-8 (the program built with a manifest that asks for
// it: windows_backend_test_utf8).
TEST(GuideUrl, FromWindowsPaths) {
  const struct {
    const char *name;
    const wchar_t *path;
    const char *in_1252, *in_utf8;
  } cases[] = {
      {"a blank", L"C:\\Program Files\\Vantrel\\guide.html",
       "file:///C:/Program%20Files/Vantrel/guide.html",
       "file:///C:/Program%20Files/Vantrel/guide.html"},
      {"URL delimiters", L"C:\\Trading #1\\50% off?\\a&b=c;d\\guide.html",
       "file:///C:/Trading%20%231/50%25%20off%3F/a%26b%3Dc%3Bd/guide.html",
       "file:///C:/Trading%20%231/50%25%20off%3F/a%26b%3Dc%3Bd/guide.html"},
      {"a UNC path", L"\\\\server\\share\\Vantrel\\guide.html",
       "file://server/share/Vantrel/guide.html", "file://server/share/Vantrel/guide.html"},
      {"a long-path prefix", L"\\\\?\\C:\\Vantrel\\guide.html", "file:///C:/Vantrel/guide.html",
       "file:///C:/Vantrel/guide.html"},
      {"a long UNC path", L"\\\\?\\UNC\\server\\share\\guide.html",
       "file://server/share/guide.html", "file://server/share/guide.html"},
      {"a letter of code page 1252", L"C:\\Users\\Zo\u00EB\\guide.html",
       "file:///C:/Users/Zo\xEB/guide.html", "file:///C:/Users/Zo\xC3\xAB/guide.html"},
      {"a letter code page 1252 lacks", L"C:\\Users\\\u0141ukasz\\guide.html", "",
       "file:///C:/Users/\xC5\x81ukasz/guide.html"},
      {"a lone surrogate", L"C:\\Users\\\xD800x\\guide.html", "", ""},
  };
  const UINT code_page = GetACP();
  if (code_page != 1252 && code_page != CP_UTF8) GTEST_SKIP() << "code page " << code_page;
  for (const auto &c : cases)
    EXPECT_EQ(FileUrl(c.path), code_page == CP_UTF8 ? c.in_utf8 : c.in_1252)
        << "FileUrl with " << c.name << " in code page " << code_page;
}

TEST(GuideUrl, GuideBesideTheProgramFile) {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring beside(self, n);
  beside.erase(beside.find_last_of(L'\\') + 1);
  EXPECT_EQ(GuideUrl("guide.html"), FileUrl(beside + L"guide.html"));
  EXPECT_EQ(GuideUrl("guide.de.html"), FileUrl(beside + L"guide.de.html"));
}

// Making the shell looks nothing up: Shell32 is loaded on the first call.
// (First in this program, so that no test has called Shell32 yet.)
TEST(WindowsShell, NoLookupBeforeTheFirstCall) {
  EXPECT_EQ(lookups_at_start, 0);
  const auto shell = MakeDesktopShell();
  EXPECT_EQ(Shell32Lookups(), lookups_at_start);
}

// FindExecutableA on a probe .htm file, as the browser check calls it.
TEST(WindowsShell, FindExecutable) {
  const auto shell = MakeDesktopShell();
  const fs::path html = HtmlFile();
  char result[kPathChars + 1];
  std::memset(result, ' ', 255);
  result[255] = '\0';
  const ResultCode found = shell->FindExecutable(html.string().c_str(), nullptr, result);
  fs::remove(html);
  if (registered) {
    EXPECT_TRUE(Succeeded(found)) << "FindExecutableA finds no associated program: " << found;
    EXPECT_TRUE(EndsWithRecorder(result)) << "it reports " << result;
  } else {
    EXPECT_FALSE(Succeeded(found)) << "FindExecutableA reports an association: " << found;
    EXPECT_STREQ(result, "") << "the path is not empty";
  }
}

TEST(WindowsShell, BrowserCheckAgrees) {
  const auto shell = MakeDesktopShell();
  EXPECT_EQ(HasAssociatedBrowser(*shell, fs::temp_directory_path()), registered);
}

// ShellExecuteA "open" of the URL hands the recorder the exact URL, or
// starts no program.
TEST(WindowsShell, ShellExecuteOpensTheUrl) {
  const auto shell = MakeDesktopShell();
  const ResultCode opened = shell->ShellExecute(0, "open", url.c_str(), "", "", kShowNormal);
  EXPECT_EQ(Succeeded(opened), registered) << "ShellExecuteA returned " << opened;
  const std::string record =
      WaitForRecord(records, registered ? std::chrono::seconds(15) : std::chrono::seconds(2));
  if (registered)
    EXPECT_EQ(record, url) << "the recorder's record";
  else
    EXPECT_EQ(record, "") << "a program was started";
}

// Shell32 and its entries are looked up once in all, whatever ran before.
TEST(WindowsShell, Shell32LookedUpOnce) {
  const auto shell = MakeDesktopShell();
  char result[kPathChars + 1] = {};
  for (int i = 0; i < 2; ++i) shell->FindExecutable("C:\\none.htm", nullptr, result);
  EXPECT_EQ(Shell32Lookups(), 1);
}

}  // namespace

// GoogleTest's own flags first; then the mode.
int main(int argc, char **argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  ::testing::InitGoogleTest(&argc, argv);
  const bool urls = argc == 2 && std::strcmp(argv[1], "urls") == 0;
  if (!urls && argc != 4) {
    std::printf(
        "usage: %s [--gtest_filter=...] registered|unregistered <record-folder> <url>\n"
        "       %s [--gtest_filter=...] urls\n",
        argv[0], argv[0]);
    return 2;
  }
  if (!urls) {
    registered = std::strcmp(argv[1], "registered") == 0;
    records = argv[2];
    url = argv[3];
  }
  // Each mode runs only its own tests, within the filter given.
  std::string filter = GTEST_FLAG_GET(filter);
  const char *other = urls ? "WindowsShell.*" : "GuideUrl.*";
  filter += filter.find('-') == std::string::npos ? "-" : ":";
  filter += other;
  GTEST_FLAG_SET(filter, filter);
  lookups_at_start = Shell32Lookups();
  return RUN_ALL_TESTS();
}
