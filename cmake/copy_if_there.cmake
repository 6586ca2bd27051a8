# Copies FROM to TO when FROM is there, and removes TO when it is not, so
# that TO is FROM or nothing.
# cmake -DFROM=file -DTO=file -P copy_if_there.cmake
if(EXISTS ${FROM})
  file(COPY_FILE ${FROM} ${TO} ONLY_IF_DIFFERENT)
else()
  file(REMOVE ${TO})
endif()
