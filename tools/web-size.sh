#!/usr/bin/env bash
# Lists the files of a built web site with their raw and gzip-compressed sizes, and the totals
# against the size budget: code (.wasm + .js) at most 500 KB gzip, everything at most 2.5 MB.
# The compressed copies the build writes beside the files (.br, .gz) are not counted.
#   tools/web-size.sh [site folder]     (default build/web/site)
set -euo pipefail
site=${1:-build/web/site}
code_budget=500000
total_budget=2500000

if [[ ! -d "$site" ]]; then
  echo "web-size: no site folder at $site (build with: cmake --build --preset web)" >&2
  exit 1
fi
raw_total=0
gzip_total=0
code_total=0
printf '%-34s %10s %10s\n' "$site" raw gzip
while IFS= read -r file; do
  raw=$(stat -c %s "$site/$file")
  packed=$(gzip -9 -c "$site/$file" | wc -c)
  printf '  %-32s %10d %10d\n' "$file" "$raw" "$packed"
  raw_total=$((raw_total + raw))
  gzip_total=$((gzip_total + packed))
  case "$file" in
    *.wasm | *.js) code_total=$((code_total + packed)) ;;
  esac
done < <(cd "$site" && find . -type f ! -name '*.br' ! -name '*.gz' -printf '%P\n' | sort)
printf '  %-32s %10d %10d\n' "total" "$raw_total" "$gzip_total"
printf '  code (.wasm + .js) gzip %d of %d, everything gzip %d of %d\n' \
  "$code_total" "$code_budget" "$gzip_total" "$total_budget"
if ((code_total > code_budget || gzip_total > total_budget)); then
  echo "web-size: warning: $site is over its size budget"
fi
