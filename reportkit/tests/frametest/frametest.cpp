// frametest: the smallest report over three data files, for the frame's
// own tests: one "Kayit" per account card, the count of printed sections in
// the page footer.
#include "reportkit/report.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int, kit::Int>;
using Kayit = kit::Section<"Kayit", kit::Text>;

kit::File<PartyAccount> ckrt("CKRT");
kit::File<PartyLine> chr("CHAR");
kit::File<PartySlip> cfis("CFIS");
kit::DataFile* const kFiles[] = {&ckrt, &chr, &cfis};

kit::CardRange range;
kit::CardWalk cards(ckrt, kit::kPartyCards, range);
std::int16_t printed = 0;

bool Start() {
  printed = 0;
  cards.Restart();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  if (!Kayit::Send(h, ckrt.rec.code)) return 0;
  ++printed;
  return 1;
}

void SendFooter(ReportHandle h) { Footer::Send(h, kit::PageNumber(), printed); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!cards.Next()) return kit::kSheetEnd;
  return kit::SheetRow(h, ckrt.rec.code);
}

std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 3, 1, false); }

const kit::ModuleDef kDef = {
    .name = "frametest",
    .files = kFiles,
    .sheetColumns = 1,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = SendFooter,
    .sheetTitle = SheetTitle,
    .sheetStep = SheetStep,
};

}  // namespace

KIT_REPORT_MODULE(kDef);
