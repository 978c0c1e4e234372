// Leitor de pacotes de dados (log, vínculos do tribunal, metas da LDO, cópia do
// balancete): um arquivo qualquer só pode dar o pacote ou ErroArquivo. Um pacote
// lido passa por um conjunto de registros e volta a XML; gravado e relido, a
// segunda gravação é igual à primeira.
#include "core/ConjuntoRegistros.h"
#include "core/Erros.h"
#include "core/PacoteDados.h"

#include <QSet>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tceal;

namespace {

void exigir(bool condicao, const char* oque) {
    if (!condicao) {
        std::fprintf(stderr, "violação: %s\n", oque);
        std::abort();
    }
}

// Conjunto com os campos do pacote, como a importação e o log montam os seus.
DefinicaoConjunto definicaoDe(const PacoteDados& p) {
    std::vector<DefinicaoCampo> campos;
    for (const CampoPacote& c : p.campos) {
        const QString t = c.tipo.toLower();
        if (t == QLatin1String("i4"))
            campos.emplace_back(c.nome, TipoCampo::Inteiro);
        else if (t == QLatin1String("date"))
            campos.emplace_back(c.nome, TipoCampo::Data);
        else
            campos.emplace_back(c.nome, TipoCampo::Texto,
                                c.largura > 0 ? qMin(c.largura, 4096) : 20);
    }
    return DefinicaoConjunto(QStringLiteral("Fuzz"), std::move(campos));
}

void pelaMemoria(const PacoteDados& p) {
    ConjuntoRegistros conjunto(definicaoDe(p));
    try {
        p.paraConjunto(conjunto);
    } catch (const ErroConversao&) {
        return; // inteiro ou data que não se lê no campo: o chamador relata
    } catch (const Erro&) {
        return;
    }
    const PacoteDados copia = PacoteDados::deConjunto(conjunto);
    exigir(copia.linhas.size() == conjunto.quantidade(), "linhas perdidas no conjunto");
    try {
        (void)PacoteDados::deXml(copia.paraXml(), QStringLiteral("copia"));
    } catch (const ErroConversao&) {
    }
}

// Nomes repetidos (sem caixa) só saem de um arquivo montado à mão: o programa
// declara os seus pacotes com nomes únicos e só esses ele grava de volta.
bool nomesRepetidos(const PacoteDados& p) {
    QSet<QString> vistos;
    for (const CampoPacote& c : p.campos) {
        const QString nome = c.nome.toUpper();
        if (vistos.contains(nome))
            return true;
        vistos.insert(nome);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const QByteArray xml(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    PacoteDados p;
    try {
        p = PacoteDados::deXml(xml, QStringLiteral("fuzz.xml"));
    } catch (const ErroArquivo&) {
        return 0;
    }
    for (const QStringList& linha : p.linhas)
        exigir(linha.size() == p.campos.size(), "linha com número de valores diferente");
    if (p.campos.size() > 0 && p.linhas.size() > 0)
        (void)p.valor(0, p.campos[0].nome);

    if (nomesRepetidos(p))
        return 0;
    QByteArray escrito;
    try {
        escrito = p.paraXml();
    } catch (const ErroConversao&) {
        return 0; // valor que não serve ao tipo na escrita
    }
    PacoteDados relido;
    try {
        relido = PacoteDados::deXml(escrito, QStringLiteral("relido.xml"));
    } catch (const ErroArquivo& e) {
        std::fprintf(stderr, "pacote gravado não se relê: %s\n", e.what());
        std::abort();
    }
    exigir(relido.campos.size() == p.campos.size(), "campos mudaram na volta");
    for (qsizetype i = 0; i < p.campos.size(); ++i)
        exigir(relido.campos[i].nome == p.campos[i].nome &&
                   relido.campos[i].tipo == p.campos[i].tipo,
               "campo mudou na volta");
    exigir(relido.linhas.size() == p.linhas.size(), "linhas perdidas na volta");
    // A escrita normaliza números, datas e lógicos (brancos, vírgula) uma vez;
    // depois disso ler e gravar de novo não muda mais nada.
    QByteArray de_novo;
    try {
        de_novo = relido.paraXml();
    } catch (const ErroConversao& e) {
        std::fprintf(stderr, "pacote relido não se grava: %s\n", e.what());
        std::abort();
    }
    if (de_novo != escrito) {
        std::fprintf(stderr, "primeira:\n%s\nsegunda:\n%s\n", escrito.constData(),
                     de_novo.constData());
        std::abort();
    }
    pelaMemoria(p);
    return 0;
}
