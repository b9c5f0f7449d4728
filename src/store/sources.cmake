# The store's sources by name, relative to this folder: the build here and the fuzz project
# (fuzz/CMakeLists.txt) both read this one list.
set(store_source_names
  backup.cpp backup.h columntext.cpp columntext.h datasource.h errors.h filter.cpp filter.h
  newdatabase.cpp newdatabase.h portfolio.cpp portfolio.h schema.cpp schema.h
  transaction.cpp transaction.h
  # The database: what is common (opening by setting) and the two engines.
  database.cpp database.h databaseengines.h sqlitedatabase.cpp postgresdatabase.cpp
  # The table cursor, in its parts: position and filter, column storage, statements, editing,
  # calculated fields, fields, the undo journal.
  tablecursor.cpp tablecursor.h tablecolumn.cpp tablecolumn.h tablestatements.cpp tableediting.cpp calculatedfields.cpp
  field.cpp tablejournal.cpp tablejournal.h)
