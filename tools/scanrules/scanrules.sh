#!/usr/bin/env bash
# scanrules: the second rule of the resumable scans (reportkit/scan.h):
# KIT_SCAN_BEGIN is the first statement of its function, only `constexpr`
# constants before it. A local declared before the start is made again at
# every call, so after a yield it no longer holds what the loop left in it.
#
#   scanrules.sh PATH...   check every .cpp and .h under each PATH
#
# Names every KIT_SCAN_BEGIN that breaks the rule (file:line and the line
# before it) and exits 1; exits 0 when none does, 2 on bad usage.
set -euo pipefail
[ $# -ge 1 ] || { sed -n '6p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }

files=$(find "$@" \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | xargs -0 grep -l 'KIT_SCAN_BEGIN(' || true)
status=0
for f in $files; do
  # The macro's own definition is not a use.
  awk -v file="$f" '
    /#define KIT_SCAN_BEGIN/ { skip = 1 }
    {
      line[NR] = $0
      if (!skip && $0 ~ /KIT_SCAN_BEGIN\(/ && $0 !~ /^[[:space:]]*\/\//) uses[++n] = NR
      if (skip && $0 !~ /\\$/) skip = 0
    }
    END {
      bad = 0
      for (i = 1; i <= n; ++i) {
        at = uses[i]
        for (j = at - 1; j > 0; --j) {
          l = line[j]
          if (l ~ /^[[:space:]]*$/ || l ~ /^[[:space:]]*\/\//) continue
          if (l ~ /^[[:space:]]*(static[[:space:]]+)?constexpr[[:space:]]/) continue
          break
        }
        prev = j > 0 ? line[j] : ""
        # The opening of a function: a parameter list, then at most
        # qualifiers, then "{". Not a block of a statement.
        ok = prev ~ /\)[[:space:]]*((const|override|noexcept|final)[[:space:]]*)*\{[[:space:]]*$/ &&
             prev !~ /^[[:space:]]*(if|for|while|switch|else|do|case|\}|catch)[[:space:](]/
        if (!ok) {
          printf "%s:%d: KIT_SCAN_BEGIN after a statement of its function (rule 2 of reportkit/scan.h):\n  %s\n", file, at, prev
          bad = 1
        }
      }
      exit bad
    }' "$f" || status=1
done
exit $status
