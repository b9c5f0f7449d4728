# The values' sources by name, relative to this folder: the build here and the fuzz project
# (fuzz/CMakeLists.txt) both read this one list.
set(values_source_names
  celltext.cpp celltext.h csvcells.cpp csvcells.h decimaltext.h money.cpp money.h
  numberformat.cpp numberformat.h storeddate.cpp storeddate.h valueerror.h)
