@echo off
rem Gates on the whole running version: is it above MAJOR.MINOR? (default 6.2)
rem Usage: check-version.cmd [MAJOR [MINOR]]   (MAJOR 2 or more)
rem
rem sysver compares each component on its own: "sysver 10 0" is above on
rem Windows 6.3, as 3 > 0. The whole version is above 6.2 when "sysver 5 -1"
rem is above (a minor of -1 reads as 4294967295: the majors alone) and
rem "sysver 6 2" is above too. The status arrives whole: 0, -1 or the
rem version code itself.
setlocal
set major=%~1
if "%major%"=="" set major=6
set minor=%~2
if "%minor%"=="" set minor=2
set /a previous=major-1
if %previous% LSS 1 (
  echo check-version: MAJOR must be a number from 2 up
  exit /b 2
)

rem Where cmd finds sysver: the current folder, then PATH. cmd's own 9009
rem for a missing command would read as "above".
set found=
if exist sysver.exe (set found=sysver.exe) else for %%P in (sysver.exe) do set found=%%~$PATH:P
if "%found%"=="" (
  echo sysver is not installed
  exit /b 2
)
call :above %previous% -1
if "%status%"=="0" goto not_above
if not "%status%"=="-1" call :above %major% %minor%
if "%status%"=="0" goto not_above
if "%status%"=="-1" (
  echo sysver could not read the system values
  exit /b 2
)
echo above %major%.%minor% (version code %status%)
exit /b 0

:not_above
echo not above %major%.%minor%
exit /b 0

rem :above MAJOR MINOR: sysver's whole status in status. Why it failed goes
rem to standard error, where a reader sees it; it ends without a line break.
:above
sysver %1 %2 1>&2
set status=%ERRORLEVEL%
if "%status%"=="-1" echo. 1>&2
exit /b 0
