#pragma once

class Books;
class QWidget;

// Whether the books have the capital event tables, after asking to add them to a database made
// before them: false when the user declines (nothing is changed then).
bool offerCapitalEventTables(Books &books, QWidget *parent);
