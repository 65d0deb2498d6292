// Where the banner finds the user guide on a freedesktop system: in the
// documentation folder of the prefix the program file sits in.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "shell/freedesktop_shell.h"
#include "shell/shell.h"

namespace vantrel::shell {
namespace {

class GuideBeside : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("vantrel guide #" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "bin");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void PutGuide(const char *file) {
    std::filesystem::create_directories(root_ / "share/doc/vantrel");
    std::ofstream(root_ / "share/doc/vantrel" / file) << "<!doctype html>\n";
  }

  std::filesystem::path root_;
};

// Each language's guide by its own name, the English one and the German
// one beside it.
TEST_F(GuideBeside, IsTheFileUrlOfTheGuideInTheProgramsPrefix) {
  PutGuide("guide.html");
  PutGuide("guide.de.html");
  // The folder's blank and "#" are percent-encoded, so the URL names the file.
  std::string folder = root_.string();
  std::string encoded;
  for (const char c : folder) {
    if (c == ' ')
      encoded += "%20";
    else if (c == '#')
      encoded += "%23";
    else
      encoded += c;
  }
  for (const char *file : {"guide.html", "guide.de.html"})
    EXPECT_EQ(GuideUrlBeside(root_ / "bin/vantrel", file),
              "file://" + encoded + "/share/doc/vantrel/" + file);
}

TEST_F(GuideBeside, IsEmptyWithoutThatGuideThere) {
  EXPECT_EQ(GuideUrlBeside(root_ / "bin/vantrel", "guide.html"), "");
  std::filesystem::create_directories(root_ /
                                      "share/doc/vantrel/guide.html");  // a folder, not a file
  EXPECT_EQ(GuideUrlBeside(root_ / "bin/vantrel", "guide.html"), "");
  // The English guide is not the German one.
  std::filesystem::remove(root_ / "share/doc/vantrel/guide.html");
  PutGuide("guide.html");
  EXPECT_EQ(GuideUrlBeside(root_ / "bin/vantrel", "guide.de.html"), "");
}

// A program with no guide in its own prefix (this test, in the build
// folder) opens the one installed under the prefix fixed at build time, by
// the name it asks for.
TEST(GuideUrl, FallsBackToTheInstalledFolderOfThatName) {
  for (const std::string file : {"guide.html", "guide.de.html"}) {
    const std::string url = GuideUrl(file);
    EXPECT_TRUE(url.starts_with("file:///")) << url;
    EXPECT_TRUE(url.ends_with("/share/doc/vantrel/" + file)) << url;
  }
}

}  // namespace
}  // namespace vantrel::shell
