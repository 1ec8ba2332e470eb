#!/usr/bin/env bash
# A throwaway PostgreSQL server of Debian's postgresql package for the tests of the server's
# records, listening only on a Unix socket in its own temporary folder (under /tmp: a socket's
# path is short, and the system user can reach it wherever the build is).
#   throwaway_postgres.sh start FOLDER   makes the cluster, starts it and writes FOLDER/address
#                                        (and FOLDER/cluster, where it is)
#   throwaway_postgres.sh stop FOLDER    stops it and removes both folders
# PostgreSQL refuses to run as root: as root (CI), the cluster belongs to the system user
# "postgres" that the package makes. Without the package it says so in one line and leaves
# out the PostgreSQL runs (they skip), unless KUCHEH_REQUIRE_POSTGRES=1 (CI), which fails.
set -euo pipefail
command="${1:?start or stop}" folder="$(realpath -m "${2:?a folder}")"

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)"
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$command" in
  start)
    "$0" stop "$folder"
    mkdir -p "$folder"
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ] || { [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; }; then
      echo "postgres: Debian's postgresql is not installed (scripts/install-deps installs it): the PostgreSQL runs of the server's tests are left out"
      [ "${KUCHEH_REQUIRE_POSTGRES:-0}" = 1 ] && exit 1
      exit 0
    fi
    cluster="$(mktemp -d /tmp/kucheh-postgres-XXXXXX)"
    echo "$cluster" >"$folder/cluster"
    [ "$(id -u)" -eq 0 ] && chown postgres "$cluster"
    # PostgreSQL's programs look up the folder they are started in: one its user may enter.
    cd "$cluster"
    # No sync of its files: the cluster lives for one test run and holds nothing to keep.
    as_owner "$bin/initdb" -D "$cluster/data" -U kucheh -A trust -E UTF8 --no-locale --no-sync >"$cluster/initdb.log" 2>&1 ||
      { cat "$cluster/initdb.log"; exit 1; }
    # ${KUCHEH_POSTGRES_FSYNC:-off}: the benchmark's figures want commits that reach the disk.
    as_owner "$bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
      -o "-k $cluster -c listen_addresses= -p 5432 -c fsync=${KUCHEH_POSTGRES_FSYNC:-off} -c max_connections=300" start >/dev/null ||
      { cat "$cluster/server.log"; exit 1; }
    echo "postgresql:///postgres?host=$cluster&port=5432&user=kucheh" >"$folder/address"
    echo "postgres: a throwaway server of $("$bin/postgres" --version) in $cluster"
    ;;
  stop)
    cluster="$(cat "$folder/cluster" 2>/dev/null || true)"
    cd /
    if [ -n "$cluster" ] && [ -n "$bin" ] && [ -f "$cluster/data/postmaster.pid" ]; then
      as_owner "$bin/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null || true
    fi
    [ -n "$cluster" ] && rm -rf "$cluster"
    rm -rf "$folder"
    ;;
  *)
    echo "usage: throwaway_postgres.sh start|stop FOLDER" >&2
    exit 2
    ;;
esac
