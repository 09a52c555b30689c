#!/usr/bin/env bash
# Runs every C++ test of build-windows under Wine (through ctest and
# tools/windows/wine-run), then prints the count of passed, failed and
# skipped tests and the reason given for each skip.
#
#   tools/windows/test.sh [CTEST OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${VARDELIO_JOBS:-$(nproc)}
export VARDELIO_WINDOWS_QT=${VARDELIO_WINDOWS_QT:-$(tools/windows/qt.sh --check)}
export VARDELIO_WINDOWS_LIBZIP=${VARDELIO_WINDOWS_LIBZIP:-$(tools/windows/libzip.sh --check)}
export VARDELIO_WINDOWS_FREEXL=${VARDELIO_WINDOWS_FREEXL:-$(tools/windows/freexl.sh --check)}
# One Wine server for the whole run, started before the tests share it.
tools/windows/wine-run cmd /c exit >/dev/null 2>&1 || true
summary=$(mktemp)
set +e
(cd build-windows && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" "$@") | tee "$summary"
status=${PIPESTATUS[0]}
set -e
python3 - build-windows/Testing/Temporary/LastTest.log "$summary" <<'PY'
import re, sys
log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
ctest = open(sys.argv[2], encoding="utf-8", errors="replace").read()
reasons = {}
for test in re.finditer(r"^\d+/\d+ Testing: (\S+)\n(.*?)<end of output>", log, re.S | re.M):
    name, output = test.groups()
    if "[  SKIPPED ]" not in output:
        continue
    why = re.search(r"Skipped\s*\n(.*?)\n\[  SKIPPED \]", output, re.S)
    reasons[name] = " ".join(why.group(1).split()) if why else "(no reason given)"
if reasons:
    print("Skipped on Windows under Wine:")
    for test, why in sorted(reasons.items()):
        print(f"  {test}: {why}")
total = re.search(r"(\d+) tests? failed out of (\d+)", ctest)
if total:
    failed, count = int(total.group(1)), int(total.group(2))
    skipped = len(re.findall(r"\(Skipped\)$", ctest, re.M))
    print(f"Windows: {count - failed - skipped} passed, {failed} failed, {skipped} skipped")
PY
rm -f "$summary"
exit $status
