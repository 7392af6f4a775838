/*
 * Walks the stock cards of a range whose limits are filled through one parameter table, which the
 * selection dialog, built on first request, shares.
 */
#include "stock/stocklist.h"

#include "reportkit/rangedialog.h"
#include "stock/stock.h"

namespace kit {

namespace {
// The "?" buttons of the code row and of the name row.
constexpr CardRangeIds kIds = AccountRangeIds(1013, 1014, 1015, 1016);
}  // namespace

StockCardList::StockCardList() : files_{&skrt_}, walk_(skrt_, kStockCards, range_) {
  CardRangeParams(range_, params_);
}

StockCardList::~StockCardList() = default;

bool StockCardList::Start() {
  // The walk was built on range_, so the parameters that fill it are read before the restart.
  ReadParams(params_, kCardRangeParamCount);
  walk_.Restart();
  return true;
}

const DialogDef& StockCardList::Dialog() {
  if (!dialog_)
    dialog_ = std::make_unique<CardRangeDialog>(
        CardRangeDialog::Setup{kIds, params_, kCardRangeParamCount, kItemCardLibrary, kItemSearchExport},
        CardRangeControls(params_, kIds));
  return dialog_->def();
}

}  // namespace kit
