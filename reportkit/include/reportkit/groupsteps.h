// The steps of a report that lists groups (cards, accounts, slips), each
// with its lines: the head of the next group, a line of the current one, and
// the close after its last line. The print road and the spreadsheet road
// take the same steps, one per call.
//
//   kit::GroupSteps steps([] { return cards.Next(); }, NextLine, lineScan);
//   ...
//   switch (steps.Next()) { case kit::GroupStep::Head: ... }
#pragma once

#include <cstdint>

#include "reportkit/scan.h"

namespace kit {

enum class GroupStep : std::uint8_t { End, Head, Line, Close };

class GroupSteps {
 public:
  // `nextGroup` reads the next group (0 after the last one); `nextLine` is
  // the resumable scan over `lines` that delivers the current group's lines
  // (0 after its last one).
  GroupSteps(std::int16_t (*nextGroup)(), std::int16_t (*nextLine)(), Scan& lines)
      : nextGroup_(nextGroup), nextLine_(nextLine), lines_(lines) {}

  // Before the first group.
  void Restart() { inGroup_ = false; }

  // Head: the next group was read and its line scan restarted. Line: the
  // scan delivered the group's next line. Close: the group has no more
  // lines, and the next step moves to the next group. End: there is no
  // group left; a later step asks for the next group again.
  GroupStep Next() {
    if (!inGroup_) {
      if (!nextGroup_()) return GroupStep::End;
      inGroup_ = true;
      lines_.Restart();
      return GroupStep::Head;
    }
    if (nextLine_()) return GroupStep::Line;
    inGroup_ = false;
    return GroupStep::Close;
  }

 private:
  std::int16_t (*nextGroup_)();
  std::int16_t (*nextLine_)();
  Scan& lines_;
  bool inGroup_ = false;
};

}  // namespace kit
