@echo off
rem Gates on the running version: is it above MAJOR.MINOR? (default 6.1)
rem Usage: check-version.cmd [MAJOR [MINOR]]
rem On Windows the status arrives whole: 0, -1 or the version code itself.
setlocal
set major=%~1
if "%major%"=="" set major=6
set minor=%~2
if "%minor%"=="" set minor=1

rem cmd's own 9009 for a missing command would read as "above".
for %%P in (sysver.exe) do set found=%%~$PATH:P
if "%found%"=="" (
  echo sysver is not installed
  exit /b 2
)
sysver %major% %minor% >NUL
set status=%ERRORLEVEL%
if "%status%"=="0" (
  echo not above %major%.%minor%
  exit /b 0
)
if "%status%"=="-1" (
  echo sysver could not read the system values
  exit /b 2
)
echo above %major%.%minor% (version code %status%)
exit /b 0
