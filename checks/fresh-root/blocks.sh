# shellcheck shell=sh
# The set-up blocks of the README and docs/, as checks/fresh-root/run.sh describes
# them; sourced, in the source tree's top folder, by the fresh-root test and
# by the runner of a block inside a root.

# The pages' blocks: "names" lists them, "text NAME" prints one.
readme() {
  awk -v what="$1" -v want="${2:-}" '
    FNR == 1 { heading = ""; fence = "" }
    /^```/ {
      if (fence == "") { fence = $0; if ($0 == "```sh") { name = heading; if (what == "names") print name } }
      else if ($0 == "```") fence = ""
      next
    }
    fence == "" && /^#+ / { heading = $0; sub(/^#+ /, "", heading); next }
    fence == "```sh" && what == "text" && name == want { print }
  ' README.md docs/*.md
}
# marker NAME KIND: the NAMEs that block NAME's "# KIND:" lines give.
marker() { readme text "$1" | sed -n "s/^# $2: *//p"; }
