// Programs, cursors, beeps and message boxes, and the open-file answer hook.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "internal.h"
#include "suite/cp1254.h"
#include "suite/winpath.h"
#include "win16_driver.h"

extern char** environ;

namespace {

// ---------------------------------------------------------------- WinExec

bool IsExecutableFile(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

std::string_view DropExeExtension(std::string_view name) {
  if (name.size() > 4) {
    std::string_view ext = name.substr(name.size() - 4);
    if (win16::SameAscii(ext, ".EXE") || win16::SameAscii(ext, ".COM")) name.remove_suffix(4);
  }
  return name;
}

// A program name looked up in each directory of PATH, case-insensitively,
// with or without its ".EXE".
std::string SearchPathFor(std::string_view name) {
  const char* env = std::getenv("PATH");
  std::string_view path = env ? env : "/usr/bin:/bin";
  std::string_view bare = DropExeExtension(name);
  while (true) {
    auto colon = path.find(':');
    std::string_view part = path.substr(0, colon);
    std::string dir(part.empty() ? std::string_view(".") : part);  // an empty entry is the current directory
    std::string exact = dir + "/" + std::string(bare);
    if (IsExecutableFile(exact)) return exact;
    if (DIR* d = ::opendir(dir.c_str())) {
      std::string found;
      while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if ((win16::SameAscii(n, bare) || win16::SameAscii(n, name)) && IsExecutableFile(dir + "/" + std::string(n))) {
          found = dir + "/" + std::string(n);
          break;
        }
      }
      ::closedir(d);
      if (!found.empty()) return found;
    }
    if (colon == std::string_view::npos) break;
    path.remove_prefix(colon + 1);
  }
  return {};
}

std::string ResolveProgram(std::string_view word) {
  std::string_view base = word;
  auto slash = base.find_last_of("/\\:");
  if (slash != std::string_view::npos) base.remove_prefix(slash + 1);
  std::string var = "WIN_PROGRAM_";
  for (char c : DropExeExtension(base)) var += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
  if (const char* setting = std::getenv(var.c_str()); setting && *setting) {
    std::string s = setting;
    if (s.find('/') != std::string::npos) return IsExecutableFile(s) ? s : std::string();
    return SearchPathFor(s);
  }
  if (slash != std::string_view::npos) {
    std::string p = suite::ResolveExisting(word);
    if (IsExecutableFile(p)) return p;
    p = suite::ResolveExisting(DropExeExtension(word));
    return IsExecutableFile(p) ? p : std::string();
  }
  return SearchPathFor(word);
}

std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

// Children that have finished are reaped at the next start.
void Reap() {
  auto& c = Children();
  for (std::size_t i = c.size(); i-- > 0;) {
    int status;
    if (::waitpid(c[i], &status, WNOHANG) != 0) c.erase(c.begin() + long(i));
  }
}

UINT Exec(LPCSTR commandLine) {
  std::string_view cmd = win16::TextOrEmpty(commandLine);
  if (const char* log = std::getenv("WIN_EXEC_LOG"); log && *log) {
    int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return WIN_DOS_ACCESS_DENIED;
    std::string line(cmd);
    line += '\n';
    bool ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    ::close(fd);
    return ok ? 33 : WIN_DOS_ACCESS_DENIED;
  }
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!cmd.empty() && blank(cmd.front())) cmd.remove_prefix(1);
  while (!cmd.empty() && blank(cmd.back())) cmd.remove_suffix(1);
  if (cmd.empty()) return WIN_DOS_FILE_NOT_FOUND;
  std::size_t end = 0;
  while (end < cmd.size() && !blank(cmd[end])) ++end;
  std::string_view word = cmd.substr(0, end);
  std::string_view rest = cmd.substr(end);
  while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);

  std::string program = ResolveProgram(word);
  if (program.empty()) return WIN_DOS_FILE_NOT_FOUND;
  std::string file = rest.empty() ? std::string() : win16::PathForCreate(rest);
  std::vector<char*> argv;
  argv.push_back(program.data());
  if (!rest.empty()) argv.push_back(file.data());
  argv.push_back(nullptr);
  Reap();
  pid_t pid;
  int err = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (err != 0) return err == ENOENT ? WIN_DOS_FILE_NOT_FOUND : (err == EACCES ? WIN_DOS_ACCESS_DENIED : 11);
  Children().push_back(pid);
  return 33;
}

// ---------------------------------------------------------------- cursors

HCURSOR CursorHandle(WORD id) { return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(0x10000u + id)); }

HCURSOR& Current() {
  static HCURSOR current = CursorHandle(32512);  // the arrow
  return current;
}

// ---------------------------------------------------------------- message log

struct Record {
  int kind;
  UINT type;
  HWND owner;
  std::string text, caption;
  int answer;
};

std::vector<Record>& Log() {
  static std::vector<Record> log;
  return log;
}

int& ForcedAnswer() {
  static int answer = 0;
  return answer;
}

int FirstButton(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

struct OpenFileSlot {
  WinOpenFileHook hook = nullptr;
  void* context = nullptr;
};
OpenFileSlot& OpenFile() {
  static OpenFileSlot slot;
  return slot;
}

}  // namespace

// WinExec: the first word of the command line is the program, everything
// after the blanks that follow it is one argument (the file), which goes
// through the path rule; no shell is involved. The program is WIN_PROGRAM_<P>
// when that is set, else the name as a path when it has a directory, else the
// first match on PATH (case-insensitive, ".EXE" optional). Returns 33 when the
// program started, 2 when it is not found, another value below 32 on other
// failures. With WIN_EXEC_LOG set, the command line is appended to that file
// as one line instead and the result is 33.
SUITE_EXPORT UINT WinExec(LPCSTR commandLine, UINT /*show*/) {
  return win16::Guard<UINT>(WIN_DOS_FILE_NOT_FOUND, [&] { return Exec(commandLine); });
}

// LoadCursor: the system cursors (IDC_ARROW, IDC_WAIT, ...), each its own
// handle; nullptr for anything else.
SUITE_EXPORT HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name) {
  if (inst || !IS_INTRESOURCE(name)) return nullptr;
  WORD id = LOWORD(reinterpret_cast<std::uintptr_t>(name));
  if ((id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32650)) return CursorHandle(id);
  return nullptr;
}

SUITE_EXPORT HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = Current();
  Current() = cursor;
  return previous;
}

SUITE_EXPORT HCURSOR WinCurrentCursor(void) { return Current(); }

SUITE_EXPORT BOOL MessageBeep(UINT type) {
  return win16::Guard<BOOL>(TRUE, [&] {
    Log().push_back(Record{WIN_MESSAGE_BEEP, type, nullptr, "", "", 0});
    return TRUE;
  });
}

// MessageBox: recorded, noted on stderr in one line, and answered at once.
SUITE_EXPORT int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  int answer = ForcedAnswer() ? ForcedAnswer() : FirstButton(type);
  win16::GuardVoid([&] {
    Log().push_back(Record{WIN_MESSAGE_BOX, type, owner, std::string(win16::TextOrEmpty(text)),
                           std::string(win16::TextOrEmpty(caption)), answer});
    std::string note = "MessageBox [" + suite::Cp1254ToUtf8(win16::TextOrEmpty(caption)) + "] " +
                       suite::Cp1254ToUtf8(win16::TextOrEmpty(text));
    for (char& c : note)
      if (c == '\r' || c == '\n') c = ' ';
    std::fprintf(stderr, "%s\n", note.c_str());
  });
  return answer;
}

SUITE_EXPORT int WinMessageLogCount(void) { return int(Log().size()); }

SUITE_EXPORT BOOL WinMessageLogAt(int index, WinMessageRecord* record) {
  if (index < 0 || index >= int(Log().size()) || !record) return FALSE;
  const Record& r = Log()[std::size_t(index)];
  *record = WinMessageRecord{r.kind, r.type, r.owner, r.text.c_str(), r.caption.c_str(), r.answer};
  return TRUE;
}

SUITE_EXPORT void WinMessageLogClear(void) { Log().clear(); }

SUITE_EXPORT void WinSetMessageBoxAnswer(int answer) { ForcedAnswer() = answer; }

SUITE_EXPORT WinOpenFileHook WinSetOpenFileHook(WinOpenFileHook hook, void* context) {
  WinOpenFileHook previous = OpenFile().hook;
  OpenFile() = OpenFileSlot{hook, context};
  return previous;
}

SUITE_EXPORT BOOL WinAskOpenFile(HWND owner, LPCSTR filter, LPCSTR title, LPSTR path, int pathSize,
                                 BOOL* answered) {
  OpenFileSlot slot = OpenFile();
  if (answered) *answered = slot.hook != nullptr;
  if (!slot.hook || !path || pathSize <= 0) return FALSE;
  path[0] = '\0';
  if (!slot.hook(owner, filter, title, path, pathSize, slot.context)) return FALSE;
  path[pathSize - 1] = '\0';
  return TRUE;
}
