// warehousetest: the pieces of the stock reports that need a module run.
// Its dialog has the warehouse list of the invoice reports (a warehouse
// without a key is selected, nothing is erased at OK) beside one edit; its
// report sends one "Kayit" per stock card with the card's code and the
// stock card library's stock on hand over the warehouses of its INI file,
// read by the same rule.
#include "reportkit/report.h"
#include "stock/stock.h"

namespace {

using Header = kit::Header<"", kit::Text, kit::Date>;
using Footer = kit::Footer<"", kit::Int>;
using Kayit = kit::Section<"Kayit", kit::Text, kit::Money>;

kit::File<StockItem> skrt("SKRT");
kit::DataFile* const kFiles[] = {&skrt};
kit::CardRange range;
kit::CardWalk cards(skrt, kit::kStockCards, range);
kit::Warehouses selection;

bool Start() {
  kit::ReadWarehouses(selection, kit::WarehouseRule::Invoice);
  cards.Restart();
  return true;
}

std::int16_t NextSection(ReportHandle h) {
  if (!cards.Next()) return 0;
  return Kayit::Send(h, skrt.rec.code, kit::ItemCardTotal(skrt.rec.id, kit::ItemTotal::StockOnHand, selection));
}

char slipCode[10] = {};
const kit::Param params[] = {kit::TextParam("FisOzelKod", slipCode, std::int16_t(sizeof slipCode), true)};
const kit::Control controls[] = {{kit::ControlKind::Edit, 1022, &params[0]}};
kit::WarehouseList warehouses(1021, kit::WarehouseRule::Invoice);

const kit::DialogDef& Dialog() {
  static const kit::DialogDef def = {.controls = controls,
                                     .controlCount = 1,
                                     .params = params,
                                     .paramCount = 1,
                                     .onInit = [](HWND d, LPARAM c) { warehouses.Init(d, c); },
                                     .onOk = [](HWND d) { warehouses.Ok(d); }};
  return def;
}

const kit::ModuleDef kDef = {
    .name = "warehousetest",
    .files = kFiles,
    .sheetColumns = 0,
    .cardLibrary = kit::kItemCardLibrary,
    .cardExport = kit::kItemTotalsExport,
    .start = Start,
    .section = NextSection,
    .header = kit::SendCompanyAndToday<Header>,
    .footer = kit::SendPageNumber<Footer>,
    .dialogDef = Dialog,
};

}  // namespace

KIT_REPORT_MODULE_NO_SHEET(kDef);
