# Free TCP ports on 127.0.0.1 for the private test servers.
# shellcheck shell=bash

# Something answers on the port when a TCP connect succeeds.
quillon_port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The first port from $1 up that nothing answers on.
quillon_free_port() {
  local port=$1
  while quillon_port_in_use "$port"; do
    port=$((port + 1))
    [ "$port" -lt 65536 ] || return 1
  done
  printf '%s\n' "$port"
}
