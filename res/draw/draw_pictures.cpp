// Draws the window's pictures into the folder given as the argument:
// - vantrel.ico (32 x 32, 256 colours) and the same as vantrel.png for the
//   desktop's icon theme, logo.jpg (70 x 84), banner.jpg (340 x 44) and
//   hand.ico (32 x 32 and 16 x 16, 16 colours);
// - pixels/*.argb, the raw pixels compiled into the program (res/pixels.h):
//   premultiplied ARGB32 words, little-endian, rows top to bottom. The 1x
//   ones are what Qt decodes from the files above, so the window looks the
//   same whichever it shows; the 2x logo and banner and the 64 px hand are
//   the same drawings at twice the size;
// - vantrel_exe.ico, the program file's icon: 16, 48 and 256 px (32-bit,
//   the 256 one as PNG) around the 32 px image of vantrel.ico;
// - hand.cur, the pointer for Windows: the 16 and 32 px images of hand.ico
//   and the hand at 64 px, each with its hot spot;
// - icons/vantrel-<N>.png, the emblem at 48, 64, 128 and 256 px;
// - web/*.png, the pictures of the browser's page: the logo, the banner and
//   the hand at 1x (the pixels above) and 2x, and the emblem at 192 and
//   512 px for the page's web app manifest.
// Run by hand when a picture changes; the results are committed.
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kEmblemBlue(0x1f, 0x5c, 0xb0);

// Where the hand points, in the 32 px image: just inside the fingertip.
constexpr int kHandHotX = 30;
constexpr int kHandHotY = 9;

void Put16(QByteArray &out, unsigned v) {
  out.append(static_cast<char>(v & 0xff));
  out.append(static_cast<char>((v >> 8) & 0xff));
}
void Put32(QByteArray &out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}
unsigned Get16(const QByteArray &in, qsizetype at) {
  return static_cast<unsigned char>(in[at]) | static_cast<unsigned char>(in[at + 1]) << 8;
}
std::uint32_t Get32(const QByteArray &in, qsizetype at) {
  return Get16(in, at) | static_cast<std::uint32_t>(Get16(in, at + 2)) << 16;
}

// The header of an icon image: a BITMAPINFOHEADER whose height counts the
// colour rows and the mask rows.
void PutDibHeader(QByteArray &out, int w, int h, int bits, int colours, int image_bytes) {
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(2 * h));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(bits));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(image_bytes));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(colours));
  Put32(out, 0);
}

// Which pixels of `argb` show: the inverse of an icon's AND mask.
std::vector<bool> Opaque(const QImage &argb) {
  std::vector<bool> opaque;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) opaque.push_back(qAlpha(argb.pixel(x, y)) >= 128);
  return opaque;
}

int MaskRowBytes(int w) { return ((w + 31) / 32) * 4; }

// The AND mask, bottom row first: a set bit lets the background through.
void PutMask(QByteArray &out, const std::vector<bool> &opaque, int w, int h) {
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(MaskRowBytes(w), 0);
    for (int x = 0; x < w; ++x)
      if (!opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                  static_cast<std::size_t>(x)])
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    out.append(row);
  }
}

// An icon image as a paletted DIB of `bits` per pixel with its mask. The
// drawing is flattened on white and reduced to the given palette, or to at
// most 256 colours.
QByteArray PalettedDib(const QImage &argb, int bits, const QVector<QRgb> &palette) {
  const int w = argb.width(), h = argb.height();
  const std::vector<bool> opaque = Opaque(argb);
  QImage flat(argb.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter(&flat).drawImage(0, 0, argb);
  const QImage image =
      palette.isEmpty()
          ? flat.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
          : flat.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
  const int colours = 1 << bits;
  const int xor_row = ((w * bits + 31) / 32) * 4;
  QByteArray out;
  PutDibHeader(out, w, h, bits, colours, (xor_row + MaskRowBytes(w)) * h);
  const auto table = image.colorTable();
  for (int i = 0; i < colours; ++i) {
    const QRgb c = i < table.size() ? table[i] : 0;
    out.append(static_cast<char>(qBlue(c)));
    out.append(static_cast<char>(qGreen(c)));
    out.append(static_cast<char>(qRed(c)));
    out.append('\0');
  }
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(xor_row, 0);
    for (int x = 0; x < w; ++x) {
      const auto shows = opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(x)];
      const unsigned idx = shows ? image.pixelIndex(x, y) : 0;
      if (bits == 8)
        row[x] = static_cast<char>(idx);
      else
        row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? idx : idx << 4));
    }
    out.append(row);
  }
  PutMask(out, opaque, w, h);
  return out;
}

// An icon image as a 32-bit DIB: B, G, R and straight alpha, with its mask
// for the programs that ignore the alpha.
QByteArray TrueColourDib(const QImage &drawn) {
  const QImage argb = drawn.convertToFormat(QImage::Format_ARGB32);
  const int w = argb.width(), h = argb.height();
  QByteArray out;
  PutDibHeader(out, w, h, 32, 0, (4 * w + MaskRowBytes(w)) * h);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) Put32(out, argb.pixel(x, y));
  PutMask(out, Opaque(argb), w, h);
  return out;
}

QByteArray Png(const QImage &image) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

// One image of an .ico or .cur file as its directory entry gives it.
struct IconEntry {
  int width, height;  // 256 is written as 0
  int colours;        // 0 for more than 255
  unsigned planes_or_hot_x, bits_or_hot_y;
  QByteArray data;  // a DIB with its mask, or a PNG file
};

IconEntry IconOf(int size, int bits, QByteArray data) {
  return {size, size, bits < 8 ? 1 << bits : 0, 1, static_cast<unsigned>(bits), std::move(data)};
}

IconEntry CursorOf(IconEntry icon, int hot_x, int hot_y) {
  icon.planes_or_hot_x = static_cast<unsigned>(hot_x);
  icon.bits_or_hot_y = static_cast<unsigned>(hot_y);
  return icon;
}

// An icon (type 1) or cursor (type 2) file of the given images.
bool WriteIconFile(const QString &path, unsigned type, const std::vector<IconEntry> &entries) {
  QByteArray out;
  Put16(out, 0);
  Put16(out, type);
  Put16(out, static_cast<unsigned>(entries.size()));
  auto offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
  for (const IconEntry &e : entries) {
    out.append(static_cast<char>(e.width & 0xff));
    out.append(static_cast<char>(e.height & 0xff));
    out.append(static_cast<char>(e.colours));
    out.append('\0');
    Put16(out, e.planes_or_hot_x);
    Put16(out, e.bits_or_hot_y);
    Put32(out, static_cast<std::uint32_t>(e.data.size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(e.data.size());
  }
  for (const IconEntry &e : entries) out.append(e.data);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// The images of an .ico file as they are stored, for another file to carry
// byte for byte. Empty if the file is not an icon file.
std::vector<IconEntry> ReadIconFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray in = file.readAll();
  if (in.size() < 6 || Get16(in, 2) != 1) return {};
  const unsigned count = Get16(in, 4);
  if (in.size() < 6 + 16 * static_cast<qsizetype>(count)) return {};
  std::vector<IconEntry> entries;
  for (unsigned i = 0; i < count; ++i) {
    const qsizetype at = 6 + 16 * static_cast<qsizetype>(i);
    const std::uint32_t size = Get32(in, at + 8), offset = Get32(in, at + 12);
    if (offset > in.size() || size > in.size() - offset) return {};
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(in[at + k]); };
    entries.push_back({byte(0) ? byte(0) : 256, byte(1) ? byte(1) : 256, byte(2), Get16(in, at + 4),
                       Get16(in, at + 6), in.mid(offset, size)});
  }
  return entries;
}

// The image of `entries` that is `size` pixels wide.
const IconEntry *Sized(const std::vector<IconEntry> &entries, int size) {
  for (const IconEntry &e : entries)
    if (e.width == size) return &e;
  return nullptr;
}

// Raw pixels for res/pixels.h: premultiplied ARGB32 words, little-endian,
// rows top to bottom without padding.
bool WriteArgb(const QString &path, const QImage &decoded) {
  if (decoded.isNull()) return false;
  const QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QByteArray out;
  for (int y = 0; y < image.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) Put32(out, row[x]);
  }
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// The emblem: a blue rounded square, a thin white circle, a white "V".
void DrawEmblem(QPainter &p, const QRectF &r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kEmblemBlue);
  p.drawRoundedRect(r, r.width() * 0.18, r.height() * 0.18);
  const qreal s = r.width();
  p.setPen(QPen(Qt::white, qMax(1.0, s / 24)));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(r.center(), s * 0.38, s * 0.38);
  QFont font("Liberation Sans");
  font.setBold(true);
  font.setPixelSize(static_cast<int>(s * 0.62));
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(r.adjusted(0, s * 0.04, 0, 0), Qt::AlignCenter, "V");
}

// The emblem alone, `size` pixels square: the window icon at 32.
QImage Emblem(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  DrawEmblem(p, QRectF(0, 0, size, size));
  return image;
}

// The pictures below are laid out at 1x; `scale` draws the same at that
// many device pixels per pixel.
QImage Logo(int scale) {
  QImage image(70 * scale, 84 * scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(scale, scale);
  DrawEmblem(p, QRectF(5, 2, 60, 60));
  QFont font("Liberation Sans");
  font.setBold(true);
  font.setPixelSize(13);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRectF(0, 64, 70, 18), Qt::AlignCenter, "Vantrel");
  return image;
}

QImage Banner(int scale) {
  QImage image(340 * scale, 44 * scale, QImage::Format_RGB32);
  QPainter p(&image);
  p.scale(scale, scale);
  p.setRenderHint(QPainter::Antialiasing);
  // A flag of stripes with a canton behind the invitation.
  for (int i = 0; i < 11; ++i)
    p.fillRect(QRectF(0, i * 4, 340, 4),
               i % 2 ? QColor(0xf4, 0xf7, 0xfc) : QColor(0xc9, 0xd8, 0xee));
  p.fillRect(QRectF(0, 0, 64, 44), QColor(0x2b, 0x4f, 0x8c));
  p.setPen(QColor(0xdd, 0xe6, 0xf5));
  for (int y = 6; y < 44; y += 8)
    for (int x = 50; x < 64; x += 8) p.drawPoint(x, y);
  // The product box: a small carton in perspective.
  QPainterPath front, side, top;
  front.addRect(8, 12, 26, 28);
  side.moveTo(34, 12);
  side.lineTo(42, 6);
  side.lineTo(42, 34);
  side.lineTo(34, 40);
  side.closeSubpath();
  top.moveTo(8, 12);
  top.lineTo(16, 6);
  top.lineTo(42, 6);
  top.lineTo(34, 12);
  top.closeSubpath();
  p.setPen(QPen(QColor(0x12, 0x2a, 0x52), 1));
  p.setBrush(kEmblemBlue);
  p.drawPath(front);
  p.setBrush(kEmblemBlue.darker(140));
  p.drawPath(side);
  p.setBrush(kEmblemBlue.lighter(140));
  p.drawPath(top);
  p.setPen(Qt::white);
  QFont small("Liberation Sans");
  small.setBold(true);
  small.setPixelSize(14);
  p.setFont(small);
  p.drawText(QRectF(8, 12, 26, 28), Qt::AlignCenter, "V");
  // The invitation.
  QFont title("Liberation Sans");
  title.setBold(true);
  title.setPixelSize(15);
  p.setFont(title);
  p.setPen(QColor(0x12, 0x2a, 0x52));
  p.drawText(QRectF(72, 3, 266, 20), Qt::AlignLeft | Qt::AlignVCenter, "Trade with a plan.");
  QFont line("Liberation Sans");
  line.setPixelSize(12);
  p.setFont(line);
  p.setPen(QColor(0x9b, 0x1c, 0x1c));
  p.drawText(QRectF(72, 22, 266, 18), Qt::AlignLeft | Qt::AlignVCenter,
             "Click here to learn more about Vantrel");
  return image;
}

// A white gloved hand pointing right, with a black cuff.
QImage Hand(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.scale(size / 32.0, size / 32.0);
  // Unsmoothed, a 1 px line at whole coordinates falls on the pixels right of
  // and below them, while the wider lines of a larger hand are centred on
  // them: half a pixel further keeps the larger hand the 32 px one doubled.
  if (size > 32) p.translate(0.5, 0.5);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::black);
  p.drawRect(1, 11, 5, 12);  // cuff
  p.setBrush(Qt::white);
  QPainterPath glove;
  glove.moveTo(6, 12);
  glove.lineTo(12, 8);
  glove.lineTo(30, 8);  // pointing finger
  glove.lineTo(31, 9);
  glove.lineTo(30, 11);
  glove.lineTo(17, 11);
  glove.lineTo(19, 13);
  glove.lineTo(19, 15);
  glove.lineTo(18, 16);
  glove.lineTo(19, 18);
  glove.lineTo(18, 20);
  glove.lineTo(17, 22);
  glove.lineTo(6, 22);
  glove.closeSubpath();
  p.drawPath(glove);
  p.drawLine(13, 16, 18, 16);  // folded fingers
  p.drawLine(13, 19, 18, 19);
  return image;
}

QVector<QRgb> SixteenColours() {
  return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
          qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
          qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
          qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// The pictures as the Qt window has always shown them.
bool WriteWindowPictures(const QDir &dir) {
  return WriteIconFile(dir.filePath("vantrel.ico"), 1,
                       {IconOf(32, 8, PalettedDib(Emblem(32), 8, {}))}) &&
         Emblem(32).save(dir.filePath("vantrel.png"), "PNG") &&
         Logo(1).save(dir.filePath("logo.jpg"), "JPEG", 92) &&
         Banner(1).save(dir.filePath("banner.jpg"), "JPEG", 92) &&
         WriteIconFile(dir.filePath("hand.ico"), 1,
                       {IconOf(32, 4, PalettedDib(Hand(32), 4, SixteenColours())),
                        IconOf(16, 4, PalettedDib(Hand(16), 4, SixteenColours()))});
}

// The raw pixels: at 1x decoded from the files just written, as the window
// loads them; at 2x drawn.
bool WriteRawPixels(const QDir &dir) {
  const auto raw = [&](const char *name) {
    return dir.filePath(QString("pixels/%1.argb").arg(name));
  };
  return dir.mkpath("pixels") && WriteArgb(raw("vantrel"), QImage(dir.filePath("vantrel.ico"))) &&
         WriteArgb(raw("logo@1x"), QImage(dir.filePath("logo.jpg"))) &&
         WriteArgb(raw("banner@1x"), QImage(dir.filePath("banner.jpg"))) &&
         WriteArgb(raw("hand@1x"), QIcon(dir.filePath("hand.ico")).pixmap(32, 32).toImage()) &&
         WriteArgb(raw("logo@2x"), Logo(2)) && WriteArgb(raw("banner@2x"), Banner(2)) &&
         WriteArgb(raw("hand@2x"), Hand(64));
}

// The Windows program's icon and pointer, around the 32 px images of the
// window's own icon files byte for byte.
bool WriteWindowsFiles(const QDir &dir) {
  const std::vector<IconEntry> icon = ReadIconFile(dir.filePath("vantrel.ico"));
  const std::vector<IconEntry> hand = ReadIconFile(dir.filePath("hand.ico"));
  const IconEntry *icon32 = Sized(icon, 32), *hand32 = Sized(hand, 32), *hand16 = Sized(hand, 16);
  if (!icon32 || !hand32 || !hand16) return false;
  return WriteIconFile(
             dir.filePath("vantrel_exe.ico"), 1,
             {IconOf(16, 32, TrueColourDib(Emblem(16))), *icon32,
              IconOf(48, 32, TrueColourDib(Emblem(48))), IconOf(256, 32, Png(Emblem(256)))}) &&
         WriteIconFile(dir.filePath("hand.cur"), 2,
                       {CursorOf(*hand16, kHandHotX / 2, kHandHotY / 2),
                        CursorOf(*hand32, kHandHotX, kHandHotY),
                        CursorOf(IconOf(64, 4, PalettedDib(Hand(64), 4, SixteenColours())),
                                 2 * kHandHotX, 2 * kHandHotY)});
}

// The emblem for the desktop's icon theme beside vantrel.png.
bool WriteThemeIcons(const QDir &dir) {
  if (!dir.mkpath("icons")) return false;
  for (int size : {48, 64, 128, 256})
    if (!Emblem(size).save(dir.filePath(QString("icons/vantrel-%1.png").arg(size)), "PNG"))
      return false;
  return true;
}

// The page's pictures as PNG, losslessly the same pixels as the raw ones.
bool WriteWebPictures(const QDir &dir) {
  if (!dir.mkpath("web")) return false;
  const auto png = [&](const QImage &image, const char *name) {
    return image.save(dir.filePath(QString("web/%1.png").arg(name)), "PNG", 0);
  };
  return png(QImage(dir.filePath("logo.jpg")), "logo@1x") && png(Logo(2), "logo@2x") &&
         png(QImage(dir.filePath("banner.jpg")), "banner@1x") && png(Banner(2), "banner@2x") &&
         png(QIcon(dir.filePath("hand.ico")).pixmap(32, 32).toImage(), "hand@1x") &&
         png(Hand(64), "hand@2x") && png(Emblem(192), "vantrel-192") &&
         png(Emblem(512), "vantrel-512");
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const bool ok = WriteWindowPictures(dir) && WriteRawPixels(dir) && WriteWindowsFiles(dir) &&
                  WriteThemeIcons(dir) && WriteWebPictures(dir);
  if (!ok) std::fprintf(stderr, "could not write the pictures\n");
  return ok ? 0 : 1;
}
