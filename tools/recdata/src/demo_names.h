// The words of the demo company: towns, people, firms, banks, goods and the
// texts of slips. UTF-8 here; the generator writes them in Windows-1254.
#pragma once

#include <cstdint>
#include <span>

namespace recdata::demo {

struct Town {
  const char* city;       // "İstanbul"
  const char* cityUpper;  // "İSTANBUL", as an address line writes it
  const char* district;
  const char* postalCode;
  const char* areaCode;   // "0216"
  const char* taxOffice;  // at most 15 bytes
  const char* code;       // special code 1 of its accounts: "İST"
};
std::span<const Town> Towns();

// A current account of the dozen that every demo company starts with.
struct BaseAccount {
  const char* code;
  const char* name;
  const char* contact;
  int town;               // index into Towns()
  const char* kind;       // special code 2
  std::int64_t creditLimit;
};
std::span<const BaseAccount> BaseAccounts();  // 8 customers, then 4 suppliers
inline constexpr int kBaseCustomers = 8;
// The customer of the dozen that has no movement at all.
inline constexpr int kQuietAccount = 7;

std::span<const char* const> FirstNames();
std::span<const char* const> Surnames();
std::span<const char* const> FirmRoots();      // "Akdeniz", "Marmara", ...
std::span<const char* const> Sectors();        // "Gıda", "Tekstil", ...
std::span<const char* const> FirmForms();      // "Ltd. Şti.", "A.Ş.", ...
std::span<const char* const> Streets();
std::span<const char* const> Neighbourhoods();
std::span<const char* const> CustomerKinds();  // special code 2 of customers
std::span<const char* const> SupplierKinds();

// Banks: the company's own accounts (BKRT) take the first names in turn;
// every name may be the drawee of a customer's cheque.
std::span<const char* const> BankNames();
std::span<const char* const> BankBranches();   // "Kadıköy Şubesi"

// Goods.
struct Unit {
  const char* name;       // of the unit, for texts
  std::int64_t factor;    // 0 = no such unit
  bool divides;
};
struct BaseItem {
  const char* code;
  const char* name;
  const char* unitName;   // the main unit
  Unit unit2, unit3;
  std::int64_t purchasePrice;
  int vatRate;
  std::int64_t minStock;
  const char* group;      // special code 1
  const char* origin;     // special code 2
};
std::span<const BaseItem> BaseItems();
// The goods the larger companies add: a name, its main unit and the units
// of a family, a price range and a VAT rate.
struct ItemFamily {
  const char* codePrefix; // "GDA"
  const char* group;
  const char* name;
  const char* unitName;
  Unit unit2, unit3;
  std::int64_t priceLow, priceHigh;
  int vatRate;
};
std::span<const ItemFamily> ItemFamilies();
std::span<const char* const> ItemVariants();   // "Ekonomik", "Özel Seri", ...

std::span<const char* const> Warehouses();     // warehouses 1, 2, 3
std::span<const char* const> Users();

// The company itself: the drawer of its own cheques and notes.
inline constexpr const char* kOwnCompany = "Demo Ticaret A.Ş.";

std::span<const char* const> Months();         // "Ocak" .. "Aralık"
std::span<const char* const> SlipCodes();      // special codes of slips

}  // namespace recdata::demo
