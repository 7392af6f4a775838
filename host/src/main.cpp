// reporthost: the report host's command line.
//
//   reporthost list
//   reporthost run MODULE --data DIR [--suffix S] [--owner TEXT] [--company TEXT]
//                  [--profile-dir DIR] [--today D/M/YYYY] [--one-page] [--refuse N]
//                  [--sheet] [--trace FILE] [--out FILE]
//   reporthost dialog MODULE [--profile-dir DIR] [--data DIR --suffix S] [ACTION...]
//        actions: --set ID=TEXT  --check ID=0|1  --select ID=I,J  --press ID  --show
//   reporthost blankfiles DIR SUFFIX [--owner TEXT]
//   reporthost --help
//
// Exit codes: 0 done (--help: the usage on stdout), 1 the run failed (a
// one-line reason on stderr), 2 bad usage (the usage on stderr).
// Texts on the command line are UTF-8; --today is a date of the calendar.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/blankfiles.h"
#include "host/host.h"
#include "suite/dmydate.h"

namespace {

// Turns the command line into one call of the host library and its outcome into the exit code.
// main picks the command by its first argument and passes the rest to that command's function,
// which checks them all before it starts any work. Wrong arguments go through Usage and give 2; a
// failure of the work itself goes through Fail and gives 1. The option loops share one pattern:
// known options first, then anything else with a leading dash is refused, and what remains is
// positional.
const char kUsage[] =
    "usage: reporthost list\n"
    "       reporthost run MODULE --data DIR [--suffix S] [--owner TEXT] [--company TEXT]\n"
    "                      [--profile-dir DIR] [--today D/M/YYYY] [--one-page] [--refuse N]\n"
    "                      [--sheet] [--trace FILE] [--out FILE]\n"
    "       reporthost dialog MODULE [--profile-dir DIR] [--data DIR --suffix S] [ACTION...]\n"
    "                      actions: --set ID=TEXT  --check ID=0|1  --select ID=I,J  --press ID  --show\n"
    "       reporthost blankfiles DIR SUFFIX [--owner TEXT]\n"
    "       reporthost --help\n";

// A wrong command line: the reason and the usage on stderr.
int Usage(const std::string& why) {
  std::fprintf(stderr, "reporthost: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// --help: the usage on stdout.
int Help() {
  std::fputs(kUsage, stdout);
  return 0;
}

// Accepts a text only when it is a number to its end, so "12x" fails at the x. A value too large
// for long is clamped by strtol to its limit and, where long is wider than int, falls to the range
// test. On failure out keeps its old value.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end || v < -2147483647L || v > 2147483647L) return false;
  out = int(v);
  return true;
}

// "ID=VALUE"
bool SplitIdValue(const std::string& s, int& id, std::string& value) {
  // The split is at the first equals sign, so the value may contain more of them: "1022=a=b" gives
  // id 1022 and the value "a=b".
  auto eq = s.find('=');
  if (eq == std::string::npos) return false;
  value = s.substr(eq + 1);
  return ParseInt(s.substr(0, eq), id);
}

// A day of the calendar, day/month/year ("5/3/1995"): a text that CALDATE
// would not take, or a day its month does not have, is no date.
bool IsCalendarDate(const std::string& s) {
  date4 d;
  if (!suite::ParseDayMonthYear(s.c_str(), &d)) return false;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap years only when 400 divides them: 29/2/2000 passes, while 29/2/1900
  // meets the limit of 28 and is refused.
  bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  return d.day <= days[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
}

// Prints the reason without the usage, since the command line itself was in order.
int Fail(const std::string& why) {
  std::fprintf(stderr, "reporthost: %s\n", why.c_str());
  return 1;
}

int CmdList(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "--help") return Help();
  if (!args.empty()) return Usage("list takes no arguments");
  for (const auto& m : host::ListModules()) std::cout << m.name << '\t' << m.group << '\t' << m.title << '\n';
  return 0;
}

int CmdRun(const std::vector<std::string>& args) {
  host::RunOptions o;
  std::string traceFile, outFile;
  // Records that --data was given, whatever its value, so that leaving the option out can be told
  // from an empty directory text.
  bool haveData = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again as an option. The argument is taken even when it starts with a dash. Returns false
    // when nothing follows.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    bool ok = true;
    if (a == "--data") { ok = value(o.settings.dataDir); haveData = true; }
    else if (a == "--suffix") ok = value(o.settings.suffix);
    else if (a == "--owner") ok = value(o.owner);
    else if (a == "--company") ok = value(o.company);
    else if (a == "--profile-dir") ok = value(o.settings.profileDir);
    else if (a == "--today") {
      ok = value(o.settings.today);
      if (ok && !IsCalendarDate(o.settings.today))
        return Usage("--today \"" + o.settings.today + "\" is not a date (D/M/YYYY)");
    }
    else if (a == "--help") return Help();
    else if (a == "--one-page") o.onePage = true;
    else if (a == "--sheet") o.sheet = true;
    else if (a == "--trace") ok = value(traceFile);
    else if (a == "--out") ok = value(outFile);
    else if (a == "--refuse") {
      std::string n;
      // Zero is what the field holds when the option is absent, so a given count has to be 1 or
      // more.
      ok = value(n) && ParseInt(n, o.refuse) && o.refuse > 0;
    } else if (!a.empty() && a[0] == '-') return Usage("unknown option " + a);
    else if (o.module.empty()) o.module = a;
    else return Usage("unexpected argument " + a);
    // The one check for the options above that only set ok: a value that is absent or does not
    // parse ends here as bad usage.
    if (!ok) return Usage("option " + a + " needs a valid value");
  }
  if (o.module.empty()) return Usage("run needs a MODULE");
  if (!haveData) return Usage("run needs --data DIR");
  // Opening a file for output empties it, so this waits until the whole command line has been
  // accepted. Both files are opened before the report starts, so a path that cannot be written is
  // reported before any module is loaded.
  std::ofstream traceStream, outStream;
  if (!traceFile.empty()) {
    traceStream.open(traceFile);
    if (!traceStream) return Fail("cannot write the trace file " + traceFile);
  }
  if (!outFile.empty()) {
    outStream.open(outFile);
    if (!outStream) return Fail("cannot write the output file " + outFile);
  }
  std::string error;
  // Without --out the pages go to stdout; without --trace the null pointer tells Run to write no
  // trace.
  int code = host::Run(o, outFile.empty() ? std::cout : outStream, traceFile.empty() ? nullptr : &traceStream, error);
  if (code != 0) return Fail(error);
  return 0;
}

// Collects the actions in the order they are written, which is the order they are played: a --show
// before and one after a --set print both states. Unlike run, this command does not insist on
// --data.
int CmdDialog(const std::vector<std::string>& args) {
  host::DialogOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    // A new action for each argument, so no id, text or index is left over from the one before.
    host::DialogAction act{};
    if (a == "--profile-dir") {
      if (!value(o.settings.profileDir)) return Usage("--profile-dir needs a directory");
    } else if (a == "--data") {
      if (!value(o.settings.dataDir)) return Usage("--data needs a directory");
    } else if (a == "--suffix") {
      if (!value(o.settings.suffix)) return Usage("--suffix needs a value");
    } else if (a == "--set") {
      act.kind = host::DialogAction::Set;
      if (!value(v) || !SplitIdValue(v, act.id, act.text)) return Usage("--set needs ID=TEXT");
      o.actions.push_back(act);
    } else if (a == "--check") {
      act.kind = host::DialogAction::Check;
      std::string state;
      if (!value(v) || !SplitIdValue(v, act.id, state) || (state != "0" && state != "1"))
        return Usage("--check needs ID=0 or ID=1");
      act.value = state == "1";
      o.actions.push_back(act);
    } else if (a == "--select") {
      act.kind = host::DialogAction::Select;
      std::string list;
      if (!value(v) || !SplitIdValue(v, act.id, list)) return Usage("--select needs ID=I,J");
      std::size_t start = 0;
      // Walks the comma-separated indices: "0,2" reads 0, moves start to 2, reads 2 and stops for
      // want of a comma. An empty list skips the loop and gives an action with no indices. The
      // test allows start to equal the size so that "1," still reaches ParseInt with an empty
      // piece and is refused.
      while (start <= list.size() && !list.empty()) {
        std::size_t comma = list.find(',', start);
        int index;
        if (!ParseInt(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start), index) ||
            index < 0)
          return Usage("--select needs ID=I,J with indices from 0");
        act.indices.push_back(index);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      o.actions.push_back(act);
    } else if (a == "--press") {
      act.kind = host::DialogAction::Press;
      if (!value(v) || !ParseInt(v, act.id)) return Usage("--press needs ID");
      o.actions.push_back(act);
    } else if (a == "--show") {
      act.kind = host::DialogAction::Show;
      o.actions.push_back(act);
    } else if (a == "--help") {
      return Help();
    } else if (!a.empty() && a[0] == '-') {
      return Usage("unknown option " + a);
    } else if (o.module.empty()) {
      o.module = a;
    } else {
      return Usage("unexpected argument " + a);
    }
  }
  if (o.module.empty()) return Usage("dialog needs a MODULE");
  std::string error;
  int code = host::RunDialog(o, std::cout, error);
  if (code != 0) return Fail(error);
  return 0;
}

// --owner may stand before, between or after the two plain arguments; those are told apart by
// position alone, the directory first and the suffix second.
int CmdBlankFiles(const std::vector<std::string>& args) {
  std::vector<std::string> plain;
  std::string owner;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--owner") {
      if (i + 1 >= args.size()) return Usage("--owner needs a text");
      owner = args[++i];
    } else if (args[i] == "--help") {
      return Help();
    } else if (!args[i].empty() && args[i][0] == '-') {
      return Usage("unknown option " + args[i]);
    } else {
      plain.push_back(args[i]);
    }
  }
  if (plain.size() != 2) return Usage("blankfiles needs DIR and SUFFIX");
  std::string error;
  int code = host::CreateBlankFiles(plain[0], plain[1], owner, error);
  if (code != 0) return Fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A write beyond the file-size limit fails as a write (and is reported as
  // one) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) return Usage("missing command");
  std::string cmd = argv[1];
  // Leaves out the program name and the command, so each command function sees its own arguments
  // from index 0; with a command alone the list is empty.
  std::vector<std::string> args(argv + 2, argv + argc);
  if (cmd == "--help") return Help();
  if (cmd == "list") return CmdList(args);
  if (cmd == "run") return CmdRun(args);
  if (cmd == "dialog") return CmdDialog(args);
  if (cmd == "blankfiles") return CmdBlankFiles(args);
  return Usage("unknown command " + cmd);
}
