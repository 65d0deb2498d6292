# Sourced by the tests that wait on other programs.

# Runs the command every 0.05 s until it succeeds, for up to $1 seconds by
# the clock, however busy the machine; fails if it never does.
wait_until() {  # seconds, command...
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}
