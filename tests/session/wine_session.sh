# Shared by the session tests and figures (sourced). Runs programs in a Wine
# prefix of their own: ExitWindowsEx under Wine ends every process of the
# prefix, so the watching happens from the Linux side, by process id and by the
# X windows on the display.
# Needs WINE (and WINEARCH, WINELOADER, WINEDEBUG, LC_ALL) as ./dev sets them, and a DISPLAY.

# session_prefix WIN_BUILD: uses (and creates once) build/wineprefix-session-<arch>.
session_prefix() {
  export WINEPREFIX
  WINEPREFIX=$(cd "$1/.." && pwd)/wineprefix-session-${WINEARCH:-win64}
  WINESERVER=/usr/lib/wine/wineserver
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "session: creating the Wine prefix (once)"
    "$WINE" wineboot -i >/dev/null 2>&1
    # A fixed long time format, so a task line can be written with `date`.
    "$WINE" reg add 'HKCU\Control Panel\International' /v sTimeFormat /d HH:mm:ss /f >/dev/null 2>&1
    "$WINESERVER" -w
  fi
  SESSION_ROOT=$WINEPREFIX/drive_c/orvelta-session
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# program_folder NAME FILE...: a fresh folder C:\orvelta-session\NAME with copies of FILE...
program_folder() {
  local name=$1; shift
  FOLDER=$SESSION_ROOT/$name
  FOLDER_WIN="C:\\orvelta-session\\$name"
  rm -rf "$FOLDER"; mkdir -p "$FOLDER"
  cp "$@" "$FOLDER/"
}

# start_program EXE [ARGUMENT...]: starts it in the session prefix; its process id in STARTED.
start_program() {
  (cd "$FOLDER" && exec "$WINE" "$@" >/dev/null 2>&1) &
  STARTED=$!
}

# wait_window TITLE SECONDS [PID]: true once a visible window with exactly this title exists;
# false at once when PID (if given) has ended.
wait_window() {
  local end=$(($(date +%s) + $2))
  while [ "$(date +%s)" -lt "$end" ]; do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    [ -z "${3:-}" ] || kill -0 "$3" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# wait_gone PID SECONDS: true once the process has ended; ENDED_MS holds when.
wait_gone() {
  local end=$(($(now_ms) + $2 * 1000))
  while kill -0 "$1" 2>/dev/null; do
    [ "$(now_ms)" -lt "$end" ] || return 1
    sleep 0.01
  done
  wait "$1" 2>/dev/null
  ENDED_MS=$(now_ms)
}

# end_prefix: whatever still runs in the prefix ends, so every case starts alike.
end_prefix() {
  "$WINESERVER" -k 2>/dev/null
  "$WINESERVER" -w 2>/dev/null
  return 0
}

# start_other: the reference program (in the folder already) whose end shows the session ended;
# its process id in OTHER, true once its window shows.
OTHER_TITLE="Minimal window"
# A start that ends before its window shows (once seen in a full run, not reproduced) is started
# once more with a note; one that runs without a window stays a failure.
start_other() {
  local try
  for try in 1 2; do
    start_program minimal_window.exe
    OTHER=$STARTED
    wait_window "$OTHER_TITLE" 60 "$OTHER" && return 0
    kill -0 "$OTHER" 2>/dev/null && return 1
    wait "$OTHER"
    echo "[ note     ] minimal_window.exe ended with $? before its window showed; started again"
  done
  return 1
}
