// trsstatus: "Banka Durum Raporu", one block per bank card with its code,
// name, branch and account number and, for each of the eight categories of
// bank movement, the debit and credit totals of everything the data files
// tie to the bank: the bank slips' lines, the current-account slips booked
// against it, the own cheques drawn on it and the cheques and notes handed
// to it for collection or as collateral. The page footer carries the
// running grand totals.
#include <algorithm>

#include "bank/bankrange.h"
#include "datafiles/catalogue.h"
#include "datafiles/records.h"
#include "reportkit/lookups.h"
#include "reportkit/report.h"
#include "trsstatus_ids.h"

namespace {

using kit::Money;
using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", Money, Money, Money, Money, Money, Money, Money, Money, Money, Money, Money, Money,
                           kit::Int>;
using Tanim = kit::Section<"Tanım", kit::Text, kit::Text, kit::Text, kit::Text, Money, Money, Money, Money, Money,
                           Money, Money, Money, Money, Money, Money, Money>;

kit::File<BankAccount> bkrt("BKRT");
kit::File<BankSlip> bfis("BFIS");
kit::File<BankLine> bhar("BHAR");
kit::File<NoteSlip> csbo("CSBO");
kit::File<NoteInstrument> csha("CSHA");
kit::File<PartySlip> cfis("CFIS");
kit::File<PartyLine> chr("CHAR");
kit::DataFile* const kFiles[] = {&bkrt, &bfis, &bhar, &csbo, &csha, &cfis, &chr};

// Keys led by the bank's id or by a slip's id.
constexpr std::int16_t kBankSlipsByBank = 4;        // BFIS
constexpr std::int16_t kBankLinesBySlip = 0;        // BHAR
constexpr std::int16_t kPartySlipsByBank = 4;       // CFIS
constexpr std::int16_t kPartyLinesBySlip = 0;       // CHAR
constexpr std::int16_t kChequesByDraweeBank = 6;    // CSHA
constexpr std::int16_t kNoteSlipsByBank = 4;        // CSBO
constexpr std::int16_t kInstrumentsBySlipOut = 2;   // CSHA

constexpr int kCategories = datafiles::kBankMoveKindCount;  // 8; the band shows 0 to 5
constexpr int kShown = 6;

// Parameters. The card walk applies the code or name range and the
// pattern; the movement switch, the dates, the amount bounds and the
// balance sides are stored and read but not applied.
kit::CardRange range;
std::int16_t withoutMovement = 1;
char dateFrom[16] = {}, dateTo[16] = {};
std::int16_t excludeDates = 0;
char bounds[6][20] = {};
std::int16_t excludeBounds[3] = {0, 0, 0};
std::int16_t debitSide = 1, creditSide = 1;

kit::ParamTable params;
const int kRange = params.Add([](kit::Param* out) { kit::BankRangeParams(range, "AdiHaric", out); });
// The stored-only keys, in the order the dialog's controls take them.
const int kStoredKeys = params.Add([](kit::Param* out) {
  kit::Param* p = out;
  *p++ = kit::FlagParam("Hareketsiz", &withoutMovement, 1);
  *p++ = kit::DateParam("BasTarih", dateFrom, 16);
  *p++ = kit::DateParam("BitTarih", dateTo, 16);
  *p++ = kit::FlagParam("TarihHaric", &excludeDates, 0);
  const char* const boundKeys[6] = {"MinBorc", "MaxBorc", "MinAlacak", "MaxAlacak", "MinBakiye", "MaxBakiye"};
  for (int i = 0; i < 6; ++i) *p++ = kit::TextParam(boundKeys[i], bounds[i], 20);
  *p++ = kit::FlagParam("BorcHaric", &excludeBounds[0], 0);
  *p++ = kit::FlagParam("AlacakHaric", &excludeBounds[1], 0);
  *p++ = kit::FlagParam("BakiyeHaric", &excludeBounds[2], 0);
  *p++ = kit::FlagParam("BorcTur", &debitSide, 1);
  *p++ = kit::FlagParam("AlacakTur", &creditSide, 1);
});

kit::CardWalk banks(bkrt, kit::kBankCards, range);

// The current card's debit and credit per category, and the grand totals
// of the cards printed so far.
kit::Amount db[kCategories], cr[kCategories];
kit::Amount totalDb[kCategories], totalCr[kCategories];

// A bank line's category: its move kind, a negative kind counted as 0 and
// one above 7 as 7.
int Category(std::int16_t moveKind) { return std::clamp<int>(moveKind, 0, kCategories - 1); }

// Both arrays for the current card.
void ComputeBankStatus(kit::Amount* debit, kit::Amount* credit) {
  for (int i = 0; i < kCategories; ++i) debit[i] = credit[i] = kit::Zero();
  const std::uint32_t bank = std::uint32_t(bkrt.rec.id);

  // The bank slips' lines, by category and side.
  kit::ForEachLinked(bfis, kBankSlipsByBank, bank, [&](const BankSlip& slip) {
    kit::ForEachLinked(bhar, kBankLinesBySlip, std::uint32_t(slip.id), [&](const BankLine& line) {
      (line.side == 0 ? debit : credit)[Category(line.moveKind)] += line.amount;
    });
  });

  // The current-account slips booked against the bank: the account's
  // credits are the bank's debits and its debits the bank's credits.
  kit::Amount accountDebit, accountCredit;
  kit::ForEachLinked(cfis, kPartySlipsByBank, bank, [&](const PartySlip& slip) {
    kit::ForEachLinked(chr, kPartyLinesBySlip, std::uint32_t(slip.id), [&](const PartyLine& line) {
      (line.side == 0 ? accountDebit : accountCredit) += line.amount;
    });
  });
  debit[0] += accountCredit;
  credit[0] += accountDebit;

  // The own cheques drawn on the bank, whatever their state.
  kit::ForEachLinked(csha, kChequesByDraweeBank, bank, [&](const NoteInstrument& note) { credit[1] += note.amount; });

  // The cheques and notes given to the bank, for collection or as
  // collateral, whatever their state.
  kit::ForEachLinked(csbo, kNoteSlipsByBank, bank, [&](const NoteSlip& slip) {
    int k;
    if (slip.slipType == std::int16_t(datafiles::NoteSlipType::ChequesToBank))
      k = slip.asCollateral ? 5 : 3;
    else if (slip.slipType == std::int16_t(datafiles::NoteSlipType::NotesToBank))
      k = slip.asCollateral ? 4 : 2;
    else
      return;
    kit::ForEachLinked(csha, kInstrumentsBySlipOut, std::uint32_t(slip.id),
                       [&](const NoteInstrument& note) { debit[k] += note.amount; });
  });
}

// The next bank card that passes the range and the pattern, with its
// status computed.
std::int16_t NextBankCard(kit::Amount* debit, kit::Amount* credit) {
  if (!banks.Next()) return 0;
  ComputeBankStatus(debit, credit);
  return 1;
}

bool Start() {
  kit::ReadParams(params);
  for (int i = 0; i < kCategories; ++i) totalDb[i] = totalCr[i] = kit::Zero();
  banks.Restart();
  return true;
}

// The page header: company line and today, followed by the text "BANKA_CH",
// which the header band does not place.
void SendHeader(ReportHandle h) { Header::SendWithUnplaced(h, kit::CompanyLine(), kit::Today(), "BANKA_CH"); }

void SendFooter(ReportHandle h) {
  Footer::Send(h, totalDb[0], totalCr[0], totalDb[1], totalCr[1], totalDb[2], totalCr[2], totalDb[3], totalCr[3],
               totalDb[4], totalCr[4], totalDb[5], totalCr[5], kit::PageNumber());
}

// One block per card: the sixteen amounts go out, the band places the first
// twelve. The grand totals grow only when the block was printed.
std::int16_t NextSection(ReportHandle h) {
  if (!NextBankCard(db, cr)) return 0;
  const BankAccount& b = bkrt.rec;
  if (!Tanim::SendWithUnplaced(h, b.code, b.name, b.branch, b.accountNo, db[0], cr[0], db[1], cr[1], db[2], cr[2],
                               db[3], cr[3], db[4], cr[4], db[5], cr[5], money10(db[6]), money10(cr[6]),
                               money10(db[7]), money10(cr[7])))
    return 0;
  for (int i = 0; i < kCategories; ++i) {
    totalDb[i] += db[i];
    totalCr[i] += cr[i];
  }
  return 1;
}

// Title row: the four card columns, then "<caption> Borç" and
// "<caption> Alacak" of the six captioned categories, each followed by a
// tab. Categories 6 and 7 have no caption and no title.
std::int16_t SheetTitle(ReportHandle h) {
  char row[1000] = {};
  const UINT cardTitles[4] = {4, 5, 72, 73};
  for (UINT id : cardTitles) {
    char title[64];
    LoadString(kit::Instance(), id, title, int(sizeof title));
    lstrcat(row, title);
    lstrcat(row, "\t");
  }
  char debitName[20], creditName[20];
  LoadString(kit::Instance(), 70, debitName, int(sizeof debitName));
  LoadString(kit::Instance(), 71, creditName, int(sizeof creditName));
  for (int k = 0; k < kShown; ++k) {
    char caption[64], cell[100];
    LoadString(kit::Instance(), UINT(75 + k), caption, int(sizeof caption));
    wsprintf(cell, "%s %s\t", caption, debitName);
    lstrcat(row, cell);
    wsprintf(cell, "%s %s\t", caption, creditName);
    lstrcat(row, cell);
  }
  return kit::SendRow(h, row);
}

// One row per card: the four card texts, then debit and credit of all eight
// categories, each amount followed by a tab.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextBankCard(db, cr)) return kit::kSheetEnd;
  const BankAccount& b = bkrt.rec;
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s\t", b.code, b.name, b.branch, b.accountNo);
  for (int i = 0; i < kCategories; ++i) {
    char debitCell[30], creditCell[30], cells[64];
    wsprintf(cells, "%s\t%s\t", kit::AmountCell(db[i], debitCell), kit::AmountCell(cr[i], creditCell));
    lstrcat(row, cells);
  }
  return kit::SheetRow(h, row);
}

// The dialog: the bank range, then the stored-only keys. Codes, names and
// the pattern are shown and written in comparison form; dates and amounts
// as typed.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

std::vector<kit::Control> Controls() {
  const kit::Param* p = &params[kStoredKeys];
  std::vector<kit::Control> c = kit::BankRangeControls(&params[kRange]);
  c.push_back({kit::ControlKind::RadioPair, IDC_NOT_LISTED, p++, IDC_LISTED});  // "Listelenmesin" = 1
  c.push_back({kit::ControlKind::DateEdit, IDC_DATE_FROM, p++});
  c.push_back({kit::ControlKind::DateEdit, IDC_DATE_TO, p++});
  c.push_back({kit::ControlKind::Check, IDC_EXCLUDE_DATES, p++});
  for (int id = IDC_MIN_DEBIT; id <= IDC_MAX_BALANCE; ++id) c.push_back({kit::ControlKind::Edit, id, p++});
  for (int id = IDC_EXCLUDE_DEBIT; id <= IDC_EXCLUDE_BALANCE; ++id) c.push_back({kit::ControlKind::Check, id, p++});
  c.push_back({kit::ControlKind::Check, IDC_DEBIT_SIDE, p++});
  c.push_back({kit::ControlKind::Check, IDC_CREDIT_SIDE, p++});
  return c;
}

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kTreasCardLibrary, kit::kTreasSearchExport}, Controls());
  return dialog.def();
}

const kit::ModuleDef kDef = {
    .name = "trsstatus",
    .files = kFiles,
    .sheetColumns = 20,
    .start = Start,
    .section = NextSection,
    .header = SendHeader,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
