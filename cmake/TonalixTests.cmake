# How the tests are added, so that a test that skipped is reported by ctest as
# "Skipped", never as "Passed" (CI fails on a skip it does not allow:
# .ci/skip-allowed.txt).
#
# A QtTest program that skipped a case (QSKIP) and failed none ends with
# "Totals: N passed, 0 failed, M skipped"; with a failed case it stays
# failed. A GoogleTest case that skipped (GTEST_SKIP) prints "[  SKIPPED ]".
set(TONALIX_QTEST_SKIPPED "Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped")
set(TONALIX_GTEST_SKIPPED "\\[  SKIPPED \\]")

# tonalix_add_qt_test(<name> [<argument>...]): the QtTest program <name> (an
# executable target) as the test <name>, on the offscreen platform.
function(tonalix_add_qt_test name)
  add_test(NAME ${name} COMMAND ${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    SKIP_REGULAR_EXPRESSION "${TONALIX_QTEST_SKIPPED};${TONALIX_GTEST_SKIPPED}")
endfunction()

# tonalix_add_gtests(<target> [PROPERTIES <name> <value>...] [<option>...]):
# every case of the GoogleTest program <target> as a test of its own (found
# after the build), with the options of gtest_discover_tests().
function(tonalix_add_gtests target)
  cmake_parse_arguments(arg "" "" "PROPERTIES" ${ARGN})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    # Case names come from each suite's name generator; no printed values.
    NO_PRETTY_VALUES
    ${arg_UNPARSED_ARGUMENTS}
    PROPERTIES SKIP_REGULAR_EXPRESSION "${TONALIX_GTEST_SKIPPED}" ${arg_PROPERTIES})
endfunction()

# tonalix_add_script_test(<name> <seconds> <script> [<argument>...]): the
# bash script as the test <name> with a time limit of its own; the script
# ends with exit code 77 when this machine cannot run it (a skip).
function(tonalix_add_script_test name seconds script)
  add_test(NAME ${name} COMMAND bash ${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT ${seconds}
    SKIP_REGULAR_EXPRESSION "${TONALIX_QTEST_SKIPPED};${TONALIX_GTEST_SKIPPED}")
endfunction()
