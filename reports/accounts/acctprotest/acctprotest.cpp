// acctprotest: "Cari Hesaplar Protesto - Karsiliksiz", for each current
// account the totals of the promissory notes and the cheques received from
// it whose current status is dishonoured / protested (4); the accounts where
// either total is not zero are listed. The instruments are found through the
// account's cheque-and-note slips and the instruments each slip brought in.
#include <cstring>

#include "datafiles/catalogue.h"
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "acctprotest_ids.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Money, kit::Money>;
using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Money, kit::Money>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<NoteSlip> csbo("CSBO");
kit::File<NoteInstrument> csha("CSHA");
kit::DataFile* const kFiles[] = {&ckrt, &csbo, &csha};

kit::CardRange range;
kit::ParamTable params;

// The current account's sums, and the totals of what was printed.
kit::Amount notes, cheques;
kit::Amount notesTotal, chequesTotal;

constexpr std::int16_t kChequesIn = std::int16_t(datafiles::NoteSlipType::ChequesIn);
constexpr std::int16_t kNotesIn = std::int16_t(datafiles::NoteSlipType::NotesIn);
constexpr std::int16_t kDishonoured = std::int16_t(datafiles::NoteStatus::Dishonoured);

// Adds the dishonoured instruments that slip `slip` brought in.
void AddDishonoured(const NoteSlip& slip) {
  unsigned char key[64] = {};
  const std::uint32_t slipId = static_cast<std::uint32_t>(slip.id);
  std::memcpy(key, &slipId, 4);
  for (std::int16_t st = csha.GreaterOrEqual(1, key); st == 0 && csha.rec.inSlipId == slipId;
       st = csha.Next(1, key)) {
    if (datafiles::CurrentNoteStatus(csha.rec.statusHistory) != kDishonoured) continue;
    if (slip.slipType == kChequesIn) cheques += csha.rec.amount;
    else notes += csha.rec.amount;
  }
}

// The account's slips in date order (CSBO key 3: account, date); only the
// slips that bring cheques or notes in count.
bool HasDishonoured() {
  notes = kit::Zero();
  cheques = kit::Zero();
  unsigned char key[64] = {};
  const std::uint32_t account = static_cast<std::uint32_t>(ckrt.rec.id);
  std::memcpy(key, &account, 4);  // then the zero date: the account's first slip
  for (std::int16_t st = csbo.GreaterOrEqual(3, key); st == 0 && csbo.rec.accountId == account;
       st = csbo.Next(3, key)) {
    if (csbo.rec.slipType == kChequesIn || csbo.rec.slipType == kNotesIn) AddDishonoured(csbo.rec);
  }
  return !notes.IsZero() || !cheques.IsZero();
}
kit::CardWalk cards(ckrt, kit::kPartyCards, range, HasDishonoured);

bool Start() {
  kit::ReadParams(params);
  cards.Restart();
  notesTotal = kit::Zero();
  chequesTotal = kit::Zero();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  const PartyAccount& c = ckrt.rec;
  if (!Kayit::Send(h, c.code, c.name, notes, cheques)) return 0;
  chequesTotal += cheques;
  notesTotal += notes;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), notesTotal, chequesTotal); }

// Titles 74, 75, 73, 72: the cheques come before the notes in the sheet.
std::int16_t SheetTitle(ReportHandle h) {
  char code[20], name[40], chequeTitle[30], noteTitle[30];
  LoadString(kit::Instance(), 74, code, int(sizeof code));
  LoadString(kit::Instance(), 75, name, int(sizeof name));
  LoadString(kit::Instance(), 73, chequeTitle, int(sizeof chequeTitle));
  LoadString(kit::Instance(), 72, noteTitle, int(sizeof noteTitle));
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s", code, name, chequeTitle, noteTitle);
  return kit::SendRow(h, row);
}

kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const PartyAccount& c = ckrt.rec;
  char chequeCell[20], noteCell[20];
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s", c.code, c.name, kit::AmountCell(cheques, chequeCell),
           kit::AmountCell(notes, noteCell));
  return kit::SheetRow(h, row);
}

// The dialog: the card range; a "?" search fills the code and the title
// edit of its row.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

const kit::DialogDef& Dialog() {
  static kit::CardRangeDialog dialog({kIds, params.data(), params.size(), kit::kPartyCardLibrary, kit::kPartySearchExport},
                                     kit::CardRangeControls(params.data(), kIds));
  return dialog.def();
}

const bool kParamsReady = (params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); }), true);

const kit::ModuleDef kDef = {
    .name = "acctprotest",
    .files = kFiles,
    .sheetColumns = 4,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
