#pragma once

class QTableView;

// Makes every column of a read-only grid as wide as its title and the texts of its (first 200) rows need in
// the fonts they are drawn in, with the margins the program's grids keep.
void fitColumnsToTexts(QTableView *view);
