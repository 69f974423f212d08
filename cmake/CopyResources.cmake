# Copies resources/ (laid out as the program folder) beside the binary; nothing to do when absent.
if(EXISTS "${SRC}")
    file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
