// The sections a module sends, declared with the kinds of their values.
//
//   using Kayit = kit::Section<"Kayıt", kit::Text, kit::Text, kit::Money>;
//   Kayit::Send(handle, card.code, card.name, total);
//
// A declaration is checked twice: the compiler checks every Send against it
// (count and type of the values), and the layout compiler checks it against
// the band of the same name in the module's layout (the kinds of the band's
// data fields, in order). Header<> fills the layout's page-header band and
// Footer<> its page-footer band, whatever name they carry.
#pragma once

#include <cstdint>

#include "prthost.h"
#include "reportkit/text.h"
#include "suite/types.h"

namespace kit {

struct Text { using Arg = const char*; };
struct Date { using Arg = date4; };
struct Int { using Arg = std::int16_t; };
struct Money { using Arg = money10; };

template <Text1254 Name, class... Kinds>
struct Section {
  static constexpr const char* name() { return Name.bytes; }
  static std::int16_t Send(ReportHandle handle, typename Kinds::Arg... values) {
    return PrintSection(handle, Name.bytes, values...);
  }
  // The band's values followed by further values that the band does not
  // place: the output host reads only the band's data fields and passes
  // over the rest.
  template <class... Unplaced>
  static std::int16_t SendWithUnplaced(ReportHandle handle, typename Kinds::Arg... values, Unplaced... unplaced) {
    return PrintSection(handle, Name.bytes, values..., unplaced...);
  }
};

template <Text1254 Name, class... Kinds>
struct Header : Section<Name, Kinds...> {};

template <Text1254 Name, class... Kinds>
struct Footer : Section<Name, Kinds...> {};

}  // namespace kit
