#pragma once
// The program's command line, read before the toolkit starts, so that
// --version and --help answer without a display:
//
//   tonalix [--data FILE | FILE] [Qt's own options]
//   tonalix --version | --help
//
// Qt's own options (-platform x, -style x, -reverse, ..., with one dash or
// two) are passed over here and left in argv for the toolkit. Anything else
// starting with '-' is an error (exit status 2). The help and the messages
// are German when the locale's messages are ("de*" in LC_ALL, LC_MESSAGES or
// LANG, the first of them that is set), else English.

#include <string>
#include <vector>

#include "datafile/DataLocation.h"

namespace tonalix {

enum class CommandLineAction {
  Run,   // start the program
  Exit,  // end at once with ExitCode (after --version, --help or an error)
};

struct CommandLine {
  CommandLineAction Action = CommandLineAction::Run;
  int ExitCode = 0;         // 0 after --version and --help, 2 after an error
  std::string Output;       // for the standard output: the version or the help
  std::string Diagnostics;  // for the standard error stream: the error, or a note
  // Run: the data file the user named, absolute and with its links
  // resolved, or empty for the usual one.
  std::string DataFile;
  // Run: that file does not exist yet. The program starts as on a first
  // start (every default, the shipped database) but without the welcome
  // window, and makes the file at the close.
  bool NewDataFile = false;
};

// Reads the arguments after the program's name. `programDir` is the
// program's folder (for the help's "where the data file lives").
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& programDir,
                             const EnvironmentLookup& env = {});
CommandLine ParseCommandLine(int argc, const char* const* argv, const std::string& programDir);

// Writes Output to the standard output and Diagnostics to the standard error
// stream. Returns ExitCode.
int WriteCommandLineOutput(const CommandLine& commandLine);

// Whether the messages are German by the environment.
bool GermanMessages(const EnvironmentLookup& env = {});

// Qt's own option `name` (without its dashes): whether it is one, whether
// it takes a value, and whether Qt also reads it as "-name=value".
struct QtOption {
  bool Known = false;
  bool TakesValue = false;
  bool ValueAfterEquals = false;
};
QtOption LookUpQtOption(const std::string& name);

}  // namespace tonalix
