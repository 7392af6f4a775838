/*
 * Builds the dialog definition shared by reports that select cards by a code range or a title
 * range. The constructor takes the finished control list, fills the order and search tables from
 * the same ids, and points def_ at all of them.
 */
#include "reportkit/rangedialog.h"

namespace kit {

// p must point to at least eleven entries in exactly this order, since they are matched by
// position. The controls keep pointers to them, so the entries must outlive the list.
std::vector<Control> CardRangeControls(const Param* p, const CardRangeIds& ids, std::initializer_list<Control> own) {
  std::vector<Control> out = {
      {ControlKind::RadioPair, ids.codeRadio, &p[0], ids.titleRadio},
      {ControlKind::Edit, ids.codeFrom, &p[1]},
      {ControlKind::Edit, ids.codeTo, &p[2]},
      {ControlKind::Edit, ids.titleFrom, &p[3]},
      {ControlKind::Edit, ids.titleTo, &p[4]},
      {ControlKind::Check, ids.excludeCode, &p[5]},
      {ControlKind::Check, ids.excludeTitle, &p[6]},
      {ControlKind::Edit, ids.special1, &p[7]},
      {ControlKind::Edit, ids.special2, &p[8]},
      {ControlKind::Check, ids.excludeSpecial1, &p[9]},
      {ControlKind::Check, ids.excludeSpecial2, &p[10]},
  };
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

// order points into the arrays of o itself, so a plain copy of o would still refer to the
// original's arrays.
void MakeCardOrder(CardOrder& o, const CardRangeIds& ids) {
  const int code[5] = {ids.codeFrom, ids.codeTo, ids.codeSearchFrom, ids.codeSearchTo, ids.excludeCode};
  const int title[5] = {ids.titleFrom, ids.titleTo, ids.titleSearchFrom, ids.titleSearchTo, ids.excludeTitle};
  for (int i = 0; i < 5; ++i) {
    o.codeControls[i] = code[i];
    o.titleControls[i] = title[i];
  }
  o.order = {ids.codeRadio, ids.titleRadio, o.codeControls, 5, o.titleControls, 5};
}

// out needs room for four entries. Code and title searches for the same end name the same pair of
// edits; only the last value, 1 or 2, tells them apart.
void CardRangeSearches(const CardRangeIds& ids, SearchButton* out) {
  out[0] = {ids.codeSearchFrom, ids.codeFrom, ids.titleFrom, 1};
  out[1] = {ids.codeSearchTo, ids.codeTo, ids.titleTo, 1};
  out[2] = {ids.titleSearchFrom, ids.codeFrom, ids.titleFrom, 2};
  out[3] = {ids.titleSearchTo, ids.codeTo, ids.titleTo, 2};
}

CardRangeDialog::CardRangeDialog(const Setup& s, std::vector<Control> controls)
    : controls_(std::move(controls)), def_{nullptr, 0, s.params, s.paramCount} {
  MakeCardOrder(order_, s.ids);
  CardRangeSearches(s.ids, searches_);
  // Taken from the member, because the parameter has been moved from by now.
  def_.controls = controls_.data();
  def_.controlCount = int(controls_.size());
  def_.order = &order_.order;
  def_.searches = searches_;
  def_.searchCount = kCardRangeSearchCount;
  def_.searchLibrary = s.library;
  def_.searchExport = s.searchExport;
  def_.searchFillsBoth = s.searchFillsBoth;
  def_.textsAsTyped = s.textsAsTyped;
  def_.removesCalendar = s.removesCalendar;
  def_.onFill = s.onFill;
  def_.onInit = s.onInit;
  def_.onCommand = s.onCommand;
  def_.onOk = s.onOk;
}

}  // namespace kit
