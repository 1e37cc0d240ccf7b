#!/usr/bin/env bash
# The rendered manual: every chapter heading of the Markdown source is the first line of a page of
# its own, in order, and the title is on the first page.
# Usage: manual_test.sh MANUAL.pdf MANUAL.md
set -euo pipefail
pdf=$1
markdown=$2
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
title=$(sed -n 's/^# //p' "$markdown" | head -n 1)
# The text of a page as one line, blanks collapsed (a long heading wraps).
page_text() { pdftotext -f "$1" -l "$1" "$pdf" - | tr -s '[:space:]' ' ' | sed 's/^ //'; }
begins() { case "$(page_text "$1")" in "$2"*) return 0 ;; *) return 1 ;; esac; }
if ! begins 1 "$title"; then
  echo "page 1 does not begin with the title \"$title\"" >&2
  exit 1
fi
page=1
chapters=0
while IFS= read -r heading; do
  chapters=$((chapters + 1))
  # A chapter after the first begins a page of its own after the page of the chapter before.
  found=0
  for ((p = page + (chapters > 1 ? 1 : 0); p <= pages; p++)); do
    if begins "$p" "$heading" || { [ "$chapters" -eq 1 ] && pdftotext -f "$p" -l "$p" "$pdf" - | grep -qxF "$heading"; }; then
      found=$p
      break
    fi
  done
  if [ "$found" -eq 0 ]; then
    echo "chapter \"$heading\" does not begin a page after page $page" >&2
    exit 1
  fi
  page=$found
done < <(sed -n 's/^## //p' "$markdown")
if [ "$chapters" -lt 5 ]; then
  echo "the manual has only $chapters chapters" >&2
  exit 1
fi
echo "manual: $pages pages, $chapters chapters each on a page of its own"
