#!/bin/sh
# The test programs' local database server ends by itself once no test program uses it: its
# keeper's lock comes free. $1: the tests' lock folder; $2: the bound in seconds. A folder
# whose server folder was made has a keeper's lock; without one, nothing could be checked.
lock="$1/server/keeper.lock"
if [ ! -e "$lock" ]; then
    [ -d "$1/server" ] || exit 0   # no test program needed a server
    echo "the tests' lock folder $1 has no keeper's lock: the tests' server was kept elsewhere" >&2
    exit 1
fi
if flock -w "$2" "$lock" true; then
    exit 0
fi
echo "the tests' local database server still runs after $2 s (server: $(cat "$1/server/server.pid" 2>/dev/null))" >&2
tail -5 "$1/server/server.log" "$1/server/root/firebird.log" >&2 2>/dev/null
exit 1
