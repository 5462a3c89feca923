/*
 * Holds the Portuguese text that ZazaEntry::Run prints to the error output before returning 1 for
 * want of a display.
 */
#include "app/main/DisplayCheck.h"

QString DisplayCheck::NoDisplayMessage()
{
    return QStringLiteral("O Protocolo Zaza precisa de uma tela gráfica, e nenhuma foi encontrada (variável DISPLAY "
                          "vazia ou sem servidor gráfico).\nAbra o programa numa sessão gráfica, ou com xvfb-run "
                          "numa máquina sem tela.");
}
