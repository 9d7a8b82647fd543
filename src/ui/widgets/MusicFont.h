#pragma once
// The music font of the notation: LilyPond's Emmentaler from Debian's
// lilypond-fonts package (/usr/share/lilypond/<version>/fonts/otf/
// emmentaler-20.otf). Its glyphs are named in the SVG font of the same
// version (glyph-name="clefs.G" unicode="&#xe085;"); they are drawn by their
// code points, as outlines, so they are sharp at any pixel density.
//
// Sizes are in staff spaces: the font's em is the height of a staff (four
// spaces). Each glyph's origin is its reference point: a note head's and an
// accidental's on the note's place at the glyph's left edge, the G clef's on
// the G line, the F clef's on the F line.

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>

namespace tonalix::ui {

class MusicFont {
 public:
  enum Glyph { GClef, FClef, Head, Flat, Sharp, Natural, DoubleFlat, DoubleSharp, GlyphCount };

  // The installed font, looked for and loaded on the first call; a font that
  // is not usable() when the package is missing.
  static const MusicFont& Installed();
  // The font of `otfFile` with the glyph names of `svgFile`.
  static std::unique_ptr<MusicFont> FromFiles(const QString& otfFile, const QString& svgFile);
  // The newest installed version's emmentaler-20.otf and .svg under
  // `lilypondFolder`; empty names when there is none.
  static std::pair<QString, QString> FindFiles(const QString& lilypondFolder = QStringLiteral("/usr/share/lilypond"));

  // Every glyph of Glyph was found.
  bool usable() const { return usable_; }
  QString fileName() const { return otf_; }

  // The glyph's outline in staff spaces, y downwards.
  const QPainterPath& path(Glyph g) const { return paths_[static_cast<std::size_t>(g)]; }
  // How far the pen moves after it, in staff spaces.
  double advance(Glyph g) const { return advances_[static_cast<std::size_t>(g)]; }
  // The glyph of an alteration -2 .. 2 (0 the natural).
  static Glyph SignGlyph(int alter);
  // The brace of the font's brace companion (emmentaler-brace.otf beside
  // it) nearest `spaces` staff spaces high, its top at y 0 and its right
  // edge at x 0; empty when there is none.
  QPainterPath Brace(double spaces) const;

 private:
  MusicFont() = default;
  bool usable_ = false;
  QString otf_;
  std::array<QPainterPath, GlyphCount> paths_{};
  std::array<double, GlyphCount> advances_{};
  QString braceFile_;
  mutable double braceSpaces_ = -1;
  mutable QPainterPath brace_;
};

}  // namespace tonalix::ui
