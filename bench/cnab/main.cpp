// Writes and reads 100,000 titles in every layout the registered banks write (a read-back of
// the remittance, or a return of the same titles) and prints lines per second for each
// direction, next to the time it takes just to read the same file's lines, and one goal line
// per layout and direction. Run by hand; the figures go into docs/performance.md.
#include <BancoModulo.h>
#include <BoletoError.h>
#include <CnabFile.h>
#include <LoteCobranca.h>
#include <RegisterBoletoBanks.h>
#include <RegistroBancos.h>

#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

constexpr int kTitulos = 100000;

TgbTitulo titulo(const QString &banco, int i)
{
    TgbTitulo t;
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12.345.678/0001-90");
    t.Cedente.Nome = QStringLiteral("Papelaria São José Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Cedente.ContaBancaria.Banco.setCodigo(banco);
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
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
QStringList retorno240(int titulos)
{
    QStringList linhas;
    QString header(240, u' ');
    header.replace(0, 8, QStringLiteral("00100000"));
    header.replace(17, 1, QStringLiteral("2"));
    header.replace(142, 1, QStringLiteral("2"));
    QString lote(240, u' ');
    lote.replace(0, 11, QStringLiteral("00100011T01"));
    lote.replace(183, 16, QStringLiteral("0000004215032024"));
    linhas << header << lote;
    for (int i = 0; i < titulos; ++i) {
        QString t(240, u'0');
        t.replace(0, 17, QStringLiteral("0010001300001T 06"));
        t.replace(45, 9, QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')));
        t.replace(113, 17, QStringLiteral("S%1").arg(i, 16, 10, QLatin1Char(' ')));
        t.replace(132, 1, QStringLiteral("1"));
        t.replace(148, 40, QStringLiteral("JOAO DA SILVA").leftJustified(40));
        QString u(240, u'0');
        u.replace(0, 17, QStringLiteral("0010001300002U 06"));
        u.replace(137, 8, QStringLiteral("14032024"));
        u.replace(145, 8, QStringLiteral("15032024"));
        linhas << t << u;
    }
    linhas << QString(240, u'5') << QString(240, u'9');
    return linhas;
}

// A CNAB400 return of the same titles in the shape the banks share: the header tests, the
// date and a sequence, one detail "1" per title with a paid occurrence and zero amounts.
QStringList retorno400(const QString &banco, int titulos)
{
    QString header(400, u' ');
    header.replace(0, 19, QStringLiteral("02RETORNO01COBRANCA"));
    header.replace(46, 30, QStringLiteral("PAPELARIA SAO JOSE LTDA").leftJustified(30));
    header.replace(76, 3, banco);
    header.replace(94, 19, QStringLiteral("1503240000000000042"));
    QStringList linhas{header};
    for (int i = 0; i < titulos; ++i) {
        QString d(400, u'0');
        d.replace(0, 3, QStringLiteral("102"));
        d.replace(37, 25, QStringLiteral("S%1").arg(i).leftJustified(25));
        d.replace(108, 8, QStringLiteral("06140324"));
        d.replace(173, 2, QStringLiteral("  "));
        d.replace(295, 6, QStringLiteral("      "));
        d.replace(324, 30, QStringLiteral("JOAO DA SILVA %1").arg(i).leftJustified(30));
        linhas << d;
    }
    linhas << QString(1, u'9') + QString(399, u' ');
    return linhas;
}

struct Timing
{
    double recordsMs = 0;   // the writer: titles to lines
    double saveMs = 0;      // lines to a Windows-1252 CR LF file
    double loadMs = 0;      // the file back to lines, nothing parsed
    double parseMs = 0;     // the reader: lines to titles, and the batch destroyed afterwards
    qsizetype written = 0;
    qsizetype read = 0;

    double writeMs() const { return recordsMs + saveMs; }
    double readMs() const { return loadMs + parseMs; }
};

// CPU time of this thread: the machine the figures come from is shared, and wall time
// there mostly measures the neighbours.
class CpuTimer
{
public:
    void start() { m_start = now(); }
    double elapsedMs() const { return (now() - m_start) / 1e6; }

private:
    static double now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
    }
    double m_start = 0;
};

double perSecond(qsizetype lines, double ms)
{
    return ms > 0 ? static_cast<double>(lines) / (ms / 1000.0) : 0;
}

// One layout of one bank, written and read: the writer by name, and the file read either
// the remittance itself (a read-back) or a return of the same titles.
struct Caso
{
    QString nome;
    const TgbBancoModulo *banco;
    TgbLayoutArquivo layout;
    TgbBancoModulo::WriteOperation escrever;
    TgbBancoModulo::ReadOperation ler;
    QStringList (*retorno)(const QString &banco, int titulos);   // nullptr: read the remittance back
    int arquivos;   // a CNAB240 batch numbers its segments in five digits: several files
};

QStringList retorno240Do(const QString &, int titulos)
{
    return retorno240(titulos);
}

// Every layout the registered banks write, each read back as a return of the same titles;
// and the read-back of a remittance for the banks that have one.
QList<Caso> casos()
{
    QList<Caso> out;
    for (const TgbBancoModulo *m : orv::RegistroBancos::instance().modulos()) {
        if (m->layouts.isEmpty())
            continue;   // a bank without files
        QList<TgbBancoModulo::NamedWrite> writers = m->writers;
        if (writers.isEmpty())
            writers.append({"GerarRemessa", m->GerarRemessa});
        for (const auto &w : writers) {
            const bool cnab240 = QLatin1StringView(w.name).contains(QLatin1StringView("240"));
            out.append({m->codigo + u' ' + QLatin1StringView(w.name), m, cnab240 ? laCNAB240 : laCNAB400,
                        w.operation, m->LerRetorno, cnab240 ? &retorno240Do : &retorno400, cnab240 ? 4 : 1});
        }
        if (m->LerRemessa && m->codigo == u"341")
            out.append({m->codigo + QStringLiteral(" LerRemessa"), m, laCNAB400, m->GerarRemessa, m->LerRemessa,
                        nullptr, 1});
    }
    return out;
}

Timing runOnce(const Caso &caso, const QString &path)
{
    const int perFile = kTitulos / caso.arquivos;
    Timing t;
    CpuTimer timer;
    for (int f = 0; f < caso.arquivos; ++f) {
        QStringList linhas;
        {
            TgbLoteCobranca lote;
            lote.LayoutArquivo = caso.layout;
            lote.DataArquivo = 45351.5;
            lote.SequenciaArquivo = f + 1;
            lote.Titulos.reserve(perFile);
            for (int i = 0; i < perFile; ++i) {
                lote.Titulos.append(titulo(caso.banco->codigo, f * perFile + i));
                if (caso.banco->codigo == u"341" && caso.escrever == caso.banco->escritor(QLatin1StringView("GerarRemessaCNAB400AnexoA")))
                    lote.Titulos.last().Carteira = QStringLiteral("102");
            }
            if (caso.escrever) {
                QStringList remessa;
                timer.start();
                caso.escrever(lote, remessa);
                t.recordsMs += timer.elapsedMs();
                timer.start();
                orv::CnabFile::write(path, remessa);
                t.saveMs += timer.elapsedMs();
                t.written += remessa.size();
            }
            if (caso.retorno)
                orv::CnabFile::write(path, caso.retorno(caso.banco->codigo, perFile));
        }

        timer.start();
        linhas = orv::CnabFile::read(path);
        t.loadMs += timer.elapsedMs();
        t.read += linhas.size();

        qsizetype lidos = 0;
        timer.start();
        {
            TgbLoteCobranca lido;
            caso.ler(lido, linhas);
            lidos = lido.Titulos.size();
        }   // the batch's destruction counts: a reader's titles are made to be freed
        t.parseMs += timer.elapsedMs();
        if (lidos == 0)
            std::fprintf(stderr, "%s: no title read\n", qPrintable(caso.nome));
    }
    return t;
}

// Best of three runs: the first also pays for the allocator growing the heap.
Timing run(const Caso &caso, const QString &path)
{
    Timing best;
    for (int i = 0; i < 3; ++i) {
        const Timing t = runOnce(caso, path);
        if (i == 0 || t.writeMs() + t.readMs() < best.writeMs() + best.readMs())
            best = t;
    }
    return best;
}

constexpr double kGoal = 1000000;   // lines per second, records only

void print(const Caso &c, const Timing &t, QStringList &goals)
{
    std::printf("%s: %d titles, %lld lines written, %lld read\n", qPrintable(c.nome), kTitulos,
                static_cast<long long>(t.written), static_cast<long long>(t.read));
    if (t.written > 0) {
        std::printf("  write: records + file          %8.1f ms %12.0f lines/s  (records alone %12.0f lines/s)\n",
                    t.writeMs(), perSecond(t.written, t.writeMs()), perSecond(t.written, t.recordsMs));
        const double rate = perSecond(t.written, t.recordsMs);
        goals << QStringLiteral("goal %1 write >= 1000000 lines/s: %2 (%3)")
                     .arg(c.nome, rate >= kGoal ? QStringLiteral("met") : QStringLiteral("NOT met"))
                     .arg(rate, 0, 'f', 0);
    }
    std::printf("  read:  file + titles           %8.1f ms %12.0f lines/s  (titles alone  %12.0f lines/s)\n",
                t.readMs(), perSecond(t.read, t.readMs()), perSecond(t.read, t.parseMs));
    std::printf("  read:  file lines, no parsing  %8.1f ms %12.0f lines/s\n", t.loadMs, perSecond(t.read, t.loadMs));
    const double rate = perSecond(t.read, t.parseMs);
    goals << QStringLiteral("goal %1 read (%2) >= 1000000 lines/s: %3 (%4)")
                 .arg(c.nome, c.retorno ? QStringLiteral("return") : QStringLiteral("read-back"),
                      rate >= kGoal ? QStringLiteral("met") : QStringLiteral("NOT met"))
                 .arg(rate, 0, 'f', 0);
}

} // namespace

int main()
{
    RegisterBoletoBanks();
    QTemporaryDir dir;
    QStringList goals;
    try {
        for (const Caso &c : casos())
            print(c, run(c, dir.filePath(QStringLiteral("bench.txt"))), goals);
    } catch (const orv::BoletoError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    for (const QString &g : goals)
        std::printf("%s\n", qPrintable(g));
    return 0;
}
