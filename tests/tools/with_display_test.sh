#!/bin/sh
# with_display_test.sh <source dir>: with-display.sh runs its command on the
# display its server names, passes on the command's exit status, and stops a
# server that misses the first terminate signal, as Xvfb does when the signal
# lands just before it waits for work.
set -eu
script=$1/tools/with-display.sh
dir=$(mktemp -d)
# A server left behind by a failure is not left running.
trap 'kill -9 "$(cat "$dir/pid" 2>/dev/null)" 2>/dev/null || true; rm -rf "$dir"' EXIT
cat >"$dir/Xvfb" <<'SERVER'
#!/bin/sh
echo $$ >"$(dirname "$0")/pid"
seen=0
trap 'seen=$((seen + 1)); [ "$seen" -ge 2 ] && exit 0' TERM
echo 42 >&3
exec 3>&-
while :; do sleep 0.1; done
SERVER
chmod +x "$dir/Xvfb"
status=0
PATH="$dir:$PATH" timeout 30 "$script" --private sh -c 'echo "$DISPLAY" >"$0/display"; exit 3' "$dir" || status=$?
if [ "$status" -eq 124 ]; then
    echo "with-display.sh was still waiting for its server after 30 s" >&2
    exit 1
fi
if [ "$status" -ne 3 ]; then
    echo "with-display.sh exited with $status, not with the command's 3" >&2
    exit 1
fi
shown=$(cat "$dir/display")
if [ "$shown" != ":42" ]; then
    echo "the command ran with DISPLAY=$shown, not :42" >&2
    exit 1
fi
