// acctlabels: "Cari Hesaplar Etiket Listesi", address labels of the
// current-account cards, two side by side: title, contact, address and
// postal code of each. The cards are chosen as in the address book (card
// range, special codes, postal-code pattern). The page has no header and no
// footer values.
#include <cstring>

#include "accounts/addressbook.h"
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "acctlabels_ids.h"

namespace {

using Header = kit::Header<"">;
using Footer = kit::Footer<"">;
using Kayit = kit::Section<"Kayit", kit::Text, kit::Text, kit::Text, kit::Text, kit::Text, kit::Text, kit::Text,
                           kit::Text>;

kit::File<PartyAccount> ckrt("CKRT");
kit::DataFile* const kFiles[] = {&ckrt};

// The eleven keys of the card range, then "PostaKodu" and "PostaHaric".
kit::AddressSelection selection;

bool PostalTest() { return selection.Passes(ckrt.rec); }
kit::CardWalk cards(ckrt, kit::kPartyCards, selection.range(), PostalTest);

// The left label of a pair, held until its right neighbour comes.
struct Label {
  bool held = false;
  char name[sizeof PartyAccount::name] = {};
  char contactName[sizeof PartyAccount::contactName] = {};
  char address[sizeof PartyAccount::address] = {};
  char postalCode[sizeof PartyAccount::postalCode] = {};
};
Label left;

void Hold(const PartyAccount& c) {
  std::memcpy(left.name, c.name, sizeof left.name);
  std::memcpy(left.contactName, c.contactName, sizeof left.contactName);
  std::memcpy(left.address, c.address, sizeof left.address);
  std::memcpy(left.postalCode, c.postalCode, sizeof left.postalCode);
  left.held = true;
}

bool Start() {
  selection.Read();
  cards.Restart();
  left = Label{};
  return true;
}

// One pair of labels per call. An odd last card goes out alone on the left
// in the call that finds the end, which answers 0 all the same.
std::int16_t NextSection(ReportHandle h) {
  while (cards.Next()) {
    const PartyAccount& c = ckrt.rec;
    if (!left.held) {
      Hold(c);
      continue;
    }
    left.held = false;
    return Kayit::Send(h, left.name, left.contactName, left.address, left.postalCode, c.name, c.contactName,
                       c.address, c.postalCode);
  }
  if (left.held) {
    left.held = false;
    Kayit::Send(h, left.name, left.contactName, left.address, left.postalCode, "", "", "", "");
  }
  return 0;
}

void SendHeader(ReportHandle h) { Header::Send(h); }
void SendFooter(ReportHandle h) { Footer::Send(h); }

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 3, 4, false); }

// One card per row, not pairs; the address keeps to its cell on one line.
kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  const PartyAccount& c = ckrt.rec;
  char address[sizeof c.address];
  kit::OneLineCell(c.address, address, sizeof address);
  char row[1000];
  wsprintf(row, "%s\t%s\t%s\t%s", c.name, c.contactName, address, c.postalCode);
  return kit::SheetRow(h, row);
}

// The dialog: the card range with the postal-code group; a "?" search
// fills the code and the title edit of its row.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);

const kit::DialogDef& Dialog() { return selection.Dialog(kIds); }

const kit::ModuleDef kDef = {
    .name = "acctlabels",
    .files = kFiles,
    .sheetColumns = 4,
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
