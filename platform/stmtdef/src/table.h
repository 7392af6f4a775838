// The statement-table format: the parser behind StmtLoad (the format is
// described in stmtdef.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suite/types.h"

namespace stmtdef {

inline constexpr std::size_t kMaxTableBytes = 1 << 20;
inline constexpr std::size_t kMaxItems = 20000;
inline constexpr int kMaxGroupDepth = 9;  // group levels 0..8
inline constexpr std::size_t kMaxCode = 19;
inline constexpr std::size_t kMaxCaption = 133;

struct Entry {
  std::int16_t fetch;       // StatementFetchCode 2, 3 or 4
  std::int16_t kind;        // 0 for groups, else STMT_KIND_*
  std::int16_t level;
  std::string caption;      // Windows-1254
  std::string code;
  std::int16_t hasAccount;
  money10 debit;
  money10 credit;
};

struct Table {
  std::vector<Entry> items;
};

// Parses a whole table file. False with a message ("line 3: ...") when the
// text breaks the format; `out` is then left empty.
bool ParseTable(std::string_view bytes, Table& out, std::string& error);

}  // namespace stmtdef
