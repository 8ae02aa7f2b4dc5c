# Compiles one help project into a .chm file: cmake -DCHMCMD=... -DPROJECT_FILE=<folder>/<name>.hhp
#   -DSTAGE_DIR=<scratch folder> -DOUTPUT=<program folder>/<name>.chm -P compile_chm.cmake
#
# chmcmd aborts on a missing page and leaves an empty .chm behind, so every file the project names
# is checked first, the compiler runs on a fresh copy in the scratch folder, and the program folder
# only ever receives a complete, non-empty file.

foreach(var CHMCMD PROJECT_FILE STAGE_DIR OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "compile_chm.cmake: ${var} is not set")
    endif()
endforeach()

get_filename_component(source_dir "${PROJECT_FILE}" DIRECTORY)
get_filename_component(project_name "${PROJECT_FILE}" NAME)

# Collect the files the project names: [FILES] entries, contents, index and compiled file.
file(STRINGS "${PROJECT_FILE}" lines)
set(section "")
set(named_files "")
set(compiled_file "")
foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^;")
        continue()
    endif()
    if(line MATCHES "^\\[(.*)\\]$")
        string(TOUPPER "${CMAKE_MATCH_1}" section)
    elseif(section STREQUAL "FILES")
        list(APPEND named_files "${line}")
    elseif(section STREQUAL "OPTIONS" AND line MATCHES "^(Contents file|Index file)=(.+)$")
        list(APPEND named_files "${CMAKE_MATCH_2}")
    elseif(section STREQUAL "OPTIONS" AND line MATCHES "^Compiled file=(.+)$")
        set(compiled_file "${CMAKE_MATCH_1}")
    endif()
endforeach()

if(compiled_file STREQUAL "")
    message(FATAL_ERROR "${PROJECT_FILE}: no 'Compiled file=' in [OPTIONS]")
endif()
set(missing "")
foreach(name IN LISTS named_files)
    if(NOT EXISTS "${source_dir}/${name}")
        list(APPEND missing "${name}")
    endif()
endforeach()
if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "${PROJECT_FILE} names files that do not exist: ${missing}")
endif()

file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${STAGE_DIR}")
foreach(name IN LISTS named_files ITEMS "${project_name}")
    get_filename_component(sub "${name}" DIRECTORY)
    file(COPY "${source_dir}/${name}" DESTINATION "${STAGE_DIR}/${sub}")
endforeach()

execute_process(COMMAND "${CHMCMD}" "${project_name}"
                WORKING_DIRECTORY "${STAGE_DIR}"
                RESULT_VARIABLE result
                OUTPUT_VARIABLE log
                ERROR_VARIABLE log)
set(built "${STAGE_DIR}/${compiled_file}")
if(NOT result EQUAL 0 OR NOT EXISTS "${built}")
    message(FATAL_ERROR "chmcmd failed on ${PROJECT_FILE} (exit ${result}):\n${log}")
endif()
file(SIZE "${built}" size)
if(size EQUAL 0)
    message(FATAL_ERROR "chmcmd wrote an empty file for ${PROJECT_FILE}:\n${log}")
endif()

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
file(COPY_FILE "${built}" "${OUTPUT}")
