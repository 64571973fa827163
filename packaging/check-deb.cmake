# Builds the .deb into WORK_DIR, checks its relations and runs lintian on it;
# any error from lintian fails, and so does any hardening tag, whatever its
# severity.
#   cmake -D CPACK_CONFIG=... -D CPACK=... -D DPKG_DEB=... -D LINTIAN=... -D WORK_DIR=... -P check-deb.cmake

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${WORK_DIR}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cpack failed")
endif()
file(GLOB deb ${WORK_DIR}/*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found '${deb}'")
endif()

function(check_field field expected)
    execute_process(COMMAND ${DPKG_DEB} --field ${deb} ${field} OUTPUT_VARIABLE value)
    foreach(package IN LISTS expected)
        if(NOT value MATCHES "(^|[ ,])${package}( |,|\n|$)")
            message(FATAL_ERROR "${field} lacks ${package}: ${value}")
        endif()
    endforeach()
endfunction()

# Qt's libraries can only be in Depends if they were read off the binary.
check_field(Depends "libqt6widgets6;libqt6serialport6;libc6")
check_field(Recommends "fonts-arphic-uming;fonts-arphic-ukai;fonts-wqy-zenhei")

execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 --display-info ${deb}
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE failed)
message("${report}")
if(report MATCHES "(^|\n)E: ")
    message(FATAL_ERROR "lintian reports errors")
endif()
if(report MATCHES "(^|\n)[A-Z]: [^\n]* hardening-")
    message(FATAL_ERROR "lintian finds the program not hardened")
endif()
if(failed)
    message(FATAL_ERROR "lintian exited with ${failed}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
