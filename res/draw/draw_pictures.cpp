// Draws the window's four pictures into the folder given as the argument:
// vantrel.ico (32 x 32, 256 colours) and the same as vantrel.png for the
// desktop's icon theme, logo.jpg (70 x 84), banner.jpg
// (340 x 44) and hand.ico (32 x 32 and 16 x 16, 16 colours).
// Run by hand when a picture changes; the results are committed.
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kEmblemBlue(0x1f, 0x5c, 0xb0);

void Put16(std::vector<char> &out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::vector<char> &out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// One icon image as a paletted DIB with its transparency mask. `image` is
// indexed; `opaque` says which pixels show.
std::vector<char> IconImage(const QImage &image, const std::vector<bool> &opaque, int bits) {
  const int w = image.width(), h = image.height();
  const int colours = 1 << bits;
  std::vector<char> out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(2 * h));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(bits));
  Put32(out, 0);
  const int xor_row = ((w * bits + 31) / 32) * 4;
  const int and_row = ((w + 31) / 32) * 4;
  Put32(out, static_cast<std::uint32_t>((xor_row + and_row) * h));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(colours));
  Put32(out, 0);
  const auto table = image.colorTable();
  for (int i = 0; i < colours; ++i) {
    const QRgb c = i < table.size() ? table[i] : 0;
    out.push_back(static_cast<char>(qBlue(c)));
    out.push_back(static_cast<char>(qGreen(c)));
    out.push_back(static_cast<char>(qRed(c)));
    out.push_back(0);
  }
  const auto shows = [&](int x, int y) {
    return opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                  static_cast<std::size_t>(x)];
  };
  for (int y = h - 1; y >= 0; --y) {
    std::vector<unsigned char> row(static_cast<std::size_t>(xor_row), 0);
    for (int x = 0; x < w; ++x) {
      const unsigned idx = shows(x, y) ? image.pixelIndex(x, y) : 0;
      if (bits == 8)
        row[static_cast<std::size_t>(x)] = static_cast<unsigned char>(idx);
      else
        row[static_cast<std::size_t>(x / 2)] |= static_cast<unsigned char>(x % 2 ? idx : idx << 4);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<unsigned char> row(static_cast<std::size_t>(and_row), 0);
    for (int x = 0; x < w; ++x)
      if (!shows(x, y))
        row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// An .ico file of several images. Each image is drawn in ARGB and reduced to
// `bits` per pixel: to the given palette, or to at most 256 colours.
bool WriteIcon(const QString &path, const std::vector<QImage> &images, int bits,
               const QVector<QRgb> &palette = {}) {
  std::vector<std::vector<char>> parts;
  for (const QImage &argb : images) {
    std::vector<bool> opaque;
    for (int y = 0; y < argb.height(); ++y)
      for (int x = 0; x < argb.width(); ++x) opaque.push_back(qAlpha(argb.pixel(x, y)) >= 128);
    QImage flat(argb.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, argb);
    const QImage indexed =
        palette.isEmpty()
            ? flat.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
            : flat.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
    parts.push_back(IconImage(indexed, opaque, bits));
  }
  std::vector<char> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<char>(images[i].width()));
    out.push_back(static_cast<char>(images[i].height()));
    out.push_back(static_cast<char>(bits == 4 ? 16 : 0));
    out.push_back(0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bits));
    Put32(out, static_cast<std::uint32_t>(parts[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(parts[i].size());
  }
  for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(out.data(), static_cast<qint64>(out.size())) == static_cast<qint64>(out.size());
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

QImage WindowIcon() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  DrawEmblem(p, QRectF(0, 0, 32, 32));
  return image;
}

QImage Logo() {
  QImage image(70, 84, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  DrawEmblem(p, QRectF(5, 2, 60, 60));
  QFont font("Liberation Sans");
  font.setBold(true);
  font.setPixelSize(13);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRectF(0, 64, 70, 18), Qt::AlignCenter, "Vantrel");
  return image;
}

QImage Banner() {
  QImage image(340, 44, QImage::Format_RGB32);
  QPainter p(&image);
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

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const bool ok = WriteIcon(dir.filePath("vantrel.ico"), {WindowIcon()}, 8) &&
                  WindowIcon().save(dir.filePath("vantrel.png"), "PNG") &&
                  Logo().save(dir.filePath("logo.jpg"), "JPEG", 92) &&
                  Banner().save(dir.filePath("banner.jpg"), "JPEG", 92) &&
                  WriteIcon(dir.filePath("hand.ico"), {Hand(32), Hand(16)}, 4, SixteenColours());
  if (!ok) std::fprintf(stderr, "could not write the pictures\n");
  return ok ? 0 : 1;
}
