# What the tests and the tree's checks both run with: under CI every check
# must run, and a missing tool fails the configuration; elsewhere it leaves
# its check out. The shells that the documents' snippets and the sh examples
# run in, as NAME=PROGRAM (NAME-NOTFOUND where one is missing, which those
# tests skip), and bats.
if(DEFINED ENV{CI})
  set(SYSVER_TOOL REQUIRED)
endif()
set(SYSVER_SHELLS)
foreach(shell dash bash busybox mksh zsh)
  find_program(SYSVER_SHELL_${shell} ${shell} ${SYSVER_TOOL})
  list(APPEND SYSVER_SHELLS ${shell}=${SYSVER_SHELL_${shell}})
endforeach()
find_program(BATS bats ${SYSVER_TOOL})
