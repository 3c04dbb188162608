#!/bin/sh
# Inside a fresh root, in the clone: installs the package and Debian's
# ansible-core, and runs docs/ansible.md's play, inventory and fact play as
# the page prints them, on this root as the controller.
# Usage: sh checks/ansible/inside.sh PACKAGE_FILE
set -u
. "$(dirname "$0")/../lib.sh"
deb=$PWD/../$1
work=$(mktemp -d)

if apt-get update -qq >"$work/apt.log" 2>&1 &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" ansible-core >>"$work/apt.log" 2>&1; then
  ok "apt-get install ./$1 ansible-core $(dpkg-query -W -f='${Version}' ansible-core)"
else
  fail "apt-get install ./$1 ansible-core"
  cat "$work/apt.log"
  finish
  exit
fi

# The fenced block after the page's <!-- NAME --> line.
block() {
  awk -v mark="<!-- $1 -->" '$0 == mark { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' docs/ansible.md
}
block play >"$work/gate.yml"
block inventory >"$work/inventory"
block fact >"$work/fact.yml"

# Each host's outcome is its line of the recap, blanks squeezed, and the
# last result it gave, as Ansible's tree callback keeps it (ansible-core's
# own; the json callback is in ansible.posix from 2.19 on): a failed
# command's stderr, or the msg of a fail or debug task.
# tree FOLDER COMMAND...: COMMAND with the tree callback writing into FOLDER.
tree() {
  folder=$1
  shift
  ANSIBLE_LOAD_CALLBACK_PLUGINS=1 ANSIBLE_CALLBACKS_ENABLED=ansible.builtin.tree ANSIBLE_CALLBACK_TREE_DIR="$work/$folder" "$@"
}
last_result() {
  python3 -c 'import json, sys; r = json.load(open(sys.argv[1])); print(r.get("stderr") or r["msg"])' "$work/gate/$1"
}

recap="ok=3 changed=0 unreachable=0 failed=0 skipped=2 rescued=0 ignored=0"
said="the running version is -ge 6.1"
if ! sysver-test -ge 6.1; then
  recap="ok=3 changed=0 unreachable=0 failed=0 skipped=1 rescued=0 ignored=0"
  said="the running version is not -ge 6.1"
fi
tree gate ansible-playbook -i "$work/inventory" "$work/gate.yml" >"$work/gate.log" 2>&1
expect "ansible-playbook gate.yml: status, for the failed hosts" "$?" 2
expect "the recap" "$(awk '/^PLAY RECAP/ { on = 1; next } on && NF { $1 = $1; print }' "$work/gate.log")" \
  "cannot : ok=1 changed=0 unreachable=0 failed=1 skipped=1 rescued=0 ignored=0
false : ok=3 changed=0 unreachable=0 failed=0 skipped=1 rescued=0 ignored=0
missing : ok=1 changed=0 unreachable=0 failed=1 skipped=0 rescued=0 ignored=0
passes : $recap" || cat "$work/gate.log"
while IFS='|' read -r host wanted; do
  expect "$host: the last result" "$(last_result "$host")" "$wanted"
done <<HOSTS
passes|$said
false|the running version is not -ge 6.1
cannot|sysver-test: the running version cannot be read: RC=0x5=5
missing|sysver-test is not installed: install the sysver package
HOSTS

# The page's table: Ansible's own version test on the three releases where
# it and sysver-test disagree (the suite proves sysver-test's side).
versions=$(ansible localhost -i localhost, -c local -m ansible.builtin.debug -a "msg={{ [
  '6.12.43+deb13-amd64' is version('6.12.43', '=='), '5.10.0-32-amd64' is version('5.10', '=='),
  '6.1.0-18-amd64' is version('6.1', '>') ] | join(' ') }}" 2>&1 | sed -n 's/^ *"msg": "\(.*\)"$/\1/p')
expect "ansible_kernel is version(...) on the page's three releases" "$versions" "False False True"

# The fact play, then the fact as the setup module reads it, against
# sysver-test's own JSON: the release, the version, every name, and each
# value that does not change from one moment to the next.
ansible-playbook -i localhost, -c local "$work/fact.yml" >"$work/fact.log" 2>&1
expect "ansible-playbook fact.yml: status" "$?" 0 || cat "$work/fact.log"
expect "fact.yml's recap" "$(sed -n 's/^localhost *: ok=[0-9]* *\(changed=[0-9]*\).*/\1/p' "$work/fact.log")" changed=2
tree setup ansible all -i localhost, -c local -m ansible.builtin.setup -a filter=ansible_local >"$work/setup.log" 2>&1
expect "ansible -m setup: status" "$?" 0 || cat "$work/setup.log"
sysver-test --facts >"$work/facts.json"
python3 -c '
import json, sys
setup = json.load(open(sys.argv[1]))
fact = setup["ansible_facts"]["ansible_local"]["sysver"]
own = json.load(open(sys.argv[2]))
moving = {"QSV_MS_COUNT", "QSV_TIME_LOW", "QSV_TIME_HIGH", "QSV_TOTRESMEM", "QSV_TOTAVAILMEM", "QSV_FOREGROUND_PROCESS"}
for facts in (fact, own):
    facts["values"] = {key: (None if key in moving else value) for key, value in facts["values"].items()}
print("same" if fact == own else "other: %r against %r" % (fact, own))
'  "$work/setup/localhost" "$work/facts.json" >"$work/compared" 2>&1
expect "ansible_local.sysver against sysver-test --facts" "$(cat "$work/compared")" same
expect "sysver-test --facts: the release against /proc/sys/kernel/osrelease" \
  "$(python3 -c 'import json; print(json.load(open("'"$work/facts.json"'"))["release"])')" \
  "$(cat /proc/sys/kernel/osrelease)"

finish
