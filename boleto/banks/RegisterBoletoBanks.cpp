#include "RegisterBoletoBanks.h"

#include "Banco001/Banco001.h"
#include "Banco341/Banco341.h"

#include <BancoModulo.h>
#include <RegistroBancos.h>

void RegisterBoletoBanks()
{
    orv::RegistroBancos &registro = orv::RegistroBancos::instance();
    registro.registrar(TgbBanco001());
    registro.registrar(TgbBanco341());
}
