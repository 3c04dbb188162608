# shellcheck shell=sh
# The set-up blocks of the README and docs/, as checks/fresh-root/run.sh
# describes them; sourced, in the source tree's top folder, by the fresh-root
# test, by the runner of a block inside a root, and by the source-release
# check, which runs the blocks of another place than a clone's top folder.

# The pages' blocks: "names [PLACE]" lists them, "text NAME [PLACE]" prints
# one. A block runs in a clone's top folder unless its "# in: PLACE" line
# names another place; PLACE empty is the clone's.
readme() {
  if [ "$1" = names ]; then set -- names "" "${2:-}"; fi
  awk -v what="$1" -v want="$2" -v place="${3:-}" '
    FNR == 1 { heading = ""; fence = "" }
    /^```/ {
      if (fence == "") {
        fence = $0
        if (fence == "```sh") { name = heading; text = ""; where = "" }
      } else if ($0 == "```") {
        if (fence == "```sh" && where == place) {
          if (what == "names") print name
          else if (name == want) printf "%s", text
        }
        fence = ""
      }
      next
    }
    fence == "" && /^#+ / { heading = $0; sub(/^#+ /, "", heading); next }
    fence == "```sh" {
      text = text $0 "\n"
      if ($0 ~ /^# in: /) { where = $0; sub(/^# in: */, "", where) }
    }
  ' README.md docs/*.md
}
# marker NAME KIND: the NAMEs that block NAME's "# KIND:" lines give.
marker() { readme text "$1" | sed -n "s/^# $2: *//p"; }
# chain_of NAME: the blocks a root runs for NAME, in order: those that its
# "after" lines name, each with its own first, then NAME.
chain_of() {
  marker "$1" after | while IFS= read -r prerequisite; do chain_of "$prerequisite"; done
  printf '%s\n' "$1"
}
# root_files: the root's files and folders that an install block and its
# undo block must leave as they were (checks/fresh-root/run.sh lists what
# it leaves out, the working folder, a clone, among them).
root_files() {
  find / \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run -o -path "$PWD" \
    -o -path /var/cache/apt -o -path /var/lib/apt -o -path /var/cache/man -o -path /var/log -o -path '/var/lib/dpkg/*-old' \
    -o -path '/var/cache/debconf/*-old' \) -prune -o -printf '%y %p\n' | sort
}
