// The report host: loads a report module, runs its dialog, drives a report
// run on the print road or the spreadsheet road, and hands what the module
// sends to the output host.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace host {

struct Settings {
  std::string dataDir;
  std::string suffix;
  std::string profileDir;  // empty: WIN_PROFILE_DIR as it stands
  std::string today;       // D/M/YYYY; empty: the machine's date
};

struct RunOptions {
  std::string module;      // a module name or the path of its library
  Settings settings;
  std::string owner;       // UTF-8; empty: none
  std::string company;     // UTF-8
  bool onePage = false;
  bool sheet = false;
  int refuse = 0;          // refuse the Nth body section or sheet row
};

// Puts the settings where the platform layers read them (environment):
// profile directory, today, the company of the card libraries, the module
// path. Call before loading a module.
void ApplySettings(const Settings& settings);

// Runs one report. Pages (or sheet rows) go to `out` as UTF-8, the trace
// (JSON Lines, one line per export call) to `trace` when it is not null.
// Returns the exit code: 0 ran to its end, 1 the report failed (a reason in
// `error`).
int Run(const RunOptions& options, std::ostream& out, std::ostream* trace, std::string& error);

struct ModuleInfo {
  std::string name;    // file stem
  std::string group;   // UTF-8
  std::string title;   // UTF-8
  bool sheet = false;  // it has the spreadsheet road (XLDDEREPORT)
};
// Every report module of the module directories, by name.
std::vector<ModuleInfo> ListModules();

// Dialog actions, applied in order.
struct DialogAction {
  enum Kind { Set, Check, Select, Press, Show } kind;
  int id = 0;
  std::string text;         // Set: UTF-8
  int value = 0;            // Check
  std::vector<int> indices; // Select

  static DialogAction SetText(int id, std::string utf8) { return {Set, id, std::move(utf8), 0, {}}; }
  static DialogAction SetCheck(int id, bool on) { return {Check, id, {}, on ? 1 : 0, {}}; }
  static DialogAction SelectItems(int id, std::vector<int> items) { return {Select, id, {}, 0, std::move(items)}; }
  static DialogAction PressButton(int id) { return {Press, id, {}, 0, {}}; }
  static DialogAction ShowControls() { return {Show, 0, {}, 0, {}}; }
};
struct DialogOptions {
  std::string module;
  Settings settings;
  std::vector<DialogAction> actions;
};
// Runs DIALOG 100 headlessly. Printed control lists go to `out`. Returns the
// exit code: 0 the dialog ran and ended, 1 it could not run.
int RunDialog(const DialogOptions& options, std::ostream& out, std::string& error);

// JSON string literal of a UTF-8 text.
std::string JsonString(const std::string& utf8);

}  // namespace host
