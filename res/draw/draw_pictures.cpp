// Draws the window's pictures into the folder given as the argument:
// - vantrel.ico (32 x 32, 256 colours) and the same as vantrel.png for the
//   desktop's icon theme, logo.jpg (70 x 84), banner.jpg (340 x 44),
//   banner.de.jpg (the same in German) and hand.ico (32 x 32 and 16 x 16,
//   16 colours);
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
// - the browser page's pictures besides logo.jpg and the banner's JPEG
//   files, which it shows at 1x: web/logo.svg and web/banner.svg (and
//   web/banner.de.svg), the same drawings
//   recorded as shapes (the letters as their outlines), which it shows
//   above 1x, sharp at every scale; web/hand@1x.png and hand@2x.png, the
//   pointer; the emblem at 192 and 512 px for its web app manifest.
// The banner's words are those of a catalogue of texts (window/texts.h),
// one banner for each language: banner.de.* has the German ones.
// Run by hand when a picture changes; the results are committed.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "window/texts.h"

#include "res/pixels.h"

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

// The logo and the banner, painted in their 1x pixels onto whatever `p`
// paints on: an image at some scale, or the recorder of vector pictures.
void PaintLogo(QPainter &p) {
  p.fillRect(QRectF(0, 0, 70, 84), Qt::white);
  DrawEmblem(p, QRectF(5, 2, 60, 60));
  QFont font("Liberation Sans");
  font.setBold(true);
  font.setPixelSize(13);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRectF(0, 64, 70, 18), Qt::AlignCenter, "Vantrel");
}

using vantrel::texts::Catalogue;
using vantrel::texts::Text;

QString Words(const Catalogue &texts, Text id) {
  const std::string_view words = texts[id];
  return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

QFont BannerFont(bool bold, int pixels) {
  QFont font("Liberation Sans");
  font.setBold(bold);
  font.setPixelSize(pixels);
  return font;
}

// A line of the banner's words: which text, how, and the box it is drawn in.
struct BannerLine {
  Text words;
  QFont font;
  QColor colour;
  QRectF box;
};
constexpr auto kBannerLineAlign = Qt::AlignLeft | Qt::AlignVCenter;

// The title at the top of the area of the banner's words, the invitation
// below it at the bottom.
std::array<BannerLine, 2> BannerLines() {
  const vantrel::pictures::Area &area = vantrel::pictures::kBannerWords;
  return {{{Text::kBannerTitle, BannerFont(true, 15), QColor(0x12, 0x2a, 0x52),
            QRectF(area.left, area.top, area.width, 20)},
           {Text::kBannerInvitation, BannerFont(false, 12), QColor(0x9b, 0x1c, 0x1c),
            QRectF(area.left, area.top + area.height - 18, area.width, 18)}}};
}

// Whether each line of `texts`' words fits its box, which clips it.
bool BannerWordsFit(const Catalogue &texts) {
  for (const BannerLine &line : BannerLines()) {
    const QRectF needs =
        QFontMetricsF(line.font).boundingRect(line.box, kBannerLineAlign, Words(texts, line.words));
    if (!line.box.contains(needs)) return false;
  }
  return true;
}

// The banner with the words of texts::kLanguages' row `kLanguage`.
template <std::size_t kLanguage>
void PaintBanner(QPainter &p) {
  const Catalogue &texts = *vantrel::texts::kLanguages[kLanguage].texts;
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
  p.setFont(BannerFont(true, 14));
  p.drawText(QRectF(8, 12, 26, 28), Qt::AlignCenter, "V");
  // The invitation.
  for (const BannerLine &line : BannerLines()) {
    p.setFont(line.font);
    p.setPen(line.colour);
    p.drawText(line.box, kBannerLineAlign, Words(texts, line.words));
  }
}

// The banner in a language, and how it is painted.
struct BannerOf {
  const vantrel::texts::Language *language;
  void (*paint)(QPainter &);
};
template <std::size_t... kLanguage>
constexpr std::array<BannerOf, sizeof...(kLanguage)> BannersIn(std::index_sequence<kLanguage...>) {
  return {{{&vantrel::texts::kLanguages[kLanguage], PaintBanner<kLanguage>}...}};
}
constexpr auto kBanners = BannersIn(std::make_index_sequence<vantrel::texts::kLanguageCount>());
// The default language's, written as the other pictures are, and the
// others', written after them.
constexpr const BannerOf &kEnglishBanner = kBanners[0];
constexpr auto kTranslatedBanners = std::span(kBanners).subspan<1>();

constexpr QSize kLogoSize(70, 84);
constexpr QSize kBannerSize(340, 44);

// A picture laid out at 1x, drawn at `scale` device pixels per pixel.
QImage Drawn(QSize size, int scale, void (*paint)(QPainter &)) {
  QImage image(size * scale, QImage::Format_RGB32);
  QPainter p(&image);
  p.scale(scale, scale);
  paint(p);
  return image;
}

QImage Logo(int scale) { return Drawn(kLogoSize, scale, PaintLogo); }
QImage Banner(const BannerOf &banner, int scale) { return Drawn(kBannerSize, scale, banner.paint); }

// A vector picture's coordinates are kept to a twentieth of a pixel: at
// the three device pixels to a pixel of a phone, under a sixth of one.
constexpr qreal kSvgStep = 0.05;

// The shortest text of a number given to a hundredth: "-.35", "2", "10.5".
QString Number(qreal v) {
  QString text = QString::number(qRound(v * 100) / 100.0, 'f', 2);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  if (text == "-0" || text.isEmpty()) return "0";
  if (text.startsWith("0.")) text.remove(0, 1);
  if (text.startsWith("-0.")) text.remove(1, 1);
  return text;
}

// SVG path data: commands and the numbers after them, run together where
// that reads the same (a sign, or a second point, starts a new number).
class PathText {
 public:
  void Command(char c) {
    text_ += c;
    last_.clear();
  }
  void Numbers(std::initializer_list<qreal> numbers) {
    for (qreal v : numbers) {
      const QString n = Number(v);
      if (!last_.isEmpty() && !n.startsWith('-') && !(n.startsWith('.') && last_.contains('.')))
        text_ += ' ';
      text_ += n;
      last_ = n;
    }
  }
  const QString &text() const { return text_; }

 private:
  QString text_, last_;
};

// A path as SVG path data, each figure from its first point on in steps
// from one point to the next: a letter that comes again is the same text
// again, for the page's compression to find. The steps are between points
// already on the grid, so that they add up to the points. A figure that
// ends where it began is closed, so that its outline joins there as
// QPainter's does.
QString PathData(const QPainterPath &path) {
  PathText d;
  QPointF at, start;
  const auto grid = [](const QPainterPath::Element &e) {
    return QPointF(qRound(e.x / kSvgStep) * kSvgStep, qRound(e.y / kSvgStep) * kSvgStep);
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element &e = path.elementAt(i);
    const QPointF p = grid(e);
    if (e.isMoveTo()) {
      d.Command('M');
      d.Numbers({p.x(), p.y()});
      at = start = p;
    } else if (e.isLineTo()) {
      const bool last = i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo();
      if (last && p == start) {
        d.Command('z');
      } else {
        d.Command('l');
        d.Numbers({p.x() - at.x(), p.y() - at.y()});
      }
      at = p;
    } else if (e.isCurveTo()) {
      const QPointF c2 = grid(path.elementAt(i + 1)), end = grid(path.elementAt(i + 2));
      d.Command('c');
      d.Numbers({p.x() - at.x(), p.y() - at.y(), c2.x() - at.x(), c2.y() - at.y(), end.x() - at.x(),
                 end.y() - at.y()});
      at = end;
      i += 2;
    }
  }
  return d.text();
}

QString SvgColour(const QColor &c) { return c.name(QColor::HexRgb); }

// Paints into SVG shapes: every fill and outline as a path, in the
// painter's own coordinates (the transform applied), the letters as their
// outlines (QPaintEngine's own handling of text), so that the picture needs
// no font where it is shown.
class SvgEngine final : public QPaintEngine {
 public:
  SvgEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState &) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ok_ = false; }
  void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override {
    QPainterPath path;
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
    if (mode != PolylineMode) path.closeSubpath();
    Shape(path, mode != PolylineMode);
  }
  void drawPath(const QPainterPath &path) override { Shape(path, true); }

  const QString &shapes() const { return shapes_; }
  // False once something was painted that is not a plain shape.
  bool ok() const { return ok_; }

 private:
  void Shape(const QPainterPath &path, bool filled) {
    const QTransform transform = painter()->combinedTransform();
    const QString d = PathData(transform.map(path));
    if (d.isEmpty()) return;
    QString element = "<path d=\"" + d + "\"";
    const QBrush brush = painter()->brush();
    if (filled && brush.style() == Qt::SolidPattern) {
      element += " fill=\"" + SvgColour(brush.color()) + "\"";
      if (brush.color().alpha() != 255)
        element += " fill-opacity=\"" + Number(brush.color().alphaF()) + "\"";
      if (path.fillRule() == Qt::WindingFill) element += " fill-rule=\"nonzero\"";
    } else if (filled && brush.style() != Qt::NoBrush) {
      ok_ = false;  // only plain colours are recorded
    } else {
      element += " fill=\"none\"";
    }
    const QPen pen = painter()->pen();
    if (pen.style() == Qt::SolidLine) {
      const qreal width = pen.widthF() == 0 ? 1 : pen.widthF();
      element += " stroke=\"" + SvgColour(pen.color()) + "\" stroke-width=\"" +
                 Number(pen.isCosmetic() ? width : width * std::sqrt(transform.determinant())) +
                 "\"";
      if (pen.capStyle() != Qt::SquareCap || pen.joinStyle() != Qt::BevelJoin) ok_ = false;
    } else if (pen.style() != Qt::NoPen) {
      ok_ = false;
    }
    shapes_ += element + "/>";
  }

  QString shapes_;
  bool ok_ = true;
};

// A device whose painter records shapes, `size` pixels at 96 dots per inch.
class SvgDevice final : public QPaintDevice {
 public:
  explicit SvgDevice(QSize size) : size_(size) {}
  QPaintEngine *paintEngine() const override { return &engine_; }
  SvgEngine &engine() const { return engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDepth:
        return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  QSize size_;
  mutable SvgEngine engine_;
};

// The picture as an SVG file of its 1x size, with QPainter's defaults:
// figures filled odd-even, outlines joined and capped as its pens are.
bool WriteSvg(const QString &path, QSize size, void (*paint)(QPainter &)) {
  SvgDevice device(size);
  {
    QPainter p(&device);
    paint(p);
  }
  if (!device.engine().ok()) return false;
  const QString w = QString::number(size.width()), h = QString::number(size.height());
  const QString svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
      "\" viewBox=\"0 0 " + w + ' ' + h +
      "\" fill-rule=\"evenodd\" stroke-linejoin=\"bevel\" stroke-linecap=\"square\">" +
      device.engine().shapes() + "</svg>\n";
  QFile file(path);
  const QByteArray bytes = svg.toUtf8();
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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

// The banner's file `name` ("banner@1x.argb") for `banner`'s language
// ("banner.de@1x.argb").
QString BannerFile(const BannerOf &banner, const char *name) {
  return QString(name).replace("banner", QString::fromStdString(vantrel::texts::FileIn(
                                             banner.language->code, "banner", "")));
}

// The pictures as the Qt window has always shown them.
bool WriteWindowPictures(const QDir &dir) {
  return WriteIconFile(dir.filePath("vantrel.ico"), 1,
                       {IconOf(32, 8, PalettedDib(Emblem(32), 8, {}))}) &&
         Emblem(32).save(dir.filePath("vantrel.png"), "PNG") &&
         Logo(1).save(dir.filePath("logo.jpg"), "JPEG", 92) &&
         Banner(kEnglishBanner, 1).save(dir.filePath("banner.jpg"), "JPEG", 92) &&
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
         WriteArgb(raw("logo@2x"), Logo(2)) &&
         WriteArgb(raw("banner@2x"), Banner(kEnglishBanner, 2)) &&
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

// The page's pictures: the pointer as PNG, losslessly the same pixels as
// the raw ones, the logo and the banner as vector pictures.
bool WriteWebPictures(const QDir &dir) {
  if (!dir.mkpath("web")) return false;
  const auto png = [&](const QImage &image, const char *name) {
    return image.save(dir.filePath(QString("web/%1.png").arg(name)), "PNG", 0);
  };
  return png(QIcon(dir.filePath("hand.ico")).pixmap(32, 32).toImage(), "hand@1x") &&
         png(Hand(64), "hand@2x") && png(Emblem(192), "vantrel-192") &&
         png(Emblem(512), "vantrel-512") &&
         WriteSvg(dir.filePath("web/logo.svg"), kLogoSize, PaintLogo) &&
         WriteSvg(dir.filePath("web/banner.svg"), kBannerSize, kEnglishBanner.paint);
}

// The banner in the other languages, as the English one is written above:
// the JPEG file and the raw pixels decoded from it at 1x, the raw pixels
// drawn at 2x, the vector picture. Drawn after everything else: what Qt
// has drawn before can change a letter by a shade (a banner drawn before
// the 2x logo changes the logo's "V"), and the other pictures stay as they
// were drawn before.
bool WriteTranslatedBanners(const QDir &dir) {
  for (const BannerOf &banner : kTranslatedBanners) {
    const QString jpeg = dir.filePath(BannerFile(banner, "banner.jpg"));
    if (!Banner(banner, 1).save(jpeg, "JPEG", 92) ||
        !WriteArgb(dir.filePath(BannerFile(banner, "pixels/banner@1x.argb")), QImage(jpeg)) ||
        !WriteArgb(dir.filePath(BannerFile(banner, "pixels/banner@2x.argb")), Banner(banner, 2)) ||
        !WriteSvg(dir.filePath(BannerFile(banner, "web/banner.svg")), kBannerSize, banner.paint))
      return false;
  }
  return true;
}

// Whether the banner's words fit it in every language; says where not.
bool EveryBannersWordsFit() {
  bool fit = true;
  const auto check = [&](const BannerOf &banner) {
    if (BannerWordsFit(*banner.language->texts)) return;
    std::fprintf(stderr, "the words of %s do not fit the banner\n",
                 vantrel::texts::FileIn(banner.language->code, "banner", ".jpg").c_str());
    fit = false;
  };
  check(kEnglishBanner);
  for (const BannerOf &banner : kTranslatedBanners) check(banner);
  return fit;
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
  if (!EveryBannersWordsFit()) return 1;
  const bool ok = WriteWindowPictures(dir) && WriteRawPixels(dir) && WriteWindowsFiles(dir) &&
                  WriteThemeIcons(dir) && WriteWebPictures(dir) && WriteTranslatedBanners(dir);
  if (!ok) std::fprintf(stderr, "could not write the pictures\n");
  return ok ? 0 : 1;
}
