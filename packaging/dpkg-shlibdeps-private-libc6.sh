#!/bin/sh
# dpkg-shlibdeps as CPackDeb runs it, but against a dpkg database of its own
# (packaging/libc6-from-archive.cmake) and the libraries unpacked beside it.
# Usage: dpkg-shlibdeps-private-libc6.sh ADMINDIR LIBDIR... ARGUMENT...
# The library folders end at the first argument that starts with "-".
set -eu
admindir=$1
shift
folders=yes
for arg; do
  shift
  case $folders$arg in
    yes-*) folders="" ;;
  esac
  if [ -n "$folders" ]; then
    set -- "$@" "-l$arg"
  elif [ "$arg" != --ignore-missing-info ]; then
    # CPackDeb asks for --ignore-missing-info, with which a library of no
    # known package adds nothing to the Depends: here that would hide a
    # database that lacks libc6, so dpkg-shlibdeps is to fail instead.
    set -- "$@" "$arg"
  fi
done
exec dpkg-shlibdeps --admindir="$admindir" "$@"
