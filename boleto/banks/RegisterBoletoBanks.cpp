/*
 * Builds one module per bank and hands it to the registry that RegistroBancos::instance() returns.
 * TgbBanco::Nome later looks a module up there by its three-digit code, so a program has to call
 * this before it asks for a bank's name; with no module found, Nome throws. Each module comes from
 * a plain function named after its bank, and nothing passes between the calls.
 */
#include "boleto/banks/RegisterBoletoBanks.h"

#include "boleto/banks/Banco001/Banco001.h"
#include "boleto/banks/Banco021/Banco021.h"
#include "boleto/banks/Banco033/Banco033.h"
#include "boleto/banks/Banco041/Banco041.h"
#include "boleto/banks/Banco070/Banco070.h"
#include "boleto/banks/Banco077/Banco077.h"
#include "boleto/banks/Banco104/Banco104.h"
#include "boleto/banks/Banco151/Banco151.h"
#include "boleto/banks/Banco237/Banco237.h"
#include "boleto/banks/Banco336/Banco336.h"
#include "boleto/banks/Banco341/Banco341.h"
#include "boleto/banks/Banco353/Banco353.h"
#include "boleto/banks/Banco389/Banco389.h"
#include "boleto/banks/Banco399/Banco399.h"
#include "boleto/banks/Banco422/Banco422.h"
#include "boleto/banks/Banco479/Banco479.h"
#include "boleto/banks/Banco748/Banco748.h"
#include "boleto/banks/Banco756/Banco756.h"
#include "boleto/banks/BancoReal/BancoReal.h"
#include "boleto/banks/Irmaos400/Irmaos400.h"
#include "boleto/banks/SemArquivos/BancosSemArquivos.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/RegistroBancos.h"

// Naming each bank's function here gives the linker a reference to resolve, which brings the
// bank's object file in from a static library. A new bank needs its header above and its own call
// below, or its code stays unknown at run time.
void RegisterBoletoBanks()
{
    orv::RegistroBancos &registro = orv::RegistroBancos::instance();
    registro.registrar(TgbBanco001());
    registro.registrar(TgbBanco021());
    registro.registrar(TgbBanco033());
    // Declared in BancosSemArquivos.h, as are 244 and 347: their titles can be computed, but both
    // of their file operations fail.
    registro.registrar(TgbBanco038());
    registro.registrar(TgbBanco041());
    registro.registrar(TgbBanco070());
    registro.registrar(TgbBanco077());
    registro.registrar(TgbBanco104());
    registro.registrar(TgbBanco151());
    registro.registrar(TgbBanco237());
    registro.registrar(TgbBanco244());
    registro.registrar(TgbBanco275());
    registro.registrar(TgbBanco291());
    registro.registrar(TgbBanco320());
    registro.registrar(TgbBanco336());
    registro.registrar(TgbBanco341());
    registro.registrar(TgbBanco347());
    registro.registrar(TgbBanco353());
    registro.registrar(TgbBanco356());
    registro.registrar(TgbBanco389());
    registro.registrar(TgbBanco394());
    registro.registrar(TgbBanco399());
    registro.registrar(TgbBanco409());
    registro.registrar(TgbBanco422());
    registro.registrar(TgbBanco479());
    registro.registrar(TgbBanco745());
    registro.registrar(TgbBanco748());
    registro.registrar(TgbBanco756());
}
