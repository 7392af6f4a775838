// The parameter dialog of the stock and invoice reports: a card-range dialog
// (rangedialog.h) whose "?" buttons search the stock or the account cards,
// with the module's warehouse list (WarehouseList, stock.h) filled at
// WM_INITDIALOG after the controls, before the range's enabling and the
// date marks (which a list without its file may stop), and stored at OK,
// before the parameter table is written.
//
//   kit::WarehouseList warehouseList(1026, kit::WarehouseRule::Stock);
//
//   const kit::DialogDef& Dialog() {
//     return kit::WarehouseRangeDialog<warehouseList>(kIds, params.data(), params.size(), kit::kItemCardSearch,
//                                                     Controls());
//   }
//
// The dialog is made at the first call; later calls return it and leave
// their controls unused.
#pragma once

#include <utility>
#include <vector>

#include "reportkit/cards.h"
#include "reportkit/dialog.h"
#include "reportkit/partytotals.h"
#include "reportkit/rangedialog.h"
#include "stock/stock.h"

namespace kit {

// `params` holds every key of the dialog (read on open, written on OK);
// `controls` the range's and the module's own (CardRangeControls).
template <WarehouseList& list>
const DialogDef& WarehouseRangeDialog(const CardRangeIds& ids, const Param* params, int paramCount, CardSearch search,
                                      std::vector<Control> controls) {
  static CardRangeDialog dialog({.ids = ids,
                                 .params = params,
                                 .paramCount = paramCount,
                                 .library = search.library,
                                 .searchExport = search.searchExport,
                                 .onOk = [](HWND d) { list.Ok(d); },
                                 .onFill = [](HWND d, LPARAM c) { return list.Fill(d, c); }},
                                std::move(controls));
  return dialog.def();
}

}  // namespace kit
