// The public npm CNAB library's side of the comparison: bank 341 CNAB400, a remittance of N
// titles written and a return of N titles read, best of three runs in this process (warm), each
// direction two ways, printing "<direction> <way> LINES CPU-MS ALL-THREADS-CPU-MS WALL-MS":
//   documented: the calls the library documents, which read and parse their YAML layout again
//     for every line (a remittance in one call, a return one call a line);
//   loaded: each layout read once, then every line through the library's own line routines
//     (the ones those calls end in), as a caller that cared for speed would use it.
// Run from the folder that holds its node_modules (the library finds its layouts through a
// path relative to the working folder), given the titles and the path of the clock's addon:
//   node peer.js TITLES bench_peer_clock.node
'use strict';
const cnab = require('@banco-br/nodejs-cnab');
const { CNAB_YAML_DIR } = require('@banco-br/nodejs-cnab/dist/lib/const');
// Named backwards in the library: readLine writes a line from an object, makeLine reads one.
const { readYaml, readLine: writeLine, makeLine: readLine } = require('@banco-br/nodejs-cnab/dist/lib/utils');

const titles = Number(process.argv[2]);
const bank = '341';

// The fields of the library's own layout that the C++ bench fills for its titles; the rest take
// the layout's defaults.
function detail(i) {
    return {
        tipo_registro: '1',
        codigo_inscricao: '02',
        numero_inscricao: '12345678000190',
        codigo_convenio: '1234123456',
        uso_empresa: 'S' + i,
        nosso_numero: String(i),
        numero_carteira: '109',
        codigo_carteira: 'I',
        codigo_ocorrencia: '01',
        numero_documento: 'NF' + i,
        vencimento: '15032024',
        valor_titulo: String(10000 + i),
        codigo_banco: bank,
        especie: '01',
        aceite: 'N',
        data_emissao: '01012024',
        sacado_codigo_inscricao: '01',
        sacado_numero_inscricao: '12345678901',
        nome: 'JOAO DA SILVA ' + i,
        logradouro: 'RUA DAS FLORES ' + (i % 1000),
        bairro: 'CENTRO',
        cep: '01310100',
        cidade: 'SAO PAULO',
        estado: 'SP',
        numero_sequencial: String(i + 2),
    };
}

function remittance() {
    const detalhe = [];
    for (let i = 0; i < titles; ++i)
        detalhe.push(detail(i));
    return { header_arquivo: { nome_empresa: 'PAPELARIA SAO JOSE LTDA' }, detalhe, trailer_arquivo: {} };
}

// A return of the same titles, built with plain string work so that only the reader is timed.
function returnLines() {
    const lines = ['02RETORNO01COBRANCA'.padEnd(400, ' ')];
    for (let i = 0; i < titles; ++i)
        lines.push(('1021234567800019012340012345600000000' + String(i).padStart(8, '0')).padEnd(400, '0'));
    lines.push('9201341'.padEnd(400, ' '));
    return lines;
}

// Timed as bench_cnab times its side, by the same clock: the CPU time of the thread that does the
// work (the main thread), which neighbours on a shared machine do not stretch as they stretch
// the wall clock, read through the addon. The work Node's helper threads do for the peer (the
// collector's, the compiler's) is left out of its time, as bench_cnab has no such threads; the
// CPU time of every thread of this process and the wall clock of the same run are printed
// beside it.
const { threadCpuMs, processCpuMs } = require(process.argv[3]);

function bestOf3(work) {
    let best = { cpu: Infinity, all: Infinity, wall: Infinity };
    let lines = 0;
    for (let run = 0; run < 3; ++run) {
        const wall = process.hrtime.bigint();
        const all = processCpuMs();
        const cpu = threadCpuMs();
        lines = work();
        const ms = { cpu: threadCpuMs() - cpu, all: processCpuMs() - all, wall: Number(process.hrtime.bigint() - wall) / 1e6 };
        if (ms.cpu < best.cpu)
            best = ms;
    }
    return { lines, ms: best };
}

function layout(direction, record) {
    return readYaml(`${CNAB_YAML_DIR}/cnab400/${bank}/${direction}/${record}.yml`);
}

const titulos = remittance();
const writeDocumented = bestOf3(() => {
    const text = cnab.generateRemessaCnab(titulos, 400, bank);
    if (!text)
        throw new Error('the library wrote nothing');
    return text.split('\r\n').length;
});

// What generateRemessaCnab does, its layouts read once: a line a record, joined.
const remessa = { header: layout('remessa', 'header_arquivo'), detail: layout('remessa', 'detalhe'),
                  trailer: layout('remessa', 'trailer_arquivo') };
const writeLoaded = bestOf3(() => {
    const lines = [writeLine(remessa.header, titulos.header_arquivo).line];
    for (const d of titulos.detalhe)
        lines.push(writeLine(remessa.detail, d).line);
    lines.push(writeLine(remessa.trailer, titulos.trailer_arquivo).line);
    const text = lines.join('\r\n');
    if (text.length !== lines.length * 402 - 2)
        throw new Error('the library wrote lines of another length');
    return lines.length;
});

// The documented reader reads one line for each layout it is given: a whole file is its
// header, each detail and its trailer read in turn.
const names = cnab.BANK.itau.retorno[400];
const text = returnLines();
const readDocumented = bestOf3(() => {
    let read = 0;
    read += cnab.parseRemessaCnab([names[0]], 400, bank, text[0]).length;
    for (let i = 1; i < text.length - 1; ++i)
        read += cnab.parseRemessaCnab([names[1]], 400, bank, text[i]).length;
    read += cnab.parseRemessaCnab([names[2]], 400, bank, text[text.length - 1]).length;
    return read;
});

// What parseRemessaCnab does for each line, its layouts read once.
const retorno = names.map((name) => layout('retorno', name));
const readLoaded = bestOf3(() => {
    const objects = [readLine(retorno[0], text[0])];
    for (let i = 1; i < text.length - 1; ++i)
        objects.push(readLine(retorno[1], text[i]));
    objects.push(readLine(retorno[2], text[text.length - 1]));
    return objects.length;
});

for (const [direction, way, r] of [['write', 'documented', writeDocumented], ['write', 'loaded', writeLoaded],
                                   ['read', 'documented', readDocumented], ['read', 'loaded', readLoaded]])
    console.log(`${direction} ${way} ${r.lines} ${r.ms.cpu.toFixed(3)} ${r.ms.all.toFixed(3)} ${r.ms.wall.toFixed(3)}`);
