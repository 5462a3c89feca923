#pragma once

#include <QtGui/QPixmap>

// The program's own pictures (resources/zaza), drawn at the size its windows show them.
namespace ZazaPictures {

// The picture of the splash window and of the about box (450 x 310).
QPixmap ProgramPicture();

// The toolbar picture of "Definir Entrega..." (48 x 48): at rest, or lit under the pointer.
QPixmap DefinirEntrega(bool lit);

} // namespace ZazaPictures
