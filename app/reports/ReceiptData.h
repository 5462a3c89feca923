#pragma once

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <optional>

// What a receipt prints, read once before its pages are laid out.

// One master row: one protocol in one copy.
struct ReceiptMaster
{
    int via = 1;
    int id = 0;
    QString idMd5;          // calcIDMD5
    QString emissao;        // "dd/mm/yyyy"
    QString prazo;
    QString codigo;
    QString nome;           // calcNOME
    QString fantasia;
    QString enderecoComp;   // calcEND_COMP
    QString documento;      // CNPJ_CPF as displayed
    QString criadoPor;
    QString retirada;
    QString observacao;
    QString destinatario;
    int clienteId = 0;
};

// One document line of a protocol.
struct ReceiptDocument
{
    QString titulo;
    QDate referencia;
    QDate vencimento;
    std::optional<double> valor;
    QString retornar;
    QDate retorno;
    QString observacao;
};

// The item lines of one page, as seven parallel columns.
struct PageBlock
{
    QStringList item, descricao, referencia, vencimento, valor, retornar, retorno;
    int lineCount() const { return int(descricao.size()); }
};

// One printed page of one copy of a protocol (a row of MemoryPages), with its block.
struct ReceiptPage
{
    const ReceiptMaster *master = nullptr;
    int pagina = 1;
    int totalPagina = 1;
    QString calcVia;
    QString roteiro;
    QString protocolCode;   // "000001-91", printed under the QR code
    QImage codeBar;         // the QR code, one pixel per module
    PageBlock block;        // empty when the protocol has no documents
};

// The company lines at the foot of every receipt.
struct ReceiptCompany
{
    QString name;
    QString address;
    QString phone;
    QString email;
    QImage background;      // the watermark behind the item lines; none when null
};

// Everything the receipt reads, keyed by protocol and by client.
struct ReceiptSource
{
    QList<ReceiptMaster> masters;
    QHash<int, QList<ReceiptDocument>> documents;   // by protocol
    QHash<int, QStringList> routes;                  // by client, titles in order
};
