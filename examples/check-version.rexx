/* Gates on the running version: is it above MAJOR.MINOR? (default 5.1) */
/* Usage: regina check-version.rexx [MAJOR [MINOR]]                     */
trace off
parse arg major minor .
if major = '' then major = 5
if minor = '' then minor = 1

/* The shell's own 127 for a missing command would read as "above". */
'command -v sysver >/dev/null'
if rc <> 0 then do
  say 'sysver is not installed'
  exit 2
end
'sysver' major minor '>/dev/null'
status = rc
select
  when status = 0 then
    say 'not above' major'.'minor
  when status = 255 then do
    say 'sysver could not read the system values'
    exit 2
  end
  otherwise
    /* 1 to 254: the low byte of the running version code, or 254 */
    /* where that byte is 0 or 255.                                */
    say 'above' major'.'minor '(status' status')'
end
exit 0
