#pragma once

#include <QtCore/QString>

class TCmDBGridColumns;

namespace orv {

// The file that keeps a grid's columns between runs (grids with SaveColumnSettings). It is a
// small text file of our own, in the INI layout, Windows-1252 with CR LF, one section per
// column in their order:
//
//   [Column1]
//   FieldName="NOME"
//   Title="Nome do cliente"
//   TitleAlignment=0
//   Width=120
//   Visible=1
//   ReadOnly=0
//   Alignment=1            (only when set for the column: 0 left, 1 right, 2 centre)
//   CanSelectTitle=0
//   HasEditButton=0
//   SecondLine="UF"
//   SecondLineColor=$80000010
//   Color=$00EAEAEA        (only when set for the column; colours as the layouts write them)
//   Font="Liberation Sans,8,-1,5,700,0,0,0,0,0,0,0,0,0,0,1"   (only when set: Qt's font text)
//
// Texts are written in double quotes, so that their blanks survive the reading. Reading
// replaces the grid's columns with the file's; a file that cannot be read, or holds no
// column, leaves them as they are. Failures are ignored both ways: the settings are a
// convenience, never a reason to stop the window.
void readColumnSettings(const QString &fileName, TCmDBGridColumns &columns);
void writeColumnSettings(const QString &fileName, const TCmDBGridColumns &columns);

} // namespace orv
