#pragma once
// Sends the rows of a grid to a spreadsheet: a header line with each column's display label
// and one line per record with each column's text, every value followed by a tab, goes to
// the clipboard; when asked, the same cells are written to a new .xlsx workbook (sheet
// "Grid Data") in the temporary folder and opened with the desktop's program for it.

#include <QString>

namespace quintor {

class DBGrid;

// The grid's rows as tab-separated text (what goes to the clipboard).
QString textoGrade(DBGrid *grid);

// Writes the grid's cells as a workbook with one sheet, "Grid Data". Throws QuintorError
// when the file cannot be written.
void gravaPlanilhaGrade(DBGrid *grid, const QString &filePath);

// The export. The grid stays on the record it stood on; a workbook that cannot be written
// or opened throws QuintorError (the clipboard already holds the text). Returns the path of
// the workbook written ("" when none was). The workbook is removed when the program ends.
QString ExportaGrade(DBGrid *grid, bool abreExcel);

// The workbooks the exports wrote and have not removed yet.
QStringList planilhasTemporarias();
// Removes them (what the end of the program does). A file the spreadsheet program still
// holds open (Windows refuses to delete it) is left behind without a word.
void removePlanilhasTemporarias();

} // namespace quintor
