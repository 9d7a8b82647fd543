/*
 * Picks the English or German word for a note, an LED's state or a lit key; any language value
 * other than LanguageEnglish gives German.
 */
#include "ui/widgets/Spoken.h"

#include "model/AppState.h"
#include "model/NoteNames.h"

namespace tonalix::ui {

QString SpokenNote(int note, std::uint8_t language) {
  // Has to come before the table access: note 1 reads Notes[0] and 12 reads Notes[11], the last
  // entry.
  if (note < 1 || note > 12) return {};
  const NoteInfo& info = Notes[static_cast<std::size_t>(note - 1)];
  if (language == LanguageEnglish) return QString::fromLatin1(info.Caption);
  // The German names are those of the controls ("BtnKeyCis"), B being H.
  return note == 12 ? QStringLiteral("H") : QString::fromLatin1(info.Suffix);
}

QString SpokenOnOff(bool on, std::uint8_t language) {
  if (language == LanguageEnglish) return on ? QStringLiteral("on") : QStringLiteral("off");
  return on ? QStringLiteral("an") : QStringLiteral("aus");
}

QString SpokenLit(std::uint8_t language) {
  return language == LanguageEnglish ? QStringLiteral("lit") : QStringLiteral("leuchtet");
}

}  // namespace tonalix::ui
