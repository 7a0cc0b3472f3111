# Fails when a source folder includes a header of a folder that stands above it.
#
#   cmake -DSOURCE_DIR=<tree> -DFLOORS=<a|b|...> -DTOP=<x|y|...> -P IncludeFloors.cmake
#
# FLOORS lists the folders from the bottom up: each may include its own headers and those of the folders
# before it. TOP lists the programs that stand on all of them side by side: each may include every floor
# but not another program. A test folder (tests/<folder>) stands where its folder stands.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" floors "${FLOORS}")
string(REPLACE "|" ";" top "${TOP}")
list(LENGTH floors topRank)

# The floor a path inside the tree belongs to: the longest folder name it begins with.
function(floor_of path outFloor outRank)
    set(best "")
    set(bestRank -1)
    set(rank 0)
    foreach(folder IN LISTS floors top)
        list(FIND top "${folder}" isTop)
        if(isTop GREATER -1)
            set(folderRank ${topRank})
        else()
            set(folderRank ${rank})
            math(EXPR rank "${rank} + 1")
        endif()
        string(LENGTH "${folder}" length)
        string(LENGTH "${best}" bestLength)
        if(path MATCHES "^${folder}/" AND length GREATER bestLength)
            set(best "${folder}")
            set(bestRank ${folderRank})
        endif()
    endforeach()
    set(${outFloor} "${best}" PARENT_SCOPE)
    set(${outRank} ${bestRank} PARENT_SCOPE)
endfunction()

# A test folder's files and headers count as its folder's. The shared test support, which every test
# program links, stands where common stands and may be included from any test folder.
function(as_source path outPath)
    if(path MATCHES "^tests/support/")
        set(path "common/")
    elseif(path MATCHES "^tests/")
        string(REGEX REPLACE "^tests/" "" path "${path}")
    endif()
    set(${outPath} "${path}" PARENT_SCOPE)
endfunction()

set(violations "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(file IN LISTS files)
    as_source("${file}" source)
    floor_of("${source}" sourceFloor sourceRank)
    if(sourceFloor STREQUAL "")
        continue() # not in a floor: bench, the build folders
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
        if(header MATCHES "^tests/support/")
            continue()
        endif()
        as_source("${header}" target)
        floor_of("${target}" targetFloor targetRank)
        if(targetFloor STREQUAL "" OR targetFloor STREQUAL sourceFloor)
            continue()
        endif()
        if(targetRank GREATER_EQUAL sourceRank)
            string(APPEND violations "\n  ${file} includes ${header}: ${targetFloor} does not stand below ${sourceFloor}")
        endif()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes that run up the floors (reach a higher folder through a hook the program "
                        "installs instead):${violations}")
endif()
message(STATUS "Every include runs down the floors: ${FLOORS} < ${TOP}")
