# The menu share on the test hosts (sourced after lab.sh): a file server
# whose sshd serves its /srv/tavlo over SFTP, and log-in hosts that mount it
# with sshfs at the same path, /srv/tavlo, as a site would.
#
#   share_keys                 a key pair and a host key in the lab's folder
#   share_serve HOST           sshd on HOST, its own configuration
#   share_mount HOST SERVER    sshfs on HOST: SERVER's /srv/tavlo at /srv/tavlo
#
# Everything of ssh is the test's own: keys made in $LAB_DIR/ssh, an
# sshd_config and an ssh_config written there, the server's key known
# beforehand (StrictHostKeyChecking), never the machine's configuration,
# keys or known hosts. sshd runs on the server host until the lab's cleanup
# ends it with the host's other processes; so does sshfs, and the mount goes
# with the host's mount namespace.

# A dead server costs a reader at most about SHARE_ALIVE_INTERVAL *
# SHARE_ALIVE_COUNT seconds before ssh gives up on it, and each reconnection
# at most SHARE_CONNECT_TIMEOUT; then the read fails with an I/O error.
SHARE_ALIVE_INTERVAL=${SHARE_ALIVE_INTERVAL:-1}
SHARE_ALIVE_COUNT=${SHARE_ALIVE_COUNT:-3}
SHARE_CONNECT_TIMEOUT=${SHARE_CONNECT_TIMEOUT:-3}

share_keys() {
  lab_require ssh-keygen
  mkdir -p -m 700 "$LAB_DIR/ssh"
  ssh-keygen -q -t ed25519 -N '' -C tavlo-lab-host -f "$LAB_DIR/ssh/host_key" </dev/null ||
    lab_fail "ssh-keygen could not make the host key"
  ssh-keygen -q -t ed25519 -N '' -C tavlo-lab-admin -f "$LAB_DIR/ssh/id" </dev/null ||
    lab_fail "ssh-keygen could not make the log-in key"
  cp "$LAB_DIR/ssh/id.pub" "$LAB_DIR/ssh/authorized_keys"
}

share_serve() {  # host
  local host=$1 addr
  lab_require /usr/sbin/sshd
  [ -e "$LAB_DIR/ssh/id" ] || share_keys
  addr=$(lab_addr "$host")
  cat > "$LAB_DIR/ssh/sshd_config" <<EOF
ListenAddress $addr:22
HostKey $LAB_DIR/ssh/host_key
PidFile $LAB_DIR/ssh/sshd.pid
AuthorizedKeysFile $LAB_DIR/ssh/authorized_keys
AuthenticationMethods publickey
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
AllowUsers root
UsePAM no
StrictModes no
PermitTTY no
DisableForwarding yes
Subsystem sftp internal-sftp
EOF
  printf '%s %s\n' "$addr" "$(cut -d' ' -f1,2 "$LAB_DIR/ssh/host_key.pub")" > "$LAB_DIR/ssh/known_hosts"
  cat > "$LAB_DIR/ssh/ssh_config" <<EOF
Host *
  User root
  IdentityFile $LAB_DIR/ssh/id
  IdentitiesOnly yes
  UserKnownHostsFile $LAB_DIR/ssh/known_hosts
  GlobalKnownHostsFile /dev/null
  StrictHostKeyChecking yes
  BatchMode yes
EOF
  # sshd wants its privilege separation folder: the server's own /run.
  lab_run "$host" sh -c 'mount -t tmpfs -o mode=755 tavlo-run /run && mkdir -m 755 /run/sshd && mkdir -p /srv/tavlo' ||
    lab_fail "cannot prepare test host $host for sshd"
  lab_run "$host" /usr/sbin/sshd -t -f "$LAB_DIR/ssh/sshd_config" || lab_fail "sshd refuses the test's configuration"
  lab_spawn "$host" "$LAB_DIR/log/sshd-$host" /usr/sbin/sshd -D -e -f "$LAB_DIR/ssh/sshd_config"
  share_wait_listening "$host" "$addr"
}

share_wait_listening() {  # host addr
  local tries=100
  until lab_run "$1" ss -Hltn "src $2 sport = 22" 2>/dev/null | grep -q LISTEN; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || lab_fail "sshd on test host $1 never listened: $(cat "$LAB_DIR/log/sshd-$1")"
    sleep 0.1
  done
}

# The options a site would use: a bounded wait on a dead server and a new
# connection once it is back; no attribute or entry cache of sshfs's own,
# so a menu replaced from another host is read as it now is (a cached size
# would cut the new file short); renames through the server's
# posix-rename, which replaces the old file in one step.
SHARE_OPTIONS="reconnect,ServerAliveInterval=$SHARE_ALIVE_INTERVAL,ServerAliveCountMax=$SHARE_ALIVE_COUNT,ConnectTimeout=$SHARE_CONNECT_TIMEOUT,cache=no,direct_io"

share_mount() {  # host server
  lab_require sshfs
  [ -e /dev/fuse ] || lab_fail "sshfs needs /dev/fuse, which this machine lacks"
  lab_run "$1" mkdir -p /srv/tavlo || lab_fail "no mount point on test host $1"
  lab_run "$1" timeout 20 sshfs -F "$LAB_DIR/ssh/ssh_config" -o "$SHARE_OPTIONS" \
    "root@$(lab_addr "$2"):/srv/tavlo" /srv/tavlo </dev/null >"$LAB_DIR/log/sshfs-$1" 2>&1 ||
    lab_fail "sshfs on test host $1 could not mount $2's share: $(cat "$LAB_DIR/log/sshfs-$1")"
}
