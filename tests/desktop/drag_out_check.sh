#!/usr/bin/env bash
# Real-desktop check of the drag out of the details list (needs Xvfb, openbox, pcmanfm, xdotool,
# dbus-launch; not part of scripts/test). Drops two files from pcmanfm onto the window, shows them
# in the details list (through a search when the window has one), drags them out onto a pcmanfm
# folder with Ctrl (copy), and then does it all again: the second drag out, after a drop from the
# same file manager, must copy too. Last, a drag with Shift moves the files.
#   tests/desktop/drag_out_check.sh [BRIMLO]     (default build/dev/src/app/brimlo)
# Prints one line per step and "PASS" or "FAIL"; the xdnd log of the window is left in $WORK.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=${1:-$root/build/dev/src/app/brimlo}
WORK=$(mktemp -d /tmp/brimlo-desktop.XXXXXX)
DISPLAY_NUM=${DISPLAY_NUM:-97}
export DISPLAY=:$DISPLAY_NUM XDG_CONFIG_HOME=$WORK/config HOME=$WORK/home
mkdir -p "$WORK/src" "$WORK/dst" "$HOME"
head -c 3000 /dev/zero > "$WORK/src/a b.txt"       # 2 sectors each
head -c 3000 /dev/zero > "$WORK/src/日本 100%.txt"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT

Xvfb ":$DISPLAY_NUM" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 & pids+=($!)
sleep 1
openbox >"$WORK/openbox.log" 2>&1 & pids+=($!)
eval "$(dbus-launch --sh-syntax)"; pids+=("$DBUS_SESSION_BUS_PID")
pcmanfm -n "$WORK/src" >"$WORK/pcmanfm.log" 2>&1 & pids+=($!)
sleep 2
pcmanfm -n "$WORK/dst" >>"$WORK/pcmanfm.log" 2>&1
sleep 2
QT_LOGGING_RULES="qt.qpa.xdnd=true" "$exe" >"$WORK/brimlo.log" 2>&1 & pids+=($!)
sleep 2

win() { xdotool search --onlyvisible --name "$1" | head -1; }
xdotool windowmove "$(win '^Brimlo$')" 0 0
xdotool windowmove "$(win '^src$')" 800 20 windowsize "$(win '^src$')" 470 440
xdotool windowmove "$(win '^dst$')" 800 520 windowsize "$(win '^dst$')" 470 440
sleep 1

# Press at 1, move in small steps with short pauses, hover over the target, release there.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 key=${5:-} i n=30
  xdotool mousemove "$x1" "$y1"; sleep 0.3
  xdotool mousedown 1; sleep 0.3
  for ((i = 1; i <= n; i++)); do
    xdotool mousemove $((x1 + (x2 - x1) * i / n)) $((y1 + (y2 - y1) * i / n)); sleep 0.05
    [[ -n $key && $i -eq 5 ]] && xdotool keydown "$key"
  done
  for i in 1 2 3 4 5; do xdotool mousemove_relative -- 1 1; sleep 0.1; xdotool mousemove_relative -- -1 -1; sleep 0.1; done
  xdotool mouseup 1; sleep 0.3
  [[ -n $key ]] && xdotool keyup "$key"
  sleep 1.5
}
# Places on the screen, for the window at 0,0 and the file managers where they were put above.
SRC_ICON1="1008 136"; DST_FOLDER="1150 800"
DATA_LIST="199 313"; SECTOR_FIELD="249 46"; SEARCH="349 573"; RESULT_ROW="470 54"
DETAIL_ROW="470 381"

drop_in() {
  xdotool mousemove $SRC_ICON1 click 1 key ctrl+a; sleep 0.3  # both files of the folder
  drag $SRC_ICON1 $DATA_LIST
  # With the data list's own drop handler the files are data rows: search for a fill of both.
  xdotool mousemove $SECTOR_FIELD click 1 key ctrl+a type 4; xdotool key Tab; sleep 0.3
  xdotool mousemove $SEARCH click 1; sleep 2
  xdotool mousemove $RESULT_ROW click 1; sleep 0.5
}
drag_out() {  # $1: the modifier (ctrl to copy, shift to move)
  xdotool mousemove $DETAIL_ROW click 1 key ctrl+a; sleep 0.3
  drag $DETAIL_ROW $DST_FOLDER "$1"
}
listing() { (cd "$1" && ls | sort | tr '\n' '|'); }

status=0
want="a b.txt|日本 100%.txt|"
for round in 1 2; do
  drop_in
  drag_out ctrl
  got=$(listing "$WORK/dst") kept=$(listing "$WORK/src")
  if [[ $got == "$want" && $kept == "$want" ]]; then echo "round $round: copied"; else
    echo "round $round: dst=[$got] src=[$kept]"; status=1; fi
  rm -f "$WORK/dst/"*
done
drop_in
drag_out shift
got=$(listing "$WORK/dst") kept=$(listing "$WORK/src")
if [[ $got == "$want" && -z $kept ]]; then echo "shift: moved"; else
  echo "shift: dst=[$got] src=[$kept]"; status=1; fi
import -window root "$WORK/last.png" 2>/dev/null
echo "cancels in the window's log: $(grep -c 'dnd was canceled' "$WORK/brimlo.log")"
echo "logs and last screenshot: $WORK"
[[ $status -eq 0 ]] && echo PASS || echo FAIL
exit $status
