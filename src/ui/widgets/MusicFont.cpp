/*
 * Loads the outlines of the notation's glyphs by joining two files: the SVG text gives each glyph
 * name its code point, the OTF font gives the outline at that code point. FindFiles picks the
 * pair, FromFiles loads it, and Installed keeps one result for the whole program. Failure to load
 * is reported through usable(), not by a null pointer. The brace comes from a third file, is
 * searched for on request and is kept for the last height asked.
 */
#include "ui/widgets/MusicFont.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace tonalix::ui {
namespace {

// The glyph names in Glyph order.
constexpr std::array<const char*, MusicFont::GlyphCount> GlyphNames{
    "clefs.G", "clefs.F", "noteheads.s2", "accidentals.flat", "accidentals.sharp",
    "accidentals.natural", "accidentals.flatflat", "accidentals.doublesharp"};

// The font is loaded this large and its outlines scaled down: a staff space
// of 100 pixels keeps every curve exact.
constexpr double LoadSpace = 100.0;

// The code point the SVG font gives `name`, or 0.
char32_t CodePointOf(const QByteArray& svg, const char* name) {
  // The closing quote belongs to the key: without it "accidentals.flat" would also match
  // "accidentals.flatflat".
  const QByteArray key = QByteArray("glyph-name=\"") + name + '"';
  const qsizetype at = svg.indexOf(key);
  if (at < 0) return 0;
  const qsizetype end = svg.indexOf('>', at);
  const qsizetype u = svg.indexOf("unicode=\"&#x", at);
  // A code point found after the tag's closing bracket belongs to a later glyph, so it counts as
  // missing.
  if (u < 0 || (end >= 0 && u > end)) return 0;
  // 12 is the length of the searched text unicode="&#x, so for "&#xe085;" the digits read are
  // e085.
  const qsizetype start = u + 12;
  const qsizetype stop = svg.indexOf(';', start);
  if (stop < 0) return 0;
  bool ok = false;
  const uint cp = svg.mid(start, stop - start).toUInt(&ok, 16);
  return ok ? static_cast<char32_t>(cp) : 0;
}

}  // namespace

MusicFont::Glyph MusicFont::SignGlyph(int alter) {
  switch (alter) {
    case -2: return DoubleFlat;
    case -1: return Flat;
    case 1: return Sharp;
    case 2: return DoubleSharp;
    // Takes 0 and also any value outside -2 .. 2.
    default: return Natural;
  }
}

std::pair<QString, QString> MusicFont::FindFiles(const QString& lilypondFolder) {
  QStringList versions = QDir(lilypondFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QCollator numeric;
  // Compares digit runs as numbers, so 2.9 sorts before 2.24; plain text order would take 2.9 for
  // the newer one.
  numeric.setNumericMode(true);
  std::sort(versions.begin(), versions.end(), [&numeric](const QString& a, const QString& b) {
    return numeric.compare(a, b) < 0;
  });
  for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
    const QString base = lilypondFolder + QLatin1Char('/') + *it + QStringLiteral("/fonts/");
    const QString otf = base + QStringLiteral("otf/emmentaler-20.otf");
    const QString svg = base + QStringLiteral("svg/emmentaler-20.svg");
    // Both files must come from the same version folder, because the code points read from one are
    // looked up in the other. A folder lacking either is passed over for the next older one.
    if (QFileInfo(otf).isFile() && QFileInfo(svg).isFile()) return {otf, svg};
  }
  return {};
}

std::unique_ptr<MusicFont> MusicFont::FromFiles(const QString& otfFile, const QString& svgFile) {
  std::unique_ptr<MusicFont> f(new MusicFont);
  f->otf_ = otfFile;
  QFile svg(svgFile);
  if (otfFile.isEmpty() || !svg.open(QIODevice::ReadOnly)) return f;
  const QByteArray names = svg.readAll();
  // The em is four staff spaces, so a pixel size of 400 makes one space 100 pixels, and dividing
  // by LoadSpace yields staff spaces.
  const QRawFont raw(otfFile, 4 * LoadSpace);
  if (!raw.isValid()) return f;
  const QTransform down = QTransform::fromScale(1 / LoadSpace, 1 / LoadSpace);
  bool all = true;
  for (std::size_t g = 0; g < GlyphNames.size(); ++g) {
    const char32_t cp = CodePointOf(names, GlyphNames[g]);
    const QList<quint32> index = cp != 0 ? raw.glyphIndexesForString(QString::fromUcs4(&cp, 1)) : QList<quint32>{};
    // Glyph index 0 is the font's "missing glyph". One failure makes the whole font unusable,
    // though the loop still loads the rest.
    if (index.size() != 1 || index.front() == 0) {
      all = false;
      continue;
    }
    f->paths_[g] = down.map(raw.pathForGlyph(index.front()));
    const QList<QPointF> adv = raw.advancesForGlyphIndexes(index);
    f->advances_[g] = adv.isEmpty() ? 0.0 : adv.front().x() / LoadSpace;
  }
  f->usable_ = all;
  QString brace = otfFile;
  brace.replace(QStringLiteral("emmentaler-20.otf"), QStringLiteral("emmentaler-brace.otf"));
  // If the file has another name, the replacement changes nothing and the font stays without a
  // brace; usable() does not depend on it.
  if (brace != otfFile && QFileInfo(brace).isFile()) f->braceFile_ = brace;
  return f;
}

QPainterPath MusicFont::Brace(double spaces) const {
  // An empty result is remembered too, so a missing brace is not searched for again at the same
  // height.
  if (spaces == braceSpaces_) return brace_;
  braceSpaces_ = spaces;
  brace_ = QPainterPath();
  if (braceFile_.isEmpty()) return brace_;
  const QRawFont raw(braceFile_, 4 * LoadSpace);
  if (!raw.isValid()) return brace_;
  // The braces stand at consecutive code points from U+E000, each a little
  // higher than the one before: the nearest to the height asked for.
  double best = -1;
  QPainterPath chosen;
  for (char32_t cp = 0xE000; cp < 0xE400; ++cp) {
    const QList<quint32> index = raw.glyphIndexesForString(QString::fromUcs4(&cp, 1));
    if (index.size() != 1 || index.front() == 0) break;
    const QPainterPath path = raw.pathForGlyph(index.front());
    const double height = path.boundingRect().height() / LoadSpace;
    // On a tie the earlier, smaller brace stays: for 17 spaces, heights of 16 and 18 give 16.
    if (best < 0 || std::abs(height - spaces) < std::abs(best - spaces)) {
      best = height;
      chosen = path;
    }
  }
  // Covers both no brace found (-1) and one without height, which would divide by zero below.
  if (best <= 0) return brace_;
  // Scaled to the height exactly, its top-right corner at the origin.
  const QRectF r = chosen.boundingRect();
  // The first quotient is the stretch, the last division turns pixels into spaces: an outline 1600
  // pixels high, asked for at 17 spaces, gets 17 / 16 / 100 = 0.010625.
  const double scale = spaces / (r.height() / LoadSpace) / LoadSpace;
  QTransform t;
  t.scale(scale, scale);
  // QTransform applies the last call first, so this shift is in unscaled font pixels.
  t.translate(-r.right(), -r.top());
  brace_ = t.map(chosen);
  return brace_;
}

const MusicFont& MusicFont::Installed() {
  // Built once, even when nothing was found: a font installed later is noticed only after a
  // restart.
  static const std::unique_ptr<MusicFont> font = [] {
    const auto [otf, svg] = FindFiles();
    return FromFiles(otf, svg);
  }();
  return *font;
}

}  // namespace tonalix::ui
