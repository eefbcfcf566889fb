#!/usr/bin/env bash
# Figures against cron on this machine, in one run of ten measured minutes:
#  - launch latency: the scheduler under Wine with a probe task for each of the
#    ten minutes, and a cron job for the same minutes writing its start time;
#    median seconds after the minute start, and their ratio; and the program's
#    part of it: the minute start to the shell call, which hands each start to
#    a new worker thread (the scheduler runs under strace, which stops it only
#    where it creates a thread and notes the moment), and on to the moment the
#    system created the probe's process inside that call;
#  - idle cost: CPU seconds over the same ten minutes of a scheduler holding
#    1,000 tasks of which none is due, started minimised, and of the cron
#    daemon; beside them, for what Wine costs by itself, a minimal window and a
#    minimal window with a one-second timer. Each Wine program runs in a prefix
#    of its own, so the CPU of the Wine server that serves it is its own too.
#    The scheduler's working set, and how often each Wine program woke up: the
#    voluntary context switches of all its threads (each one a sleep that ended),
#    per hour.
# Called by ./dev bench --system with WINE, the Windows build folder and the
# Wine prefix in the environment. Installs Debian's cron when missing; its job
# lives in a file under /etc/cron.d that is removed at the end; a cron daemon
# is stopped at the end only when this run started it.
set -euo pipefail
# The programs under Wine keep the German formats; the figures here are read and
# written with the C locale's decimal point.
WINE_LOCALE=${LC_ALL:-de_DE.UTF-8}
export LC_ALL=C
WIN_BUILD=$1
MINUTES=${BENCH_MINUTES:-10}
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo

JOB=/etc/cron.d/orvelta-bench
WORK=$(mktemp -d /tmp/orvelta-bench.XXXXXX)
started_cron=""
prefixes=()

cleanup() {
  $SUDO rm -f "$JOB"
  for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; done
  if [ -n "$started_cron" ]; then $SUDO kill "$started_cron" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# --- cron: installed, and a daemon running (ours only if none ran before) ---
cron_pid() { pgrep -x -o cron || true; }
if ! command -v cron >/dev/null && [ ! -x /usr/sbin/cron ]; then
  echo "bench: installing Debian's cron" >&2
  before=$(cron_pid)
  $SUDO apt-get install -y -qq --no-install-recommends cron >/dev/null
  after=$(cron_pid)
  # A daemon that the installation brought up was brought up by this run.
  [ -z "$before" ] && [ -n "$after" ] && started_cron=$after
fi
if [ -z "$(cron_pid)" ]; then
  $SUDO /usr/sbin/cron
  sleep 1
  started_cron=$(cron_pid)
fi
CRON_PID=$(cron_pid)
[ -n "$CRON_PID" ] || { echo "bench: no cron daemon" >&2; exit 1; }

# --- the measured minutes: whole minutes starting at least 100 s from now ---
now=$(date +%s)
FIRST=$(( (now + 100 + 59) / 60 * 60 ))
END=$(( FIRST + MINUTES * 60 ))

# --- Wine prefixes, copies of the build's: the single-instance guard allows
#     one scheduler per Wine server, and each server's own CPU can be read ---
for name in latency idle minimal timer; do
  cp -a --reflink=auto "$WINEPREFIX" "$WORK/prefix-$name"
  prefixes+=("$WORK/prefix-$name")
done
LATENCY_PREFIX=$WORK/prefix-latency IDLE_PREFIX=$WORK/prefix-idle
MINIMAL_PREFIX=$WORK/prefix-minimal TIMER_PREFIX=$WORK/prefix-timer

windows_path() { echo "Z:${1//\//\\}"; }

# A program folder with scheduler.exe, probe.exe, Aufgabenliste.txt (ANSI, CR LF) and Settings.ini.
program_folder() {  # name lines-file
  local folder=$WORK/$1
  mkdir -p "$folder"
  cp "$WIN_BUILD/scheduler/scheduler.exe" "$WIN_BUILD/tests/e2e/probe.exe" "$folder/"
  sed 's/$/\r/' "$2" > "$folder/Aufgabenliste.txt"
  printf '[Optionen]\r\nMinimiert=1\r\nAktiviert=1\r\n' > "$folder/Settings.ini"
  echo "$folder"
}

# Launch latency: one probe task per measured minute, every weekday.
: > "$WORK/latency.lines"
for ((m = FIRST; m < END; m += 60)); do
  echo "$(windows_path "$WORK/latency")\\probe.exe|$(date -d @"$m" +%H:%M):00|1234567|" >> "$WORK/latency.lines"
done
LATENCY=$(program_folder latency "$WORK/latency.lines")

# Idle cost: 1,000 tasks, none due in the measured minutes (half a day away, or a past date).
idle_time=$(date -d @$((FIRST + 12 * 3600)) +%H:%M)
for ((i = 0; i < 1000; i++)); do
  if ((i % 4 == 3)); then
    echo "C:\\Programme\\Werkzeuge\\Sicherung$i.exe|08:00:00|D24.12.2008|"
  else
    echo "C:\\Programme\\Werkzeuge\\Aufgabe$i.exe|$idle_time:00|2461|/q /x"
  fi
done > "$WORK/idle.lines"
IDLE=$(program_folder idle "$WORK/idle.lines")

# The cron job for the same minutes.
: > "$WORK/cron.txt"
chmod 666 "$WORK/cron.txt"
{
  for ((m = FIRST; m < END; m += 60)); do
    echo "$(date -d @"$m" '+%-M %-H %-d %-m') * root date +\%s.\%N >> $WORK/cron.txt"
  done
} | $SUDO tee "$JOB" >/dev/null
$SUDO chmod 644 "$JOB"

# Linux process of a Wine program (or of the Wine server) of one prefix.
wine_pid() {  # prefix pattern
  local pid
  for pid in $(pgrep -f "$2" || true); do
    if tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$1"; then echo "$pid"; return; fi
  done
}
cpu_seconds() { LC_ALL=C awk -v tck="$(getconf CLK_TCK)" '{ print ($14 + $15) / tck }' "/proc/$1/stat"; }
# Voluntary context switches of every thread of a process: how often it slept and woke.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | LC_ALL=C awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'; }
resident_mib() { LC_ALL=C awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

echo "bench: measuring $MINUTES minutes from $(date -d @"$FIRST" +%H:%M:%S)" >&2
{ declare -f wine_pid cpu_seconds wakeups resident_mib; echo "CRON_PID=$CRON_PID"; } > "$WORK/functions.sh"
export WORK LATENCY IDLE LATENCY_PREFIX IDLE_PREFIX MINIMAL_PREFIX TIMER_PREFIX WIN_BUILD FIRST END
xvfb-run -a -s "-screen 0 1024x768x24" env LC_ALL="$WINE_LOCALE" bash -c '
  set -euo pipefail
  source "$WORK/functions.sh"
  minimal=$WIN_BUILD/tests/e2e/minimal_window.exe
  WINEPREFIX=$LATENCY_PREFIX strace -f --seccomp-bpf -qq -e trace=clone,clone3 -ttt -o "$WORK/clones.txt" \
    "$WINE" "$LATENCY/scheduler.exe" >/dev/null 2>&1 &
  WINEPREFIX=$IDLE_PREFIX "$WINE" "$IDLE/scheduler.exe" >/dev/null 2>&1 &
  WINEPREFIX=$MINIMAL_PREFIX "$WINE" "$minimal" >/dev/null 2>&1 &
  WINEPREFIX=$TIMER_PREFIX "$WINE" "$minimal" /timer >/dev/null 2>&1 &
  sleep $(( FIRST - $(date +%s) ))
  pids=("$(wine_pid "$IDLE_PREFIX" "scheduler[.]exe")" "$(wine_pid "$IDLE_PREFIX" wineserver)"
        "$(wine_pid "$MINIMAL_PREFIX" "minimal_window[.]exe")" "$(wine_pid "$MINIMAL_PREFIX" wineserver)"
        "$(wine_pid "$TIMER_PREFIX" "minimal_window[.]exe")" "$(wine_pid "$TIMER_PREFIX" wineserver)"
        "$CRON_PID")
  for pid in "${pids[@]}"; do [ -n "$pid" ] || { echo "bench: a program did not start" >&2; exit 1; }; done
  woken=("${pids[0]}" "${pids[2]}" "${pids[4]}")  # the scheduler and the two minimal windows
  before=(); for pid in "${pids[@]}"; do before+=("$(cpu_seconds "$pid")"); done
  wakes_before=(); for pid in "${woken[@]}"; do wakes_before+=("$(wakeups "$pid")"); done
  sleep $(( END - $(date +%s) ))
  after=(); for pid in "${pids[@]}"; do after+=("$(cpu_seconds "$pid")"); done
  wakes_after=(); for pid in "${woken[@]}"; do wakes_after+=("$(wakeups "$pid")"); done
  for i in "${!pids[@]}"; do LC_ALL=C awk -v a="${after[$i]}" -v b="${before[$i]}" "BEGIN { print a - b }"; done > "$WORK/cpu.txt"
  for i in "${!woken[@]}"; do
    LC_ALL=C awk -v a="${wakes_after[$i]}" -v b="${wakes_before[$i]}" -v s=$(( END - FIRST )) "BEGIN { printf \"%.0f\\n\", (a - b) * 3600 / s }"
  done > "$WORK/wakeups.txt"
  { resident_mib "${pids[0]}"; echo; resident_mib "$CRON_PID"; echo; } > "$WORK/resident.txt"
  sleep 5  # the last launches of both finish
'

# --- figures ---
median() { { grep . || true; } | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Probe log: FILETIME (100 ns since 1601) of each start; seconds after its minute.
scheduler_delays=$(awk -F'\t' '{ s = $1 / 1e7 - 11644473600; printf "%.3f\n", s - int(s / 60) * 60 }' "$LATENCY/probe-log.txt" 2>/dev/null || true)
cron_delays=$(awk '{ printf "%.3f\n", $1 - int($1 / 60) * 60 }' "$WORK/cron.txt")
# The shell call: the first thread the latency scheduler created in each launch's
# minute before the probe started, milliseconds after the minute start. Its threads
# are followed from its main thread (the process strace started, which makes the
# first clone) through the clones that made them.
shell_calls=$(awk -v probes="$LATENCY/probe-log.txt" '
  function child() { return match($0, /= [0-9]+$/) ? substr($0, RSTART + 2) : "" }
  BEGIN { while ((getline line < probes) > 0) { split(line, f, "\t"); started[++n] = f[1] / 1e7 - 11644473600 } }
  NR == 1 { threads[$1] = 1 }
  ($1 in threads) && /clone3?\(/ && /CLONE_THREAD/ {
    made[++m] = $2 + 0
    if (/unfinished/) pending[$1] = 1; else threads[child()] = 1
    next
  }
  ($1 in pending) && /resumed>/ { delete pending[$1]; threads[child()] = 1 }
  END {
    for (i = 1; i <= n; i++) {
      minute = int(started[i] / 60) * 60
      for (j = 1; j <= m; j++)
        if (made[j] >= minute && made[j] <= started[i]) { printf "%.1f\n", (made[j] - minute) * 1000; break }
    }
  }' "$WORK/clones.txt" 2>/dev/null || true)
# Probe's process created (FILETIME), milliseconds after its minute.
program_parts=$(awk -F'\t' '{ s = $1 / 1e7 - 11644473600; printf "%.1f\n", (s - int(s / 60) * 60) * 1000 }' "$LATENCY/probe-created.txt" 2>/dev/null || true)
scheduler_median=$(echo "$scheduler_delays" | median)
cron_median=$(echo "$cron_delays" | median)
program_median=$(echo "$program_parts" | median)
shell_call_median=$(echo "$shell_calls" | median)
mapfile -t cpu < "$WORK/cpu.txt"
mapfile -t resident < "$WORK/resident.txt"
mapfile -t wakes < "$WORK/wakeups.txt"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "(no measurable cron figure)" }'; }
printf 'Launch latency over %d minutes (median seconds after the minute start)\n' "$MINUTES"
printf '  scheduler under Wine  %7.3f s  (%d launches: %s)\n' "$scheduler_median" \
  "$(echo "$scheduler_delays" | grep -c . || true)" "$(echo $scheduler_delays)"
printf '  cron                  %7.3f s  (%d runs: %s)\n' "$cron_median" \
  "$(echo "$cron_delays" | grep -c . || true)" "$(echo $cron_delays)"
printf '  ratio scheduler/cron  %s\n' "$(ratio "$scheduler_median" "$cron_median")"
printf '  the program'"'"'s part: minute start -> shell call (its worker thread created)\n'
printf '                        %7.1f ms median  (%s)\n' "$shell_call_median" "$(echo $shell_calls)"
printf '  minute start -> the probe'"'"'s process created in the shell call\n'
printf '                        %7.1f ms median  (%s)\n' "$program_median" "$(echo $program_parts)"
printf 'Idle cost over %d minutes (CPU seconds of the program + of its Wine server)\n' "$MINUTES"
printf '  scheduler, 1,000 tasks none due, minimised  %6.2f + %6.2f s  (working set %s MiB)\n' \
  "${cpu[0]}" "${cpu[1]}" "${resident[0]}"
printf '  minimal window with a one-second timer      %6.2f + %6.2f s\n' "${cpu[4]}" "${cpu[5]}"
printf '  minimal window                              %6.2f + %6.2f s\n' "${cpu[2]}" "${cpu[3]}"
printf '  cron daemon                                 %6.2f s  (resident %s MiB)\n' "${cpu[6]}" "${resident[1]}"
printf '  ratio scheduler/cron  %s (program alone), %s (with its Wine server)\n' \
  "$(ratio "${cpu[0]}" "${cpu[6]}")" "$(ratio "$(awk -v a="${cpu[0]}" -v b="${cpu[1]}" 'BEGIN { print a + b }')" "${cpu[6]}")"
printf 'Wake-ups per hour (voluntary context switches of all threads of the program)\n'
printf '  scheduler, 1,000 tasks none due, minimised  %8s\n' "${wakes[0]}"
printf '  minimal window with a one-second timer      %8s\n' "${wakes[2]}"
printf '  minimal window                              %8s\n' "${wakes[1]}"
