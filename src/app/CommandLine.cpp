/*
 * Turns the program's arguments into a CommandLine that tells the caller to run or to end with a
 * text and an exit code. The messages are chosen and converted to the terminal's code set before
 * the first argument is looked at, so every early return can use them. The arguments are walked
 * from left to right: help, version and errors return at once, while file names are collected and
 * a single one is checked after the loop. Parsing fills Output and Diagnostics, and
 * WriteCommandLineOutput prints them later.
 */
#include "CommandLine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "version/BuildVersion.h"
#include "version/Version.h"

namespace tonalix {

namespace {

// An empty `env` means the process's own environment; a caller can pass a lookup of its own
// instead. A variable that is set but empty counts as unset, so LC_ALL="" with LANG=de_DE.UTF-8
// still gives German.
const char* Lookup(const EnvironmentLookup& env, const char* name) {
  const char* v = env ? env(name) : std::getenv(name);
  return v != nullptr && *v != '\0' ? v : nullptr;
}

// The locale that names the language of messages: POSIX's order.
std::string MessagesLocale(const EnvironmentLookup& env) {
  // The first variable with a value decides alone: LC_ALL=C with LANG=de_DE.UTF-8 gives "C", and
  // so English.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = Lookup(env, name)) return v;
  return {};
}

// substr stops at the end of a shorter text, so "d" against "de" is simply false.
bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The texts are UTF-8; a locale that names another code set
// ("de_DE.ISO-8859-15", "de_DE@euro") gets the umlauts in Latin-1, which
// these code sets share for ä, ö, ü and ß. File names are the file system's
// bytes and are never converted.
std::string ForTerminal(const std::string& utf8, const EnvironmentLookup& env) {
  const std::string locale = MessagesLocale(env);
  // The code set lies between '.' and '@': "de_DE.ISO-8859-15@euro" gives "iso-8859-15" once
  // lowered, "de_DE" gives an empty string.
  const std::size_t dot = locale.find('.');
  std::string codeset = dot == std::string::npos ? std::string() : locale.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  // The cast to unsigned char is required: tolower is undefined for negative values other than
  // EOF.
  for (char& c : codeset) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A locale without a code set and without '@', such as "C", "de_DE" or none at all, keeps UTF-8.
  if (codeset == "utf-8" || codeset == "utf8" || (codeset.empty() && locale.find('@') == std::string::npos))
    return utf8;
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // UTF-8 writes U+00C0 to U+00FF as 0xC3 and a second byte that is 0x40 below the Latin-1 code:
    // ü is C3 BC, and 0x40 + 0xBC = 0xFC. The ++i consumes that second byte. A 0xC3 at the very
    // end has no partner and is copied as it is.
    if (c == 0xC3 && i + 1 < utf8.size()) {
      out += static_cast<char>(0x40 + static_cast<unsigned char>(utf8[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The two tables below fill these fields by position, so a new field needs its text at the same
// place in both, and its address in the list in Localized, or it stays UTF-8 on a Latin-1
// terminal.
struct Texts {
  std::string usage;
  std::string dataFileIs;
  std::string copyBeside;
  std::string unknownOption;
  std::string tryHelp;
  std::string needsFile;
  std::string oneDataFile;
  std::string isFolder;
  std::string notRegular;
  std::string cannotRead;
  std::string tooLarge;
  std::string notDataFile;
  std::string cannotCreate;
  std::string madeAtClose;
};

const Texts EnglishTexts{
    "Usage: tonalix [OPTION]... [FILE]\n"
    "Tonalix shows, plays and names chords and scales on a piano keyboard.\n"
    "\n"
    "  FILE, --data FILE  use FILE as the data file instead of the usual one;\n"
    "                     a FILE that does not exist yet is made at the close\n"
    "  -h, --help         show this help and end\n"
    "  -v, --version      show the version and end\n"
    "\n"
    "The options of Qt (such as -platform, -display, -style, -reverse) are\n"
    "passed on to Qt.\n"
    "\n",
    "The data file (settings, window positions, memory, database):\n",
    "and beside it tona_cop.dat, the data file as it was before the last close.\n",
    "unknown option",
    "Try 'tonalix --help' for the options.",
    "the option --data needs a file name",
    "only one data file can be given",
    "is a folder, not a data file",
    "is not a regular file",
    "cannot be read",
    "is too large for a data file",
    "is no Tonalix data file (it has no [section] line); it is left as it is",
    "does not exist and cannot be made",
    "does not exist yet: the program starts with the defaults and makes it at the close",
};

const Texts GermanTexts{
    "Aufruf: tonalix [OPTION]... [DATEI]\n"
    "Tonalix zeigt, spielt und bestimmt Akkorde und Skalen auf einer Klaviatur.\n"
    "\n"
    "  DATEI, --data DATEI  DATEI als Datendatei benutzen statt der üblichen;\n"
    "                       eine DATEI, die es noch nicht gibt, entsteht beim Beenden\n"
    "  -h, --help           diese Hilfe zeigen und enden\n"
    "  -v, --version        die Version zeigen und enden\n"
    "\n"
    "Die Optionen von Qt (etwa -platform, -display, -style, -reverse) gehen an\n"
    "Qt weiter.\n"
    "\n",
    "Die Datendatei (Einstellungen, Fensterpositionen, Speicher, Datenbank):\n",
    "und daneben tona_cop.dat, die Datendatei, wie sie vor dem letzten Beenden war.\n",
    "unbekannte Option",
    "'tonalix --help' zeigt die Optionen.",
    "die Option --data braucht einen Dateinamen",
    "es kann nur eine Datendatei angegeben werden",
    "ist ein Ordner, keine Datendatei",
    "ist keine gewöhnliche Datei",
    "kann nicht gelesen werden",
    "ist zu groß für eine Datendatei",
    "ist keine Datendatei von Tonalix (sie hat keine [Abschnitt]-Zeile); sie bleibt, wie sie ist",
    "gibt es nicht, und sie kann nicht angelegt werden",
    "gibt es noch nicht: das Programm beginnt mit den Vorgaben und legt sie beim Beenden an",
};

// The texts of the environment's language in its code set.
Texts Localized(const EnvironmentLookup& env) {
  // A copy, because the conversion below rewrites the strings in place and the tables are
  // constant. File names are joined to the texts only afterwards, which keeps their bytes out of
  // the conversion.
  Texts t = StartsWith(MessagesLocale(env), "de") ? GermanTexts : EnglishTexts;
  for (std::string* text : {&t.usage, &t.dataFileIs, &t.copyBeside, &t.unknownOption, &t.tryHelp, &t.needsFile,
                            &t.oneDataFile, &t.isFolder, &t.notRegular, &t.cannotRead, &t.tooLarge,
                            &t.notDataFile, &t.cannotCreate, &t.madeAtClose})
    *text = ForTerminal(*text, env);
  return t;
}

// The message comes without the program's name and without a final newline; both are added here.
CommandLine Failure(std::string message) {
  CommandLine result;
  result.Action = CommandLineAction::Exit;
  result.ExitCode = 2;
  result.Diagnostics = "tonalix: " + message + "\n";
  return result;
}

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

// The message for a data file that cannot be used, or empty when it can.
std::string DataFileProblem(const std::string& given, const NamedDataFile& file, const Texts& t) {
  // Errno 0 means that there is no system reason to add. Only the cases for creating and reading
  // append it.
  const std::string reason = file.Errno != 0 ? std::string(": ") + std::strerror(file.Errno) : std::string();
  switch (file.Kind) {
    // A missing file is no problem here: ParseCommandLine turns it into NewDataFile and a note.
    case NamedDataFileKind::Existing:
    case NamedDataFileKind::Missing:
      return {};
    case NamedDataFileKind::CannotCreate:
      return Quoted(given) + " " + t.cannotCreate + reason;
    case NamedDataFileKind::Folder:
      return Quoted(given) + " " + t.isFolder;
    case NamedDataFileKind::NotRegular:
      return Quoted(given) + " " + t.notRegular;
    case NamedDataFileKind::Unreadable:
      return Quoted(given) + " " + t.cannotRead + reason;
    case NamedDataFileKind::TooLarge:
      return Quoted(given) + " " + t.tooLarge;
    case NamedDataFileKind::NotDataFile:
      return Quoted(given) + " " + t.notDataFile;
  }
  return {};
}

std::string HelpText(const std::string& programDir, const EnvironmentLookup& env, const Texts& t) {
  std::string text = t.usage + t.dataFileIs;
  const DataLocation loc = ChooseDataLocation(programDir, env);
  // DataDir is joined without a separator, so it has to end with one.
  text += "  " + loc.DataDir + "tonalix.dat\n";
  text += t.copyBeside;
  return text;
}

}  // namespace

bool GermanMessages(const EnvironmentLookup& env) { return StartsWith(MessagesLocale(env), "de"); }

// Names are compared exactly and case-sensitively. The result's fields are Known, TakesValue and
// ValueAfterEquals in that order; an unknown name gets the default, all false.
QtOption LookUpQtOption(const std::string& name) {
  // QGuiApplication's, its X11 platform's and QApplication's options. Qt
  // reads "-style=Fusion" but not "-platform=xcb".
  static constexpr const char* WithValue[] = {
      "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
      "qwindowtitle", "session", "display", "geometry", "title", "name", "visual", "ncols"};
  static constexpr const char* WithValueOrEquals[] = {"style", "stylesheet", "dialogs", "fontengine", "qmljsdebugger"};
  static constexpr const char* Flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "cmap"};
  for (const char* o : WithValue)
    if (name == o) return {true, true, false};
  for (const char* o : WithValueOrEquals)
    if (name == o) return {true, true, true};
  for (const char* o : Flags)
    if (name == o) return {true, false, false};
  return {};
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& programDir,
                             const EnvironmentLookup& env) {
  const Texts t = Localized(env);

  std::vector<std::string> files;
  bool onlyFiles = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument also lands here and counts as a file name. The size test guarantees that
    // arg[1] exists for the code further down.
    if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
      // After "--" a lone '-' is an ordinary file name.
      if (!onlyFiles && arg == "-") return Failure(t.unknownOption + " '-'\n" + t.tryHelp);
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    // Returns before the files are counted, so "a b --help" shows the help, but an unknown option
    // further left fails first.
    if (arg == "--help" || arg == "-h") {
      CommandLine result;
      result.Action = CommandLineAction::Exit;
      result.Output = HelpText(programDir, env, t);
      return result;
    }
    if (arg == "--version" || arg == "-v") {
      CommandLine result;
      result.Action = CommandLineAction::Exit;
      result.Output = TONALIX_PROGRAM_TITLE "\nBuild " TONALIX_BUILD_VERSION "\n";
      return result;
    }
    if (arg == "--data") {
      // The next argument is taken whatever it looks like, so "--data -x" names the file "-x".
      if (i + 1 >= args.size() || args[i + 1].empty()) return Failure(t.needsFile);
      files.push_back(args[++i]);
      continue;
    }
    if (StartsWith(arg, "--data=")) {
      if (arg.size() == 7) return Failure(t.needsFile);
      files.push_back(arg.substr(7));
      continue;
    }
    // Qt's options, with one dash or two, their values as the next argument
    // or after '='.
    const std::string bare = arg.substr(arg[1] == '-' ? 2 : 1);
    const std::size_t equals = bare.find('=');
    // For "-style=Fusion" the name looked up is "style"; without '=' the position is npos and
    // substr keeps the whole text.
    const QtOption qt = LookUpQtOption(bare.substr(0, equals));
    // "-platform=xcb" and "-reverse=1" fail this test and are reported as unknown options.
    if (qt.Known && (equals == std::string::npos || qt.ValueAfterEquals)) {
      // Skips the value, or the "xcb" of "-platform xcb" would be taken for a data file. A missing
      // value at the end is left for Qt to deal with.
      if (qt.TakesValue && equals == std::string::npos && i + 1 < args.size()) ++i;
      continue;
    }
    return Failure(t.unknownOption + " " + Quoted(arg) + "\n" + t.tryHelp);
  }

  CommandLine result;
  if (files.empty()) return result;
  if (files.size() > 1) {
    std::string names;
    for (const std::string& f : files) names += (names.empty() ? "" : ", ") + Quoted(f);
    return Failure(t.oneDataFile + " (" + names + ")");
  }
  const NamedDataFile file = CheckNamedDataFile(files.front());
  const std::string problem = DataFileProblem(files.front(), file, t);
  if (!problem.empty()) return Failure(problem);
  result.DataFile = file.Path;
  result.NewDataFile = file.Kind == NamedDataFileKind::Missing;
  // Only a note: Action stays Run and ExitCode 0.
  if (result.NewDataFile) result.Diagnostics = "tonalix: " + Quoted(files.front()) + " " + t.madeAtClose + "\n";
  return result;
}

// Starts at 1 to leave out the program's name; a null entry becomes an empty string. The
// environment is the process's own.
CommandLine ParseCommandLine(int argc, const char* const* argv, const std::string& programDir) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return ParseCommandLine(args, programDir);
}

int WriteCommandLineOutput(const CommandLine& commandLine) {
  if (!commandLine.Output.empty()) {
    std::fwrite(commandLine.Output.data(), 1, commandLine.Output.size(), stdout);
    // Flushed so that the output comes before the diagnostics when both streams go to the same
    // place.
    std::fflush(stdout);
  }
  if (!commandLine.Diagnostics.empty()) std::fwrite(commandLine.Diagnostics.data(), 1, commandLine.Diagnostics.size(), stderr);
  return commandLine.ExitCode;
}

}  // namespace tonalix
