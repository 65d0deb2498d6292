// The GIO backend against a real, private freedesktop environment
// (VANTREL_XDG=browser: a recording browser is the default; =empty: no
// program; =editor: only a text editor; =scheme: the editor and a browser
// for http and https addresses only: tests/support/xdg_fixture.h).
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "shell/browsercheck.h"
#include "shell/shell.h"

#include "xdg_fixture.h"

namespace vantrel::shell {

// Set by main before the tests run; it points at main's own fixture, which outlives them.
testing::XdgFixture *fixture = nullptr;

namespace {

std::filesystem::path HtmlFile() {
  auto path = fixture->root / "page.HTM";
  std::ofstream(path, std::ios::binary) << kProbeContent;
  return path;
}

// A URL with the characters a shell or a command line would mangle.
constexpr const char *kUrl = "https://example.test/a b?x=1&y='2';$(id)#top";

// No program for HTML files: the shell's answer, the buffer it leaves and
// the browser check.
void ExpectNoProgramForHtml(DesktopShell &shell) {
  char result[kPathChars];
  std::memset(result, ' ', 255);
  result[255] = '\0';
  EXPECT_EQ(shell.FindExecutable(HtmlFile().c_str(), nullptr, result), kNoAssociation);
  EXPECT_STREQ(result, "");
  EXPECT_FALSE(HasAssociatedBrowser(shell, fixture->root));
}

bool GioLoaded() {
  // RTLD_NOLOAD returns a handle only if the library is already in the process, so asking does not
  // load it. The handle still raises the reference count, which dlclose gives back.
  void *gio = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (gio) dlclose(gio);
  return gio != nullptr;
}

// Runs first: start-up must not pay for GIO, only the first look-up does.
TEST(WithDefault_browser, LoadsGioOnTheFirstCallOnly) {
  const auto shell = MakeDesktopShell();
  EXPECT_FALSE(GioLoaded());
  char result[kPathChars];
  // The path HtmlFile returns lives until the end of this statement, so its c_str() stays valid
  // during the call.
  EXPECT_TRUE(Succeeded(shell->FindExecutable(HtmlFile().c_str(), nullptr, result)));
  EXPECT_TRUE(GioLoaded());
}

TEST(WithDefault_browser, FindsThatProgramsPath) {
  const auto shell = MakeDesktopShell();
  char result[kPathChars];
  // 255 blanks and a closing zero: a look-up that wrote nothing would leave the blanks and fail
  // the comparison below.
  std::memset(result, ' ', 255);
  result[255] = '\0';
  const ResultCode code = shell->FindExecutable(HtmlFile().c_str(), nullptr, result);
  EXPECT_TRUE(Succeeded(code)) << code;
  EXPECT_EQ(std::string(result), fixture->browser.string());
  EXPECT_TRUE(HasAssociatedBrowser(*shell, fixture->root));
}

TEST(WithDefault_browser, OpensTheUrlInIt) {
  const auto shell = MakeDesktopShell();
  const ResultCode code = shell->ShellExecute(0, "open", kUrl, "", "", kShowNormal);
  EXPECT_TRUE(Succeeded(code)) << code;
  // Comparing the whole record shows that the blank, the quotes and $(id) reached the browser
  // unsplit and unexpanded.
  EXPECT_EQ(fixture->WaitForRecord(), std::string(kUrl) + "\n");
}

TEST(WithDefault_browser, AMissingFileIsNotFound) {
  const auto shell = MakeDesktopShell();
  // Starts non-empty, so that the empty string below shows the call itself cleared it.
  char result[kPathChars] = "x";
  EXPECT_EQ(shell->FindExecutable((fixture->root / "none.HTM").c_str(), nullptr, result),
            kFileNotFound);
  EXPECT_STREQ(result, "");
}

TEST(WithDefault_browser, HandlesWebAddresses) {
  const auto shell = MakeDesktopShell();
  EXPECT_TRUE(shell->HasWebAddressHandler(kUrl));
  EXPECT_TRUE(shell->HasWebAddressHandler("HTTP://example.test/"));
  EXPECT_FALSE(shell->HasWebAddressHandler("file:///tmp/guide.html"));
}

// GIO's default for HTML falls back to the plain-text editor; an editor is
// no browser. It is there all the same, for plain text.
TEST(WithOnlyAnEditor_editor, FindsNoBrowser) {
  const auto shell = MakeDesktopShell();
  ExpectNoProgramForHtml(*shell);
  EXPECT_FALSE(shell->HasWebAddressHandler(kUrl));
  const auto text = fixture->root / "notes.txt";
  std::ofstream(text) << "plain text\n";
  char result[kPathChars];
  EXPECT_TRUE(Succeeded(shell->FindExecutable(text.c_str(), nullptr, result)));
  EXPECT_EQ(std::string(result), (fixture->root / "bin/record-editor").string());
}

// A browser for http and https addresses alone: no program for HTML files,
// and a handler for web addresses, of those two schemes only, which opens
// them.
TEST(WithOnlyASchemeHandler_scheme, HandlesWebAddressesButNoFiles) {
  const auto shell = MakeDesktopShell();
  ExpectNoProgramForHtml(*shell);
  EXPECT_TRUE(shell->HasWebAddressHandler(kUrl));
  EXPECT_TRUE(shell->HasWebAddressHandler("http://example.test/"));
  for (const char *url : {"file:///tmp/guide.html", "ftp://example.test/", "no address"})
    EXPECT_FALSE(shell->HasWebAddressHandler(url)) << url;
  EXPECT_TRUE(Succeeded(shell->ShellExecute(0, "open", kUrl, "", "", kShowNormal)));
  EXPECT_EQ(fixture->WaitForRecord(), std::string(kUrl) + "\n");
}

TEST(WithNothingAssociated_empty, FindsNoProgramAndOpensNothing) {
  const auto shell = MakeDesktopShell();
  ExpectNoProgramForHtml(*shell);
  EXPECT_FALSE(shell->HasWebAddressHandler(kUrl));
  EXPECT_FALSE(Succeeded(shell->ShellExecute(0, "open", kUrl, "", "", kShowNormal)));
  EXPECT_FALSE(std::filesystem::exists(fixture->record));
}

}  // namespace
}  // namespace vantrel::shell

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  auto f = vantrel::testing::XdgFixture::Make(vantrel::testing::XdgFixture::FromEnvironment());
  vantrel::shell::fixture = &f;
  const int result = RUN_ALL_TESTS();
  f.Remove();
  return result;
}
