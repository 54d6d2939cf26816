# A private tmux server for the end-to-end tests written in sh (sourced).
# The sourcing script sets `socket` (the server's name) and `pane` (the
# session its program runs in) first. Every tmux call is bounded.

tmux_() { timeout 10 tmux -L "$socket" -f /dev/null "$@"; }

screen() { tmux_ capture-pane -p -t "$pane"; }

fail() {
  echo "FAIL: $*"
  if tmux_ has-session -t "$pane" 2>/dev/null; then
    echo "--- screen:"
    screen 2>/dev/null || true
  fi
  exit 1
}

wait_for() {  # text [seconds]: until the screen shows the text
  tries=$(( ${2:-20} * 10 ))
  while [ "$tries" -gt 0 ]; do
    screen 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
    tries=$(( tries - 1 ))
  done
  fail "the screen never showed \"$1\""
}

wait_gone() {  # text [seconds]: until the screen no longer shows the text
  tries=$(( ${2:-20} * 10 ))
  while [ "$tries" -gt 0 ]; do
    screen 2>/dev/null | grep -qF -- "$1" || return 0
    sleep 0.1
    tries=$(( tries - 1 ))
  done
  fail "the screen still shows \"$1\""
}

# Until the screen stops changing (two looks 50 ms apart show the same):
# the program has drawn what the last key brought and waits for the next.
settled() {
  last=$(screen 2>/dev/null)
  tries=200
  while [ "$tries" -gt 0 ]; do
    sleep 0.05
    now=$(screen 2>/dev/null)
    [ "$now" = "$last" ] && return 0
    last=$now
    tries=$(( tries - 1 ))
  done
  fail "the screen never stopped changing"
}

# One key once the screen has settled: the shell discards keys that arrive
# while it finishes drawing.
press() {  # tmux key name
  settled
  tmux_ send-keys -t "$pane" "$1"
}
