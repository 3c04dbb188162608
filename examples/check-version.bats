#!/usr/bin/env bats
# Every branch of check-version.sh, against the stand-in sysver: by running
# version, by failure, without sysver, and by a report recorded on a host.
# Run: PATH=/usr/lib/sysver/double:$PATH bats examples/check-version.bats

bats_require_minimum_version 1.5.0

setup() {
  script="$BATS_TEST_DIRNAME/check-version.sh"
  # The stand-in, not the real sysver: it refuses to run without a script.
  run --separate-stderr env -u SYSVER_SCRIPT sysver 1 0
  [ "$status" -eq 125 ] || skip "sysver on PATH is not the stand-in"
}

# gate SCRIPT [ARGS]: runs the example with SYSVER_SCRIPT=SCRIPT, and fails
# when the stand-in refused the script (its 125 would read as "above").
gate() {
  SYSVER_SCRIPT=$1
  export SYSVER_SCRIPT
  shift
  run --separate-stderr "$script" "$@"
  if [[ $stderr == "sysver double:"* ]]; then
    echo "$stderr" >&2
    return 1
  fi
}

@test "below 5.10 in the major, though the minor is above" {
  gate 4.19.0-27-amd64
  [ "$status" -eq 0 ]
  [ "$output" = "not above 5.10" ]
}

@test "below 5.10 in the minor" {
  gate 5.9
  [ "$output" = "not above 5.10" ]
}

@test "at 5.10: above is strict" {
  gate 5.10.218
  [ "$output" = "not above 5.10" ]
}

@test "above 5.10 in the minor" {
  gate 5.11
  [ "$status" -eq 0 ]
  [ "$output" = "above 5.10 (status 254)" ]
}

@test "above 5.10 in the major, though the minor is below" {
  gate 6.0
  [ "$output" = "above 5.10 (status 88)" ]
}

@test "sysver fails" {
  gate rc=38
  [ "$status" -eq 2 ]
  [ "$output" = "sysver could not read the system values" ]
  # and why, on standard error (bats leaves out the blank line before it)
  [ "$stderr" = "System Information unavailable:  RC=0x26=38" ]
}

@test "sysver is not installed" {
  PATH=/nonexistent run /bin/sh "$script"
  [ "$status" -eq 2 ]
  [ "$output" = "sysver is not installed" ]
}

@test "a report recorded on a host plays back: its kernel 6.18.44" {
  # Recorded with: sysver 1 0 v 2>recorded-linux.txt
  gate "@$BATS_TEST_DIRNAME/recorded-linux.txt"
  [ "$output" = "above 5.10 (status 106)" ]
  gate "@$BATS_TEST_DIRNAME/recorded-linux.txt" 6 18
  [ "$output" = "not above 6.18" ]
}

@test "a script the stand-in refuses is not taken for an answer" {
  ! gate 5
}
