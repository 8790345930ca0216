#!/usr/bin/env bash
# The day's result and the text being learnt in a therapist's and a
# patient's hands: answers changed after the count, pasted counts, counts
# that can't be right, stray keys in windows the program has filled,
# pasting with nothing copied, a blank after the code, a missing text file,
# a slow double click.
# Run bare, or under Debian's openbox window manager.
#
#   day_result.sh --bundle DIR [--work DIR] [--wm openbox]
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, X tools or xclip).

set -uo pipefail

source "$(dirname "$0")/lib.sh" "$@"

if ! command -v xclip >/dev/null 2>&1; then
  echo "SKIP: 'xclip' is not installed"
  exit 77
fi

FEEDBACK_0="Dieses Mal war der Text noch recht schwierig"
FEEDBACK_90="Sehr gut! Sie haben fast alles behalten."
WRONG_COUNT_BOX=2   # the recall window and the message over it

# What the field under the given box holds, as the user copies it out.
copied_text() {
  click "$@"
  press ctrl+a; press ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null
}

expect_feedback() {
  local want="$1" what="$2" got
  got="$(copied_text 55 102 700 218)"
  [[ "$got" == "$want"* ]] || fail "$what: the result says '${got:0:60}'"
  echo "ok   $label $what"
}

# A part of the window's content as it is on the screen now.
snapshot() {
  local left="$1" top="$2" width="$3" height="$4" out="$5"
  content_origin "$win"
  import -silent -window root -crop "${width}x${height}+$((ox + left))+$((oy + top))" "$out"
}

expect_unchanged() {
  local before="$1" after="$2" what="$3" ae
  ae="$(compare -metric AE "$before" "$after" null: 2>&1)"
  [ "$ae" = 0 ] || fail "$what: $ae pixels changed"
  echo "ok   $label $what"
}

# Ctrl+V, Shift+Insert and the middle button into the field at LEFT TOP
# WIDTH HEIGHT, with nothing ever copied or selected on the display: the
# program runs on, the field as it was but for its caret.
paste_nothing_into() {
  local what="$1"; shift
  snapshot "$@" "$work/paste-before.png"
  click "$@"
  press ctrl+v; press shift+Insert
  xdotool mousemove --sync $((ox + $1 + $3 / 2)) $((oy + $2 + $4 / 2)) click 2 sleep 0.3
  proc_gone "$prog_pid" && fail "pasting nothing into $what ended the run"
  snapshot "$@" "$work/paste-after.png"
  same_but_caret "$work/paste-before.png" "$work/paste-after.png" || fail "pasting nothing changed $what"
  echo "ok   $label pasting with nothing copied leaves $what as it is"
}

recall_with() {
  local code="$1"
  click 325 586 308 35 box                  # bekannten Text wiedergeben
  wait_single_window "$win" "recall code entry"
  type_text "$code"
  press Return
  wait_single_window "$win" "recall window for '$code'"
}

# From the result, the way a second check of the run goes.
result_to_recall_again() {
  click 800 650 90 20                       # weiter: the next new text
  wait_single_window "$win" "code entry after the result"
  click 210 650 90 20                       # zurück
  wait_single_window "$win" "welcome window again"
}

# The feedback is that of the answers as they stand at "weiter": "Nein"
# after the count, counts pasted by key and by the menu. The result window
# takes no stray key into its difficulty number.
answers_as_they_stand() {
  start_on_welcome answers
  recall_with gold
  paste_nothing_into "the key-point summary" 55 50 890 450
  click 403 535 60 20 box                   # Ja
  click 435 591 80 22
  type_text 4
  click 502 535 60 20 box                   # Nein, after the count
  click 800 650 90 20
  wait_single_window "$win" "result after Nein"
  snapshot 469 358 62 34 "$work/number-before.png"
  type_text 5; press ctrl+a; type_text 7
  snapshot 469 358 62 34 "$work/number-after.png"
  expect_unchanged "$work/number-before.png" "$work/number-after.png" \
    "stray keys on the result leave the difficulty number as it is"
  paste_nothing_into "the difficulty number" 469 358 62 34
  paste_nothing_into "the feedback" 55 102 700 218
  expect_feedback "$FEEDBACK_0" "Nein after the count gives the lowest feedback"

  printf 4 | xclip -selection clipboard
  result_to_recall_again
  recall_with "gold "
  echo "ok   $label a blank after the code is no wrong code"
  click 403 535 60 20 box
  click 435 591 80 22
  type_text 0; press ctrl+a; press ctrl+v
  click 800 650 90 20
  wait_single_window "$win" "result after a count pasted with Ctrl+V"
  expect_feedback "$FEEDBACK_90" "a count pasted with Ctrl+V is scored"

  printf 4 | xclip -selection clipboard
  result_to_recall_again
  recall_with gold
  click 403 535 60 20 box
  click 435 591 80 22
  type_text 0; press ctrl+a
  press alt+b; sleep 0.3; press e           # Bearbeiten, Einfügen
  sleep 0.3
  click 800 650 90 20
  wait_single_window "$win" "result after a count pasted from the menu"
  expect_feedback "$FEEDBACK_90" "a count pasted from the menu is scored"
  stop_pid "$prog_pid"; prog_pid=""
}

refused_at_weiter() {
  win="$recall"
  click 800 650 90 20
  wait_windows "$WRONG_COUNT_BOX" "weiter with '$1' refused"
  press Return
  wait_windows 1 "message at weiter closed"
  stays "the recall window stays with '$1'"
}

# Counts that can't be right are said once per change and stop "weiter";
# two clicks 0.7 s apart on "weiter" show the result and stay there.
wrong_counts_and_slow_double_click() {
  start_on_welcome counts
  recall_with jan
  local recall="$win" text
  click 403 535 60 20 box
  click 435 591 80 22
  # Typed: the message at the key that made the count wrong, once.
  for text in 12 - 3; do
    type_text "$text"
    wait_windows "$WRONG_COUNT_BOX" "message for '$text'"
    press Return
    wait_windows 1 "message for '$text' closed"
    [ "$text" = 12 ] && { press Left; press Right; stays "cursor keys bring no new message"; }
    refused_at_weiter "$text"
    [ "$text" = - ] || { press ctrl+a; press BackSpace; }
  done
  # Pasted: no key of its own, so the message comes at "weiter".
  printf 2,5 | xclip -selection clipboard
  press ctrl+a; press ctrl+v
  refused_at_weiter "2,5"
  press ctrl+a; press BackSpace
  type_text 8
  content_origin "$win"
  xdotool mousemove --sync $((ox + 845)) $((oy + 660)) click 1 sleep 0.7 click 1
  leave_after_release
  wait_single_window "$recall" "result after two slow clicks"
  stays "two clicks 0.7 s apart on weiter leave the result in front"
  stop_pid "$prog_pid"; prog_pid=""
}

# The code, Return and the count typed on without a pause (faster than a
# hand, so that the count comes while the windows change): it goes whole
# into the recall window's field.
count_typed_ahead() {
  start_on_welcome ahead
  click 325 586 308 35 box
  wait_single_window "$win" "recall code entry"
  xdotool key --delay 2 b a n d Return 1 5
  wait_single_window "$win" "recall window after typing on"
  local count
  count="$(copied_text 435 591 80 22)"
  [ "$count" = 15 ] || fail "the count typed on across the window change reads '$count'"
  echo "ok   $label the count typed on across the window change is whole"
  stop_pid "$prog_pid"; prog_pid=""
}

# A stray key and Ctrl+A in the text just shown leave the text as it is.
text_display_keeps_its_text() {
  start_on_welcome text
  click 325 553 308 35 box                  # neuen Text lernen
  wait_single_window "$win" "code entry"
  type_text gold; press Return
  wait_single_window "$win" "introduction"
  click 800 650 90 20
  wait_single_window "$win" "text display"
  snapshot 54 49 850 600 "$work/text-before.png"
  type_text x; press ctrl+a; type_text y; press Delete
  snapshot 54 49 850 600 "$work/text-after.png"
  expect_unchanged "$work/text-before.png" "$work/text-after.png" \
    "stray keys and Ctrl+A leave the text being learnt as it is"
  paste_nothing_into "the text being learnt" 54 49 850 600
  stop_pid "$prog_pid"; prog_pid=""
}

# A bundle without the text's file: the code is not taken, and the message
# names the file.
missing_text_file() {
  local copy="$work/bundle-without-gold" code
  cp -r "$bundle" "$copy"
  rm "$copy/Resources/GOLD.TXT"
  local saved="$bundle"
  bundle="$copy"
  start_on_welcome missing
  bundle="$saved"
  click 325 553 308 35 box
  wait_single_window "$win" "code entry"
  code="$win"
  type_text gold; press Return
  wait_windows 2 "message for the missing text"
  keep_screen_of_message
  press Return
  wait_windows 1 "message closed"
  [ "$(program_windows)" = "$code" ] || fail "the code entry did not stay"
  echo "ok   $label a missing text file is named and the code entry stays"
  stop_pid "$prog_pid"; prog_pid=""
}

keep_screen_of_message() {
  [ -n "$keep_screens" ] || return 0
  import -silent -window root "$work/message.png" && keep_screen "$work/message.png" message
}

started="$(now_us)"
start_watcher
new_display 1280x1024
text_display_keeps_its_text
answers_as_they_stand
wrong_counts_and_slow_double_click
count_typed_ahead
missing_text_file
echo "passed in $(awk -v a="$(now_us)" -v b="$started" 'BEGIN { printf "%.1f", (a - b) / 1e6 }') s"
exit 0
