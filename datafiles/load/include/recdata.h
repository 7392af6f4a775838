// recdata: creates, loads, dumps and checks a company's data files (the
// commands of the recdata program, tools/recdata).
//
//   recdata create DIR SUFFIX [--owner TEXT]
//       writes the eighteen blank files; refuses (and writes nothing) when
//       anything lies in the place of one of them.
//   recdata load DIR SUFFIX FILE.json [--owner TEXT]
//       inserts the records of FILE.json, creating missing files blank
//       first. All of it goes in or nothing changes: the files are loaded as
//       copies beside the originals and put in their places together only
//       when every record went in; when one cannot be put in place, the
//       originals are put back (commit.h). A name twice in one object of
//       FILE.json is an error, and so is a file to load that is not a
//       regular file (a FIFO, a directory, a link to a device).
//
// create, load and demo hold the company's folder locked while they write:
// a second one fails at once ("another program is writing the company").
//   recdata dump DIR SUFFIX PREFIX [--key N] [--owner TEXT]
//       JSON Lines, one record per line, in the order of key N (default 0);
//       a key with the null attribute leaves out records it does not hold.
//   recdata check DIR SUFFIX [--owner TEXT]
//       checks every page and key of every file; lists each problem and
//       exits 1 when there is one.
//   recdata images OUTDIR
//       writes the eighteen blank images as OUTDIR/<PREFIX>.img.
//   recdata --help (or --help after any command)
//       prints the usage on standard output.
//   recdata demo DIR SUFFIX [--scale N] [--seed S] [--owner TEXT]
//       writes the demo company: all eighteen files, the stored totals and
//       the profile folder DIR/PROFIL<SUFFIX>, the same bytes for the same
//       scale (1 to 2000, default 1) and seed (default 1995); refuses (and
//       writes nothing) when any of its files or the profile folder exists.
//       What it holds is told in tools/recdata/src/demo.h; the command is
//       run by the recdata program (DemoMain), not by Main below.
//
// DIR is a host directory or a Windows-form path (suite/winpath.h); file
// names follow the data-file name rule (suite/datafilename.h).
//
// The load file is a JSON object: one key per file prefix, each an array of
// records, and optionally "cards". A record is an object of fields named as
// the record types' members ("@<offset>" for a field without a name); a
// field not given is zero. Values: integers as JSON numbers within the
// field's range; money as a decimal string ("1132.8"); dates "D/M/YYYY" or
// "0/0/0"; texts UTF-8 with a Windows-1254 form, at most the field's width
// less one byte; arrays as JSON arrays of at most the field's count. An
// autoincrement id of 0 (or none) takes the file's next number.
//
// "cards" holds the stored totals of the card libraries:
//   {"PARTYCARD": {id: {item: money}}, "ITEMCARD": {id: {kind: {warehouse: money}}},
//    "ACCTCHART": {id: {item: money}}}
// kept in the data directory as "CARDS" + SUFFIX + ".JSON"; a load merges
// into what is there, a later value replacing an earlier one.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace recdata {

// Runs one command line (argv[0] is the program name); returns the exit
// status: 0 success (--help: the usage on out), 1 a failure reported on
// err, 2 a usage error (the usage on err).
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The usage text of every command.
const char* Usage();


}  // namespace recdata
