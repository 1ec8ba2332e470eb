#!/usr/bin/env bash
# A throwaway PostgreSQL server of Debian's postgresql package for the tests of the server's
# records, in a folder of its own, listening only on a Unix socket in that folder.
#   throwaway_postgres.sh start FOLDER   makes the cluster, starts it and writes FOLDER/address
#   throwaway_postgres.sh stop FOLDER    stops it and removes the folder
# PostgreSQL refuses to run as root: as root (CI), the cluster belongs to the system user
# "postgres" that the package makes. Without the package it says so in one line and leaves
# out the PostgreSQL runs (they skip), unless KUCHEH_REQUIRE_POSTGRES=1 (CI), which fails.
set -euo pipefail
command="${1:?start or stop}" folder="${2:?a folder}"

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)"
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$command" in
  start)
    rm -rf "$folder"
    mkdir -p "$folder"
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ] || { [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; }; then
      echo "postgres: Debian's postgresql is not installed (scripts/install-deps installs it): the PostgreSQL runs of the server's tests are left out"
      [ "${KUCHEH_REQUIRE_POSTGRES:-0}" = 1 ] && exit 1
      exit 0
    fi
    [ "$(id -u)" -eq 0 ] && chown postgres "$folder"
    # No sync of its files: the cluster lives for one test run and holds nothing to keep.
    as_owner "$bin/initdb" -D "$folder/data" -U kucheh -A trust -E UTF8 --no-locale --no-sync >"$folder/initdb.log" 2>&1 ||
      { cat "$folder/initdb.log"; exit 1; }
    as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
      -o "-k $folder -c listen_addresses= -p 5432 -c fsync=off -c max_connections=300" start >/dev/null ||
      { cat "$folder/server.log"; exit 1; }
    echo "postgresql:///postgres?host=$folder&port=5432&user=kucheh" >"$folder/address"
    echo "postgres: a throwaway server of $("$bin/postgres" --version) in $folder"
    ;;
  stop)
    if [ -n "$bin" ] && [ -f "$folder/data/postmaster.pid" ]; then
      as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null || true
    fi
    rm -rf "$folder"
    ;;
  *)
    echo "usage: throwaway_postgres.sh start|stop FOLDER" >&2
    exit 2
    ;;
esac
