#include "ui/frame/Cp1252.h"

#include <algorithm>
#include <array>

namespace tonalix::ui {
namespace {

// Unicode code points of the bytes 0x80..0x9F. The five bytes without a
// Windows-1252 character keep their C1 control code point.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char16_t FromByte(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return High[b - 0x80];
  return b;
}

char ToByte(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (std::size_t i = 0; i < High.size(); ++i)
    if (High[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

// The signs of chord names that the code page lacks, written as chord names
// write them in letters.
const char* Spelled(char16_t u) {
  switch (u) {
    case 0x266D:  // MUSIC FLAT SIGN
      return "b";
    case 0x266F:  // MUSIC SHARP SIGN
      return "#";
    case 0x25B3:  // WHITE UP-POINTING TRIANGLE
    case 0x25B5:  // WHITE UP-POINTING SMALL TRIANGLE
    case 0x0394:  // GREEK CAPITAL LETTER DELTA
    case 0x2206:  // INCREMENT
      return "maj";
    default:
      return nullptr;
  }
}

bool IsControl(char16_t u) { return u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F); }

}  // namespace

Cp1252Typing TypeForCp1252(const QString& text, int cursor) {
  Cp1252Typing out;
  out.Text.reserve(text.size());
  out.Cursor = cursor;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype at = i;
    const QChar c = text.at(i);
    QString kept;
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;  // a character beyond the basic plane: never in the code page
      out.LeftOut += text.mid(at, 2);
    } else if (c.isSurrogate() || IsControl(c.unicode())) {
      // left out without a word
    } else if (const char* spelled = Spelled(c.unicode())) {
      kept = QString::fromLatin1(spelled);
    } else if (ToByte(c.unicode()) != '?' || c == QLatin1Char('?')) {
      kept = c;
    } else {
      out.LeftOut += c;
    }
    out.Text += kept;
    const auto consumed = static_cast<int>(i - at + 1);
    if (at < cursor) out.Cursor += static_cast<int>(kept.size()) - std::min(consumed, static_cast<int>(cursor - at));
  }
  out.Cursor = std::clamp(out.Cursor, 0, static_cast<int>(out.Text.size()));
  return out;
}

QString FromCp1252(const std::string& bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) out.append(QChar(FromByte(static_cast<unsigned char>(c))));
  return out;
}

std::string ToCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;  // one character outside the basic plane: one '?'
      out.push_back('?');
      continue;
    }
    out.push_back(ToByte(c.unicode()));
  }
  return out;
}

}  // namespace tonalix::ui
