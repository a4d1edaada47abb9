#!/usr/bin/env bash
# Rebuilds the test template database from db/ on the development cluster (see testenv.sh).
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/testenv.sh"
make_template "$RUV_TEMPLATE_DB"
echo "template $RUV_TEMPLATE_DB rebuilt on port $PGPORT"
