/*
 * Scans the journal through its indexes and adds up its amounts. Two resumable sources, one for
 * slips by date and one for an account's lines, give a record per Next call, while
 * WalkAccountLines runs through an account's lines in one go and calls a visitor. An excluded date
 * window is read as two passes, before it and after it. Slip filters decide which lines count,
 * with verdicts that can be remembered, and SlipLines loads one slip into a sorted view.
 */
#include "ledger/journal.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

#include "amtcalc.h"
#include "reportkit/filters.h"
#include "txtutil.h"
#include "win16.h"

namespace kit {
namespace {

// Lays out the search key as account, date and slip id, four bytes each. The last four of the 16
// bytes stay zero.
void LineKey(unsigned char* out, std::uint32_t accountId, const date4& date, std::uint32_t slipId) {
  std::memset(out, 0, 16);
  std::memcpy(out, &accountId, 4);
  std::memcpy(out + 4, &date, 4);
  std::memcpy(out + 8, &slipId, 4);
}

}  // namespace

// ---------------------------------------------------------------- slip filter

bool LedgerSlipFilter::TypeSelected(std::int16_t slipType) const {
  return IsFlagSet(types, datafiles::kJournalSlipTypeCount, slipType) != 0;
}

bool LedgerSlipFilter::Passes(const JournalSlip& slip) const {
  return TypeSelected(slip.slipType) && MatchPattern(pattern, excludePattern, slip.specialCode) != 0;
}

bool LedgerSlipFilter::AllTypes() const {
  for (std::int16_t t : types)
    if (!t) return false;
  return true;
}

// The key is eight bytes wide and the id fills the first four, so the rest must be zero. After a
// failed read the record is cleared, so that the caller does not see the line read before.
bool ReadJournalLine(File<JournalLine>& lines, std::uint32_t lineId) {
  unsigned char key[8] = {};
  std::memcpy(key, &lineId, sizeof lineId);
  if (lines.Equal(kLineIdKey, key) == 0) return true;
  std::memset(static_cast<void*>(&lines.rec), 0, sizeof lines.rec);
  return false;
}

bool ReadSlip(File<JournalSlip>& slips, std::uint32_t slipId) { return ReadById(slips, slipId); }

// ---------------------------------------------------------------- slip source

void SlipsByDate::Key(const date4& date, std::int16_t type) {
  std::memset(keyBuffer_, 0, sizeof keyBuffer_);
  std::memcpy(keyBuffer_, &date, sizeof date);
  std::memcpy(keyBuffer_ + sizeof date, &type, sizeof type);
}

std::int16_t SlipsByDate::Next() {
  // Next leaves at each yield and carries on behind it at the following call. Whatever must
  // survive that, such as the status, the key buffer and the upper edge, is therefore a member and
  // not a local.
  KIT_SCAN_BEGIN(scan_);
  if (!window_.exclude) {
    // The lowest type value places the key ahead of the slips of the from date, whatever their
    // type.
    Key(window_.from, INT16_MIN);
    status_ = file_.GreaterOrEqual(kSlipDateKey, keyBuffer_);
    while (status_ == 0 && InDateRange(file_.rec.date, window_.from, window_.to, window_.range)) {
      if (Passes()) KIT_YIELD(scan_);
      status_ = file_.Next(kSlipDateKey, keyBuffer_);
    }
  } else {
    // Before the window, from the first slip.
    Key(date4{}, INT16_MIN);
    status_ = file_.GreaterOrEqual(kSlipDateKey, keyBuffer_);
    while (status_ == 0 && TxtCompareDates(&file_.rec.date, &window_.from) < 0) {
      if (Passes()) KIT_YIELD(scan_);
      status_ = file_.Next(kSlipDateKey, keyBuffer_);
    }
    // After the window, to the last slip.
    upper_ = UpperPartStart(window_.from, window_.to, window_.range);
    if (upper_.inclusive) {
      Key(upper_.date, INT16_MIN);
      status_ = file_.GreaterOrEqual(kSlipDateKey, keyBuffer_);
    } else {
      // The edge date itself is still inside the window here. With an edge of 31/3, the highest
      // type and Greater together skip the slips of 31/3 and land on the first later date.
      Key(upper_.date, INT16_MAX);
      status_ = file_.Greater(kSlipDateKey, keyBuffer_);
    }
    // No date test is needed here: everything from the edge to the end of the file lies outside
    // the window.
    while (status_ == 0) {
      if (Passes()) KIT_YIELD(scan_);
      status_ = file_.Next(kSlipDateKey, keyBuffer_);
    }
  }
  KIT_SCAN_END(scan_);
}

// ---------------------------------------------------------------- line source

void AccountLines::Key(const date4& date, std::uint32_t slipId) { LineKey(keyBuffer_, account_, date, slipId); }

// Works like SlipsByDate::Next, but the index runs on from one account into the next, so each loop
// also ends when Own() no longer holds.
std::int16_t AccountLines::Next() {
  KIT_SCAN_BEGIN(scan_);
  if (!window_.exclude) {
    Key(window_.from, 0);
    status_ = file_.GreaterOrEqual(kLineAccountKey, keyBuffer_);
    while (status_ == 0 && Own() && InDateRange(file_.rec.date, window_.from, window_.to, window_.range)) {
      if (Passes()) KIT_YIELD(scan_);
      status_ = file_.Next(kLineAccountKey, keyBuffer_);
    }
  } else {
    // Before the window, from the account's first line.
    Key(date4{}, 0);
    status_ = file_.GreaterOrEqual(kLineAccountKey, keyBuffer_);
    while (status_ == 0 && Own() && TxtCompareDates(&file_.rec.date, &window_.from) < 0) {
      if (Passes()) KIT_YIELD(scan_);
      status_ = file_.Next(kLineAccountKey, keyBuffer_);
    }
    // After the window, to the account's last line.
    upper_ = UpperPartStart(window_.from, window_.to, window_.range);
    if (upper_.inclusive) {
      Key(upper_.date, 0);
      status_ = file_.GreaterOrEqual(kLineAccountKey, keyBuffer_);
    } else {
      // The highest slip id, combined with Greater, passes over the account's lines on the edge
      // date.
      Key(upper_.date, 0xFFFFFFFFu);
      status_ = file_.Greater(kLineAccountKey, keyBuffer_);
    }
    while (status_ == 0 && Own()) {
      if (Passes()) KIT_YIELD(scan_);
      status_ = file_.Next(kLineAccountKey, keyBuffer_);
    }
  }
  KIT_SCAN_END(scan_);
}

namespace detail {

// Makes the same passes as AccountLines::Next without pausing. The visitor receives the file's own
// record buffer, whose content is replaced by the next read, so it must copy what it wants to
// keep.
void WalkAccountLines(File<JournalLine>& lines, std::uint32_t id, const DateWindow& w, LineVisit visit,
                      void* context) {
  unsigned char key[16];
  const JournalLine& line = lines.rec;
  std::int16_t st;
  if (!w.exclude) {
    LineKey(key, id, w.from, 0);
    for (st = lines.GreaterOrEqual(kLineAccountKey, key);
         st == 0 && line.accountId == id && InDateRange(line.date, w.from, w.to, w.range);
         st = lines.Next(kLineAccountKey, key))
      visit(line, context);
    return;
  }
  LineKey(key, id, date4{}, 0);
  for (st = lines.GreaterOrEqual(kLineAccountKey, key);
       st == 0 && line.accountId == id && TxtCompareDates(&line.date, &w.from) < 0;
       st = lines.Next(kLineAccountKey, key))
    visit(line, context);
  RangeEdge edge = UpperPartStart(w.from, w.to, w.range);
  if (edge.inclusive) {
    LineKey(key, id, edge.date, 0);
    st = lines.GreaterOrEqual(kLineAccountKey, key);
  } else {
    LineKey(key, id, edge.date, 0xFFFFFFFFu);
    st = lines.Greater(kLineAccountKey, key);
  }
  for (; st == 0 && line.accountId == id; st = lines.Next(kLineAccountKey, key)) visit(line, context);
}

}  // namespace detail

// Adds to debit and credit without clearing them. The filter applies only when both slips and
// filter are given; each line then costs one slip read.
void SumAccountLines(File<JournalLine>& lines, File<JournalSlip>* slips, const LedgerSlipFilter* filter,
                     std::uint32_t id, const DateWindow& window, money10& debit, money10& credit) {
  ForEachAccountLine(lines, id, window, [&](const JournalLine& line) {
    if (filter && slips) {
      ReadSlip(*slips, line.slipId);
      if (!filter->Passes(slips->rec)) return;
    }
    // Side 0 is debit; any other value goes to credit.
    money10& sum = line.side == 0 ? debit : credit;
    AmtAdd(&sum, &line.amount, &sum);
  });
}

// Gives the same sums, but takes the slip decision from verdicts, so lines that share a slip need
// not read it again.
void SumAccountLines(File<JournalLine>& lines, SlipVerdicts& verdicts, std::uint32_t id, const DateWindow& window,
                     money10& debit, money10& credit) {
  ForEachAccountLine(lines, id, window, [&](const JournalLine& line) {
    if (!verdicts.Passes(line.slipId)) return;
    money10& sum = line.side == 0 ? debit : credit;
    AmtAdd(&sum, &line.amount, &sum);
  });
}

bool SlipVerdicts::Judge(std::uint32_t slipId) {
  ReadSlip(slips_, slipId);
  const JournalSlip& slip = slips_.rec;
  // Without dates_ only the filter decides.
  return (!dates_ || dates_->Selects(slip.date)) && filter_.Passes(slip);
}

// Keeps two bits per slip: the lower says that the slip has been judged, the upper holds the
// verdict. Slip 37 falls in word 1 at shift 10, so a pass stores 3 << 10 and a rejection 1 << 10.
bool SlipVerdicts::Passes(std::uint32_t slipId) {
  // Large ids are judged afresh at each call, which limits the size of the table.
  if (slipId >= kMaxKept) return Judge(slipId);
  const std::size_t word = slipId / 32;
  const unsigned shift = 2 * (slipId % 32);
  // Grows to at least double, so that rising ids do not resize at each new word: with 4 words,
  // word 4 leads to 8. New words are zero, meaning not judged yet.
  if (word >= bits_.size()) bits_.resize(std::max(word + 1, bits_.size() * 2), 0);
  std::uint64_t& w = bits_[word];
  if (!(w >> shift & 1)) w |= std::uint64_t(Judge(slipId) ? 3 : 1) << shift;
  return w >> (shift + 1) & 1;
}

// ---------------------------------------------------------------- the lines of one slip

SlipLines::SlipLines() {
  entries_.reserve(310);
  order_.reserve(310);
  accounts_.reserve(512);
}

const SlipLines::Account& SlipLines::AccountOf(File<LedgerAccount>& chart, std::uint32_t id) {
  auto [it, added] = accounts_.try_emplace(id);
  // The chart is read only when an id is first met. Load does not empty the map, so accounts carry
  // over from one slip to the next.
  if (added) BuildFullCode(chart, id, it->second.code, it->second.level, &it->second.record);
  return it->second;
}

// One line refused by accept rejects the whole slip: the result is false and the count 0. A slip
// without lines gives true, also with count 0.
bool SlipLines::Load(File<JournalLine>& lines, File<LedgerAccount>& chart, std::uint32_t slipId, LineTest accept) {
  count_ = 0;
  unsigned char key[8] = {};
  std::memcpy(key, &slipId, sizeof slipId);
  for (std::int16_t st = lines.GreaterOrEqual(kLineSlipKey, key); st == 0 && lines.rec.slipId == slipId;
       st = lines.Next(kLineSlipKey, key)) {
    const JournalLine& line = lines.rec;
    // Entries are overwritten and the vector never shrinks here, so count_ and not entries_.size()
    // tells how many are valid.
    if (count_ == entries_.size()) entries_.emplace_back();
    SlipLineEntry& e = entries_[count_];
    const Account& account = AccountOf(chart, line.accountId);
    if (accept && !accept(line, account.record, account.code, account.level)) {
      count_ = 0;
      return false;
    }
    e.lineId = std::uint32_t(line.lineId);
    e.code = account.code;
    e.name = account.record.name;
    e.description = line.description;
    e.side = line.side;
    e.level = account.level;
    e.amount = line.amount;
    ++count_;
  }
  order_.resize(count_);
  std::iota(order_.begin(), order_.end(), 0u);
  // Sorts positions instead of the entries: by side, then code, then amount. The load position
  // comes last because std::sort does not keep equal elements in order, and rows would otherwise
  // be free to change places.
  std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
    const SlipLineEntry& x = entries_[a];
    const SlipLineEntry& y = entries_[b];
    if (x.side != y.side) return x.side < y.side;
    if (int c = lstrcmp(x.code.c_str(), y.code.c_str())) return c < 0;
    if (int c = AmtCompare(&x.amount, &y.amount)) return c < 0;
    return a < b;
  });
  return true;
}

}  // namespace kit
