# SPDX-License-Identifier: MIT

# Each system's own hardening. Windows: the stack protector, and a program
# file that asks for address-space layout randomisation with 64-bit entropy
# and for data that cannot be run (the PE header's DYNAMIC_BASE,
# HIGH_ENTROPY_VA and NX_COMPAT).
if(WIN32)
    set(SPEAKER_HARDENING_FLAGS -fstack-protector-strong)
    set(SPEAKER_PE_LINK_FLAGS -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
    add_compile_options(${SPEAKER_HARDENING_FLAGS})
    add_link_options(${SPEAKER_HARDENING_FLAGS} ${SPEAKER_PE_LINK_FLAGS})
    return()
endif()

# Debian builds its packages with hardening flags (dpkg-buildflags): stack
# protector, fortified C library calls, relocations read-only and bound at
# start. Where dpkg-buildflags is at hand the program is built with them too,
# so that the .deb is as hardened as Debian's own. Its linker flags are ELF's.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
    return()
endif()

# Debian leaves binding at start (bindnow) out of its defaults; +all asks for it.
function(debian_build_flags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimisation, debug information and source paths are the build type's business.
    list(FILTER flags EXCLUDE REGEX "^-(O|g|ffile-prefix-map=|fdebug-prefix-map=)")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

debian_build_flags(CPPFLAGS cppflags)
debian_build_flags(CXXFLAGS cxxflags)
debian_build_flags(LDFLAGS ldflags)
set(SPEAKER_HARDENING_FLAGS ${cppflags} ${cxxflags} ${ldflags})
message(STATUS "Hardening flags from dpkg-buildflags: ${SPEAKER_HARDENING_FLAGS}")

# Fortified calls need optimisation; glibc warns about them without it.
set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
foreach(flag IN LISTS cppflags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
        add_compile_options("$<${optimised}:${flag}>")
    else()
        add_compile_options(${flag})
    endif()
endforeach()
add_compile_options(${cxxflags})
add_link_options(${ldflags})
