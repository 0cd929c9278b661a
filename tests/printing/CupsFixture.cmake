# A private CUPS scheduler as a CTest fixture (see cups-fixture.sh).
#
#   slide_rule_cups_fixture(<name> [NO_QUEUES|NO_DEFAULT|REJECTING|PASSWORD|BROKEN_PPDS|DRIVERS|DRIVERLESS|ODD_QUEUES])
#
# defines the tests <name>_start (FIXTURES_SETUP <name>) and <name>_stop
# (FIXTURES_CLEANUP <name>, run also when tests in between crash or fail), and
# sets in the caller's scope:
#   <name>_ENV         environment entries that lead clients to the scheduler,
#                      SLIDE_RULE_CUPS_OUTPUT_DIR=<name>_OUTPUT_DIR and a
#                      TMPDIR of the fixture's own
#   <name>_OUTPUT_DIR  where queue Q writes each job, as Q.pdf
#   <name>_FOLDER      the scheduler's folder (cupsd.pid, log/access_log),
#                      also in the environment as SLIDE_RULE_CUPS_FOLDER
#
#   slide_rule_cups_tests(<target> <name> [MATCHING <regex>] [ENVIRONMENT <entries>...])
#
# makes the tests that gtest_discover_tests found in <target> (a PER_CASE
# slide_rule_gtest; those whose names match <regex>, when given) require the
# fixture, run one at a time on that scheduler (RESOURCE_LOCK <name>), get the
# whole environment: the tests' common one, <name>_ENV and the given entries,
# and the label cups besides the target's own (unit no longer: it needs a
# scheduler). One executable can so
# serve several fixtures, a test suite each. (gtest_discover_tests itself
# keeps only the first entry of a list-valued ENVIRONMENT, so the properties
# are set by a CTest include file that runs after the discovered tests are
# added.)

set(SLIDE_RULE_CUPS_FIXTURE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/cups-fixture.sh)

function(slide_rule_cups_fixture name)
  set(variants NO_QUEUES NO_DEFAULT REJECTING PASSWORD BROKEN_PPDS DRIVERS DRIVERLESS ODD_QUEUES)
  cmake_parse_arguments(ARG "${variants}" "" "" ${ARGN})
  set(variant default)
  set(count 0)
  foreach(option IN LISTS variants)
    if(ARG_${option})
      string(TOLOWER ${option} variant)
      string(REPLACE "_" "-" variant ${variant})
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count GREATER 1 OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "slide_rule_cups_fixture(${name}): at most one of ${variants}")
  endif()

  # A short fixed path per build tree and fixture: the socket's path must stay
  # within the 107 bytes of a Unix socket address, and the tests must know it
  # before the scheduler starts. The script makes the folder afresh each time.
  if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(tmp "$ENV{TMPDIR}")
  else()
    set(tmp /tmp)
  endif()
  string(MD5 hash "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  string(SUBSTRING ${hash} 0 12 hash)
  set(folder "${tmp}/slide-rule-cups-${hash}")

  add_test(NAME ${name}_start COMMAND sh ${SLIDE_RULE_CUPS_FIXTURE_SCRIPT} start ${folder} ${variant})
  set_tests_properties(${name}_start PROPERTIES FIXTURES_SETUP ${name} RESOURCE_LOCK ${name} TIMEOUT 60 LABELS cups)
  add_test(NAME ${name}_stop COMMAND sh ${SLIDE_RULE_CUPS_FIXTURE_SCRIPT} stop ${folder})
  set_tests_properties(${name}_stop PROPERTIES FIXTURES_CLEANUP ${name} RESOURCE_LOCK ${name} TIMEOUT 60 LABELS cups)

  # CUPS_SERVERROOT points at a folder without client.conf or lpoptions, so
  # that neither the machine's nor the user's settings reach the tests.
  # DBUS_SYSTEM_BUS_ADDRESS is the fixture's bus (where its variant has one),
  # so that the printers found on the network are the fixture's own, or none.
  # TMPDIR is the fixture's own, so that a test counting the print jobs'
  # temporary files sees only those of its own process, not those of tests
  # that run at the same time on other schedulers.
  set(${name}_ENV
    "CUPS_SERVER=${folder}/cups.sock;CUPS_SERVERROOT=${folder}/client;DBUS_SYSTEM_BUS_ADDRESS=unix:path=${folder}/bus.sock;SLIDE_RULE_CUPS_OUTPUT_DIR=${folder}/output;SLIDE_RULE_CUPS_FOLDER=${folder};TMPDIR=${folder}/tmp"
    PARENT_SCOPE)
  set(${name}_OUTPUT_DIR "${folder}/output" PARENT_SCOPE)
  set(${name}_FOLDER "${folder}" PARENT_SCOPE)
endfunction()

function(slide_rule_cups_tests target name)
  cmake_parse_arguments(ARG "" "MATCHING" "ENVIRONMENT" ${ARGN})
  if(NOT DEFINED ${name}_ENV)
    message(FATAL_ERROR "slide_rule_cups_tests(${target} ${name}): no fixture ${name} in this directory")
  endif()
  if(NOT DEFINED ARG_MATCHING)
    set(ARG_MATCHING ".")
  endif()
  set(environment ${SLIDE_RULE_TEST_ENV} ${${name}_ENV} ${ARG_ENVIRONMENT})
  get_property(labels TARGET ${target} PROPERTY SLIDE_RULE_LABELS)
  list(REMOVE_ITEM labels unit)
  list(APPEND labels cups)
  list(REMOVE_DUPLICATES labels)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}_cups.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"foreach(test IN LISTS ${target}_TESTS)
  if(test MATCHES [==[${ARG_MATCHING}]==])
    set_tests_properties(\"\${test}\" PROPERTIES
      FIXTURES_REQUIRED [==[${name}]==]
      RESOURCE_LOCK [==[${name}]==]
      ENVIRONMENT [==[${environment}]==]
      LABELS [==[${labels}]==])
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
