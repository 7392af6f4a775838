// The record types of the eighteen data files and the version file.
//
// Every struct is packed and has exactly the layout of its file's records:
// named fields at their offsets, fields without a name as members named
// after their offset (at214), bytes that no field names as reserved arrays
// (zero in every record the tools write). Integers are little-endian, texts
// zero-terminated Windows-1254 in fixed fields.
//
// Each struct is followed by its field table (datafiles::FieldsOf<T>),
// written from the same members with offsetof, which the tools use to read
// and write records as JSON.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "suite/types.h"

namespace datafiles {

// Tells a reader how to interpret a field's bytes. There is no value for raw bytes, so reserved
// arrays cannot be entered in a table.
enum class FieldType : std::uint8_t { Int16, UInt16, Int32, UInt32, Money, Date, Text };

// One entry describes one struct member, so generic code can reach the member in a raw record from
// its offset and width alone. The size of one element is width / count: StockLine::discount has
// width 30 and count 3, so 10 bytes each.
struct Field {
  // Points to the literal that DF_FIELD makes from the member's own spelling, so renaming a member
  // also renames its field.
  const char* name;          // member name; "at<offset>" for unnamed fields
  std::uint16_t offset;
  // For a text this is the whole buffer with its terminator, so a 16-byte code holds at most 15
  // bytes of text.
  std::uint16_t width;       // bytes in all
  FieldType type;
  std::uint16_t count;       // array elements (1 for texts and scalars)
};

// Picks the tag from the member's declared type at compile time. Array dimensions are stripped
// first, so std::int16_t[6] gives Int16 and char[42] gives Text.
template <typename M>
constexpr FieldType TypeOf() {
  using E = std::remove_all_extents_t<M>;
  // Plain char is a type of its own in C++, distinct from the unsigned char behind std::uint8_t.
  // Reserved byte arrays therefore do not pass for text here.
  if constexpr (std::is_same_v<E, char>) return FieldType::Text;
  else if constexpr (std::is_same_v<E, money10>) return FieldType::Money;
  else if constexpr (std::is_same_v<E, date4>) return FieldType::Date;
  else if constexpr (std::is_same_v<E, std::int16_t>) return FieldType::Int16;
  else if constexpr (std::is_same_v<E, std::uint16_t>) return FieldType::UInt16;
  else if constexpr (std::is_same_v<E, std::int32_t>) return FieldType::Int32;
  else {
    // The condition depends on M, so it is checked only for a type that matched none of the
    // branches above. A new member type stops the build here until it gets a tag of its own.
    static_assert(std::is_same_v<E, std::uint32_t>, "unsupported field type");
    return FieldType::UInt32;
  }
}

// Returns the number of elements, not bytes. Only the first dimension counts, which suits the
// one-dimensional arrays used in these records.
template <typename M>
constexpr std::uint16_t CountOf() {
  // Must come before the array test: char code[16] is an array too, and would otherwise count as
  // 16 separate elements instead of one text.
  if constexpr (std::is_same_v<std::remove_all_extents_t<M>, char>) return 1;
  else if constexpr (std::is_array_v<M>) return std::uint16_t(std::extent_v<M>);
  else return 1;
}

// Builds an entry from the member itself, so offset, width, type and count follow the struct when
// it changes. For example, DF_FIELD(PartyAccount, creditLimit) gives "creditLimit", 328, 10,
// Money, 1. The names are qualified from the global namespace, so the macro works in whatever
// namespace it is expanded.
#define DF_FIELD(S, m)                                                                                  \
  ::datafiles::Field {                                                                                  \
    #m, std::uint16_t(offsetof(S, m)), std::uint16_t(sizeof(S::m)), ::datafiles::TypeOf<decltype(S::m)>(), \
        ::datafiles::CountOf<decltype(S::m)>()                                                          \
  }

// The fields of a table lie in ascending order, apart, and within the record.
template <std::size_t N>
constexpr bool FieldsFit(const Field (&f)[N], std::size_t size) {
  // Comparing each entry with the one before it is enough: once every neighbouring pair is in
  // order and apart, no two entries further away can overlap.
  for (std::size_t i = 0; i < N; ++i) {
    // The 16-bit values are promoted to int before the addition, so the sum cannot wrap. A field
    // that ends exactly at size is accepted.
    if (f[i].offset + f[i].width > size) return false;
    // A gap is allowed, since reserved bytes are not listed; overlap or wrong order is not. In
    // PartyAccount creditLimit ends at 328 + 10 = 338 and specialCode1 starts at 350, which
    // passes. With the two swapped, 350 + 12 = 362 lies beyond 328 and the table is refused.
    if (i > 0 && f[i - 1].offset + f[i - 1].width > f[i].offset) return false;
  }
  // Reached when every entry has passed. The result is a constant, so DF_TABLE can check it while
  // compiling.
  return true;
}

// Declared without a body on purpose of use: only DF_TABLE supplies specializations, and asking
// for the fields of a type without a table is a compile error, not an empty list.
template <typename T>
struct FieldsOf;

}  // namespace datafiles

// Belongs at global scope after the struct, because it opens namespace datafiles itself and names
// the struct as ::S. The static constexpr array is implicitly inline, so all translation units
// that include the header share one table. The last static_assert takes the semicolon written
// after the macro call.
#define DF_TABLE(S, ...)                                                                      \
  namespace datafiles {                                                                       \
  template <>                                                                                 \
  struct FieldsOf<::S> {                                                                      \
    static constexpr Field fields[] = {__VA_ARGS__};                                          \
  };                                                                                          \
  static_assert(FieldsFit(FieldsOf<::S>::fields, sizeof(::S)), #S ": fields overlap");       \
  }                                                                                           \
  static_assert(true, "")

// The record types live in the global namespace beside money10 and date4:
// every module and library of the suite shares them.

// ---------------------------------------------------------------- current accounts

struct __attribute__((packed)) PartyAccount {  // CKRT, 510
  // The catalogue declares key 0 of CKRT as an autoincrement segment over these 4 bytes, unique
  // and not modifiable.
  std::int32_t id;
  // Key 1 covers all 16 bytes and is unique, so two accounts cannot share a code. The key may be
  // modified, unlike the one on id.
  char code[16];
  // Key 2 covers this field and admits duplicates, so a name alone does not identify one account.
  char name[42];
  char contactName[42];
  char address[106];
  char postalCode[8];
  char phone[32];
  char fax[16];
  char taxOffice[16];
  char taxNo[46];
  // Packing leaves no padding around this 10-byte value. It starts at 328 and ends at 338, so its
  // address need not suit the alignment the compiler would normally give the type.
  money10 creditLimit;
  // Holds specialCode1 at its place: 338 + 12 = 350. A new named field here must take its bytes
  // out of this array.
  std::uint8_t reserved338[12];
  char specialCode1[12];
  char specialCode2[12];
  // Fills the record to its full length: 374 + 136 = 510.
  std::uint8_t reserved374[136];
};
// The catalogue states the record length as a number of its own, 510 for CKRT. This check stops
// the build when the struct grows or shrinks away from it.
static_assert(sizeof(PartyAccount) == 510);
// The size check alone would miss two swapped members, or one widened at the cost of another. The
// offsets also matter to the catalogue, whose key segments repeat them as plain numbers, such as 4
// for code and 20 for name.
static_assert(offsetof(PartyAccount, code) == 4 && offsetof(PartyAccount, name) == 20 &&
              offsetof(PartyAccount, contactName) == 62 && offsetof(PartyAccount, address) == 104 &&
              offsetof(PartyAccount, postalCode) == 210 && offsetof(PartyAccount, phone) == 218 &&
              offsetof(PartyAccount, fax) == 250 && offsetof(PartyAccount, taxOffice) == 266 &&
              offsetof(PartyAccount, taxNo) == 282 && offsetof(PartyAccount, creditLimit) == 328 &&
              offsetof(PartyAccount, specialCode1) == 350 && offsetof(PartyAccount, specialCode2) == 362);
// The two reserved arrays are left out, so their bytes have no entry through which a tool could
// show or set them.
DF_TABLE(PartyAccount, DF_FIELD(PartyAccount, id), DF_FIELD(PartyAccount, code), DF_FIELD(PartyAccount, name),
         DF_FIELD(PartyAccount, contactName), DF_FIELD(PartyAccount, address), DF_FIELD(PartyAccount, postalCode),
         DF_FIELD(PartyAccount, phone), DF_FIELD(PartyAccount, fax), DF_FIELD(PartyAccount, taxOffice),
         DF_FIELD(PartyAccount, taxNo), DF_FIELD(PartyAccount, creditLimit), DF_FIELD(PartyAccount, specialCode1),
         DF_FIELD(PartyAccount, specialCode2));

struct __attribute__((packed)) PartyLine {  // CHAR, 196
  // Key 0 of CHAR admits duplicates here, so many lines can carry the same slipId and be read
  // together by it.
  std::uint32_t slipId;
  date4 date;
  // Leads key 1, followed by date and then slipId. The key's order is thus not the order of the
  // members: it takes offsets 8, 4 and 0, which sorts the lines of one account by date, then by
  // slip.
  std::uint32_t accountId;
  char description[42];
  std::int16_t side;
  money10 amount;
  std::int16_t slipType;
  // The unique autoincrement key of a line is here at 68, not at the start of the record as in the
  // slips, and it is key 2, not key 0.
  std::int32_t lineId;
  // Runs from 72 to the end: 72 + 124 = 196.
  std::uint8_t reserved72[124];
};
static_assert(sizeof(PartyLine) == 196);
// The offset 68 of lineId appears again as Auto(68) in the catalogue; both must move together.
static_assert(offsetof(PartyLine, date) == 4 && offsetof(PartyLine, accountId) == 8 &&
              offsetof(PartyLine, description) == 12 && offsetof(PartyLine, side) == 54 &&
              offsetof(PartyLine, amount) == 56 && offsetof(PartyLine, slipType) == 66 &&
              offsetof(PartyLine, lineId) == 68);
DF_TABLE(PartyLine, DF_FIELD(PartyLine, slipId), DF_FIELD(PartyLine, date), DF_FIELD(PartyLine, accountId),
         DF_FIELD(PartyLine, description), DF_FIELD(PartyLine, side), DF_FIELD(PartyLine, amount),
         DF_FIELD(PartyLine, slipType), DF_FIELD(PartyLine, lineId));

struct __attribute__((packed)) PartySlip {  // CFIS, 322
  std::int32_t id;
  // Forms the unique key 1 together with slipNo. The same number may occur once under each type,
  // but not twice under one.
  std::int16_t slipType;
  std::uint32_t slipNo;
  // Leads two keys: key 2 continues with slipType, key 3 with id. Both admit duplicates.
  date4 date;
  char documentNo[10];
  // Bridges documentNo and specialCode: 24 + 152 = 176.
  std::uint8_t reserved24[152];
  char specialCode[34];
  // First segment of key 4, with at214 as the second. The catalogue gives that key the null
  // attribute.
  std::uint32_t bankId;
  // Typed as a date because key 4 reads these 4 bytes through a date segment.
  date4 at214;
  std::uint8_t reserved218[104];
};
static_assert(sizeof(PartySlip) == 322);
static_assert(offsetof(PartySlip, slipType) == 4 && offsetof(PartySlip, slipNo) == 6 && offsetof(PartySlip, date) == 10 &&
              offsetof(PartySlip, documentNo) == 14 && offsetof(PartySlip, specialCode) == 176 &&
              offsetof(PartySlip, bankId) == 210 && offsetof(PartySlip, at214) == 214);
DF_TABLE(PartySlip, DF_FIELD(PartySlip, id), DF_FIELD(PartySlip, slipType), DF_FIELD(PartySlip, slipNo),
         DF_FIELD(PartySlip, date), DF_FIELD(PartySlip, documentNo), DF_FIELD(PartySlip, specialCode),
         DF_FIELD(PartySlip, bankId), DF_FIELD(PartySlip, at214));

// CKOL and SKOL declare record length 0: their files hold no records. The
// struct is the layout of their one key.
struct __attribute__((packed)) PartyKeyEntry {
  // The three members are the three segments of the single key, in the same order: 4, 2 and 2
  // bytes at offsets 0, 4 and 6. The key is unique as a whole, so one value may recur in a member
  // when another member differs.
  std::uint32_t at0;
  std::uint16_t at4;
  std::uint16_t at6;
};
// The struct is 8 bytes long although the file's record length is 0, so sizeof must not be taken
// for the length of a stored record.
static_assert(sizeof(PartyKeyEntry) == 8 && offsetof(PartyKeyEntry, at4) == 4 && offsetof(PartyKeyEntry, at6) == 6);
DF_TABLE(PartyKeyEntry, DF_FIELD(PartyKeyEntry, at0), DF_FIELD(PartyKeyEntry, at4), DF_FIELD(PartyKeyEntry, at6));

struct __attribute__((packed)) StockKeyEntry {
  // Same layout and key as PartyKeyEntry, kept as a separate type so that each file has its own
  // record type and name in the catalogue.
  std::uint32_t at0;
  std::uint16_t at4;
  std::uint16_t at6;
};
static_assert(sizeof(StockKeyEntry) == 8 && offsetof(StockKeyEntry, at4) == 4 && offsetof(StockKeyEntry, at6) == 6);
DF_TABLE(StockKeyEntry, DF_FIELD(StockKeyEntry, at0), DF_FIELD(StockKeyEntry, at4), DF_FIELD(StockKeyEntry, at6));

struct __attribute__((packed)) UserRecord {  // USER, 304; at0 is the user name
  // The only key of USER covers exactly these 17 bytes, leaving 16 for the name and one for its
  // terminator. It is unique and not modifiable.
  char at0[17];
  std::uint8_t reserved17[287];
};
static_assert(sizeof(UserRecord) == 304);
// The table has a single entry; the other 287 bytes of the record cannot be reached through it.
DF_TABLE(UserRecord, DF_FIELD(UserRecord, at0));

// ---------------------------------------------------------------- cheques, notes and banks

struct __attribute__((packed)) NoteSlip {  // CSBO, 324
  std::int32_t id;
  std::int16_t slipType;
  // Signed here, unlike slipNo in PartySlip. The catalogue follows: key 1 of CSBO reads it through
  // a signed segment, that of CFIS through an unsigned one. A change of type here calls for the
  // same change there.
  std::int32_t slipNo;
  date4 date;
  // Leads key 3, with date after it, so the slips of one account come out in date order. Key 4
  // does the same for bankId.
  std::uint32_t accountId;
  std::uint32_t bankId;
  std::int16_t asCollateral;
  char documentNo[10];
  char description[152];
  // Ends the record without a reserved tail: 186 + 138 = 324. A field added later would have to
  // take its bytes from this text.
  char specialCode[138];  // the room up to the end of the record
};
static_assert(sizeof(NoteSlip) == 324);
static_assert(offsetof(NoteSlip, slipType) == 4 && offsetof(NoteSlip, slipNo) == 6 && offsetof(NoteSlip, date) == 10 &&
              offsetof(NoteSlip, accountId) == 14 && offsetof(NoteSlip, bankId) == 18 &&
              offsetof(NoteSlip, asCollateral) == 22 && offsetof(NoteSlip, documentNo) == 24 &&
              offsetof(NoteSlip, description) == 34 && offsetof(NoteSlip, specialCode) == 186);
DF_TABLE(NoteSlip, DF_FIELD(NoteSlip, id), DF_FIELD(NoteSlip, slipType), DF_FIELD(NoteSlip, slipNo),
         DF_FIELD(NoteSlip, date), DF_FIELD(NoteSlip, accountId), DF_FIELD(NoteSlip, bankId),
         DF_FIELD(NoteSlip, asCollateral), DF_FIELD(NoteSlip, documentNo), DF_FIELD(NoteSlip, description),
         DF_FIELD(NoteSlip, specialCode));

struct __attribute__((packed)) NoteInstrument {  // CSHA, 318
  std::int32_t id;
  // Leads keys 3, 4 and 5, which continue with portfolioNo, dueDate and debtorName. Each of them
  // therefore sorts the records within one type, not across the whole file.
  std::int16_t noteType;
  // This field and outSlipId have a key each, keys 1 and 2, so a record can be found from either
  // slip. Both keys carry the null attribute.
  std::uint32_t inSlipId;
  std::uint32_t outSlipId;
  std::int32_t portfolioNo;
  // Two bytes that put dueDate at 20 instead of 18. The compiler adds no padding in a packed
  // struct, so the gap has to be written out.
  std::uint8_t reserved18[2];
  date4 dueDate;
  money10 amount;
  std::uint8_t reserved34[12];
  char bankName[42];
  char debtorName[42];
  std::uint8_t reserved130[52];
  // Six 2-byte values from 182 to 194. CurrentNoteStatus reads them from the last to the first and
  // takes the first non-zero one, so later entries outrank earlier ones and zero marks an unused
  // place.
  std::int16_t statusHistory[6];
  std::uint8_t reserved194[24];
  // Forms key 6 together with the date at222, the same pairing as bankId and at214 in PartySlip.
  std::uint32_t bankId;
  date4 at222;
  std::uint8_t reserved226[92];
};
static_assert(sizeof(NoteInstrument) == 318);
static_assert(offsetof(NoteInstrument, noteType) == 4 && offsetof(NoteInstrument, inSlipId) == 6 &&
              offsetof(NoteInstrument, outSlipId) == 10 && offsetof(NoteInstrument, portfolioNo) == 14 &&
              offsetof(NoteInstrument, dueDate) == 20 && offsetof(NoteInstrument, amount) == 24 &&
              offsetof(NoteInstrument, bankName) == 46 && offsetof(NoteInstrument, debtorName) == 88 &&
              offsetof(NoteInstrument, statusHistory) == 182 && offsetof(NoteInstrument, bankId) == 218 &&
              offsetof(NoteInstrument, at222) == 222);
DF_TABLE(NoteInstrument, DF_FIELD(NoteInstrument, id), DF_FIELD(NoteInstrument, noteType),
         DF_FIELD(NoteInstrument, inSlipId), DF_FIELD(NoteInstrument, outSlipId), DF_FIELD(NoteInstrument, portfolioNo),
         DF_FIELD(NoteInstrument, dueDate), DF_FIELD(NoteInstrument, amount), DF_FIELD(NoteInstrument, bankName),
         DF_FIELD(NoteInstrument, debtorName), DF_FIELD(NoteInstrument, statusHistory), DF_FIELD(NoteInstrument, bankId),
         DF_FIELD(NoteInstrument, at222));

struct __attribute__((packed)) BankAccount {  // BKRT, 680
  std::int32_t id;
  // Has the same place and width as the code in PartyAccount and StockItem, and so has name at 20.
  // The three files accordingly declare identical keys.
  char code[16];
  char name[42];
  char branch[42];
  char accountNo[42];
  // Takes everything from 146 to the end: 146 + 534 = 680. Its table entry has the full width, so
  // a reader must stop at the zero and not expect a text of that length.
  char specialCode[534];  // the room up to the end of the record
};
static_assert(sizeof(BankAccount) == 680);
static_assert(offsetof(BankAccount, code) == 4 && offsetof(BankAccount, name) == 20 && offsetof(BankAccount, branch) == 62 &&
              offsetof(BankAccount, accountNo) == 104 && offsetof(BankAccount, specialCode) == 146);
DF_TABLE(BankAccount, DF_FIELD(BankAccount, id), DF_FIELD(BankAccount, code), DF_FIELD(BankAccount, name),
         DF_FIELD(BankAccount, branch), DF_FIELD(BankAccount, accountNo), DF_FIELD(BankAccount, specialCode));

struct __attribute__((packed)) BankSlip {  // BFIS, 324
  std::int32_t id;
  // Forms the unique key 1 together with at6. Both are unsigned, as are their segments.
  std::uint16_t at4;
  std::uint32_t at6;
  // Leads key 4, which continues with date and id, so the slips of one bank sort by date and those
  // of one day by id.
  std::uint32_t bankId;
  date4 date;
  std::uint8_t reserved18[178];
  // Forms key 5 together with at198. Unlike the other keys with the null attribute, this one is
  // not modifiable.
  std::uint16_t at196;
  std::uint32_t at198;
  std::uint8_t reserved202[122];
};
static_assert(sizeof(BankSlip) == 324);
static_assert(offsetof(BankSlip, at4) == 4 && offsetof(BankSlip, at6) == 6 && offsetof(BankSlip, bankId) == 10 &&
              offsetof(BankSlip, date) == 14 && offsetof(BankSlip, at196) == 196 && offsetof(BankSlip, at198) == 198);
DF_TABLE(BankSlip, DF_FIELD(BankSlip, id), DF_FIELD(BankSlip, at4), DF_FIELD(BankSlip, at6), DF_FIELD(BankSlip, bankId),
         DF_FIELD(BankSlip, date), DF_FIELD(BankSlip, at196), DF_FIELD(BankSlip, at198));

struct __attribute__((packed)) BankLine {  // BHAR, 192
  // Key 0 admits duplicates, so it collects the lines that share a slip; lineId at 60 carries the
  // unique key.
  std::uint32_t slipId;
  std::int16_t moveKind;
  // Separates moveKind from side: 6 + 42 = 48.
  std::uint8_t reserved6[42];
  std::int16_t side;
  money10 amount;
  std::int32_t lineId;
  std::uint8_t reserved64[128];
};
static_assert(sizeof(BankLine) == 192);
static_assert(offsetof(BankLine, moveKind) == 4 && offsetof(BankLine, side) == 48 && offsetof(BankLine, amount) == 50 &&
              offsetof(BankLine, lineId) == 60);
DF_TABLE(BankLine, DF_FIELD(BankLine, slipId), DF_FIELD(BankLine, moveKind), DF_FIELD(BankLine, side),
         DF_FIELD(BankLine, amount), DF_FIELD(BankLine, lineId));

// ---------------------------------------------------------------- stock and invoices

struct __attribute__((packed)) StockItem {  // SKRT, 346
  std::int32_t id;
  char code[16];
  char name[42];
  char unitName[24];
  // Both factors come first, at 86 and 96, and both of the 2-byte fields named after them follow
  // at 106 and 108. The values of one unit are therefore not adjacent.
  money10 unit2Factor;
  money10 unit3Factor;
  std::int16_t unit2Divides;
  std::int16_t unit3Divides;
  money10 purchasePrice;
  money10 salesPrice1;
  money10 salesPrice2;
  money10 salesPrice3;
  // Leaves 150 to 158 unused between the prices and vatRate.
  std::uint8_t reserved150[8];
  money10 vatRate;
  std::uint8_t reserved168[10];
  money10 minStock;
  // Moves specialCode1 from 188 to 190, where its check expects it.
  std::uint8_t reserved188[2];
  char specialCode1[12];
  char specialCode2[12];
  std::uint8_t reserved214[132];
};
static_assert(sizeof(StockItem) == 346);
static_assert(offsetof(StockItem, code) == 4 && offsetof(StockItem, name) == 20 && offsetof(StockItem, unitName) == 62 &&
              offsetof(StockItem, unit2Factor) == 86 && offsetof(StockItem, unit3Factor) == 96 &&
              offsetof(StockItem, unit2Divides) == 106 && offsetof(StockItem, unit3Divides) == 108 &&
              offsetof(StockItem, purchasePrice) == 110 && offsetof(StockItem, salesPrice1) == 120 &&
              offsetof(StockItem, salesPrice2) == 130 && offsetof(StockItem, salesPrice3) == 140 &&
              offsetof(StockItem, vatRate) == 158 && offsetof(StockItem, minStock) == 178 &&
              offsetof(StockItem, specialCode1) == 190 && offsetof(StockItem, specialCode2) == 202);
DF_TABLE(StockItem, DF_FIELD(StockItem, id), DF_FIELD(StockItem, code), DF_FIELD(StockItem, name),
         DF_FIELD(StockItem, unitName), DF_FIELD(StockItem, unit2Factor), DF_FIELD(StockItem, unit3Factor),
         DF_FIELD(StockItem, unit2Divides), DF_FIELD(StockItem, unit3Divides), DF_FIELD(StockItem, purchasePrice),
         DF_FIELD(StockItem, salesPrice1), DF_FIELD(StockItem, salesPrice2), DF_FIELD(StockItem, salesPrice3),
         DF_FIELD(StockItem, vatRate), DF_FIELD(StockItem, minStock), DF_FIELD(StockItem, specialCode1),
         DF_FIELD(StockItem, specialCode2));

struct __attribute__((packed)) StockLine {  // SHAR, 104
  // Stands first in the record but is key 3 of SHAR; key 0 is slipId. The number of a key says
  // nothing about the place of its field.
  std::int32_t lineId;
  std::uint32_t slipId;
  // Key 1 joins it with date, so the movements of one item can be read in date order.
  std::uint32_t itemId;
  date4 date;
  // Has key 2 to itself, with the null attribute and duplicates allowed.
  std::uint32_t invoiceId;
  std::int16_t unitNo;
  money10 quantity;
  money10 unitPrice;
  // The three flags lie together, followed by the three values, not in pairs. Index 1 is at 42 + 2
  // = 44 here and at 48 + 10 = 58 in discount.
  std::int16_t discountIsPercent[3];
  money10 discount[3];
  money10 vatRate;
  std::uint8_t reserved88[16];
};
static_assert(sizeof(StockLine) == 104);
static_assert(offsetof(StockLine, slipId) == 4 && offsetof(StockLine, itemId) == 8 && offsetof(StockLine, date) == 12 &&
              offsetof(StockLine, invoiceId) == 16 && offsetof(StockLine, unitNo) == 20 &&
              offsetof(StockLine, quantity) == 22 && offsetof(StockLine, unitPrice) == 32 &&
              offsetof(StockLine, discountIsPercent) == 42 && offsetof(StockLine, discount) == 48 &&
              offsetof(StockLine, vatRate) == 78);
DF_TABLE(StockLine, DF_FIELD(StockLine, lineId), DF_FIELD(StockLine, slipId), DF_FIELD(StockLine, itemId),
         DF_FIELD(StockLine, date), DF_FIELD(StockLine, invoiceId), DF_FIELD(StockLine, unitNo),
         DF_FIELD(StockLine, quantity), DF_FIELD(StockLine, unitPrice), DF_FIELD(StockLine, discountIsPercent),
         DF_FIELD(StockLine, discount), DF_FIELD(StockLine, vatRate));

struct __attribute__((packed)) StockSlip {  // SFIS, 410
  std::int32_t id;
  // First segment of the unique key 1, before slipType and slipNo. The same type and number can
  // thus occur once for each value of this flag.
  std::int16_t isInvoice;
  // The member is signed but its key segments are unsigned. The two orders agree from 0 to 32767;
  // a negative value would sort after all of these.
  std::int16_t slipType;
  std::uint32_t slipNo;
  // Serves keys 2, 3 and 4. Key 3 holds it alone, so slips can be read by date across all types
  // and accounts.
  date4 date;
  std::uint32_t accountId;
  std::int16_t billed;
  // This field and targetWarehouseNo have separate keys, 5 and 6, so a slip can be looked up from
  // either side.
  std::uint32_t warehouseNo;
  std::uint32_t targetWarehouseNo;
  char documentNo[10];
  char description[102];
  char specialCode[12];
  std::int16_t discountIsPercent[3];
  // Three values of 10 bytes fill 160 to 190, right up to expense.
  money10 discount[3];
  money10 expense;
  money10 expenseVatRate;
  money10 serviceAmount;
  money10 serviceVatRate;
  // Runs to the end of the record: 230 + 180 = 410.
  std::uint8_t reserved230[180];
};
static_assert(sizeof(StockSlip) == 410);
static_assert(offsetof(StockSlip, isInvoice) == 4 && offsetof(StockSlip, slipType) == 6 && offsetof(StockSlip, slipNo) == 8 &&
              offsetof(StockSlip, date) == 12 && offsetof(StockSlip, accountId) == 16 && offsetof(StockSlip, billed) == 20 &&
              offsetof(StockSlip, warehouseNo) == 22 && offsetof(StockSlip, targetWarehouseNo) == 26 &&
              offsetof(StockSlip, documentNo) == 30 && offsetof(StockSlip, description) == 40 &&
              offsetof(StockSlip, specialCode) == 142 && offsetof(StockSlip, discountIsPercent) == 154 &&
              offsetof(StockSlip, discount) == 160 && offsetof(StockSlip, expense) == 190 &&
              offsetof(StockSlip, expenseVatRate) == 200 && offsetof(StockSlip, serviceAmount) == 210 &&
              offsetof(StockSlip, serviceVatRate) == 220);
DF_TABLE(StockSlip, DF_FIELD(StockSlip, id), DF_FIELD(StockSlip, isInvoice), DF_FIELD(StockSlip, slipType),
         DF_FIELD(StockSlip, slipNo), DF_FIELD(StockSlip, date), DF_FIELD(StockSlip, accountId),
         DF_FIELD(StockSlip, billed), DF_FIELD(StockSlip, warehouseNo), DF_FIELD(StockSlip, targetWarehouseNo),
         DF_FIELD(StockSlip, documentNo), DF_FIELD(StockSlip, description), DF_FIELD(StockSlip, specialCode),
         DF_FIELD(StockSlip, discountIsPercent), DF_FIELD(StockSlip, discount), DF_FIELD(StockSlip, expense),
         DF_FIELD(StockSlip, expenseVatRate), DF_FIELD(StockSlip, serviceAmount), DF_FIELD(StockSlip, serviceVatRate));

struct __attribute__((packed)) Warehouse {  // SAMB, 26
  std::int32_t id;
  // Fills the record to its end, 4 + 22 = 26, and is covered whole by the unique key 1. Two
  // warehouses cannot have the same name.
  char name[22];
};
static_assert(sizeof(Warehouse) == 26 && offsetof(Warehouse, name) == 4);
DF_TABLE(Warehouse, DF_FIELD(Warehouse, id), DF_FIELD(Warehouse, name));

// ---------------------------------------------------------------- ledger

struct __attribute__((packed)) LedgerAccount {  // HPLN, 256
  std::int32_t id;
  // Joined with code in the unique key 1, so a code must be unique only under its own parent. A
  // lookup by that key needs both values.
  std::uint32_t parentId;
  std::int16_t level;
  char code[16];
  char name[52];
  char specialCode1[22];
  char specialCode2[22];
  std::int16_t accountClass;
  // Pads the record from 124 to 256.
  std::uint8_t reserved124[132];
};
static_assert(sizeof(LedgerAccount) == 256);
static_assert(offsetof(LedgerAccount, parentId) == 4 && offsetof(LedgerAccount, level) == 8 &&
              offsetof(LedgerAccount, code) == 10 && offsetof(LedgerAccount, name) == 26 &&
              offsetof(LedgerAccount, specialCode1) == 78 && offsetof(LedgerAccount, specialCode2) == 100 &&
              offsetof(LedgerAccount, accountClass) == 122);
DF_TABLE(LedgerAccount, DF_FIELD(LedgerAccount, id), DF_FIELD(LedgerAccount, parentId), DF_FIELD(LedgerAccount, level),
         DF_FIELD(LedgerAccount, code), DF_FIELD(LedgerAccount, name), DF_FIELD(LedgerAccount, specialCode1),
         DF_FIELD(LedgerAccount, specialCode2), DF_FIELD(LedgerAccount, accountClass));

// documentNo takes the 10 bytes up to description; key 4 of MFIS still
// declares 12 bytes from +14, which reach into description, but a text key
// compares only up to its zero, and documentNo always ends within its field.
struct __attribute__((packed)) JournalSlip {  // MFIS, 256
  std::int32_t id;
  std::int16_t slipType;
  std::uint32_t slipNo;
  date4 date;
  // The text must leave room for its zero, so it is at most 9 bytes long.
  char documentNo[10];
  char description[152];
  char specialCode[18];
  // Forms key 5 with at196 and at200. The segments are signed, unsigned and signed, like the
  // members, and 2, 4 and 2 bytes long.
  std::int16_t at194;
  std::uint32_t at196;
  std::int16_t at200;
  std::uint8_t reserved202[54];
};
static_assert(sizeof(JournalSlip) == 256);
static_assert(offsetof(JournalSlip, slipType) == 4 && offsetof(JournalSlip, slipNo) == 6 && offsetof(JournalSlip, date) == 10 &&
              offsetof(JournalSlip, documentNo) == 14 && offsetof(JournalSlip, description) == 24 &&
              offsetof(JournalSlip, specialCode) == 176 && offsetof(JournalSlip, at194) == 194 &&
              offsetof(JournalSlip, at196) == 196 && offsetof(JournalSlip, at200) == 200);
DF_TABLE(JournalSlip, DF_FIELD(JournalSlip, id), DF_FIELD(JournalSlip, slipType), DF_FIELD(JournalSlip, slipNo),
         DF_FIELD(JournalSlip, date), DF_FIELD(JournalSlip, documentNo), DF_FIELD(JournalSlip, description),
         DF_FIELD(JournalSlip, specialCode), DF_FIELD(JournalSlip, at194), DF_FIELD(JournalSlip, at196),
         DF_FIELD(JournalSlip, at200));

struct __attribute__((packed)) JournalLine {  // MHAR, 128
  // The first 72 bytes match PartyLine field for field, and the keys of both files are the same.
  // Only the reserved tail differs, 56 bytes against 124, so the two types are not interchangeable
  // as whole records.
  std::uint32_t slipId;
  date4 date;
  std::uint32_t accountId;
  char description[42];
  std::int16_t side;
  money10 amount;
  std::int16_t slipType;
  std::int32_t lineId;
  std::uint8_t reserved72[56];
};
static_assert(sizeof(JournalLine) == 128);
static_assert(offsetof(JournalLine, date) == 4 && offsetof(JournalLine, accountId) == 8 &&
              offsetof(JournalLine, description) == 12 && offsetof(JournalLine, side) == 54 &&
              offsetof(JournalLine, amount) == 56 && offsetof(JournalLine, slipType) == 66 &&
              offsetof(JournalLine, lineId) == 68);
DF_TABLE(JournalLine, DF_FIELD(JournalLine, slipId), DF_FIELD(JournalLine, date), DF_FIELD(JournalLine, accountId),
         DF_FIELD(JournalLine, description), DF_FIELD(JournalLine, side), DF_FIELD(JournalLine, amount),
         DF_FIELD(JournalLine, slipType), DF_FIELD(JournalLine, lineId));

// ---------------------------------------------------------------- version file

struct __attribute__((packed)) VersionRecord {  // VERS, 20: 150, 0, "Aug 22 1994"
  // No row of the file table describes this record; its layout is handed out through
  // VersionRecordType instead.
  std::int16_t at0;
  std::int16_t at2;
  // The 11 characters of the text and its zero use 12 of the 16 bytes.
  char at4[16];
};
static_assert(sizeof(VersionRecord) == 20 && offsetof(VersionRecord, at2) == 2 && offsetof(VersionRecord, at4) == 4);
DF_TABLE(VersionRecord, DF_FIELD(VersionRecord, at0), DF_FIELD(VersionRecord, at2), DF_FIELD(VersionRecord, at4));
