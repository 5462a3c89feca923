// Writes and reads 100,000 titles in every layout the registered banks write (a read-back of
// the remittance, or a return of the same titles) and prints lines per second for each
// direction, next to the time it takes just to read the same file's lines, on the memory the
// earlier cases left warm, with a goal line for each; the same in fresh processes of its own,
// as information. Run by hand; the figures go into docs/performance.md.
#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/common/Median.h"
#include "bench/common/ProcessCpu.h"

#include "boleto/banks/RegisterBoletoBanks.h"
#include "boleto/core/BancoModulo.h"
#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabFile.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/RegistroBancos.h"

#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ORV_CALLGRIND
#endif

namespace {

constexpr int kTitulos = 100000;

// The payee every title of the batch shares, as a host gives it.
TgbTitulo comCedente(const QString &banco)
{
    TgbTitulo t;
    TgbCedente &c = t.editarCedente();
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = QStringLiteral("12.345.678/0001-90");
    c.Nome = QStringLiteral("Papelaria São José Ltda");
    c.CodigoCedente = QStringLiteral("1234567");
    c.DigitoCodigoCedente = QStringLiteral("8");
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("6");
    return t;
}

TgbTitulo titulo(const TgbTitulo &comCedente, int i)
{
    TgbTitulo t;
    t.compartilharCedente(comCedente);
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("123.456.789-01");
    t.Sacado.Nome = QStringLiteral("João da Silva %1").arg(i);
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco.Numero = QString::number(i % 1000);
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.setCEP(QStringLiteral("01310-100"));
    t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco.setEstado(QStringLiteral("SP"));
    t.NossoNumero = QString::number(i);
    t.SeuNumero = QStringLiteral("S%1").arg(i);
    t.NumeroDocumento = QStringLiteral("NF%1").arg(i);
    t.Carteira = QStringLiteral("109");
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = 45292;
    t.DataProcessamento = 45292;
    t.DataVencimento = 45351 + i % 30;
    t.ValorDocumento = (10000 + i) * 100;
    t.ValorMoraJuros = 200;
    return t;
}

// A CNAB240 return of the same titles (a T and a U segment each), built with plain
// string work so that only the reader is timed.
QStringList retorno240(const QString &banco, int titulos)
{
    QStringList linhas;
    QString header(240, u' ');
    header.replace(0, 8, banco + QStringLiteral("00000"));
    header.replace(17, 1, QStringLiteral("2"));
    header.replace(142, 1, QStringLiteral("2"));
    QString lote(240, u' ');
    lote.replace(0, 11, banco + QStringLiteral("00011T01"));
    lote.replace(183, 16, QStringLiteral("0000004215032024"));
    linhas << header << lote;
    for (int i = 0; i < titulos; ++i) {
        QString t(240, u'0');
        t.replace(0, 17, banco + QStringLiteral("0001300001T 06"));
        t.replace(45, 9, QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')));
        t.replace(73, 8, QStringLiteral("15032024"));   // the due date
        t.replace(113, 17, QStringLiteral("S%1").arg(i, 16, 10, QLatin1Char(' ')));
        t.replace(132, 1, QStringLiteral("1"));
        t.replace(148, 40, QStringLiteral("JOAO DA SILVA").leftJustified(40));
        QString u(240, u'0');
        u.replace(0, 17, banco + QStringLiteral("0001300002U 06"));
        u.replace(137, 8, QStringLiteral("14032024"));
        u.replace(145, 8, QStringLiteral("15032024"));
        linhas << t << u;
    }
    // The trailers count the lines of the batch and of the file, as the readers check.
    QString trailerLote(240, u' ');
    trailerLote.replace(0, 8, banco + QStringLiteral("00015"));
    trailerLote.replace(17, 6, QStringLiteral("%1").arg(linhas.size(), 6, 10, QLatin1Char('0')));
    QString trailer(240, u' ');
    trailer.replace(0, 8, banco + QStringLiteral("99999"));
    trailer.replace(17, 12, QStringLiteral("000001%1").arg(linhas.size() + 2, 6, 10, QLatin1Char('0')));
    linhas << trailerLote << trailer;
    return linhas;
}

// The fields a bank keeps elsewhere than most: the header's file date and sequence number,
// a detail's credit date where most have the payer's name.
struct Campo400
{
    const char16_t *banco;
    bool header;
    int posicao;
    const char16_t *texto;
};

constexpr Campo400 kCampos400[] = {
    {u"748", true, 95, u"20240315        0000042"},   // "yyyymmdd", the sequence at 111
    {u"748", false, 329, u"00000000"},
    {u"336", true, 125, u"150324"},
    {u"077", false, 90, u"06140324"},   // the occurrence and its date
};

// Where a bank's return detail keeps the title's own number, when it is not the document
// number at 38-62: bank 077 keeps one settlement per nosso número.
struct Numero400
{
    const char16_t *banco;
    int posicao;
    int largura;
};

constexpr Numero400 kNumeros400[] = {{u"077", 71, 11}};

void numerar(QString &linha, const QString &banco, int i)
{
    for (const Numero400 &n : kNumeros400)
        if (banco == QStringView(n.banco))
            linha.replace(n.posicao - 1, n.largura, QStringLiteral("%1").arg(i, n.largura, 10, QLatin1Char('0')));
}

void ajustar(QString &linha, const QString &banco, bool header)
{
    for (const Campo400 &c : kCampos400)
        if (c.header == header && banco == QStringView(c.banco))
            linha.replace(c.posicao - 1, QStringView(c.texto).size(), QString::fromUtf16(c.texto));
}

// The first positions of a CNAB400 return header, for the banks whose own differ from the
// shape the others share.
struct MarcaRetorno
{
    const char16_t *banco;
    const char16_t *marca;
};
constexpr MarcaRetorno kMarcasRetorno[] = {{u"756", u"02RETORNO01COBRANÇA"}};

// A CNAB400 return of the same titles in the shape the banks share: the header tests, the
// date and a sequence, one detail "1" per title with a paid occurrence and zero amounts. The
// positions no field here names hold zeros, which every bank's numbers read.
QStringList retorno400(const QString &banco, int titulos)
{
    QString header(400, u'0');
    QStringView marca = u"02RETORNO01COBRANCA";
    for (const MarcaRetorno &m : kMarcasRetorno)
        if (banco == m.banco)
            marca = m.marca;
    header.replace(0, marca.size(), marca.toString());
    header.replace(46, 30, QStringLiteral("PAPELARIA SAO JOSE LTDA").leftJustified(30));
    header.replace(76, 3, banco);
    header.replace(94, 19, QStringLiteral("1503240000000000042"));
    ajustar(header, banco, true);
    QStringList linhas{header};
    for (int i = 0; i < titulos; ++i) {
        QString d(400, u'0');
        d.replace(0, 3, QStringLiteral("102"));
        d.replace(37, 25, QStringLiteral("S%1").arg(i).leftJustified(25));
        d.replace(108, 8, QStringLiteral("06140324"));
        d.replace(173, 2, QStringLiteral("  "));
        d.replace(295, 6, QStringLiteral("      "));
        d.replace(324, 30, QStringLiteral("JOAO DA SILVA %1").arg(i).leftJustified(30));
        ajustar(d, banco, false);
        numerar(d, banco, i);
        linhas << d;
    }
    linhas << QString(1, u'9') + QString(399, u' ');
    return linhas;
}

// CPU time of this thread: the machine the figures come from is shared, and wall time
// there mostly measures the neighbours. Under callgrind (valgrind --tool=callgrind
// --collect-atstart=no) only the records' sections count (not the file's), and each direction
// of each layout is dumped on its own.
class CpuTimer
{
public:
    explicit CpuTimer(bool records) : m_records(records) {}

    void start()
    {
        m_start = now();
#ifdef ORV_CALLGRIND
        if (m_records)
            CALLGRIND_TOGGLE_COLLECT;
#endif
    }
    double elapsedMs() const
    {
#ifdef ORV_CALLGRIND
        if (m_records)
            CALLGRIND_TOGGLE_COLLECT;
#endif
        return (now() - m_start) / 1e6;
    }

private:
    bool m_records;
    static double now() { return threadCpuSeconds() * 1e9; }
    double m_start = 0;
};

void dumpInstructions(const QString &name)
{
#ifdef ORV_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(qPrintable(name));
#else
    Q_UNUSED(name);
#endif
}

struct Timing
{
    double recordsMs = 0;   // titles to lines
    double saveMs = 0;      // lines to a Windows-1252 CR LF file
    double loadMs = 0;      // the file back to lines, nothing parsed
    double parseMs = 0;     // lines to titles, and the batch destroyed afterwards
    qsizetype lines = 0;

    double fileMs() const { return recordsMs + saveMs + loadMs + parseMs; }
};

double perSecond(qsizetype lines, double ms)
{
    return ms > 0 ? static_cast<double>(lines) / (ms / 1000.0) : 0;
}

// One direction of one layout: a writer by name, a bank's return reader given a return of the
// same titles, or a remittance read back.
struct Caso
{
    QString goal;   // "cnab400-341 write", "cnab240-001 read", "cnab400-341 read-back"
    const TgbBancoModulo *banco;
    TgbLayoutArquivo layout;
    TgbBancoModulo::WriteOperation escrever;   // the writer, or the one whose file is read back
    TgbBancoModulo::ReadOperation ler;         // nullptr: the write is timed
    QStringList (*retorno)(const QString &banco, int titulos);   // nullptr: read the remittance back
    QString carteira;                          // the wallet that selects the writer's layout
    QChar detalheLido = u'1';                  // a read-back's detail kind, put on the written details
};

// "GerarRemessaCNAB400AnexoA" of a bank with two CNAB400 writers is "cnab400-341-anexo-a";
// a bank's only writer of a length is named by the length and the bank alone.
QString nomeLayout(const TgbBancoModulo &m, const QList<TgbBancoModulo::NamedWrite> &writers, const char *writer,
                   bool cnab240)
{
    const QString tamanho = cnab240 ? QStringLiteral("cnab240") : QStringLiteral("cnab400");
    QString out = tamanho + u'-' + m.codigo;
    int mesmoTamanho = 0;
    for (const auto &w : writers)
        if (QLatin1StringView(w.name).contains(QLatin1StringView("240")) == cnab240)
            ++mesmoTamanho;
    const QString nome = QLatin1StringView(writer);
    const qsizetype fim = nome.indexOf(tamanho, 0, Qt::CaseInsensitive);
    if (mesmoTamanho < 2 || fim < 0)
        return out;
    QString variante;
    for (QChar c : nome.mid(fim + tamanho.size())) {
        if (c == u'_')
            continue;
        if (c.isUpper() && !variante.isEmpty())
            variante += u'-';
        variante += c.toLower();
    }
    return variante.isEmpty() ? out : out + u'-' + variante;
}

// The layouts a bank without named writers chooses by the first title's carteira: bank 104's
// two systems, both CNAB240. Any other such bank's GerarRemessa writes CNAB400.
struct PorCarteira
{
    const char16_t *banco;
    const char *nome;
    const char16_t *carteira;
};

constexpr PorCarteira kPorCarteira[] = {
    {u"104", "GerarRemessaCNAB240Sicob", u"SIC82"},
    {u"104", "GerarRemessaCNAB240Sigcb", u"SIG14"},
};

// The banks that write only titles of their own carteiras, and the account parameters these
// need.
struct CarteiraPropria
{
    const char16_t *banco;
    const char16_t *carteira;
    const char16_t *parametros;
};

constexpr CarteiraPropria kCarteirasProprias[] = {
    {u"070", u"COB", u""},
    {u"399", u"CSB", u"RANGE=12345"},
};

// The wallet that selects a writer's layout: bank 104's by its table, the Anexo A layout one of
// its own, a bank's own carteira; the others take the bench's 109.
QString carteiraDe(const TgbBancoModulo &m, const char *writer)
{
    for (const PorCarteira &p : kPorCarteira)
        if (m.codigo == p.banco && QLatin1StringView(writer) == QLatin1StringView(p.nome))
            return QString::fromUtf16(p.carteira);
    for (const CarteiraPropria &p : kCarteirasProprias)
        if (m.codigo == p.banco)
            return QString::fromUtf16(p.carteira);
    return QLatin1StringView(writer).contains(QLatin1StringView("AnexoA")) ? QStringLiteral("102") : QStringLiteral("109");
}

QString parametrosDe(const TgbBancoModulo &m)
{
    for (const CarteiraPropria &p : kCarteirasProprias)
        if (m.codigo == p.banco)
            return QString::fromUtf16(p.parametros);
    return {};
}

// Every layout the registered banks write, each writer timed; each bank's return reader for
// the lengths it writes, given a return of the same titles; each read-back of a remittance.
QList<Caso> casos()
{
    QList<Caso> out;
    for (const TgbBancoModulo *m : orv::RegistroBancos::instance().modulos()) {
        if (m->layouts.isEmpty())
            continue;   // a bank without files
        QList<TgbBancoModulo::NamedWrite> writers = m->writers;
        for (const PorCarteira &p : kPorCarteira)
            if (m->codigo == p.banco && m->writers.isEmpty())
                writers.append({p.nome, m->GerarRemessa});
        if (writers.isEmpty())
            writers.append({"GerarRemessaCNAB400", m->GerarRemessa});
        bool leu[2] = {false, false};
        for (const auto &w : writers) {
            const bool cnab240 = QLatin1StringView(w.name).contains(QLatin1StringView("240"));
            const QString layout = nomeLayout(*m, writers, w.name, cnab240);
            const QString carteira = carteiraDe(*m, w.name);
            const TgbLayoutArquivo la = cnab240 ? laCNAB240 : laCNAB400;
            out.append({layout + QStringLiteral(" write"), m, la, w.operation, nullptr, nullptr, carteira});
            if (!leu[cnab240] && m->LerRetorno) {
                leu[cnab240] = true;
                const QString base = (cnab240 ? QStringLiteral("cnab240-") : QStringLiteral("cnab400-")) + m->codigo;
                out.append({base + QStringLiteral(" read"), m, la, w.operation, m->LerRetorno,
                            cnab240 ? &retorno240 : &retorno400, carteira});
            }
        }
        if (m->LerRemessa) {
            const auto cnab400 = m->escritor(QLatin1StringView("GerarRemessaCNAB400"));
            // Bank 001 reads back the details "7" of its seven-digit agreement, which it does
            // not write: its own details are turned into them.
            out.append({QStringLiteral("cnab400-") + m->codigo + QStringLiteral(" read-back"), m, laCNAB400,
                        cnab400 ? cnab400 : m->GerarRemessa, m->LerRemessa, nullptr, QStringLiteral("109"),
                        m->codigo == u"001" ? u'7' : u'1'});
        }
    }
    return out;
}

int arquivos(const Caso &caso)
{
    // A CNAB240 batch numbers its segments in five digits: several files, room for nine
    // segments a title.
    return caso.layout == laCNAB240 ? 10 : 1;
}

TgbLoteCobranca lotePara(const Caso &caso, int f, int perFile)
{
    TgbLoteCobranca lote;
    lote.LayoutArquivo = caso.layout;
    lote.DataArquivo = 45351.5;
    lote.SequenciaArquivo = f + 1;
    lote.Titulos.reserve(perFile);
    const TgbTitulo cedente = comCedente(caso.banco->codigo);
    const QString parametros = parametrosDe(*caso.banco);
    for (int i = 0; i < perFile; ++i) {
        lote.Titulos.append(titulo(cedente, f * perFile + i));
        lote.Titulos.last().Carteira = caso.carteira;
        lote.Titulos.last().Parametros = parametros;
    }
    return lote;
}

QString arquivo(const QString &folder, int f)
{
    return folder + QStringLiteral("/bench%1.txt").arg(f);
}

// A writer's case: the titles are made before the clock starts, as a host has them.
Timing timeWrite(const Caso &caso, int titulos, const QString &folder)
{
    const int perFile = titulos / arquivos(caso);
    Timing t;
    CpuTimer records(true);
    CpuTimer file(false);
    for (int f = 0; f < arquivos(caso); ++f) {
        TgbLoteCobranca lote = lotePara(caso, f, perFile);
        QStringList remessa;
        records.start();
        caso.escrever(lote, remessa);
        t.recordsMs += records.elapsedMs();
        file.start();
        orv::CnabFile::write(arquivo(folder, f), remessa);
        t.saveMs += file.elapsedMs();
        t.lines += remessa.size();
    }
    return t;
}

// The files a reader's case reads, written before anything is timed.
void prepareRead(const Caso &caso, int titulos, const QString &folder)
{
    const int perFile = titulos / arquivos(caso);
    for (int f = 0; f < arquivos(caso); ++f) {
        if (caso.retorno) {
            orv::CnabFile::write(arquivo(folder, f), caso.retorno(caso.banco->codigo, perFile));
            continue;
        }
        TgbLoteCobranca lote = lotePara(caso, f, perFile);
        QStringList remessa;
        caso.escrever(lote, remessa);
        if (caso.detalheLido != u'1')
            for (QString &linha : remessa)
                if (linha.startsWith(u'1'))
                    linha[0] = caso.detalheLido;
        orv::CnabFile::write(arquivo(folder, f), remessa);
    }
}

Timing timeRead(const Caso &caso, int titulos, const QString &folder)
{
    const int perFile = titulos / arquivos(caso);
    Timing t;
    CpuTimer records(true);
    CpuTimer file(false);
    for (int f = 0; f < arquivos(caso); ++f) {
        file.start();
        const QStringList linhas = orv::CnabFile::read(arquivo(folder, f));
        t.loadMs += file.elapsedMs();
        t.lines += linhas.size();

        qsizetype lidos = 0;
        records.start();
        {
            TgbLoteCobranca lido;
            caso.ler(lido, linhas);
            lidos = lido.Titulos.size();
        }   // the batch's destruction counts: a reader's titles are made to be freed
        t.parseMs += records.elapsedMs();
        if (lidos != perFile)
            std::fprintf(stderr, "%s: %lld titles read of %d\n", qPrintable(caso.goal),
                         static_cast<long long>(lidos), perFile);
    }
    return t;
}

// A read finds its files written by prepareRead.
Timing runOnce(const Caso &caso, int titulos, const QString &folder)
{
    return caso.ler ? timeRead(caso, titulos, folder) : timeWrite(caso, titulos, folder);
}

// Best of three runs in this process, on the memory earlier cases left warm. Under callgrind
// one run counts the same as any other.
Timing run(const Caso &caso, int titulos, const QString &folder)
{
#ifdef ORV_CALLGRIND
    const int runs = RUNNING_ON_VALGRIND ? 1 : 3;
#else
    const int runs = 3;
#endif
    Timing best;
    for (int i = 0; i < runs; ++i) {
        const Timing t = runOnce(caso, titulos, folder);
        if (i == 0 || t.recordsMs + t.parseMs < best.recordsMs + best.parseMs)
            best = t;
    }
    dumpInstructions(caso.goal);
    return best;
}

constexpr double kGoal = 1000000;   // lines per second, records only

// "goal cnab400-341 read: 1.42 M lines/s (target > 1 M lines/s): met"
bool met(const Caso &c, const Timing &t)
{
    return perSecond(t.lines, c.ler ? t.parseMs : t.recordsMs) > kGoal;
}

QString goalLine(const QString &name, const Caso &c, const Timing &t)
{
    const double rate = perSecond(t.lines, c.ler ? t.parseMs : t.recordsMs);
    return ::goalLine(name, QStringLiteral("%1 M lines/s").arg(rate / 1e6, 0, 'f', 2),
                      QStringLiteral("> %1 M lines/s").arg(kGoal / 1e6, 0, 'g', 3), met(c, t));
}

void print(const Caso &c, const Timing &t, const Timing &fresh)
{
    const double records = c.ler ? t.parseMs : t.recordsMs;
    std::printf("%-28s %9lld lines  records %8.1f ms %10.0f lines/s", qPrintable(c.goal),
                static_cast<long long>(t.lines), records, perSecond(t.lines, records));
    std::printf("  with the file %10.0f lines/s", perSecond(t.lines, t.fileMs()));
    if (c.ler)
        std::printf("  lines only %10.0f lines/s", perSecond(t.lines, t.loadMs));
    std::printf("  fresh process %10.0f lines/s\n", perSecond(fresh.lines, c.ler ? fresh.parseMs : fresh.recordsMs));
}

const Caso *casoNamed(const QList<Caso> &todos, const QString &goal)
{
    for (const Caso &c : todos)
        if (c.goal == goal)
            return &c;
    return nullptr;
}

// The other side of a fresh-process figure: one run of one case, in a process that has done
// nothing else (a read finds its files written), answering "records-ms lines".
int freshChild(int titulos, const QString &folder, const QString &goal)
{
    RegisterBoletoBanks();
    const QList<Caso> todos = casos();
    const Caso *c = casoNamed(todos, goal);
    if (!c)
        return 2;
    try {
        const Timing t = c->ler ? timeRead(*c, titulos, folder) : timeWrite(*c, titulos, folder);
        std::printf("%.3f %lld\n", c->ler ? t.parseMs : t.recordsMs, static_cast<long long>(t.lines));
        return 0;
    } catch (const orv::BoletoError &e) {
        std::fprintf(stderr, "%s (fresh process): %s\n", qPrintable(goal), e.what());
        return 1;
    }
}

// The figure a user meets who writes or reads one file in a program just started: the case
// run once in a new process of this program, five such processes, the median of them (one
// process alone swings by a fifth either way with what the machine does meanwhile). Under
// callgrind they would run outside it: none.
Timing freshProcess(const Caso &c, int titulos, const QString &folder)
{
#ifdef ORV_CALLGRIND
    if (RUNNING_ON_VALGRIND)
        return {};
#endif
    constexpr int kProcesses = 5;
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const QString command = QStringLiteral("'%1' --fresh %2 '%3' '%4'")
                                .arg(QString::fromLocal8Bit(self, std::max<ssize_t>(n, 0)))
                                .arg(titulos)
                                .arg(folder, c.goal);
    std::vector<double> times;
    long long lines = 0;
    for (int i = 0; i < kProcesses; ++i) {
        if (FILE *child = popen(qPrintable(command), "r")) {
            double ms = 0;
            if (std::fscanf(child, "%lf %lld", &ms, &lines) == 2)
                times.push_back(ms);
            pclose(child);
        }
    }
    Timing t;
    if (times.empty())
        return t;
    (c.ler ? t.parseMs : t.recordsMs) = median(times);
    t.lines = lines;
    return t;
}

} // namespace

constexpr const char *kUsage =
    "bench_cnab [titles [name]]\n"
    "  titles  how many titles each case writes or reads, at least 10 (a CNAB240 case spreads them over\n"
    "          10 files); 100000 when not given\n"
    "  name    only the cases whose goal contains it (\"341\", \"cnab240\", \"read-back\")\n"
    "Each case runs three times here, its goal line for the best of them, and in five fresh processes\n"
    "of its own (their median, information).";

// bench_cnab [titles [name]]; "--fresh titles folder goal" is the other side of freshProcess.
int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--fresh") == 0)
        return freshChild(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    const Arguments arguments(argc, argv, kUsage, 2);
    const int titulos = arguments.number(0, kTitulos, 10);
    const QString filtro = QString::fromLocal8Bit(arguments.text(1, ""));
    RegisterBoletoBanks();
    QList<Caso> escolhidos;
    for (const Caso &c : casos())
        if (c.goal.contains(filtro))
            escolhidos.append(c);
    if (escolhidos.isEmpty()) {
        std::fprintf(stderr, "bench_cnab: no case's goal contains \"%s\"\nusage: %s\n", qPrintable(filtro), kUsage);
        return 2;
    }
    QTemporaryDir dir;
    QStringList goals;
    bool falhou = false;   // a goal not met, or a case that failed
    for (const Caso &c : escolhidos) {
        try {
            if (c.ler)
                prepareRead(c, titulos, dir.path());   // once: every run below reads the same files
            const Timing fresh = freshProcess(c, titulos, dir.path());
            const Timing t = run(c, titulos, dir.path());
            print(c, t, fresh);
            goals << goalLine(c.goal, c, t);
            falhou = falhou || !met(c, t);
        } catch (const orv::BoletoError &e) {
            // A bank whose files the bench's titles or return do not fit: said, and not met.
            std::fprintf(stderr, "%s: %s\n", qPrintable(c.goal), e.what());
            goals << goalLine(c.goal, c, Timing());
            falhou = true;
        }
    }
    for (const QString &g : goals)
        std::printf("%s\n", qPrintable(g));
    return falhou ? 1 : 0;
}
