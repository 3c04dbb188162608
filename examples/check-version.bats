#!/usr/bin/env bats
# Every branch of check-version.sh, the gate of sysver, and of at-least.sh,
# the gate of sysver-test, against the doubles: by running version, by
# failure, without the programs, and by a report recorded on a host.
# Run: PATH=/usr/lib/sysver/double:$PATH bats examples/check-version.bats
# shellcheck disable=SC2154 # stderr, which run --separate-stderr sets

bats_require_minimum_version 1.5.0

# A real program would answer for this machine, and the tests would prove
# nothing; a double refuses to run without a script.
setup() {  # the doubles first on PATH, or every test fails
  for program in sysver sysver-test; do
    run --separate-stderr env -u SYSVER_SCRIPT "$program"
    [[ $status == 125 && $stderr == "sysver double:"* ]] ||
      { echo "$program on PATH is not the double" >&2; return 1; }
  done
}

# It fails when the double refused the script: its 125 would read as an answer.
gate() {  # gate SCRIPT EXAMPLE [ARGS]: the example under SYSVER_SCRIPT=SCRIPT
  SYSVER_SCRIPT=$1
  export SYSVER_SCRIPT
  run --separate-stderr "$BATS_TEST_DIRNAME/$2" "${@:3}"
  if [[ $stderr == "sysver double:"* ]]; then echo "$stderr" >&2; return 1; fi
}

@test "below 5.10 in the major, though the minor is above" {
  gate 4.19.0-27-amd64 check-version.sh
  [ "$status" -eq 0 ]
  [ "$output" = "not above 5.10" ]
}

@test "below 5.10 in the minor" {
  gate 5.9 check-version.sh
  [ "$output" = "not above 5.10" ]
}

@test "at 5.10: above is strict" {
  gate 5.10.218 check-version.sh
  [ "$output" = "not above 5.10" ]
}

@test "above 5.10 in the minor" {
  gate 5.11 check-version.sh
  [ "$status" -eq 0 ]
  [ "$output" = "above 5.10 (status 254)" ]
}

@test "above 5.10 in the major, though the minor is below" {
  gate 6.0 check-version.sh
  [ "$output" = "above 5.10 (status 88)" ]
}

@test "sysver fails" {
  gate rc=38 check-version.sh
  [ "$status" -eq 2 ]
  [ "$output" = "sysver could not read the system values" ]
  # and why, on standard error (bats leaves out the blank line before it)
  [ "$stderr" = "System Information unavailable:  RC=0x26=38" ]
}

@test "sysver is not installed" {
  PATH=/nonexistent run /bin/sh "$BATS_TEST_DIRNAME/check-version.sh"
  [ "$status" -eq 2 ]
  [ "$output" = "sysver is not installed" ]
}

@test "a report recorded on a host plays back: its kernel 6.18.44" {
  # Recorded with: sysver 1 0 v 2>recorded-linux.txt
  gate "@$BATS_TEST_DIRNAME/recorded-linux.txt" check-version.sh
  [ "$output" = "above 5.10 (status 106)" ]
  gate "@$BATS_TEST_DIRNAME/recorded-linux.txt" check-version.sh 6 18
  [ "$output" = "not above 6.18" ]
  gate "@$BATS_TEST_DIRNAME/recorded-linux.txt" at-least.sh 6.18.44
  [ "$output" = "6.18.44 or later" ]
  gate "@$BATS_TEST_DIRNAME/recorded-linux.txt" at-least.sh 6.18.45
  [ "$output" = "before 6.18.45" ]
}

@test "a script the double refuses is not taken for an answer" {
  # Not "! gate": bats does not fail a test on a negated command.
  if gate 5 check-version.sh; then return 1; fi
  if gate 5 at-least.sh; then return 1; fi
}

@test "sysver-test: before 5.10, at it, and after it" {
  gate 5.9 at-least.sh
  [ "$status" -eq 0 ]
  [ "$output" = "before 5.10" ]
  gate 5.10 at-least.sh
  [ "$output" = "5.10 or later" ]
  gate 4.19.0-27-amd64 at-least.sh 4.15
  [ "$output" = "4.15 or later" ]
}

@test "sysver-test: a component left out is 0" {
  gate 6.1 at-least.sh 6.1.0
  [ "$output" = "6.1.0 or later" ]
  gate 3.13.11 at-least.sh 3.14
  [ "$output" = "before 3.14" ]
}

@test "WSL2's release, four numbers and a suffix, is 5.15.167" {
  gate 5.15.167.4-microsoft-standard-WSL2 at-least.sh 5.15.168
  [ "$output" = "before 5.15.168" ]
}

@test "sysver-test: Debian's own 6.1.0-18 has the revision 0" {
  gate 6.1.0-18-amd64 at-least.sh 6.1.28
  [ "$output" = "before 6.1.28" ]
}

@test "sysver-test: Windows 11 is build 22000 and up; winver's fourth number is no part of it" {
  gate 10.0.22631 at-least.sh 10.0.22000
  [ "$output" = "10.0.22000 or later" ]
  gate 10.0.19045.3803 at-least.sh 10.0.22000
  [ "$output" = "before 10.0.22000" ]
}

@test "sysver-test cannot read the running version" {
  gate rc=111 at-least.sh
  [ "$status" -eq 2 ]
  [ "$output" = "" ]
  [ "$stderr" = "sysver-test: the running version cannot be read: RC=0x6F=111" ]
}

@test "sysver-test is given a version it refuses" {
  gate 6.1 at-least.sh 6.1-rc1
  [ "$status" -eq 2 ]
  [ "$output" = "" ]
  [ "$stderr" = "sysver-test: not a version: 6.1-rc1; write MAJOR, MAJOR.MINOR or MAJOR.MINOR.REVISION, each 0 to 4294967295" ]
}

@test "sysver-test is not installed" {
  run --separate-stderr env PATH=/nonexistent /bin/sh "$BATS_TEST_DIRNAME/at-least.sh"
  [ "$status" -eq 2 ]
  [ "$output" = "" ]
  [ "$stderr" = "sysver-test is not installed" ]
}
