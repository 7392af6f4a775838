// invcarry: "Stok Devir Listesi". For every stock card that passes the code
// or name range and the special codes, one line with its code, name and
// unit and the quantity brought forward on carry-over slips (stock slips of
// type 16) of the selected warehouses, by the slip's own warehouse, in the
// card's main unit, whatever their dates. A card without such slips is
// listed with zero. A line whose slip cannot be read counts as one of a
// zero-filled slip, which is no carry-over slip.
#include "datafiles/records.h"
#include "reportkit/report.h"
#include "invcarry_ids.h"
#include "stock/cardrow.h"
#include "stock/stock.h"
#include "stock/stocksales.h"
#include "stock/warehousedialog.h"

namespace {

using kit::Money;
using kit::Text;
using Header = kit::Header<"", Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayit", Text, Text, Text, Money>;

kit::File<StockItem> skrt("SKRT");
kit::File<StockSlip> sfis("SFIS");
kit::File<StockLine> shar("SHAR");
kit::DataFile* const kFiles[] = {&skrt, &sfis, &shar};

// ---------------------------------------------------------------- parameters

kit::CardRange range;
kit::Warehouses warehouses;

kit::ParamTable params;
const bool kParamsReady = (params.Add([](kit::Param* out) { kit::CardRangeParams(range, out); }), true);

// ---------------------------------------------------------------- steps

constexpr std::int16_t kCarryOverSlip = 16;

kit::CardWalk cards(skrt, kit::kStockCards, range);
kit::DateRangeWalk lines(shar, kit::kStockLinesByItem);

kit::Amount quantity;  // of the current card

bool Start() {
  kit::ReadParams(params);
  kit::ReadWarehouses(warehouses, kit::WarehouseRule::Stock);
  cards.Restart();
  return true;
}

// The next card with its carry-over quantity; false at the end.
bool NextCard() {
  if (!cards.Next()) return false;
  const StockItem& card = skrt.rec;
  const StockSlip& slip = sfis.rec;
  quantity = kit::Zero();
  for (std::int16_t more = lines.First(std::uint32_t(card.id), kit::kFirstDate, kit::kLastDate, 0); more;
       more = lines.Next()) {
    kit::ReadById(sfis, shar.rec.slipId);
    if (!slip.isInvoice && slip.slipType == kCarryOverSlip &&
        kit::IsWarehouseSelected(warehouses, slip, kit::WarehouseTest::Own))
      quantity += kit::ToMainUnit(card, shar.rec);
  }
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!NextCard()) return 0;
  const StockItem& card = skrt.rec;
  return Kayit::Send(h, card.code, card.name, card.unitName, quantity) ? 1 : 0;
}

// ---------------------------------------------------------------- spreadsheet

// Title row: strings 4 to 7, one over each cell.
std::int16_t SheetTitle(ReportHandle h) { return kit::SendTitleRow(h, 4, 4, false); }

kit::SheetResult SheetStep(ReportHandle h) {
  if (!NextCard()) return kit::kSheetEnd;
  return kit::CardFiguresRow(h, skrt.rec, {quantity});
}

// ---------------------------------------------------------------- dialog

// The card range with its "?" buttons and the warehouse list.
constexpr kit::CardRangeIds kIds = kit::AccountRangeIds(IDC_SEARCH_CODE_FROM, IDC_SEARCH_CODE_TO, IDC_SEARCH_TITLE_FROM, IDC_SEARCH_TITLE_TO);
kit::WarehouseList warehouseList(IDC_WAREHOUSES, kit::WarehouseRule::Stock);

const kit::DialogDef& Dialog() {
  return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), params.size(), kit::kItemCardSearch,
                                                  kit::CardRangeControls(params.data(), kIds));
}

const kit::ModuleDef kDef = {
    .name = "invcarry",
    .files = kFiles,
    .sheetColumns = 6,  // the rows have four cells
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
