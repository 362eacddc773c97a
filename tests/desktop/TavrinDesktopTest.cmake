# tavrin_add_desktop_test(<name> <script.py> SESSION <session> [ENVIRONMENT <VAR=value>...]): runs the
# script's unittest cases with ctest on a private session of the kind <session> names (x11, kwin, gnome,
# sway, labwc, hyprland, niri: tests/desktop/sessions.py), labelled `desktop` and `session-<session>`, so
# `ctest -L session-kwin` runs everything on KWin. The script finds the session in TAVRIN_TEST_SESSION and
# the built programs in TAVRIN_BINARY and the variables below.
#
# run_desktop_test.py starts it: where the session's compositor is not installed (or cannot start on
# this machine) the test is skipped (exit status 77, SKIP_RETURN_CODE) with a line saying why, unless
# TAVRIN_REQUIRE_SESSIONS=1 (scripts/test.sh, so CI, and the distribution lanes set it) and this suite's
# package lists install that compositor: then the test fails. Include this file from any test folder
# that needs it.
include_guard(GLOBAL)
find_program(TAVRIN_PYTHON3 python3 REQUIRED)
set(TAVRIN_DESKTOP_HARNESS_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "session.py's folder")
set(TAVRIN_DESKTOP_SESSIONS x11 kwin gnome sway labwc hyprland niri CACHE INTERNAL "the desktop tests' sessions")
# The lanes' emulated machine runs everything several times slower and raises it (scripts/test-desktops.sh).
set(TAVRIN_DESKTOP_TEST_TIMEOUT 600 CACHE STRING "the seconds each desktop test may take")

function(tavrin_add_desktop_test name script)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "SESSION" "ENVIRONMENT")
    if(NOT ARG_SESSION IN_LIST TAVRIN_DESKTOP_SESSIONS)
        message(FATAL_ERROR "tavrin_add_desktop_test(${name}): SESSION must be one of ${TAVRIN_DESKTOP_SESSIONS}")
    endif()
    get_filename_component(script_path ${script} ABSOLUTE)
    get_filename_component(script_dir ${script_path} DIRECTORY)
    get_filename_component(module ${script_path} NAME_WE)
    add_test(NAME ${name}
             COMMAND ${TAVRIN_PYTHON3} ${TAVRIN_DESKTOP_HARNESS_DIR}/run_desktop_test.py ${ARG_SESSION} ${module}
             WORKING_DIRECTORY ${script_dir})
    set(environment
        "PYTHONPATH=${TAVRIN_DESKTOP_HARNESS_DIR}"
        "PYTHONDONTWRITEBYTECODE=1"
        "TAVRIN_TEST_SESSION=${ARG_SESSION}"
        "TAVRIN_BINARY=$<TARGET_FILE:tavrin>"
        "TAVRIN_XKB_GROUP=$<TARGET_FILE:tavrin_xkb_group>"
        "TAVRIN_WAYLAND_WINDOW=$<TARGET_FILE:tavrin_wayland_window>"
        "TAVRIN_KWIN_FAKE_KEY=$<TARGET_FILE:tavrin_kwin_fake_key>"
        "TAVRIN_HUD_RENDER=$<TARGET_FILE:tavrin_hud_render>"
        "TAVRIN_GNOME_EXTENSION=${TAVRIN_GNOME_EXTENSION_DIR}"
        "TAVRIN_NIRI_STAND_IN=${TAVRIN_NIRI_STAND_IN}"
        ${ARG_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${environment}"
        LABELS "desktop;session-${ARG_SESSION}"
        SKIP_RETURN_CODE 77
        TIMEOUT ${TAVRIN_DESKTOP_TEST_TIMEOUT})
endfunction()
