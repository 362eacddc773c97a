# tavrin_add_desktop_test(<name> <script.py> SESSION <session> [LABELS <label>...]
#                         [ENVIRONMENT <VAR=value>...]): runs the script's unittest cases with ctest on
# a private session of the kind <session> names (one of the list sessions/sessions.txt), labelled
# `desktop`, `session-<session>`, the session's labels in the list and LABELS, so `ctest -L session-kwin`
# runs everything on KWin and `ctest -L needs-drm` what needs a DRM device. The script finds the session in
# TAVRIN_TEST_SESSION and the built programs in TAVRIN_BINARY and the variables below.
#
# run_desktop_test.py starts it: where the session's compositor is not installed (or cannot start on
# this machine) the test is skipped (exit status 77, SKIP_RETURN_CODE) with a line saying why, unless
# TAVRIN_REQUIRE_SESSIONS=1 (scripts/test.sh, so CI, and the distribution lanes set it) and this suite's
# package lists install that compositor: then the test fails. Include this file from any test folder
# that needs it.
include_guard(GLOBAL)
find_program(TAVRIN_PYTHON3 python3 REQUIRED)
# harness/: what every session and test shares; sessions/: one module per kind of session; cases/: the
# test scripts.
set(TAVRIN_DESKTOP_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "the desktop tests' folder")

# The sessions and their labels, from the one list of them (sessions/sessions.txt, which says its form):
# TAVRIN_DESKTOP_SESSIONS, and the global property TAVRIN_DESKTOP_SESSION_LABELS_<session>. Editing the
# list configures again.
function(tavrin_read_desktop_sessions list_file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
    file(STRINGS ${list_file} lines REGEX "^[^#]")
    set(sessions)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        endif()
        string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
        list(LENGTH fields count)
        list(GET fields 0 session)
        if(count LESS 3 OR NOT session MATCHES "^[a-z0-9_]+$" OR session IN_LIST sessions)
            message(FATAL_ERROR "${list_file}: want one line 'name module class [label...]' per session, "
                                "got '${line}'")
        endif()
        list(APPEND sessions ${session})
        list(REMOVE_AT fields 0 1 2)  # what is left are its labels
        set_property(GLOBAL PROPERTY TAVRIN_DESKTOP_SESSION_LABELS_${session} ${fields})
    endforeach()
    set(TAVRIN_DESKTOP_SESSIONS ${sessions} CACHE INTERNAL "the desktop tests' sessions")
endfunction()
tavrin_read_desktop_sessions(${CMAKE_CURRENT_LIST_DIR}/sessions/sessions.txt)

# The lanes' emulated machine runs everything several times slower and raises it (scripts/test-desktops.sh).
set(TAVRIN_DESKTOP_TEST_TIMEOUT 600 CACHE STRING "the seconds each desktop test may take")

function(tavrin_add_desktop_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "SESSION" "LABELS;ENVIRONMENT")
    if(NOT ARG_SESSION IN_LIST TAVRIN_DESKTOP_SESSIONS)
        message(FATAL_ERROR "tavrin_add_desktop_test(${name}): SESSION must be one of ${TAVRIN_DESKTOP_SESSIONS}")
    endif()
    get_property(session_labels GLOBAL PROPERTY TAVRIN_DESKTOP_SESSION_LABELS_${ARG_SESSION})
    set(labels desktop session-${ARG_SESSION} ${session_labels} ${ARG_LABELS})
    get_filename_component(script_path ${script} ABSOLUTE)
    get_filename_component(script_dir ${script_path} DIRECTORY)
    get_filename_component(module ${script_path} NAME_WE)
    add_test(NAME ${name}
             COMMAND ${TAVRIN_PYTHON3} ${TAVRIN_DESKTOP_TESTS_DIR}/harness/run_desktop_test.py ${ARG_SESSION}
                     ${module}
             WORKING_DIRECTORY ${script_dir})
    # The script imports by module name from its own folder and the three shared ones.
    set(python_path ${script_dir} ${TAVRIN_DESKTOP_TESTS_DIR}/harness ${TAVRIN_DESKTOP_TESTS_DIR}/sessions
        ${TAVRIN_DESKTOP_TESTS_DIR}/cases)
    list(REMOVE_DUPLICATES python_path)
    list(JOIN python_path ":" python_path)
    set(environment
        "PYTHONPATH=${python_path}"
        "PYTHONDONTWRITEBYTECODE=1"
        "TAVRIN_TEST_SESSION=${ARG_SESSION}"
        "TAVRIN_BINARY=$<TARGET_FILE:tavrin>"
        "TAVRIN_XKB_GROUP=$<TARGET_FILE:tavrin_xkb_group>"
        "TAVRIN_WAYLAND_WINDOW=$<TARGET_FILE:tavrin_wayland_window>"
        "TAVRIN_KWIN_FAKE_KEY=$<TARGET_FILE:tavrin_kwin_fake_key>"
        "TAVRIN_VIRTUAL_KEYBOARD=$<TARGET_FILE:tavrin_virtual_keyboard>"
        "TAVRIN_HUD_RENDER=$<TARGET_FILE:tavrin_hud_render>"
        "TAVRIN_GNOME_EXTENSION=${TAVRIN_GNOME_EXTENSION_DIR}"
        "TAVRIN_NIRI_STAND_IN=${TAVRIN_NIRI_STAND_IN}"
        ${ARG_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${environment}"
        LABELS "${labels}"
        SKIP_RETURN_CODE 77
        TIMEOUT ${TAVRIN_DESKTOP_TEST_TIMEOUT})
endfunction()
