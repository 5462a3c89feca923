#pragma once

#include <span>

// The release notes of the product family that the program carries (the window "Informações
// sobre atualizações"), in the order they are listed before the user first sorts them.
struct ReleaseNote
{
    enum Kind { Melhoria = 1, Ajuste = 2 };

    const char16_t *product;       // one of the family's products, or "Todos"
    int kind;
    int year, month, day;
    const char16_t *module;        // "Todos os módulos" for notes about every product
    const char16_t *title;
    const char16_t *description;
};

std::span<const ReleaseNote> BuiltInReleaseNotes();
