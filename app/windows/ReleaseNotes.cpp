/*
 * Holds a fixed table of release notes and hands it out as a read-only view. The rows are
 * constants built into the program, so nothing is loaded, allocated or freed, and there is no
 * failure to handle. Product names and the two kinds have short constants that the rows refer to,
 * which keeps their spelling the same throughout a group. A caller gets the rows in table order
 * through the single function at the end and does its own sorting or filtering.
 */
#include "app/windows/ReleaseNotes.h"

namespace {

// The product names as the rows carry them. The rows keep pointers to these arrays, which live as
// long as the program, so the pointers stay valid. Changing a name here changes it in the whole
// group of notes.
constexpr char16_t castrel[] = u"Castrel";
constexpr char16_t fatura[] = u"Orv Fatura";
constexpr char16_t ezad[] = u"Orv Dudevovod Ezad";
constexpr char16_t protocolo[] = u"Orv Protocolo";
constexpr char16_t controle[] = u"Orv Controle Desktop";
// Takes the place of a product name in notes that concern the whole family. Code that filters by
// one product has to treat this text separately if such notes are to stay in the result.
constexpr char16_t todos[] = u"Todos";
// The module text of the family-wide notes. The first-version note of 1 August 2016 spells the
// same text out as its own literal and belongs to a single product, so this text does not by
// itself mark a family-wide note. Compare the characters and not the pointers: equal literals need
// not share an address.
constexpr char16_t todosModulos[] = u"Todos os módulos";

// Short names that keep the rows readable. They are values of the unscoped enum ReleaseNote::Kind
// and convert to the int field without a cast: M is stored as 1, A as 2.
constexpr auto M = ReleaseNote::Melhoria;
constexpr auto A = ReleaseNote::Ajuste;

// Rows are grouped by product, newest first within a group, with the family-wide notes last. The
// table as a whole is therefore not in date order: the newest note, 17 June 2024, opens the last
// group. Values are matched to fields by position, so two texts given in the wrong order still
// compile. Dates are plain numbers with months from 1: 2024, 5, 14 is 14 May 2024. A long
// description is several literals joined by the compiler, and the space that ends one piece is
// what separates its last word from the next.
constexpr ReleaseNote notes[] = {
    {protocolo, M, 2024, 5, 14, u"Definir Entrega", u"Filtro por prazo de entrega",
     u"A lista de protocolos em aberto pode ser filtrada pelo prazo de entrega, destacando os protocolos "
     u"vencidos e os que vencem no dia."},
    {protocolo, M, 2024, 3, 4, u"Recibo de protocolo", u"Código QR no recibo",
     u"O recibo de protocolo passou a trazer um código QR com o número do protocolo e o código de "
     u"autenticação da assinatura."},
    {protocolo, A, 2024, 2, 19, u"Sincronização", u"Assinaturas com muitos pontos",
     u"Assinaturas longas coletadas no palm deixavam de ser gravadas no banco de dados. Agora são gravadas "
     u"por inteiro."},
    {protocolo, M, 2023, 11, 8, u"Localização Portador", u"Última sincronização de cada portador",
     u"A janela de localização mostra a data e a hora da última sincronização de cada portador e os "
     u"protocolos que ele leva."},
    {protocolo, M, 2023, 8, 22, u"Opções", u"Assinatura única para vários protocolos",
     u"Nova opção que permite coletar uma única assinatura do destinatário para todos os protocolos "
     u"entregues no mesmo endereço."},
    {protocolo, M, 2023, 8, 22, u"Opções", u"Rubrica no lugar da assinatura",
     u"Nova opção que aceita a rubrica do destinatário quando o nome e o documento do responsável são "
     u"solicitados."},
    {protocolo, A, 2023, 6, 2, u"Itinerário", u"Endereço de cobrança no itinerário",
     u"O itinerário do portador usava o endereço principal do cliente mesmo quando havia endereço de "
     u"correspondência cadastrado."},
    {protocolo, M, 2022, 10, 17, u"Sincronização", u"Envio da instalação pelo menu",
     u"O menu Sincronização envia os arquivos do aplicativo para o palm de todos os usuários na próxima "
     u"sincronização."},
    {protocolo, A, 2022, 4, 11, u"Definir Entrega", u"Transferência entre portadores",
     u"Ao transferir a lista de um portador para outro, os protocolos já assinados permaneciam com o "
     u"primeiro portador."},
    {protocolo, M, 2021, 9, 6, u"Recibo de protocolo", u"Imagem de fundo no recibo",
     u"O recibo pode ser impresso com a imagem de fundo escolhida nos dados da empresa, em uma ou duas "
     u"vias."},
    {protocolo, M, 2020, 7, 27, u"Atualização", u"Aviso de nova versão",
     u"Ao iniciar, o sistema verifica se há uma nova versão disponível e oferece a atualização "
     u"automática."},
    {protocolo, M, 2019, 3, 18, u"Definir Entrega", u"Protocolos em forma de cartões",
     u"Os protocolos de cada portador são mostrados como cartões, com o cliente, o endereço e o prazo."},
    {protocolo, M, 2018, 1, 15, u"Sincronização", u"Registro da sincronização",
     u"Cada sincronização grava um registro com os protocolos recebidos e enviados ao palm."},
    {protocolo, M, 2016, 8, 1, u"Todos os módulos", u"Primeira versão",
     u"Primeira versão do Protocolo Zaza: entregas definidas no computador e assinadas no palm do "
     u"portador."},

    {ezad, M, 2024, 4, 9, u"Protocolos", u"Anexos no protocolo digital",
     u"Documentos digitalizados podem ser anexados ao protocolo e consultados depois da entrega."},
    {ezad, A, 2023, 12, 5, u"Protocolos", u"Numeração após cancelamento",
     u"O número de um protocolo cancelado voltava a ser usado no protocolo seguinte."},
    {ezad, M, 2023, 5, 23, u"Roteiros", u"Roteiros por região",
     u"Os roteiros de entrega podem ser agrupados por região, bairro ou cidade do cliente."},
    {ezad, M, 2022, 2, 14, u"Documentos", u"Tipos de documento configuráveis",
     u"Os tipos de documento enviados nos protocolos passaram a ser cadastrados pelo usuário."},
    {ezad, A, 2021, 6, 28, u"Relatórios", u"Totais do relatório por cliente",
     u"O relatório de protocolos por cliente somava duas vezes os protocolos com mais de um documento."},
    {ezad, M, 2019, 10, 1, u"Protocolos", u"Prazo de entrega por cliente",
     u"Cada cliente pode ter um prazo de entrega padrão, sugerido ao incluir um novo protocolo."},

    {fatura, M, 2024, 6, 3, u"Boletos", u"Pix no boleto",
     u"Os boletos dos bancos que oferecem cobrança com Pix trazem o código QR para pagamento instantâneo."},
    {fatura, M, 2024, 1, 22, u"Remessa", u"Remessa CNAB 240 de novos bancos",
     u"Arquivos de remessa no padrão CNAB 240 para mais bancos, com os segmentos de desconto e multa."},
    {fatura, A, 2023, 9, 12, u"Retorno", u"Data de crédito do retorno",
     u"A leitura do arquivo de retorno gravava a data da ocorrência no lugar da data de crédito."},
    {fatura, M, 2022, 11, 29, u"Faturamento", u"Faturamento em lote",
     u"Os contratos de um mesmo vencimento podem ser faturados de uma só vez, com um boleto por cliente."},
    {fatura, A, 2021, 3, 8, u"Boletos", u"Nosso número com zeros à esquerda",
     u"O nosso número perdia os zeros à esquerda na impressão de alguns bancos."},
    {fatura, M, 2020, 2, 17, u"Notas fiscais", u"Envio da nota por e-mail",
     u"A nota fiscal de serviço pode ser enviada por e-mail ao cliente junto com o boleto."},
    {fatura, M, 2017, 5, 30, u"Contas a receber", u"Baixa automática pelo retorno",
     u"Os títulos pagos são baixados automaticamente ao processar o arquivo de retorno do banco."},

    {castrel, M, 2024, 2, 26, u"Clientes", u"Consulta de CNPJ na inclusão",
     u"Ao incluir um cliente, o CNPJ é conferido e a razão social é sugerida a partir dele."},
    {castrel, A, 2023, 7, 17, u"Clientes", u"Endereço de correspondência",
     u"O endereço de correspondência não era copiado ao duplicar o cadastro de um cliente."},
    {castrel, M, 2022, 8, 8, u"Fornecedores", u"Contatos do fornecedor",
     u"O cadastro de fornecedores ganhou uma lista de contatos com telefone e e-mail."},
    {castrel, M, 2020, 11, 23, u"Produtos", u"Unidade de medida nos produtos",
     u"Cada produto passou a ter sua unidade de medida, mostrada nas listas e nos relatórios."},
    {castrel, A, 2018, 6, 4, u"Relatórios", u"Quebra de página na listagem",
     u"A listagem de clientes repetia o último cliente no início da página seguinte."},

    {controle, M, 2024, 3, 25, u"Usuários", u"Permissões por módulo",
     u"As permissões de cada usuário podem ser definidas separadamente para cada módulo instalado."},
    {controle, A, 2023, 10, 30, u"Backup", u"Cópia de segurança em rede",
     u"A cópia de segurança falhava quando a pasta de destino era um caminho de rede."},
    {controle, M, 2022, 5, 16, u"Empresa", u"Logotipo da empresa",
     u"O logotipo cadastrado nos dados da empresa é impresso no cabeçalho dos relatórios."},
    {controle, M, 2019, 8, 12, u"Banco de dados", u"Usuários conectados",
     u"Antes de atualizar o banco de dados, o sistema mostra os computadores ainda conectados a ele."},

    {todos, M, 2024, 6, 17, todosModulos, u"Atualização automática",
     u"Todos os sistemas verificam a existência de novas versões ao iniciar e podem ser atualizados pelo "
     u"atualizador, sem reinstalação."},
    {todos, A, 2023, 11, 27, todosModulos, u"Data de trabalho no título da janela",
     u"A data de trabalho deixava de aparecer no título das janelas abertas antes da sua alteração."},
    {todos, M, 2023, 3, 13, todosModulos, u"Ajuste de escala dos relatórios",
     u"Os relatórios podem ser ampliados na visualização para telas de alta resolução, por usuário."},
    {todos, M, 2022, 1, 10, todosModulos, u"Troca rápida entre módulos",
     u"O menu Módulos abre os outros sistemas instalados com o mesmo usuário, sem nova senha."},
    {todos, A, 2021, 1, 18, todosModulos, u"Exportação para planilha",
     u"Textos com acentos eram exportados com caracteres trocados para a planilha."},
    {todos, M, 2020, 5, 4, todosModulos, u"Monitor de SQL",
     u"O monitor de SQL pode ser aberto em qualquer janela com Ctrl+Shift+Alt+M e salvo em arquivo."},
    {todos, M, 2018, 9, 24, todosModulos, u"Histórico do registro",
     u"Cada registro mostra o histórico das alterações feitas pelos usuários, da mais recente à mais "
     u"antiga."},
    {todos, M, 2016, 4, 4, todosModulos, u"Servidor de banco de dados",
     u"Na primeira conexão o sistema pergunta pelo servidor e pelo banco de dados e guarda a escolha."},
};

} // namespace

// The table has internal linkage, so other source files reach the notes through this call.
std::span<const ReleaseNote> BuiltInReleaseNotes()
{
    // The span takes its length from the array, so a new row needs no count changed elsewhere. It
    // copies nothing and owns nothing; since the array has static storage, the caller may keep the
    // span for the program's whole life.
    return notes;
}
