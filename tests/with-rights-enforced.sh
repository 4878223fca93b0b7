#!/usr/bin/env bash
# Runs the test program given with its arguments as the superuser without the superuser's
# override of file rights, so that the tests of what the rights refuse, which skip themselves
# under the override, run as well. A process without the override runs them in the ordinary run
# already: then there is nothing to add, and the run counts as skipped (exit code 77).
set -euo pipefail

capabilities=$(sed -n 's/^CapEff:[[:space:]]*//p' /proc/self/status)
if (( (0x$capabilities >> 1 & 1) == 0 )); then
    echo "File rights are enforced in the ordinary run of the tests already."
    exit 77
fi
exec setpriv --bounding-set=-dac_override,-dac_read_search \
    --inh-caps=-dac_override,-dac_read_search "$@"
