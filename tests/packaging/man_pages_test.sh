#!/usr/bin/env bash
# The man pages render without a single warning, in groff's strictest mode and through man(1).
# Usage: man_pages_test.sh PAGE...
set -euo pipefail
status=0
for page in "$@"; do
  warnings=$(groff -ww -z -man "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: groff -ww -z -man warns:"
    echo "$warnings"
    status=1
  fi
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "$page: man -l warns:"
      echo "$warnings"
      status=1
    fi
  fi
done
exit $status
