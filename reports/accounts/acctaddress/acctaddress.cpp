// acctaddress: "Cari Hesaplar Adres Rehberi", an address book of the
// current-account cards: one block per card with code, title, contact,
// telephone, fax, address and postal code. The cards are walked as in the
// account list, then kept only when their postal code matches the
// "PostaKodu" pattern (when one is given).
#include "accounts/addressbook.h"
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "acctaddress_ids.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayit", kit::Text, kit::Text, kit::Text, kit::Text, kit::Text, kit::Text, kit::Text>;

kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&ckrt};

// The eleven keys of the card range, then "PostaKodu" and "PostaHaric".
kit::AddressSelection selection;

bool PostalTest() { return selection.Passes(ckrt.rec); }
kit::CardWalk cards(ckrt, kit::kPartyCards, selection.range(), PostalTest);

bool Start() {
  selection.Read();
  cards.Restart();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  const PartyAccount& c = ckrt.rec;
  return Kayit::Send(h, c.code, c.name, c.contactName, c.phone, c.fax, c.address, c.postalCode);
}

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 3, 7, false); }

// One row per card; the address keeps to its cell on one line.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const PartyAccount& c = ckrt.rec;
  char address[sizeof c.address];
  kit::OneLineCell(c.address, address, sizeof address);
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s\t%s\t%s\t%s", c.code, c.name, c.contactName, c.phone, c.fax, address, c.postalCode);
  return kit::SheetRow(h, row);
}

// The dialog: the card range with the postal-code group; a "?" search
// fills the code and the title edit of its row.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

const kit::DialogDef& Dialog() { return selection.Dialog(kIds); }

const kit::ModuleDef kDef = {
    .name = "acctaddress",
    .files = kFiles,
    .sheetColumns = 7,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
