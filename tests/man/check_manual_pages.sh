#!/usr/bin/env bash
# The manual pages render without a warning from man, and name every command and option that
# the programs' own --help lists.
# Usage: check_manual_pages.sh MAN_FOLDER BIN_FOLDER
set -euo pipefail
pages=$1
bin=$2
status=0
for page in nubiro-flash nfla; do
  warnings=$(MANWIDTH=80 man --warnings -l "$pages/$page.1" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "man warns about $page.1:"
    echo "$warnings"
    status=1
  fi
done
rendered_nfla=$(MANWIDTH=200 man -l "$pages/nfla.1" 2>/dev/null)
for command in $("$bin/nfla" --help | awk '$1 == "nfla" { print $2 }'); do
  grep -q "^ *$command " <<<"$rendered_nfla" || { echo "nfla.1 lacks the command $command"; status=1; }
done
for option in $("$bin/nfla" --help | grep -oE -- '--[a-z]+' | sort -u); do
  grep -q -- "$option" <<<"$rendered_nfla" || { echo "nfla.1 lacks the option $option"; status=1; }
done
rendered_program=$(MANWIDTH=200 man -l "$pages/nubiro-flash.1" 2>/dev/null)
for option in $(LANG=C "$bin/nubiro-flash" --help | grep -oE -- '(^| )-(-[a-z]*|[a-z])\b' | sort -u); do
  grep -q -- "$option" <<<"$rendered_program" || { echo "nubiro-flash.1 lacks the option $option"; status=1; }
done
exit "$status"
