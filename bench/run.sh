#!/usr/bin/env bash
# Measures the game against a bare Qt window with the same controls, both on
# a private Xvfb, in alternating runs: time to map and to settle, CPU at
# start, peak memory, cost while idle, CPU per click and per timer tick.
# Prints medians with min and max, the ratio game / bare window and each
# target's verdict (judged on the medians). Asserts nothing: it exits 0 once
# it has measured, whatever the verdicts, and 1 when it could not (no build,
# no Xvfb, a program that did not start).
#
#   bash bench/run.sh [BUILD_DIR]     (default build-bench, a Release build)
#   RUNS=9 IDLE_S=10 bash bench/run.sh
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-bench}")
runs=${RUNS:-9}
idle_s=${IDLE_S:-10}

cannot_measure() {
    echo "Not measured: $1" >&2
    exit 1
}
[[ $runs =~ ^[1-9][0-9]*$ ]] || cannot_measure "RUNS must be a whole number of at least 1"
[[ $idle_s =~ ^[0-9]+$ ]] || cannot_measure "IDLE_S must be a whole number of seconds"

work=$(mktemp -d)
results=$work/results
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# --- What it needs -------------------------------------------------------------
. scripts/packages.sh
install_missing_packages $build_packages $game_packages $bench_packages ||
    cannot_measure "the packages it needs could not be installed"

log=$work/build.log
if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" >"$log" 2>&1  # finds packages installed since
else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$log" 2>&1
fi && cmake --build "$build" --target kestovar bare_window xwatch >>"$log" 2>&1 || {
    cat "$log" >&2
    cannot_measure "the build in $build failed"
}
game=$build/app/kestovar
bare=$build/bench/bare_window
xwatch=$build/bench/xwatch

# --- A private display ------------------------------------------------------------
# Xvfb picks a free display and writes its number once it accepts clients.
exec {xvfb_ready}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -u "$xvfb_ready" display && [ -n "$display" ] || cannot_measure "Xvfb did not start"
export DISPLAY=":$display"

mkdir -m 700 "$work/runtime" "$work/cwd"
# The same clean session for both programs: no desktop, Qt's own platform.
session=(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u GNOME_DESKTOP_SESSION_ID -u KDE_FULL_SESSION
         -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR
         DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime")

# --- Driving one program ------------------------------------------------------------
value() {  # KEY LINE: the value of KEY=... in an xwatch line
    local kv
    for kv in $2; do
        [ "${kv%%=*}" = "$1" ] && { echo "${kv#*=}"; return; }
    done
}
record() { echo "$1 $2 $3" >>"$results"; }  # PROGRAM FIGURE VALUE

# start PROGRAM [ENV=VALUE...]: starts it under xwatch; sets pid, window,
# table_top and started (xwatch's line), or returns 1.
start() {
    local program=$1
    shift
    exec {watch}< <(cd "$work/cwd" && exec "${session[@]}" "$@" "$xwatch" start -- "$program" 2>/dev/null)
    if ! read -r -u "$watch" started || [ -z "$(value pid "$started")" ]; then
        exec {watch}<&-
        return 1
    fi
    pid=$(value pid "$started")
    app_pid=$pid
    window=$(value window "$started")
    # The table (769 x 447) fills the window below the menu bar.
    table_top=$(($(value height "$started") - 447))
}

stop() {
    kill "$pid" 2>/dev/null
    read -r -u "$watch" _
    exec {watch}<&-
    app_pid=
}

peak_rss_mib() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
gtk_theme_loaded() { grep -q 'libqgtk3\.so' "/proc/$pid/maps" && echo 1 || echo 0; }

idle() { "$xwatch" idle "$pid" "$window" $((idle_s * 1000)); }
# click X Y COUNT [QUIET_MS]: table coordinates; 50 ms between clicks.
click() { "$xwatch" click "$pid" "$window" "$1" $((table_top + $2)) "$3" 50 "${4:-300}"; }

# Button centres on the table, the same in both windows.
bet10=(684 336)    # "10 Bet"; the bare window's deal button
bet100=(684 376)   # "100 Bet"
open_hit=(684 420) # "OPEN or HIT"
stand=(520 420)    # "STAND"
big=(52 376)       # "BIG": disabled in the game until a double-up; a no-op in the bare window
bursts=50

record_start() {  # PROGRAM PREFIX
    record "$1" "$2map_ms" "$(value map_ms "$started")"
    record "$1" "$2settled_ms" "$(value settled_ms "$started")"
    record "$1" "$2start_cpu_ms" "$(value cpu_ms "$started")"
    record "$1" "$2gtk_theme" "$(gtk_theme_loaded)"
}

record_idle() {  # PROGRAM PREFIX
    local line
    line=$(idle)
    record "$1" "$2idle_ticks" "$(value ticks "$line")"
    record "$1" "$2idle_ctxsw" "$(value ctxsw "$line")"
    record "$1" "$2idle_paints" "$(value paints "$line")"
    record "$1" "$2idle_threads_ended" "$(value threads_ended "$line")"
}

# record_ticks PROGRAM LINE PREFIX FROM TO: from a click line of xwatch,
# bursts FROM to TO (negative: counted from the end; 0 is the click's own),
# recorded as PREFIXtick_cpu_ms and PREFIXtick_ctxsw, one value a burst.
record_ticks() {
    local key i from to
    local -a each
    for key in cpu_ms ctxsw; do
        IFS=, read -r -a each <<<"$(value "burst_$key" "$2")"
        from=$4 to=$5
        ((from < 0)) && from=$((${#each[@]} + from))
        ((to < 0)) && to=$((${#each[@]} + to))
        for ((i = from; i >= 1 && i <= to; ++i)); do
            record "$1" "$3tick_$key" "${each[i]}"
        done
    done
}

# Plays all-in rounds until the credit is gone: a bet click that paints
# nothing means the bet buttons stay disabled after a round's end.
drive_to_game_over() {
    local round line
    for round in 1 2 3 4 5 6; do
        click "${stand[@]}" 1 1500 >/dev/null  # banks a win, if any
        line=$(click "${bet100[@]}" 1)
        [ "$(value paints "$line")" = 0 ] && return 0
        click "${bet100[@]}" 40 >/dev/null
        click "${open_hit[@]}" 10 >/dev/null   # hits to 21 or past it
        click "${stand[@]}" 1 1500 >/dev/null
    done
    return 1
}

# start_and_click PROGRAM NAME FIGURE: starts it and records its start, an
# idle spell, a burst of clicks on "BIG" (which change nothing), the first
# click on "10 Bet" as first_FIGURE (it pays for the process's first drawing
# of a pressed button) and a burst of them as FIGURE; returns 1 if it did
# not start.
start_and_click() {
    local line
    start "$1" || { echo "  the $2 did not start" >&2; return 1; }
    record_start "$2" ""
    record_idle "$2" ""
    line=$(click "${big[@]}" $bursts)
    record "$2" nothing_click_ms "$(value per_click_ms "$line")"
    line=$(click "${bet10[@]}" 1)
    record "$2" "first_$3" "$(value per_click_ms "$line")"
    line=$(click "${bet10[@]}" $bursts)
    record "$2" "$3" "$(value per_click_ms "$line")"
    [ "$(value paints "$line")" != 0 ] || echo "  the $2's clicks on 10 Bet missed the button" >&2
}

run_game() {
    local line
    start_and_click "$game" game bet_click_ms || return
    # Three rounds: the first pays for every first drawing in the process,
    # the later ones show the steady cost. A hand that stands at 21 leaves
    # "OPEN or HIT" disabled, and its clicks paint nothing.
    local round kind
    for round in 1 2 3; do
        kind=later_
        if ((round == 1)); then
            kind=first_
        else
            click "${stand[@]}" 1 1500 >/dev/null  # banks a win, if any
            click "${bet10[@]}" 1 >/dev/null
        fi
        line=$(click "${open_hit[@]}" 1)
        [ "$(value paints "$line")" != 0 ] && record game "${kind}open_click_ms" "$(value per_click_ms "$line")"
        line=$(click "${open_hit[@]}" 1)
        [ "$(value paints "$line")" != 0 ] && record game "${kind}hit_click_ms" "$(value per_click_ms "$line")"
        # The dealer's turn: a tick a second, then judgement and the clearing.
        # Bursts: the click, each tick that deals, the last tick with the
        # judgement 1 ms after it, the round's end.
        line=$(click "${stand[@]}" 1 1500)
        record_ticks game "$line" "" 1 -3
        record_ticks game "$line" judged_ -2 -2
    done
    if drive_to_game_over; then
        record_idle game over_
        line=$(click "${bet10[@]}" $bursts)
        record game over_nothing_click_ms "$(value per_click_ms "$line")"
    fi
    record game peak_rss_mib "$(peak_rss_mib)"
    stop
}

run_bare() {
    local line
    start_and_click "$bare" bare deal_click_ms || return
    # Three ticks of a bare timer that deals: the bursts after the click.
    line=$(click "${stand[@]}" 1 1500)
    record_ticks bare "$line" "" 1 -1
    record bare peak_rss_mib "$(peak_rss_mib)"
    stop
}

run_gnome() {  # PROGRAM NAME
    start "$1" XDG_CURRENT_DESKTOP=GNOME || { echo "  the $2 did not start under GNOME" >&2; return 1; }
    record_start "$2" gnome_
    record "$2" gnome_rss_mib "$(peak_rss_mib)"
    stop
}

# --- The runs ----------------------------------------------------------------------
# One unmeasured start of each warms the font and shader caches for both.
for program in "$game" "$bare"; do
    start "$program" && stop
    start "$program" XDG_CURRENT_DESKTOP=GNOME && stop
done
: >"$results"
failed_starts=0
for ((run = 1; run <= runs; ++run)); do
    echo "run $run of $runs" >&2
    run_game || ((++failed_starts))
    run_bare || ((++failed_starts))
    run_gnome "$game" game || ((++failed_starts))
    run_gnome "$bare" bare || ((++failed_starts))
done

# --- The table ---------------------------------------------------------------------
stats() {  # PROGRAM FIGURE: "median min max" or nothing
    awk -v p="$1" -v f="$2" '$1 == p && $2 == f && $3 != "" { v[n++] = $3 + 0 }
        END {
            if (n == 0) exit
            for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
            m = n % 2 ? v[int(n / 2)] : (v[n / 2 - 1] + v[n / 2]) / 2
            print m, v[0], v[n - 1]
        }' "$results"
}
cell() {  # "median min max" -> "median [min–max]"
    [ -n "$1" ] || { echo "-"; return; }
    set -- $1
    printf "%s [%s-%s]" "$(fmt "$1")" "$(fmt "$2")" "$(fmt "$3")"
}
fmt() { awk -v x="$1" 'BEGIN { if (x == int(x)) printf "%d", x; else if (x >= 100) printf "%.0f", x; else if (x >= 10) printf "%.1f", x; else printf "%.2f", x }'; }
median() { set -- $1; echo "${1:-}"; }

# row TITLE GAME_FIGURE BARE_FIGURE TARGET_KIND TARGET
#   TARGET_KIND: ratio (game / bare <= TARGET), max (game <= TARGET) or "" (information)
row() {
    local title=$1 g b ratio="-" verdict="" target_text=""
    g=$(stats game "$2")
    b=$([ -n "$3" ] && stats bare "$3")
    local gm bm
    gm=$(median "$g")
    bm=$(median "$b")
    if [ -n "$gm" ] && [ -n "$bm" ] && awk -v b="$bm" 'BEGIN { exit !(b > 0) }'; then
        ratio=$(awk -v g="$gm" -v b="$bm" 'BEGIN { printf "%.2f", g / b }')
    fi
    case $4 in
    ratio)
        target_text="<= $5x"
        if [ "$ratio" != "-" ]; then
            verdict=$(awk -v r="$ratio" -v t="$5" 'BEGIN { print (r <= t ? "met" : "MISSED") }')
        elif [ -n "$gm" ] && [ -n "$bm" ]; then
            verdict=$(awk -v g="$gm" 'BEGIN { print (g <= 0 ? "met" : "MISSED") }')
        fi
        ;;
    max)
        target_text="<= $5"
        [ -n "$gm" ] && verdict=$(awk -v g="$gm" -v t="$5" 'BEGIN { print (g <= t ? "met" : "MISSED") }')
        ;;
    esac
    [ -n "$gm" ] || verdict="not measured"
    printf "%-40s %-24s %-24s %-7s %-14s %s\n" "$title" "$(cell "$g")" "$(cell "$b")" "$ratio" "$target_text" "$verdict"
}

echo
echo "Kestovar against the bare window: $runs alternating runs each, medians [min-max]; verdicts judge the medians."
echo "CPU is every thread's, exited ones included; per click it is a burst of $bursts clicks (one for OPEN and HIT) to quiet, divided."
echo
printf "%-40s %-24s %-24s %-7s %-14s %s\n" "figure" "game" "bare window" "ratio" "target" "verdict"
row "time to first map (ms)" map_ms map_ms "" ""
row "settled (ms)" settled_ms settled_ms ratio 1.25
row "settled, XDG_CURRENT_DESKTOP=GNOME (ms)" gnome_settled_ms gnome_settled_ms ratio 2
row "settled, GNOME, vs bare without it (ms)" gnome_settled_ms settled_ms "" ""
row "GTK3 platform theme loaded, GNOME (1=yes)" gnome_gtk_theme gnome_gtk_theme "" ""
row "start CPU, GNOME (ms)" gnome_start_cpu_ms gnome_start_cpu_ms "" ""
row "RSS at settle, GNOME (MiB)" gnome_rss_mib gnome_rss_mib "" ""
row "start CPU at settle (ms)" start_cpu_ms start_cpu_ms ratio 1.25
row "peak RSS, VmHWM (MiB)" peak_rss_mib peak_rss_mib ratio 1.25
row "idle ${idle_s} s: CPU ticks" idle_ticks idle_ticks max 0
row "idle ${idle_s} s: repaints" idle_paints idle_paints max 0
row "idle ${idle_s} s: context switches" idle_ctxsw idle_ctxsw max 1
row "bet click, vs bare deal click (ms)" bet_click_ms deal_click_ms ratio 1.5
row "first 10 Bet click, vs bare's first (ms)" first_bet_click_ms first_deal_click_ms ratio 1.5
row "OPEN click, 1st round, vs bare deal (ms)" first_open_click_ms deal_click_ms ratio 1.5
row "OPEN, 1st round, vs bare's first deal (ms)" first_open_click_ms first_deal_click_ms "" ""
row "HIT click, 1st round, vs bare deal (ms)" first_hit_click_ms deal_click_ms ratio 1.5
row "OPEN click, rounds 2-3, vs bare deal (ms)" later_open_click_ms deal_click_ms ratio 1.5
row "HIT click, rounds 2-3, vs bare deal (ms)" later_hit_click_ms deal_click_ms ratio 1.5
row "click that changes nothing (ms)" nothing_click_ms nothing_click_ms max 0.5
row "dealer's tick vs bare tick: CPU (ms)" tick_cpu_ms tick_cpu_ms max 0.5
row "dealer's tick vs bare tick: ctxsw" tick_ctxsw tick_ctxsw max 5
row "last tick and judgement: CPU (ms)" judged_tick_cpu_ms "" max 0.5
row "last tick and judgement: ctxsw" judged_tick_ctxsw "" max 5
row "after GameOver, idle ${idle_s} s: CPU ticks" over_idle_ticks idle_ticks max 0
row "after GameOver, idle ${idle_s} s: repaints" over_idle_paints idle_paints max 0
row "after GameOver, idle ${idle_s} s: ctxsw" over_idle_ctxsw idle_ctxsw max 1
row "after GameOver, idle: threads ended" over_idle_threads_ended idle_threads_ended "" ""
row "after GameOver, click on 10 Bet (ms)" over_nothing_click_ms nothing_click_ms max 0.5
# A table with a run missing is not the measurement it claims to be.
((failed_starts == 0)) || cannot_measure "$failed_starts of $((4 * runs)) starts failed"
exit 0
