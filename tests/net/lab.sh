# Test hosts on a private network, for the tests written in sh (sourced).
# Needs root, ip (iproute2), unshare and nsenter (util-linux); lab_delay
# needs vde_switch and wirefilter, lab_cut needs nft.
#
#   lab_start                  make the network (and arm the cleanup)
#   lab_host NAME              a new host on it, with its own address
#   lab_addr NAME              the host's address
#   lab_run NAME CMD...        run CMD on the host, in the foreground
#   lab_spawn NAME LOG CMD...  start CMD on the host in the background
#   lab_delay NAME MS [JITTER] delay the host's link, both directions
#   lab_cut NAME / lab_mend NAME   drop / pass again all of its traffic
#   lab_cleanup                remove everything the lab made
#
# How it is built. The network lives in a namespace of its own (the wire),
# which holds the bridge and the hosts' far ends of their links; it has no
# link to this machine's network, so the only addresses a host can reach
# are the other hosts' (LAB_NET.1, .2, ... in the order the hosts were
# made). Nothing of the lab is in this machine's own namespaces, so two
# labs can run at once.
#
# A host is three namespaces: network, mount and UTS (its host name).
# `ip netns exec` makes a fresh mount namespace on every call, which would
# lose a FUSE mount or a host's own /dev/log between two commands; so each
# host's namespaces are made once by `unshare --net=FILE --mount=FILE
# --uts=FILE`, which binds them to files under $LAB_DIR/ns (a private
# mount, as unshare needs), and every command enters all three again with
# nsenter. A bound namespace lives on without any process in it, so what a
# command mounts on a host stays there for the next one. Each host has its
# own /srv (a folder $LAB_DIR/host/NAME/srv of this machine's disk) and
# /etc/hosts that names every host of the lab; the rest of the file
# system is this machine's, seen as it was when the host was made.
#
# Delay: the host's far end leaves the bridge for a bridge of its own with
# a tap A; a tap B joins the network's bridge; vde_switch holds A and
# wirefilter carries the frames between the switch and B with the delay.
# Hosts know each other's link addresses (static ARP entries), so a delayed
# or cut link loses no time on address resolution.
#
# Cleanup: every process of the lab runs in one of its network namespaces
# (lab_run, lab_spawn, the switches), so the cleanup ends each process
# whose network namespace is one of the lab's, then unbinds the namespaces,
# which takes their links, taps, bridges and mounts with them, and removes
# $LAB_DIR. lab_start sets it to run on exit and on INT, TERM and HUP.

LAB_NET=${LAB_NET:-10.219.77}
LAB_DIR=
LAB_HOSTS=

lab_fail() { echo "FAIL: $*" >&2; exit 1; }

# Fails naming what is missing: the test then shows as failed, not absent.
lab_require() {  # program...
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null 2>&1 || lab_fail "the test hosts need $program, which is missing (make deps installs it)"
  done
}

lab_start() {
  [ "$(id -u)" = 0 ] || lab_fail "the test hosts need root (network namespaces)"
  lab_require ip unshare nsenter mount umount timeout
  LAB_DIR=$(mktemp -d /tmp/tavlo-lab.XXXXXX) || lab_fail "no temporary folder"
  trap lab_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
  mkdir -p "$LAB_DIR/ns" "$LAB_DIR/host" "$LAB_DIR/log"
  mount --bind "$LAB_DIR/ns" "$LAB_DIR/ns" && mount --make-private "$LAB_DIR/ns" ||
    lab_fail "cannot make a private mount for the namespaces (is this a container without CAP_SYS_ADMIN?)"
  : > "$LAB_DIR/hosts"
  printf '127.0.0.1\tlocalhost\n' >> "$LAB_DIR/hosts"
  touch "$LAB_DIR/ns/wire.net"
  unshare --net="$LAB_DIR/ns/wire.net" sh -c '
    ip link set lo up &&
    ip link add br0 type bridge &&
    ip link set br0 up' ||
    lab_fail "cannot make a network namespace with a bridge (does this machine allow network namespaces?)"
}

lab_wire() { nsenter --net="$LAB_DIR/ns/wire.net" -- "$@"; }

lab_index() { cat "$LAB_DIR/host/$1/index" 2>/dev/null || lab_fail "no test host $1"; }

lab_addr() { echo "$LAB_NET.$(lab_index "$1")"; }

lab_mac() { printf '02:7a:b0:00:00:%02x' "$(lab_index "$1")"; }

lab_host() {  # name
  local name=$1 index addr ns other
  [ -n "$LAB_DIR" ] || lab_fail "lab_host before lab_start"
  [ ! -e "$LAB_DIR/host/$name" ] || lab_fail "test host $name made twice"
  index=$(( $(echo $LAB_HOSTS | wc -w) + 1 ))
  [ "$index" -lt 250 ] || lab_fail "too many test hosts"
  mkdir -p "$LAB_DIR/host/$name/srv"
  echo "$index" > "$LAB_DIR/host/$name/index"
  addr=$LAB_NET.$index
  ns=$LAB_DIR/ns/$name
  touch "$ns.net" "$ns.mnt" "$ns.uts"
  # The host's own /srv and /etc/hosts; the lab's namespace files are no
  # business of the host (and a copy of them would keep them alive).
  unshare --net="$ns.net" --mount="$ns.mnt" --uts="$ns.uts" --propagation private sh -c '
    hostname "$1" &&
    umount -l "$2/ns" &&
    mount --bind "$2/host/$1/srv" /srv &&
    mount --bind "$2/hosts" /etc/hosts &&
    ip link set lo up' sh "$name" "$LAB_DIR" || lab_fail "cannot make test host $name"
  lab_wire ip link add "h$index" type veth peer name eth0 netns "$ns.net" ||
    lab_fail "cannot link test host $name"
  lab_wire sh -c 'ip link set "$1" master br0 && ip link set "$1" up' sh "h$index" ||
    lab_fail "cannot put test host $name on the bridge"
  nsenter --net="$ns.net" -- sh -c '
    ip link set eth0 address "$1" &&
    ip addr add "$2/24" dev eth0 &&
    ip link set eth0 up' sh "$(lab_mac "$name")" "$addr" || lab_fail "cannot give test host $name its address"
  for other in $LAB_HOSTS; do
    lab_neighbour "$name" "$other"
    lab_neighbour "$other" "$name"
  done
  LAB_HOSTS="$LAB_HOSTS $name"
  printf '%s\t%s\n' "$addr" "$name" >> "$LAB_DIR/hosts"
}

lab_neighbour() {  # host other: host knows other's link address
  nsenter --net="$LAB_DIR/ns/$1.net" -- \
    ip neigh replace "$(lab_addr "$2")" lladdr "$(lab_mac "$2")" dev eth0 nud permanent ||
    lab_fail "cannot tell test host $1 where $2 is"
}

lab_run() {  # name cmd...
  local ns=$LAB_DIR/ns/$1
  [ -e "$ns.net" ] || lab_fail "no test host $1"
  shift
  nsenter --net="$ns.net" --mount="$ns.mnt" --uts="$ns.uts" -- "$@"
}

lab_spawn() {  # name log cmd...: in the background, its output to log
  local host=$1 log=$2
  shift 2
  lab_run "$host" "$@" </dev/null >"$log" 2>&1 &
}

lab_delay() {  # name ms [jitter ms]: both directions of the host's link
  local index dir tries
  lab_require vde_switch wirefilter
  index=$(lab_index "$1")
  [ ! -e "$LAB_DIR/host/$1/delay" ] || lab_fail "test host $1 already delayed"
  dir=$LAB_DIR/host/$1/delay
  mkdir -p "$dir"
  lab_wire sh -c '
    i=$1
    ip tuntap add dev "a$i" mode tap &&
    ip tuntap add dev "b$i" mode tap &&
    ip link add "d$i" type bridge &&
    ip link set "h$i" nomaster &&
    ip link set "h$i" master "d$i" &&
    ip link set "a$i" master "d$i" &&
    ip link set "b$i" master br0 &&
    for dev in "a$i" "b$i" "d$i"; do ip link set "$dev" up || exit 1; done' sh "$index" ||
    lab_fail "cannot make the taps for delaying test host $1"
  lab_wire vde_switch --daemon --hub --tap "a$index" --sock "$dir/switch" \
    </dev/null >"$LAB_DIR/log/switch-$1" 2>&1 || lab_fail "vde_switch failed for test host $1: $(cat "$LAB_DIR/log/switch-$1")"
  tries=50
  until [ -S "$dir/switch/ctl" ] || [ "$tries" = 0 ]; do sleep 0.1; tries=$((tries - 1)); done
  [ -S "$dir/switch/ctl" ] || lab_fail "vde_switch for test host $1 never came up"
  lab_wire setsid -f sh -c 'sleep infinity | wirefilter -v "$1:tap://$2" -d "$3"' sh \
    "$dir/switch" "b$index" "$2+${3:-0}" </dev/null >"$LAB_DIR/log/wirefilter-$1" 2>&1 ||
    lab_fail "wirefilter failed for test host $1"
}

lab_cut() {  # name: the host sends and receives nothing (dropped, not refused)
  lab_require nft
  nsenter --net="$LAB_DIR/ns/$1.net" -- nft -f - <<'EOF' || lab_fail "cannot cut test host $1 off"
table inet lab_cut {
  chain input { type filter hook input priority 0; policy drop; iif lo accept; }
  chain output { type filter hook output priority 0; policy drop; oif lo accept; }
}
EOF
}

lab_mend() {  # name: end lab_cut
  nsenter --net="$LAB_DIR/ns/$1.net" -- nft delete table inet lab_cut || lab_fail "cannot end the cut of test host $1"
}

# The processes whose network namespace is the one bound to the file.
lab_pids_in() {  # namespace file
  local inode link pid
  inode=$(stat -L -c %i "$1" 2>/dev/null) || return 0
  for link in /proc/[0-9]*/ns/net; do
    [ "$(readlink "$link" 2>/dev/null)" = "net:[$inode]" ] || continue
    pid=${link#/proc/}
    echo "${pid%%/*}"
  done
}

lab_end_processes() {  # namespace file
  local signal pids
  for signal in TERM TERM KILL KILL; do
    pids=$(lab_pids_in "$1")
    [ -n "$pids" ] || return 0
    kill -s "$signal" $pids 2>/dev/null
    sleep 0.3
  done
}

lab_cleanup() {
  local file
  trap - EXIT INT TERM HUP
  [ -n "$LAB_DIR" ] && [ -d "$LAB_DIR" ] || return 0
  for file in "$LAB_DIR"/ns/*.net; do
    [ -e "$file" ] && lab_end_processes "$file"
  done
  for file in "$LAB_DIR"/ns/*; do
    [ -e "$file" ] && umount "$file" 2>/dev/null
  done
  umount "$LAB_DIR/ns" 2>/dev/null
  if mountpoint -q "$LAB_DIR/ns" || grep -qF " $LAB_DIR/" /proc/self/mountinfo; then
    echo "lab cleanup: mounts under $LAB_DIR remain" >&2
  else
    rm -rf "$LAB_DIR"
  fi
  LAB_DIR=
}
