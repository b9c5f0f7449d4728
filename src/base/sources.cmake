# The base's sources by name, relative to this folder: the build here and the fuzz project
# (fuzz/CMakeLists.txt) both read this one list. What the base asks of the operating system is
# in one file per family of systems.
set(base_source_names
  databasecopies.cpp databasecopies.h databasesetting.cpp databasesetting.h error.h
  filelock.h inifile.cpp inifile.h platform.h safefile.cpp safefile.h)
if(WIN32)
  list(APPEND base_source_names filelock_win.cpp platform_win.cpp)
else()
  list(APPEND base_source_names filelock.cpp platform_posix.cpp)
endif()
