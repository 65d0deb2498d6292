// The Windows backend against the real Shell32 (run under Wine in CI).
//   windows_backend_test [--gtest_filter=...] registered <record-folder> <url>
//       .htm, http and https are associated with the recorder, which writes
//       the argument it was started with into <record-folder>;
//   windows_backend_test [--gtest_filter=...] unregistered <record-folder> <url>
//       none of them is associated;
//   windows_backend_test [--gtest_filter=...] urls
//       the user guide's file: URLs, from Windows paths (in the code page
//       Wine runs in, or UTF-8 as windows_backend_test_utf8).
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
#include <vector>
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

fs::path HtmlFile(const fs::path &folder = fs::temp_directory_path()) {
  fs::path path = folder / UniqueProbeName();
  std::ofstream(path, std::ios::binary) << kProbeContent;
  return path;
}

bool EndsWithRecorder(std::string path) {
  for (auto &c : path) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path.size() >= 12 && path.compare(path.size() - 12, 12, "recorder.exe") == 0;
}

// The user guide's URL as ShellExecuteW is handed it (in UTF-8 here):
// the same whatever the ANSI code page (windows_backend_test_utf8 is built
// with a manifest that asks for UTF-8; wine_test.sh runs this one in the
// Western, Russian and Greek code pages too).
TEST(GuideUrl, FromWindowsPaths) {
  const std::wstring long_folder(240, L'\u0416');
  const struct {
    const char *name;
    std::wstring path;
    std::string url;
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
      {"a letter of code page 1252", L"C:\\H\u00e4ndler\\guide.html",
       "file:///C:/H\xC3\xA4ndler/guide.html"},
      {"Polish letters", L"C:\\\u0141\u00f3d\u017a\\guide.html",
       "file:///C:/\xC5\x81\xC3\xB3"
       "d\xC5\xBA/guide.html"},
      {"Cyrillic", L"C:\\\u0416\u0443\u0440\u043d\u0430\u043b\\guide.html",
       "file:///C:/\xD0\x96\xD1\x83\xD1\x80\xD0\xBD\xD0\xB0\xD0\xBB/guide.html"},
      {"Greek with a blank", L"C:\\\u0391\u03b3\u03bf\u03c1\u03ad\u03c2 1\\guide.html",
       "file:///C:/\xCE\x91\xCE\xB3\xCE\xBF\xCF\x81\xCE\xAD\xCF\x82%201/guide.html"},
      {"a character beyond 16 bits", L"C:\\\U0001F4C8\\guide.html",
       "file:///C:/\xF0\x9F\x93\x88/guide.html"},
      {"a path of 250 characters and more", L"C:\\" + long_folder + L"\\guide.html",
       "file:///C:/" + Utf8(long_folder) + "/guide.html"},
      {"a lone surrogate", L"C:\\Users\\\xD800x\\guide.html", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FileUrl(c.path), c.url) << "FileUrl with " << c.name << " in code page " << GetACP();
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

// FindExecutableW on a probe .htm file, as the browser check calls it, in
// folders named in several scripts: each is given to the shell as it is.
TEST(WindowsShell, FindsTheProgramForAProbe) {
  const auto shell = MakeDesktopShell();
  for (const wchar_t *name :
       {L"plain", L"H\u00e4ndler", L"\u0141\u00f3d\u017a", L"\u0416\u0443\u0440\u043d\u0430\u043b",
        L"\u0391\u03b3\u03bf\u03c1\u03ad\u03c2"}) {
    const fs::path folder = fs::temp_directory_path() / name;
    fs::create_directories(folder);
    const fs::path html = HtmlFile(folder);
    char result[kPathChars + 1];
    std::memset(result, ' ', 255);
    result[255] = '\0';
    const std::u8string file = html.u8string();
    const ResultCode found =
        shell->FindExecutable(reinterpret_cast<const char *>(file.c_str()), nullptr, result);
    fs::remove_all(folder);
    const std::string in = "in " + Utf8(folder.native());
    if (registered) {
      EXPECT_TRUE(Succeeded(found))
          << "FindExecutableW finds no associated program " << in << ": " << found;
      EXPECT_TRUE(EndsWithRecorder(result)) << in << " it reports " << result;
    } else {
      EXPECT_FALSE(Succeeded(found))
          << "FindExecutableW reports an association " << in << ": " << found;
      EXPECT_STREQ(result, "") << "the path is not empty " << in;
    }
  }
}

TEST(WindowsShell, BrowserCheckAgrees) {
  const auto shell = MakeDesktopShell();
  EXPECT_EQ(HasAssociatedBrowser(*shell, fs::temp_directory_path()), registered);
}

// ShellExecuteW "open" of the URL hands the recorder the exact URL, or
// starts no program.
TEST(WindowsShell, ShellExecuteOpensTheUrl) {
  const auto shell = MakeDesktopShell();
  const ResultCode opened = shell->ShellExecute(0, "open", url.c_str(), "", "", kShowNormal);
  EXPECT_EQ(Succeeded(opened), registered) << "ShellExecuteW returned " << opened;
  const std::string record =
      WaitForRecord(records, registered ? std::chrono::seconds(15) : std::chrono::seconds(2));
  if (registered)
    EXPECT_EQ(record, url) << "the recorder's record";
  else
    EXPECT_EQ(record, "") << "a program was started";
}

// A system library comes from the system folder, whether LoadLibraryEx
// can be told to search only there or (Windows 7 without KB2533623) it is
// loaded by its full path there.
TEST(WindowsShell, SystemLibraryFromTheSystemFolder) {
  const std::wstring folder = SystemFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), L'\\');
  EXPECT_EQ(SystemLibrarySearch(), LibrarySearch::kSystemFolderFlag)
      << "this system has SetDefaultDllDirectories";
  // Libraries the test has not loaded yet, one for each way.
  std::vector<const wchar_t *> fresh;
  for (const wchar_t *name : {L"version.dll", L"msimg32.dll", L"wtsapi32.dll", L"cabinet.dll"})
    if (!GetModuleHandleW(name)) fresh.push_back(name);
  ASSERT_GE(fresh.size(), 2u) << "every library the test could load is loaded";
  for (const LibrarySearch how : {LibrarySearch::kSystemFolderFlag, LibrarySearch::kFullPath}) {
    const wchar_t *name = fresh[how == LibrarySearch::kFullPath ? 1 : 0];
    HMODULE library = SystemLibrary(name, how);
    ASSERT_NE(library, nullptr) << Utf8(name) << ", way " << static_cast<int>(how);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(library, path, MAX_PATH);
    EXPECT_EQ(
        lstrcmpiW(fs::path(path).parent_path().c_str(), fs::path(folder).parent_path().c_str()), 0)
        << Utf8(path);
    EXPECT_EQ(SystemLibrary(name, how), library) << "loaded once";
  }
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
