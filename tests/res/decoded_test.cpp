// The raw pixels against the picture files they were made from, decoded as
// the Qt window loads them; and the Windows program's icon and pointer
// files against the same pictures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "window/texts.h"

#include "pixel_compare.h"
#include "res/pixels.h"

namespace vantrel::testing {
namespace {

using pictures::Image;

// VANTREL_RES_DIR must be a string literal, since the compiler joins it to the "/" before it.
QString Res(const char *name) { return QStringLiteral(VANTREL_RES_DIR "/") + name; }

// QIcon and QPixmap need a GUI application; no screen is needed.
class GuiApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // has to be set before the next line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  // QGuiApplication takes argc by reference and goes on using argv, so both are members. They
  // stand before app_ and are therefore destroyed after it.
  int argc_ = 1;
  // The name has 19 characters and its closing null makes 20; a longer name needs a larger array.
  char name_[20] = "pixels_decoded_test";
  char *argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};
// Registered while statics are initialised, before the tests run. googletest takes ownership and
// deletes the object, so nothing here frees it.
[[maybe_unused]] ::testing::Environment *const kGui =
    ::testing::AddGlobalTestEnvironment(new GuiApplication);

Pixels FromQImage(const QImage &decoded) {
  // Both sides of a comparison must hold the same kind of word: 32 bits with alpha in the top byte
  // and colours already multiplied by it. A null image comes out as 0 x 0 with no words.
  const QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Pixels p{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y) {
    const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
    p.words.insert(p.words.end(), row, row + image.width());
  }
  return p;
}

// The pixels that differ, and where the first of them is.
std::string Differences(const Pixels &want, const Pixels &got) {
  // Sizes go first: the loop below indexes both word lists with one counter, and the position is
  // worked out from one width.
  if (want.width != got.width || want.height != got.height)
    return std::to_string(got.width) + " x " + std::to_string(got.height) + " instead of " +
           std::to_string(want.width) + " x " + std::to_string(want.height);
  std::size_t count = 0, first = 0;
  // Runs from the last word to the first, so the last assignment to first is the lowest differing
  // index. In a picture 32 wide, index 70 is reported as (6, 2): 70 % 32 and 70 / 32.
  for (std::size_t i = want.words.size(); i-- > 0;)
    if (want.words[i] != got.words[i]) ++count, first = i;
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ, the first at (" +
         std::to_string(first % static_cast<std::size_t>(want.width)) + ", " +
         std::to_string(first / static_cast<std::size_t>(want.width)) + ")";
}

QImage ImageOfFile(const QString &path, int index) {
  QImageReader reader(path);
  // Image 0 is read without a jump, so formats that hold a single image work too. A failed jump
  // gives a null image, which the size checks of the callers then report.
  return index == 0 || reader.jumpToImage(index) ? reader.read() : QImage();
}

struct Decoded {
  const char *name;
  Image image;
  // A function and not a ready image: the parameters are built before GuiApplication::SetUp runs,
  // and QPixmap needs the application. The lambdas capture nothing, so they convert to this plain
  // pointer.
  QImage (*decode)();
};

void PrintTo(const Decoded &d, std::ostream *os) { *os << d.name; }

class OneTimesPixels : public ::testing::TestWithParam<Decoded> {};

TEST_P(OneTimesPixels, AreWhatQtDecodesFromThePictureFile) {
  const Decoded &d = GetParam();
  const QImage decoded = d.decode();
  // QImage reports a missing or unreadable file as a null image, not as an error.
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(Differences(FromQImage(decoded), Copy(d.image)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OneTimesPixels,
    ::testing::Values(
        Decoded{"logo", pictures::Logo(1), [] { return QImage(Res("logo.jpg")); }},
        Decoded{"banner", pictures::Banner(1), [] { return QImage(Res("banner.jpg")); }},
        Decoded{"banner_de", pictures::Banner(1, texts::kGerman),
                [] { return QImage(Res("banner.de.jpg")); }},
        Decoded{"window_icon", pictures::WindowIcon(), [] { return QImage(Res("vantrel.ico")); }},
        // The window's pointer is the 32 px image the icon engine picks.
        Decoded{"hand", pictures::Hand(32).image,
                [] { return QIcon(Res("hand.ico")).pixmap(32, 32).toImage(); }}),
    [](const auto &info) { return std::string(info.param.name); });

// One image of an .ico or .cur file as its directory entry gives it.
struct Entry {
  int width, height, colours;
  // The directory entry has two 16-bit fields whose meaning depends on the file's type: planes and
  // bits per pixel in an icon, the hot spot's x and y in a cursor.
  unsigned planes_or_hot_x, bits_or_hot_y;
  QByteArray data;
};

struct IconFile {
  unsigned type = 0;  // 1 icon, 2 cursor
  std::vector<Entry> entries;
};

// Reads the 6-byte header, then one 16-byte directory entry for each image, and copies out the
// image data the entries point to. A file that can't be opened, is cut short or points outside
// itself gives type 0 and no entries, which the callers' type and count assertions catch.
IconFile ReadIconFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray in = file.readAll();
  // Without the cast, a byte above 127 could be sign-extended and spoil the sums below.
  const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(in[at]); };
  // Low byte first: the bytes 00 01 give 256.
  const auto u16 = [&](qsizetype at) { return byte(at) | byte(at + 1) << 8; };
  const auto u32 = [&](qsizetype at) {
    // The upper half is made unsigned before the shift, as a value from 0x8000 up would not fit an
    // int once shifted by 16.
    return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
  };
  if (in.size() < 6 || u16(0) != 0) return {};
  IconFile icon{static_cast<unsigned>(u16(2)), {}};
  const int count = u16(4);
  // The whole directory must be there before any entry is read; three entries need 6 + 48 = 54
  // bytes.
  if (in.size() < 6 + 16 * count) return {};
  for (int i = 0; i < count; ++i) {
    const qsizetype at = 6 + 16 * i;
    const std::uint32_t size = u32(at + 8), offset = u32(at + 12);
    // The offset is tested first so that the subtraction can't go below zero, and size is compared
    // with what is left because offset + size could wrap in 32 bits. In a file of 1000 bytes,
    // offset 900 with size 200 is refused, as 200 > 100.
    if (offset > in.size() || size > in.size() - offset) return {};
    // One byte can't hold 256, so the format writes that width or height as 0.
    icon.entries.push_back({byte(at) ? byte(at) : 256, byte(at + 1) ? byte(at + 1) : 256,
                            byte(at + 2), static_cast<unsigned>(u16(at + 4)),
                            static_cast<unsigned>(u16(at + 6)), in.mid(offset, size)});
  }
  return icon;
}

TEST(WindowsFiles, CursorIsTheHandAtThreeSizesWithItsHotSpots) {
  const IconFile cur = ReadIconFile(Res("hand.cur"));
  const IconFile ico = ReadIconFile(Res("hand.ico"));
  ASSERT_EQ(cur.type, 2u);
  ASSERT_EQ(cur.entries.size(), 3u);
  // Stops the test here if an image is missing, because wants takes the addresses of entries 0 and
  // 1.
  ASSERT_EQ(ico.entries.size(), 2u);  // 32, then 16
  const pictures::Cursor hand32 = pictures::Hand(32), hand64 = pictures::Hand(64);
  struct Want {
    int size, hot_x, hot_y;
    const QByteArray *same_as;  // an image of hand.ico carried byte for byte
  };
  // The 16 px hot spot is the 32 px one halved in whole numbers: (30, 9) becomes (15, 4).
  const Want wants[] = {{16, hand32.hot_x / 2, hand32.hot_y / 2, &ico.entries[1].data},
                        {32, hand32.hot_x, hand32.hot_y, &ico.entries[0].data},
                        {64, hand64.hot_x, hand64.hot_y, nullptr}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(wants[i].size);
    const Entry &e = cur.entries[static_cast<std::size_t>(i)];
    EXPECT_EQ(e.width, wants[i].size);
    EXPECT_EQ(e.height, wants[i].size);
    EXPECT_EQ(e.colours, 16);
    EXPECT_EQ(e.planes_or_hot_x, static_cast<unsigned>(wants[i].hot_x));
    EXPECT_EQ(e.bits_or_hot_y, static_cast<unsigned>(wants[i].hot_y));
    if (wants[i].same_as) {
      EXPECT_EQ(e.data, *wants[i].same_as);
    }
    // Takes Qt's image i to be directory entry i, so the decoded picture and the entry checked
    // above are the same image.
    const Pixels decoded = FromQImage(ImageOfFile(Res("hand.cur"), i));
    // An assertion, because At below needs a picture large enough to hold the hot spot.
    ASSERT_EQ(decoded.width, wants[i].size);
    EXPECT_EQ(Channel(decoded.At(wants[i].hot_x, wants[i].hot_y), 24), 0xffu) << "off the hand";
  }
  EXPECT_EQ(Differences(Copy(hand32.image), FromQImage(ImageOfFile(Res("hand.cur"), 1))), "");
  EXPECT_EQ(Differences(Copy(hand64.image), FromQImage(ImageOfFile(Res("hand.cur"), 2))), "");
}

TEST(WindowsFiles, ProgramIconHoldsTheWindowIconAmongLargerOnes) {
  const IconFile exe = ReadIconFile(Res("vantrel_exe.ico"));
  const IconFile window = ReadIconFile(Res("vantrel.ico"));
  ASSERT_EQ(exe.type, 1u);
  ASSERT_EQ(window.entries.size(), 1u);
  struct Want {
    int size, colours, bits;
  };
  const Want wants[] = {{16, 0, 32}, {32, 0, 8}, {48, 0, 32}, {256, 0, 32}};
  // Also guards the fixed indexes 1 and 3 used after the loop.
  ASSERT_EQ(exe.entries.size(), std::size(wants));
  for (std::size_t i = 0; i < std::size(wants); ++i) {
    SCOPED_TRACE(wants[i].size);
    const Entry &e = exe.entries[i];
    EXPECT_EQ(e.width, wants[i].size);
    EXPECT_EQ(e.height, wants[i].size);
    EXPECT_EQ(e.colours, wants[i].colours);
    EXPECT_EQ(e.planes_or_hot_x, 1u);
    EXPECT_EQ(e.bits_or_hot_y, static_cast<unsigned>(wants[i].bits));
  }
  EXPECT_EQ(exe.entries[1].data, window.entries[0].data);
  // The 256 px image is stored as a whole PNG file, recognised by its eight-byte signature, and
  // not as a bitmap.
  EXPECT_TRUE(exe.entries[3].data.startsWith("\x89PNG\r\n\x1a\n"));
}

struct Emblem {
  const char *name;
  const char *file;
  // index is the image's place in the file, 0 for a PNG; size is the width and height it must
  // decode to.
  int index, size;
};

void PrintTo(const Emblem &e, std::ostream *os) { *os << e.name; }

class EmblemAtOtherSizes : public ::testing::TestWithParam<Emblem> {};

// Scaled to the window icon's size or it to theirs, they all look alike.
TEST_P(EmblemAtOtherSizes, LooksLikeTheWindowIcon) {
  const Emblem &e = GetParam();
  const QImage decoded = ImageOfFile(Res(e.file), e.index);
  ASSERT_EQ(decoded.width(), e.size);
  ASSERT_EQ(decoded.height(), e.size);
  const Image icon = pictures::WindowIcon();
  // This QImage borrows the pixels without copying them and takes the rows to follow each other
  // without gaps, so it must not outlive them.
  QImage window(reinterpret_cast<const uchar *>(icon.pixels), icon.width, icon.height,
                QImage::Format_ARGB32_Premultiplied);
  // The larger of the two is shrunk and neither is enlarged: exe_16 is compared at 16 px, exe_256
  // at the icon's 32.
  const int common = std::min(e.size, icon.width);
  const auto scaled = [&](const QImage &image) {
    return FromQImage(
        image.scaled(common, common, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  };
  EXPECT_LE(MeanDifference(scaled(decoded), scaled(window)), 8);
}

// Image 1 of vantrel_exe.ico is left out here; the test above already holds it to the window icon
// byte for byte.
INSTANTIATE_TEST_SUITE_P(Files, EmblemAtOtherSizes,
                         ::testing::Values(Emblem{"exe_16", "vantrel_exe.ico", 0, 16},
                                           Emblem{"exe_48", "vantrel_exe.ico", 2, 48},
                                           Emblem{"exe_256", "vantrel_exe.ico", 3, 256},
                                           Emblem{"theme_32", "vantrel.png", 0, 32},
                                           Emblem{"theme_48", "icons/vantrel-48.png", 0, 48},
                                           Emblem{"theme_64", "icons/vantrel-64.png", 0, 64},
                                           Emblem{"theme_128", "icons/vantrel-128.png", 0, 128},
                                           Emblem{"theme_256", "icons/vantrel-256.png", 0, 256}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::testing
