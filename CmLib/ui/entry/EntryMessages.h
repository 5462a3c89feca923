#pragma once

#include "CmLib/core/framework/MessagePresenter.h"

#include <QtCore/QString>

namespace orv::ui::entry {

// The texts the data-entry windows show.
inline constexpr char16_t NoTransaction[] = u"Transação não definida.";
inline constexpr char16_t NotConnected[] = u"Você não está conectado ao servidor! Saia e entre no sistema novamente!";
inline constexpr char16_t NoActiveDataSet[] =
    u"Propriedade ActiveDataSet não foi determinada, ou Controle Ativo não é CmSpockCustom";
inline constexpr char16_t ConfirmCancel[] = u"Deseja realmente cancelar as alterações?";
inline constexpr char16_t ConfirmDelete[] = u"Deseja realmente excluir este registro?";
inline constexpr char16_t NoGenerator[] = u"Não foi possível obter o próximo código de %1: %2";

// "O campo: <label> não foi preenchido." and its retry question.
QString RequiredFieldText(const QString &label);
// "Já existe  esse <name> cadastrado." (or "essa ... cadastrada.") and its retry question.
QString DuplicateText(const QString &singular, bool male);

// A box of the data-entry windows; the answer is the button's id (orv::IdYes, ...).
int Ask(const QString &text, const QString &caption, MessageIcon icon, MessageButtons buttons, int defaultButton);
void Tell(const QString &text, const QString &caption);

} // namespace orv::ui::entry
