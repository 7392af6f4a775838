// The stock card lists (the price list, the card list): one line per stock
// card of SKRT, in code order (key 1) or name order (key 2), within the code
// or name range or outside it, through the two special-code patterns.
// Nothing is summed. The lists share everything but their line:
//
//   data file   SKRT alone
//   keys        the eleven card-range keys "KodaGore", "BasKod", "BitKod",
//               "BasUnvan", "BitUnvan", "KodHaric", "UnvanHaric",
//               "OzelKod1", "OzelKod2", "Ozel1Haric", "Ozel2Haric"; codes,
//               names and patterns in comparison form; no date, warehouse
//               or amount key
//   dialog      DIALOG 100 with the card range at the account-list ids
//               (radios 1004/1005, codes 1007/1008, names 1001/1002,
//               patterns 1003/1006, "Hariç" 1009..1012) and the "?" buttons
//               1013, 1014 (code from, to) and 1015, 1016 (name from, to),
//               which search ITEMCARD and fill the code and the name of
//               their row; OK writes the eleven keys over the stored ones
//
// A module keeps one StockCardList and sends its own line for each card:
//
//   kit::StockCardList cards;
//   std::int16_t NextSection(ReportHandle h) {
//     if (!cards.Next()) return 0;
//     const StockItem& c = cards.Card();
//     return Kayit::Send(h, c.code, c.name, ...);
//   }
//   const kit::ModuleDef kDef = {.name = "invlist", .files = cards.Files(),
//       .start = [] { return cards.Start(); }, ...,
//       .dialogDef = []() -> const kit::DialogDef& { return cards.Dialog(); }};
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "datafiles/records.h"
#include "reportkit/cardwalk.h"
#include "reportkit/dialog.h"
#include "reportkit/frame.h"
#include "reportkit/params.h"

namespace kit {

class CardRangeDialog;

class StockCardList {
 public:
  static constexpr int kFileCount = 1;

  StockCardList();
  ~StockCardList();
  StockCardList(const StockCardList&) = delete;
  StockCardList& operator=(const StockCardList&) = delete;

  // The module's data files, in the order STARTREPORT opens them.
  std::span<DataFile* const> Files() const { return files_; }

  // STARTREPORT (and the spreadsheet road through it): reads the eleven
  // keys and starts the walk from its first card.
  bool Start();
  // 1: Card() holds the next card; 0: no more (now and until Start).
  std::int16_t Next() { return walk_.Next(); }
  const StockItem& Card() const { return skrt_.rec; }

  // The parameter dialog's table, made at the first call.
  const DialogDef& Dialog();

 private:
  File<StockItem> skrt_{"SKRT"};
  DataFile* files_[kFileCount];
  CardRange range_;
  Param params_[kCardRangeParamCount];
  CardWalk walk_;
  std::unique_ptr<CardRangeDialog> dialog_;
};

}  // namespace kit
