# The base's sources by name, relative to this folder: the build here and the fuzz project
# (fuzz/CMakeLists.txt) both read this one list.
set(base_source_names
  databasecopies.cpp databasecopies.h databasesetting.cpp databasesetting.h error.h
  filelock.cpp filelock.h inifile.cpp inifile.h safefile.cpp safefile.h)
