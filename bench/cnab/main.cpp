// Writes and reads back 100,000 titles as CNAB400 (bank 341) and CNAB240 (bank 001) and
// prints lines per second for each direction, next to the time it takes just to read the
// same file's lines. Run by hand; the figures go into docs/performance.md.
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

struct Timing
{
    double recordsMs = 0;   // GerarRemessa: titles to lines
    double saveMs = 0;      // lines to a Windows-1252 CR LF file
    double loadMs = 0;      // the file back to lines, nothing parsed
    double parseMs = 0;     // LerRetorno / LerRemessa: lines to titles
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
    return static_cast<double>(lines) / (ms / 1000.0);
}

void print(const char *name, const Timing &t)
{
    std::printf("%s: %d titles, %lld lines written, %lld read\n", name, kTitulos,
                static_cast<long long>(t.written), static_cast<long long>(t.read));
    std::printf("  write: records + file          %8.1f ms %12.0f lines/s  (records alone %12.0f lines/s)\n",
                t.writeMs(), perSecond(t.written, t.writeMs()), perSecond(t.written, t.recordsMs));
    std::printf("  read:  file + titles           %8.1f ms %12.0f lines/s  (titles alone  %12.0f lines/s)\n",
                t.readMs(), perSecond(t.read, t.readMs()), perSecond(t.read, t.parseMs));
    std::printf("  read:  file lines, no parsing  %8.1f ms %12.0f lines/s\n", t.loadMs, perSecond(t.read, t.loadMs));
}

// The titles go out in `files` files of equal size (a CNAB240 batch numbers its segments
// in five digits, so one file of bank 001 holds at most 33,333 titles). The file read is
// the remittance itself, or (readReturn) a return of the same titles.
Timing runOnce(const TgbBancoModulo &banco, TgbLayoutArquivo layout, const QString &path, int files,
               TgbBancoModulo::ReadOperation ler, bool readReturn)
{
    const int perFile = kTitulos / files;
    Timing t;
    CpuTimer timer;
    for (int f = 0; f < files; ++f) {
        TgbLoteCobranca lote;
        lote.LayoutArquivo = layout;
        lote.DataArquivo = 45351.5;
        lote.SequenciaArquivo = f + 1;
        lote.Titulos.reserve(perFile);
        for (int i = 0; i < perFile; ++i)
            lote.Titulos.append(titulo(banco.codigo, f * perFile + i));

        QStringList remessa;
        timer.start();
        banco.GerarRemessa(lote, remessa);
        t.recordsMs += timer.elapsedMs();
        timer.start();
        orv::CnabFile::write(path, remessa);
        t.saveMs += timer.elapsedMs();
        t.written += remessa.size();

        if (readReturn)
            orv::CnabFile::write(path, retorno240(perFile));

        timer.start();
        const QStringList linhas = orv::CnabFile::read(path);
        t.loadMs += timer.elapsedMs();
        t.read += linhas.size();

        TgbLoteCobranca lido;
        timer.start();
        ler(lido, linhas);
        t.parseMs += timer.elapsedMs();
        if (lido.Titulos.size() != perFile)
            std::fprintf(stderr, "read %lld titles instead of %d\n", static_cast<long long>(lido.Titulos.size()), perFile);
    }
    return t;
}

// Best of three runs: the first also pays for the allocator growing the heap.
Timing run(const TgbBancoModulo &banco, TgbLayoutArquivo layout, const QString &path, int files,
           TgbBancoModulo::ReadOperation ler, bool readReturn)
{
    Timing best;
    for (int i = 0; i < 3; ++i) {
        const Timing t = runOnce(banco, layout, path, files, ler, readReturn);
        if (i == 0 || t.writeMs() + t.readMs() < best.writeMs() + best.readMs())
            best = t;
    }
    return best;
}

} // namespace

int main()
{
    RegisterBoletoBanks();
    const orv::RegistroBancos &registro = orv::RegistroBancos::instance();
    const TgbBancoModulo &itau = *registro.encontrar(QStringLiteral("341"));
    const TgbBancoModulo &bb = *registro.encontrar(QStringLiteral("001"));
    QTemporaryDir dir;
    try {
        print("CNAB400, bank 341 (remittance written and read back)",
              run(itau, laCNAB400, dir.filePath(QStringLiteral("341.rem")), 1, itau.LerRemessa, false));
        print("CNAB240, bank 001 (remittance P/Q/R written in 4 files; return T/U read)",
              run(bb, laCNAB240, dir.filePath(QStringLiteral("001.rem")), 4, bb.LerRetorno, true));
    } catch (const orv::BoletoError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
