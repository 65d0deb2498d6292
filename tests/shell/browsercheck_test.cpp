/*
 * Tests how HasAssociatedBrowser decides whether the system has a program for web pages: it puts a
 * small probe file in a folder, asks the shell which program opens it, and removes the file again.
 * RecordingShell stands in for the system; a test sets its answer in find_code and find_writes
 * before the call and afterwards reads from finds what was asked. The fixture gives each test a
 * folder of its own, so a probe left behind shows up as a folder that isn't empty. Further tests
 * cover the probe's name and extension and, on Windows, folders named in several scripts.
 */
#include "shell/browsercheck.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "recording_shell.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace vantrel::shell {
namespace {

namespace fs = std::filesystem;
using testing::RecordingShell;

class BrowserCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name contains a "/", so this can be a folder within a folder, which
    // is why create_directories is used below. A later run may arrive at the same name, hence the
    // removal first.
    folder_ =
        fs::temp_directory_path() /
        ("vantrel-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  bool Empty() const { return fs::is_empty(folder_); }

  fs::path folder_;
  RecordingShell shell_;
};

struct CodeCase {
  const char *name;
  ResultCode code;
  // An empty string differs from none: the shell then does write to the buffer, but a path of no
  // length.
  std::optional<std::string> path;  // none: the buffer is left as it was
  bool found;
};

void PrintTo(const CodeCase &c, std::ostream *os) { *os << c.name; }

class BrowserCheckCodes : public BrowserCheck, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(BrowserCheckCodes, FoundOnlyWithACodeAbove32AndAPath) {
  const auto &c = GetParam();
  shell_.find_code = c.code;
  shell_.find_writes = c.path;
  EXPECT_EQ(HasAssociatedBrowser(shell_, folder_), c.found);
  // The shell is asked once in every case, also where the answer is no.
  ASSERT_EQ(shell_.finds.size(), 1u);
  const auto &find = shell_.finds[0];
  EXPECT_EQ(fs::path(find.file).parent_path(), folder_);
  EXPECT_EQ(fs::path(find.file).extension(), ".HTM");
  EXPECT_TRUE(find.directory_null);
  EXPECT_TRUE(find.buffer_was_255_blanks);
  // The shell recorded this during the call, while the file still existed. The length is 1 + 6 + 1
  // + 7 + 1 characters and the line end's 2, 18 in all.
  EXPECT_EQ(find.content, std::string("\x22<HTML> <\\HTML>\x22\r\n"));
  EXPECT_EQ(find.content.size(), 18u);
  EXPECT_TRUE(Empty()) << "the probe file was left behind";
}

// 32 and 33 are the two sides of the limit. Blanks around a path do no harm, but 40 blanks alone
// count as no path.
INSTANTIATE_TEST_SUITE_P(
    Table, BrowserCheckCodes,
    ::testing::Values(CodeCase{"code_33_with_path", 33, "/usr/bin/browser", true},
                      CodeCase{"code_42_path_with_blanks", 42, "  C:\\Program Files\\b.exe ", true},
                      CodeCase{"code_32_with_path", 32, "/usr/bin/browser", false},
                      CodeCase{"code_31_no_path", 31, "", false},
                      CodeCase{"negative_code", -1, "/usr/bin/browser", false},
                      CodeCase{"code_33_buffer_untouched", 33, std::nullopt, false},
                      CodeCase{"code_33_empty_path", 33, "", false},
                      CodeCase{"code_33_all_blanks", 33, std::string(40, ' '), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BrowserCheck, NeverTouchesAFileThatAlreadyHasTheProbesName) {
  std::ofstream(folder_ / "TAKEN.HTM") << "someone else's";
  int calls = 0;
  // Offers the taken name first and a free one on later calls, so the check succeeds only if it
  // asks for another name after the clash.
  const auto names = [&] { return ++calls == 1 ? std::string("TAKEN.HTM") : "FREE.HTM"; };
  shell_.find_code = 33;
  shell_.find_writes = "/usr/bin/browser";
  EXPECT_TRUE(HasAssociatedBrowser(shell_, folder_, names));
  ASSERT_EQ(shell_.finds.size(), 1u);
  EXPECT_EQ(fs::path(shell_.finds[0].file).filename(), "FREE.HTM");
  // Neither overwritten nor deleted: the clean-up may remove just the file the check made itself.
  std::ifstream in(folder_ / "TAKEN.HTM");
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "someone else's");
  EXPECT_FALSE(fs::exists(folder_ / "FREE.HTM"));
}

TEST_F(BrowserCheck, AProbeThatCannotBeCreatedFindsNothing) {
  // The shell would answer yes, so a false result can come only from the probe that wasn't
  // created.
  shell_.find_code = 33;
  shell_.find_writes = "/usr/bin/browser";
  EXPECT_FALSE(HasAssociatedBrowser(shell_, folder_ / "missing"));
  EXPECT_FALSE(HasAssociatedBrowser(shell_, {}));  // not the current folder
  EXPECT_TRUE(shell_.finds.empty());
}

TEST(UniqueProbeName, DiffersEveryTimeAndEndsInHtm) {
  const std::string a = UniqueProbeName(), b = UniqueProbeName();
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.ends_with(".HTM"));
  // With no separator in it, the name stays inside the folder it is joined to.
  EXPECT_EQ(a.find_first_of("/\\"), std::string::npos);
}

// The probe is of the kind of file the banner opens: a file: URL's own
// extension, a web page's ".HTM".
TEST(ProbeExtension, OfTheFileThePageIs) {
  // The scheme is matched in any case, while the extension keeps its own. A fragment such as
  // #rounding is cut off, the dot in the folder v1.2 doesn't count, and a name ending in a bare
  // dot falls back to ".HTM", as does whatever is not a file: URL.
  const struct {
    const char *url, *extension;
  } cases[] = {
      {"https://vantrel.example.com/", ".HTM"},
      {"https://vantrel.example.com/guide.html", ".HTM"},
      {"file:///C:/Vantrel/guide.html", ".html"},
      {"FILE:///C:/Vantrel/GUIDE.HTM", ".HTM"},
      {"file:///usr/share/doc/vantrel/guide.html#rounding", ".html"},
      {"file://server/share/v1.2/guide", ".HTM"},
      {"file:///C:/Vantrel/guide.", ".HTM"},
      {"guide.html", ".HTM"},
      {"", ".HTM"},
  };
  for (const auto &c : cases) EXPECT_EQ(ProbeExtension(c.url), c.extension) << c.url;
  EXPECT_TRUE(UniqueProbeName(".html").ends_with(".html"));
}

#ifdef _WIN32
// A temporary folder under a user name in any script, whether the ANSI
// code page spells it or not ("\u0141ukasz" under code page 1252): the
// shell is given the probe's own path in UTF-8, which names the same file.
TEST(BrowserCheckFolder, InAnyScriptIsProbedByItsOwnName) {
  for (const wchar_t *user : {L"\u0141ukasz", L"\u0397\u03bb\u03af\u03b1\u03c2",
                              L"\u0416\u0435\u043d\u044f", L"\u6771\u4eac"}) {
    // The process id keeps test programs running at the same time apart. The user's name is a
    // level above Temp, so the clean-up at the end removes the parent.
    const fs::path folder = fs::temp_directory_path() /
                            (user + std::wstring(L"-") + std::to_wstring(GetCurrentProcessId())) /
                            L"Temp";
    fs::create_directories(folder);
    RecordingShell shell;
    shell.find_code = 33;
    shell.find_writes = "C:\\browser.exe";

    bool found = false;
    // The result is stored from inside the macro, so an exception from converting the path is
    // reported as a failure of this test and found stays false.
    EXPECT_NO_THROW(found = HasAssociatedBrowser(shell, folder));
    EXPECT_TRUE(found);
    ASSERT_EQ(shell.finds.size(), 1u);
    const std::string &given = shell.finds[0].file;
    EXPECT_EQ(shell.finds[0].content, kProbeContent) << "the shell could not open " << given;
    // Built from char8_t, the path is decoded as UTF-8; from a plain std::string, Windows would
    // read the bytes in the ANSI code page and name another folder.
    const fs::path probe(std::u8string(given.begin(), given.end()));
    EXPECT_EQ(probe.parent_path(), folder) << given;
    EXPECT_TRUE(fs::is_empty(folder)) << "the probe file was left behind";
    fs::remove_all(folder.parent_path());
  }
}
#endif

}  // namespace
}  // namespace vantrel::shell
