/*
 * Describes eighteen data files in one constant table, giving each a prefix, a record type, its
 * lengths and its keys, written with small constexpr helpers for segments and keys. FindFile looks
 * up an entry by prefix, Definition turns it into the RecFileDef that the record engine takes, and
 * OpenDataFile chains the two and opens the path. The table is constant and lives as long as the
 * program, so the pointers and spans handed out stay valid. The helpers at the end, for field
 * names and coded values, do not touch the table.
 */
#include "datafiles/catalogue.h"

#include <cstring>

namespace datafiles {
namespace {

// The span only refers to FieldsOf<T>::fields, so that array needs static storage. The size
// follows sizeof(T), while the record lengths in kFiles are literals: after a change to a struct
// they have to be brought into line by hand.
template <typename T>
constexpr RecordType Type(const char* name) {
  return RecordType{name, std::uint16_t(sizeof(T)), std::span<const Field>(FieldsOf<T>::fields)};
}

constexpr RecordType kStockItem = Type<StockItem>("StockItem");
constexpr RecordType kStockLine = Type<StockLine>("StockLine");
constexpr RecordType kStockSlip = Type<StockSlip>("StockSlip");
constexpr RecordType kPartyAccount = Type<PartyAccount>("PartyAccount");
constexpr RecordType kPartyLine = Type<PartyLine>("PartyLine");
constexpr RecordType kPartySlip = Type<PartySlip>("PartySlip");
constexpr RecordType kPartyKeyEntry = Type<PartyKeyEntry>("PartyKeyEntry");
constexpr RecordType kStockKeyEntry = Type<StockKeyEntry>("StockKeyEntry");
constexpr RecordType kUserRecord = Type<UserRecord>("UserRecord");
constexpr RecordType kNoteSlip = Type<NoteSlip>("NoteSlip");
constexpr RecordType kNoteInstrument = Type<NoteInstrument>("NoteInstrument");
constexpr RecordType kJournalSlip = Type<JournalSlip>("JournalSlip");
constexpr RecordType kJournalLine = Type<JournalLine>("JournalLine");
constexpr RecordType kLedgerAccount = Type<LedgerAccount>("LedgerAccount");
constexpr RecordType kWarehouse = Type<Warehouse>("Warehouse");
constexpr RecordType kBankSlip = Type<BankSlip>("BankSlip");
constexpr RecordType kBankLine = Type<BankLine>("BankLine");
constexpr RecordType kBankAccount = Type<BankAccount>("BankAccount");
constexpr RecordType kVersionRecord = Type<VersionRecord>("VersionRecord");

// Attributes.
constexpr std::uint8_t U = 0;                                                  // unique, not modifiable
constexpr std::uint8_t UM = RECKEEP_KEY_MODIFIABLE;                            // unique, modifiable
constexpr std::uint8_t D = RECKEEP_KEY_DUPLICATES;                             // duplicates, not modifiable
constexpr std::uint8_t DM = RECKEEP_KEY_DUPLICATES | RECKEEP_KEY_MODIFIABLE;   // duplicates, modifiable
constexpr std::uint8_t DMN = DM | RECKEEP_KEY_NULL;                            // ... and null
// Lacks the modifiable bit, unlike DMN; key 5 of BFIS uses it.
constexpr std::uint8_t DN = D | RECKEEP_KEY_NULL;

// Segments.
constexpr RecSegmentDef Auto(std::uint16_t o) { return {o, 4, RECKEEP_SEG_AUTOINCREMENT, 0}; }
// In these helpers o is the byte offset in the record and n the length in bytes: Uns(6, 2) covers
// bytes 6 and 7.
constexpr RecSegmentDef Uns(std::uint16_t o, std::uint16_t n) { return {o, n, RECKEEP_SEG_UNSIGNED, 0}; }
constexpr RecSegmentDef Int(std::uint16_t o, std::uint16_t n) { return {o, n, RECKEEP_SEG_INTEGER, 0}; }
constexpr RecSegmentDef Log(std::uint16_t o) { return {o, 2, RECKEEP_SEG_LOGICAL, 0}; }
constexpr RecSegmentDef Dat(std::uint16_t o) { return {o, 4, RECKEEP_SEG_DATE, 0}; }
// Text segments carry their own collation, because Definition does not pass on the entry's
// Collation. Up(4, 16) covers bytes 4 to 19, so Up(20, 42) begins right behind it.
constexpr RecSegmentDef Up(std::uint16_t o, std::uint16_t n) { return {o, n, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURKUPPE}; }
constexpr RecSegmentDef T2(std::uint16_t o, std::uint16_t n) { return {o, n, RECKEEP_SEG_ZSTRING, RECKEEP_COLLATE_TURK2}; }

// Each overload states the segment count that matches its arguments. Segments keep the order of
// the arguments, which need not follow the offsets: key 1 of CHAR takes the bytes at 8, then 4,
// then 0.
constexpr RecKeyDef K(std::uint8_t attributes, RecSegmentDef a) { return RecKeyDef{attributes, 1, {a}}; }
constexpr RecKeyDef K(std::uint8_t attributes, RecSegmentDef a, RecSegmentDef b) { return RecKeyDef{attributes, 2, {a, b}}; }
constexpr RecKeyDef K(std::uint8_t attributes, RecSegmentDef a, RecSegmentDef b, RecSegmentDef c) {
  return RecKeyDef{attributes, 3, {a, b, c}};
}

using suite::Collation;

// A key's place in its row is the key number given to the Rec calls, so moving one changes what
// callers read. The auto-increment id is the last key in SHAR, CHAR, MHAR and BHAR, but key 0 in
// the other rows that have one. The count before the keys must match the list, since Definition
// copies just that many. CKOL and SKOL have record length 0 and a single key of 4 + 2 + 2 bytes.
const FileEntry kFiles[] = {
    {"SKRT", 100, &kStockItem, 346, 1024, Collation::TurkUpper, 3,
     {K(U, Auto(0)), K(UM, Up(4, 16)), K(DM, Up(20, 42))}},
    {"SHAR", 101, &kStockLine, 104, 1024, Collation::None, 4,
     {K(D, Uns(4, 4)), K(DM, Uns(8, 4), Dat(12)), K(DMN, Uns(16, 4)), K(U, Auto(0))}},
    {"SFIS", 102, &kStockSlip, 410, 1024, Collation::None, 7,
     {K(U, Auto(0)), K(UM, Log(4), Uns(6, 2), Uns(8, 4)), K(DM, Log(4), Dat(12), Uns(6, 2)), K(DM, Dat(12)),
      K(DM, Uns(16, 4), Dat(12)), K(DMN, Uns(22, 4)), K(DMN, Uns(26, 4))}},
    {"CKRT", 103, &kPartyAccount, 510, 1024, Collation::TurkUpper, 3,
     {K(U, Auto(0)), K(UM, Up(4, 16)), K(DM, Up(20, 42))}},
    {"CHAR", 104, &kPartyLine, 196, 1024, Collation::None, 3,
     {K(D, Uns(0, 4)), K(DM, Uns(8, 4), Dat(4), Uns(0, 4)), K(U, Auto(68))}},
    {"CFIS", 105, &kPartySlip, 322, 1024, Collation::None, 5,
     {K(U, Auto(0)), K(UM, Int(4, 2), Uns(6, 4)), K(DM, Dat(10), Int(4, 2)), K(DM, Dat(10), Uns(0, 4)),
      K(DMN, Uns(210, 4), Dat(214))}},
    {"CKOL", 106, &kPartyKeyEntry, 0, 1024, Collation::None, 1, {K(U, Uns(0, 4), Uns(4, 2), Uns(6, 2))}},
    {"SKOL", 107, &kStockKeyEntry, 0, 1024, Collation::None, 1, {K(U, Uns(0, 4), Uns(4, 2), Uns(6, 2))}},
    {"USER", 108, &kUserRecord, 304, 512, Collation::Turk2, 1, {K(U, T2(0, 17))}},
    {"CSBO", 109, &kNoteSlip, 324, 1024, Collation::None, 5,
     {K(U, Auto(0)), K(UM, Int(4, 2), Int(6, 4)), K(DM, Dat(10), Int(4, 2)), K(DM, Uns(14, 4), Dat(10)),
      K(DM, Uns(18, 4), Dat(10))}},
    {"CSHA", 110, &kNoteInstrument, 318, 1024, Collation::TurkUpper, 7,
     {K(U, Auto(0)), K(DMN, Uns(6, 4)), K(DMN, Uns(10, 4)), K(DM, Int(4, 2), Int(14, 4)), K(DM, Int(4, 2), Dat(20)),
      K(DM, Int(4, 2), Up(88, 42)), K(DMN, Uns(218, 4), Dat(222))}},
    {"MFIS", 111, &kJournalSlip, 256, 1024, Collation::TurkUpper, 6,
     {K(U, Auto(0)), K(UM, Int(4, 2), Uns(6, 4)), K(DM, Dat(10), Int(4, 2)), K(DM, Dat(10), Uns(0, 4)),
      K(DM, Up(14, 12)), K(DMN, Int(194, 2), Uns(196, 4), Int(200, 2))}},
    {"MHAR", 112, &kJournalLine, 128, 1024, Collation::None, 3,
     {K(D, Uns(0, 4)), K(DM, Uns(8, 4), Dat(4), Uns(0, 4)), K(U, Auto(68))}},
    {"HPLN", 113, &kLedgerAccount, 256, 1024, Collation::TurkUpper, 3,
     {K(U, Auto(0)), K(UM, Uns(4, 4), Up(10, 16)), K(DM, Up(26, 52))}},
    {"SAMB", 114, &kWarehouse, 26, 1024, Collation::TurkUpper, 2, {K(U, Auto(0)), K(UM, Up(4, 22))}},
    {"BFIS", 115, &kBankSlip, 324, 1024, Collation::None, 6,
     {K(U, Auto(0)), K(UM, Uns(4, 2), Uns(6, 4)), K(DM, Dat(14), Uns(4, 2)), K(DM, Dat(14), Uns(0, 4)),
      K(DM, Uns(10, 4), Dat(14), Uns(0, 4)), K(DN, Uns(196, 2), Uns(198, 4))}},
    {"BHAR", 116, &kBankLine, 192, 1024, Collation::None, 2, {K(D, Uns(0, 4)), K(U, Auto(60))}},
    {"BKRT", 117, &kBankAccount, 680, 1024, Collation::TurkUpper, 3,
     {K(U, Auto(0)), K(UM, Up(4, 16)), K(DM, Up(20, 42))}},
};

}  // namespace

std::span<const FileEntry> Catalogue() { return kFiles; }

// The match is exact and case-sensitive. An unknown prefix and a null one both give nullptr.
const FileEntry* FindFile(const char* prefix) {
  if (!prefix) return nullptr;
  // Bound by reference, so that &f is the address of the table entry and not of a loop copy.
  for (const FileEntry& f : kFiles)
    if (std::strcmp(f.prefix, prefix) == 0) return &f;
  return nullptr;
}

RecFileDef Definition(const FileEntry& entry) {
  // Value-initialised, so key slots beyond keyCount hold the same contents in each definition and
  // two of them can be compared as a whole.
  RecFileDef d{};
  d.pageSize = entry.pageSize;
  d.recordLength = entry.recordLength;
  d.keyCount = entry.keyCount;
  for (unsigned k = 0; k < entry.keyCount; ++k) d.keys[k] = entry.keys[k];
  return d;
}

// Passes the catalogue's definition along with the path, so a file built to another definition is
// refused with RECKEEP_WRONG_DEFINITION.
std::int16_t OpenDataFile(const char* prefix, const char* path, const char* owner, std::int16_t mode,
                          PositionBlock* pb) {
  const FileEntry* entry = FindFile(prefix);
  if (!entry) {
    // Leaves an empty block behind, so that a later RecClose on it reports RECKEEP_NOT_OPEN and
    // does not act on old contents.
    if (pb) *pb = PositionBlock{};
    return RECKEEP_BAD_ARGUMENT;
  }
  RecFileDef def = Definition(*entry);
  return RecOpenAs(path, owner, mode, &def, pb);
}

const RecordType& VersionRecordType() { return kVersionRecord; }

// A field named "at" plus a digit gets an "@" name: "at214" becomes "@214". The tests stop at the
// first mismatch, so a short name is not read past its terminator.
std::string JsonName(const Field& f) {
  const char* n = f.name;
  if (n[0] == 'a' && n[1] == 't' && n[2] >= '0' && n[2] <= '9') return std::string("@") + (n + 2);
  return n;
}

// Returns the index in kInvoiceTypeOrder, or -1 for a type not listed: 20 gives 6, 3 gives -1.
int InvoiceTypePosition(int type) {
  for (int i = 0; i < 10; ++i)
    if (kInvoiceTypeOrder[i] == type) return i;
  return -1;
}

// The set has a gap: 2 is not a class.
bool IsAccountClass(int v) { return v == 0 || v == 1 || v == 3 || v == 4; }

// Zero marks an unused slot. The scan runs from the last slot back, so gaps do no harm: {1, 0, 7,
// 0, 0, 0} gives 7, and all zeros give 0.
std::int16_t CurrentNoteStatus(const std::int16_t (&h)[6]) {
  for (int i = 5; i >= 0; --i)
    if (h[i] != 0) return h[i];
  return 0;
}

}  // namespace datafiles
