#!/bin/sh
# Writes the real monitor's outlets into FOLDER, as a scheduled task would run it: the JSON report
# (report.json) and the metrics file (qxmonitor.prom) of the shipped simulated drives, with
# AllSSDs=1, read once by "QXMonitor.exe /report /json /prometheus:FILE" under Wine.
#   report_under_wine.sh WINE_RUN PREFIX QXMONITOR SIM FOLDER [POLL_SECONDS, unused]
set -eu
wine_run="$1"; prefix="$2"; exe="$3"; sim="$4"; folder="$5"
run="$(mktemp -d)"
trap 'rm -rf "$run"' EXIT INT TERM
cp "$exe" "$(dirname "$exe")/FlashData.dat" "$(dirname "$exe")/WearData.dat" "$(dirname "$exe")/UsbBridges.dat" "$run/"
printf '[GeneralSetting]\r\nAllSSDs=1\r\n' > "$run/QXMonitor.ini"
windows() { printf 'Z:%s' "$1" | tr / '\\'; }
code=0
QX_SIMULATION_DIR="$(windows "$sim")" "$wine_run" --prefix "$prefix" --xvfb -- "$run/$(basename "$exe")" \
    /report /json "/out:$(windows "$folder/report.json")" "/prometheus:$(windows "$folder/qxmonitor.prom")" \
    </dev/null || code=$?
# The exit code is the worst verdict (0 to 3); 4 and above are failures.
[ "$code" -le 3 ] || { echo "report_under_wine: exit code $code" >&2; exit 1; }
[ -s "$folder/report.json" ] && [ -s "$folder/qxmonitor.prom" ]
