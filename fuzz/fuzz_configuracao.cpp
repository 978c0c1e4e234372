// Qova.ini qualquer e BuscaCaminho de todos os códigos, local e servidor, com os
// dois separadores: só ErroConversao (ano que não é número) ou Erro (pasta que não
// se cria) podem sair. Os códigos que criam pastas rodam com as bases trocadas por
// uma pasta temporária, para o fuzzing não criar pastas pelo disco.
#include "core/Configuracao.h"
#include "core/Erros.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tceal;

namespace {

const char* const kCodigos[] = {"B",   "D",   "BK",  "BA", "BA2", "BAX", "DA",   "DA3",  "B2A",
                                "B3A", "B4A", "B5A", "TD", "TB",  "BKT", "BKAD", "BKAB", "AP",
                                "TPD", "TPB", "DE",  "DI", "RTM", "EXE", "",     "ZZ",   "td"};
const char* const kCriam[] = {"BKAD", "BKAB", "TPD", "TPB", "DE", "DI", "RTM"};

bool criaPasta(const QString& codigo) {
    for (const char* c : kCriam)
        if (codigo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString caixaDeAreia() {
    static QTemporaryDir dir;
    return dir.path() + QStringLiteral("/base/");
}

void buscarTodos(const ConfiguracaoQova& lida, QChar separador) {
    ConfiguracaoQova presa = lida;
    presa.Caminho_Base_Dados = caixaDeAreia();
    presa.Diretorio_Servidor = caixaDeAreia();
    for (const char* c : kCodigos) {
        const QString codigo = QString::fromLatin1(c);
        const bool cria = criaPasta(codigo);
        try {
            (void)BuscaCaminho(codigo, cria ? presa : lida, cria ? QChar(u'/') : separador);
        } catch (const ErroConversao&) {
        } catch (const Erro&) {
        }
    }
    try {
        (void)CaminhoBanco(lida, separador);
    } catch (const ErroConversao&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const bool pronta = QDir().mkpath(caixaDeAreia());
    if (!pronta)
        std::abort();
    const ConfiguracaoQova cfg = ConfiguracaoQova::deConteudo(
        QByteArrayView(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    (void)RaizSuite(cfg.Caminho_Base_Dados);
    (void)BibliotecaCliente(cfg, QStringLiteral("fbclient.dll"));
    buscarTodos(cfg, u'/');
    buscarTodos(cfg, u'\\');
    ConfiguracaoQova local = cfg;
    local.Servidor.clear();
    buscarTodos(local, u'/');
    return 0;
}
