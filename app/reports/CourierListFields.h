#pragma once

#include "platform/db/Field.h"

#include <iterator>

// The fields of a courier's list of open protocols: the workspace holds its lists with them
// and the itinerary prints them, copying a workspace list field by field.
struct CourierListField
{
    const char *name;
    orv::FieldType type;
    int size;
};

inline constexpr CourierListField courierListFields[] = {
    {"ID", orv::FieldType::Integer, 0},           {"PRAZOLIMITE", orv::FieldType::Date, 0},
    {"EMISSAO", orv::FieldType::Date, 0},         {"NOME", orv::FieldType::String, 50},
    {"FANTASIA", orv::FieldType::String, 50},     {"ENDERECO", orv::FieldType::String, 40},
    {"NUMERO", orv::FieldType::String, 10},       {"COMPLEMENTO", orv::FieldType::String, 30},
    {"BAIRRO", orv::FieldType::String, 40},       {"CIDADE", orv::FieldType::String, 40},
    {"UF", orv::FieldType::String, 2},            {"CEP", orv::FieldType::String, 9},
    {"TELEFONE", orv::FieldType::String, 15},     {"CRIADOPOR", orv::FieldType::String, 30},
    {"ENTREGA_RETIRADA", orv::FieldType::String, 30}, {"OBSERVACAO", orv::FieldType::String, 255},
};
