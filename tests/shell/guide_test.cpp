// Where the banner finds the user guide on a freedesktop system: in the
// documentation folder of the prefix the program file sits in.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "shell/freedesktop_shell.h"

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

  void PutGuide() {
    std::filesystem::create_directories(root_ / "share/doc/vantrel");
    std::ofstream(root_ / "share/doc/vantrel/guide.html") << "<!doctype html>\n";
  }

  std::filesystem::path root_;
};

TEST_F(GuideBeside, IsTheFileUrlOfTheGuideInTheProgramsPrefix) {
  PutGuide();
  const std::string url = GuideUrlBeside(root_ / "bin/vantrel");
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
  EXPECT_EQ(url, "file://" + encoded + "/share/doc/vantrel/guide.html");
}

TEST_F(GuideBeside, IsEmptyWithoutAGuideThere) {
  EXPECT_EQ(GuideUrlBeside(root_ / "bin/vantrel"), "");
  std::filesystem::create_directories(root_ /
                                      "share/doc/vantrel/guide.html");  // a folder, not a file
  EXPECT_EQ(GuideUrlBeside(root_ / "bin/vantrel"), "");
}

}  // namespace
}  // namespace vantrel::shell
