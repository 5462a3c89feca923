#!/bin/sh
# The run's last test: fails, naming them, when any test asked the desktop to open something.
log="$1/opened.log"
if [ -s "$log" ]; then
    echo "Tests asked the user's desktop to open something (a test must use a recording opener):"
    cat "$log"
    exit 1
fi
echo "No test asked the desktop to open anything."
