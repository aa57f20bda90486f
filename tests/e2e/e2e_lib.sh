# Shared start of the end-to-end scripts; a script sources it first, with its own arguments:
#   . "$(dirname "$0")/e2e_lib.sh" "$@"
# Without the tools it skips (exit code 77); otherwise it runs the script again on a virtual
# screen (xvfb-run) and gives it:
#   work        a fresh folder, removed at the end; the program's output goes to $work/out.txt
#   pid         the program under test: set it after starting the program and clear it after
#               waiting for it; a program still running at the end is killed
#   fail MSG    says what failed, shows the program's output and ends the script with 1
#   wait_exit   waits up to five seconds for $pid to end; false when it still runs
set -euo pipefail
for tool in xvfb-run Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
if [ -z "${E2E_ON_XVFB:-}" ]; then
  exec env E2E_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=""
e2e_cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program output:"
  cat "$work/out.txt" || true
  exit 1
}

wait_exit() {
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$pid" 2>/dev/null
}
