// The catalogue of the eighteen data files: prefixes, record types, keys,
// collating sequences, the generator's string ids; the value sets of the
// records; the data-file name rule; the blank chart of accounts and the
// blank file images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "datafiles/records.h"
#include "reckeep_tools.h"
#include "suite/collate.h"
#include "suite/datafilename.h"

namespace datafiles {

// A record type and its field table.
struct RecordType {
  const char* name;             // "PartyAccount"
  std::uint16_t size;           // sizeof the struct
  std::span<const Field> fields;
};

struct FileEntry {
  const char* prefix;           // "CKRT"
  std::uint16_t stringId;       // the generator's string 100..117
  const RecordType* record;
  std::uint16_t recordLength;   // 0 for CKOL and SKOL: no records
  std::uint16_t pageSize;       // 1024; 512 for USER
  suite::Collation collation;   // of the zstring segments; None when there are none
  std::uint16_t keyCount;
  RecKeyDef keys[7];
};

// The eighteen files in the generator's order (SKRT, SHAR, SFIS, CKRT, CHAR,
// CFIS, CKOL, SKOL, USER, CSBO, CSHA, MFIS, MHAR, HPLN, SAMB, BFIS, BHAR, BKRT).
std::span<const FileEntry> Catalogue();
// By prefix (exact, capitals); nullptr when unknown.
const FileEntry* FindFile(const char* prefix);
// The record manager's definition of a file.
RecFileDef Definition(const FileEntry& entry);
// Opens the data file at path (Windows-form or host) as the catalogue
// defines the file of that prefix (RecOpenAs): a file of another definition
// is refused with RECKEEP_WRONG_DEFINITION and none of it is read, so that
// buffers made for the catalogue's records and keys always hold what a read
// delivers. A prefix the catalogue does not know gives RECKEEP_BAD_ARGUMENT.
std::int16_t OpenDataFile(const char* prefix, const char* path, const char* owner, std::int16_t mode,
                          PositionBlock* pb);
// The version file's record type (not a keyed file).
const RecordType& VersionRecordType();

// JSON name of a field: its member name, or "@" and the decimal offset for
// a field without a name ("at214" -> "@214").
std::string JsonName(const Field& f);

// ---------------------------------------------------------------- value sets

enum class PartySlipType : std::int16_t {
  CashCollection = 0, CashPayment = 1, DebitNote = 2, CreditNote = 3, Transfer = 4, Special = 5, Bank = 6,
  CarryOver = 7,
};
inline constexpr int kPartySlipTypeCount = 8;

enum class NoteSlipType : std::int16_t {
  ChequesIn = 0, ChequesOut = 1, NotesIn = 2, NotesOut = 3, ChequesToBank = 4, NotesToBank = 5,
};
inline constexpr int kNoteSlipTypeCount = 6;

enum class NoteType : std::int16_t { CustomerCheque = 0, OwnCheque = 1, CustomerNote = 2, OwnNote = 3 };
inline constexpr int kNoteTypeCount = 4;

enum class NoteStatus : std::int16_t {
  Unknown = 0, InPortfolio = 1, AtCollection = 2, Collected = 3, Dishonoured = 4, Returned = 5,
  Uncollectable = 6, Endorsed = 7, Given = 8, GivenAsCollateral = 9,
};
inline constexpr int kNoteStatusCount = 10;

enum class BankMoveKind : std::int16_t {
  CurrentAccount = 0, IssuedCheques = 1, NotesAtCollection = 2, ChequesAtCollection = 3, NotesAsCollateral = 4,
  ChequesAsCollateral = 5, Kind6 = 6, Kind7 = 7,
};
inline constexpr int kBankMoveKindCount = 8;

enum class StockSlipType : std::int16_t {
  WholesaleSale = 0, RetailSale = 1, PurchaseReturn = 2, ConsignmentSale = 3, ConsignmentPurchase = 4,
  Purchase = 5, RetailSaleReturn = 6, WholesaleSaleReturn = 7, ConsignmentSaleReturn = 8,
  ConsignmentPurchaseReturn = 9, GeneralIn = 10, GeneralOut = 11, Waste = 12, Consumption = 13,
  Production = 14, WarehouseTransfer = 15, CarryOver = 16,
};
inline constexpr int kStockSlipTypeCount = 17;

enum class InvoiceType : std::int16_t {
  WholesaleSale = 0, RetailSale = 1, PurchaseReturn = 2, Purchase = 5, RetailSaleReturn = 6,
  WholesaleSaleReturn = 7, MaturitySales = 20, ServicePurchase = 21, ServiceSales = 22, MaturityPurchase = 23,
};
// The invoice types in list and INI order ("FFis0" .. "FFis9").
inline constexpr std::int16_t kInvoiceTypeOrder[10] = {0, 1, 2, 5, 6, 7, 20, 21, 22, 23};
// The place of a type in that order, -1 for a value that is no invoice type.
int InvoiceTypePosition(int type);

enum class JournalSlipType : std::int16_t { Opening = 0, Collection = 1, Payment = 2, Offset = 3, Closing = 4 };
inline constexpr int kJournalSlipTypeCount = 5;

enum class AccountLevel : std::int16_t { Main = 0, Subsidiary = 1, Sub = 2, Other = 3 };
inline constexpr int kAccountLevelCount = 4;

enum class AccountClass : std::int16_t { Assets = 0, Liabilities = 1, IncomeStatement = 3, Cost = 4 };
bool IsAccountClass(int value);  // 0, 1, 3 or 4

// Current status of an instrument: the last non-zero entry of its history,
// looking from entry 5 down to entry 0; 0 when all six are zero.
std::int16_t CurrentNoteStatus(const std::int16_t (&statusHistory)[6]);

// ---------------------------------------------------------------- blank files

// One account of the blank chart; names are UTF-8 here and Windows-1254 in
// the file.
struct ChartAccount {
  std::int32_t id;
  const char* code;
  const char* name;
  std::int16_t accountClass;
};
std::span<const ChartAccount> BlankChart();  // 256 accounts in code order
inline constexpr std::int32_t kBlankChartNextId = 262;
// The HPLN record of a chart account: a main account (parentId 0, level 0).
LedgerAccount ChartRecord(const ChartAccount& a);

// Creates the blank file of one catalogue entry at path (RecCreate, and for
// HPLN the inserts of the blank chart). Refuses a path that exists; on any
// failure nothing of the new file is left. Returns a RECKEEP status.
std::int16_t CreateBlankFile(const FileEntry& entry, const std::string& path);
// The bytes of that blank file, built through a temporary file.
std::int16_t BlankImage(const FileEntry& entry, std::vector<std::uint8_t>* out);

}  // namespace datafiles
