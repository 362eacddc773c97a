# tavrin_add_desktop_test(<name> <script.py>): runs the script's unittest cases with ctest on a private
# virtual desktop. The script imports `desktop` (tests/desktop/desktop.py) and finds the built programs
# through TAVRIN_BINARY and TAVRIN_XKB_GROUP. Include this file from any test folder that needs it.
include_guard(GLOBAL)
find_program(TAVRIN_PYTHON3 python3 REQUIRED)
set(TAVRIN_DESKTOP_HARNESS_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "desktop.py's folder")

function(tavrin_add_desktop_test name script)
    get_filename_component(script_path ${script} ABSOLUTE)
    get_filename_component(script_dir ${script_path} DIRECTORY)
    get_filename_component(module ${script_path} NAME_WE)
    add_test(NAME ${name} COMMAND ${TAVRIN_PYTHON3} -m unittest -v ${module}
             WORKING_DIRECTORY ${script_dir})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "PYTHONPATH=${TAVRIN_DESKTOP_HARNESS_DIR};PYTHONDONTWRITEBYTECODE=1;TAVRIN_BINARY=$<TARGET_FILE:tavrin>;TAVRIN_XKB_GROUP=$<TARGET_FILE:tavrin_xkb_group>"
        LABELS desktop
        TIMEOUT 600)
endfunction()
