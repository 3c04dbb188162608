/* Gates on the whole running version: is it above MAJOR.MINOR?         */
/* Usage: regina check-version.rexx [MAJOR [MINOR]]   (default 5.10)    */
/*                                                                      */
/* sysver compares each component on its own: "sysver 5 10" is above on */
/* 4.19. The whole version is above 5.10 when "sysver 4 -1" is above    */
/* (a minor of -1 reads as 4294967295: the majors alone) and            */
/* "sysver 5 10" is above too.                                          */
trace off
parse arg major minor .
if major = '' then major = 5
if minor = '' then minor = 10
if \ datatype(major, 'W') then signal usage
if major < 2 then signal usage

/* The shell's own 127 for a missing command would read as "above". */
'command -v sysver >/dev/null'
if rc <> 0 then do
  say 'sysver is not installed'
  exit 2
end
if above(major - 1, -1) then
  if above(major, minor) then do
    say 'above' major'.'minor '(status' status')'
    exit 0
  end
say 'not above' major'.'minor
exit 0

usage:
say 'check-version: MAJOR must be a number from 2 up'
exit 2

/* sysver's status: 0 not above, 255 a failure, 1 to 254 above (the */
/* version code's low byte, or 254). Why it failed goes to standard  */
/* error, where a reader sees it; it ends without a line break.      */
above:
'sysver' arg(1) arg(2) '>&2'
status = rc
if status = 255 then do
  'echo >&2'
  say 'sysver could not read the system values'
  exit 2
end
return status <> 0
