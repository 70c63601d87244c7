# Copies the run-time files beside the executables (the folder may not exist yet in a fresh clone).
if(EXISTS ${SRC})
  file(COPY ${SRC}/ DESTINATION ${DST})
endif()
