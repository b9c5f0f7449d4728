# The store's sources by name, relative to this folder: the build here and the fuzz project
# (fuzz/CMakeLists.txt) both read this one list.
set(store_source_names
  celltext.cpp celltext.h csvcells.cpp
  backup.cpp backup.h csvcells.h datasource.h errors.h filter.cpp filter.h money.cpp money.h
  newdatabase.cpp newdatabase.h numberformat.cpp numberformat.h portfolio.cpp portfolio.h schema.cpp schema.h
  transaction.cpp transaction.h
  # The database: what is common (dates, opening by setting) and the two engines.
  database.cpp database.h databaseengines.h sqlitedatabase.cpp postgresdatabase.cpp
  # The table cursor, in its parts: position and filter, column storage, statements, editing,
  # calculated fields, fields, the undo journal.
  tablecursor.cpp tablecursor.h tablecolumn.cpp tablecolumn.h tablestatements.cpp tableediting.cpp calculatedfields.cpp
  field.cpp tablejournal.cpp tablejournal.h)
